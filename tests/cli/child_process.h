// Runs a program as a child process with its standard input taken from a
// file and its output collected, for the end-to-end tests of zandrel-cli.
//
//   RunProgram(cli, {"erlang-b", "lines", "--traffic", "10"}, "")
//       -> {exitCode 0, out "Blocking:B(%)  0.714\n...", err ""}
#ifndef ZANDREL_TESTS_CLI_CHILD_PROCESS_H_
#define ZANDREL_TESTS_CLI_CHILD_PROCESS_H_

#include <functional>
#include <string>
#include <vector>

namespace zandrel {

struct ChildResult {
  int exitCode = -1;  // -1 when the child did not exit normally
  std::string out;
  std::string err;
};

// A fresh temporary file's path (the file exists, empty).
std::string TemporaryPath();

// The child's peak resident set (VmHWM) is its own from its exec on; the
// peak that wait4 reports would start from this process's peak instead.
//
// Feeds the child's stdin through a pipe with the chunks nextChunk gives
// until it returns false, stdout going to stdoutPath. Once every chunk is in
// the pipe, the child has read all but a pipe's and a read buffer's worth of
// it; then its VmHWM is read, and only then is stdin closed.
struct StreamedChild {
  int exitCode = -1;
  long peakKibBeforeEnd = -1;  // VmHWM just before stdin closed
  std::string err;
};
StreamedChild RunProgramStreaming(
    const std::string& program, const std::vector<std::string>& args,
    const std::string& stdoutPath,
    const std::function<bool(std::string& chunk)>& nextChunk,
    const std::vector<std::string>& extraEnvironment = {});

// A running child whose stdin and stdout are pipes this process holds the
// other ends of; stderr goes to a file. The child starts with SIGINT, SIGTERM
// and SIGPIPE at their defaults, whatever this process ignores (a background
// job of a script ignores SIGINT).
struct PipedChild {
  int pid = -1;
  int toChild = -1;    // -1 once closed
  int fromChild = -1;  // -1 once closed
  std::string errPath;
};
PipedChild StartProgramPiped(const std::string& program,
                             const std::vector<std::string>& args);

// Closes the pipes still open, waits for the child and gives its exit code
// and stderr (out stays empty: the caller read it).
ChildResult WaitProgramPiped(PipedChild& child);

// stdin holds stdinText; stdout and stderr collected.
ChildResult RunProgram(const std::string& program,
                       const std::vector<std::string>& args,
                       const std::string& stdinText);

}  // namespace zandrel

#endif  // ZANDREL_TESTS_CLI_CHILD_PROCESS_H_
