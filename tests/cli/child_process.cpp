/*
 * Starts programs with posix_spawn and collects their exit code and output. RunProgram connects
 * all three streams to temporary files, while the piped and streaming variants feed stdin through
 * a pipe. They share Spawn and Wait, and a failed spawn travels as pid -1 through Wait to become
 * exit code -1. A child from StartProgramPiped must be handed to WaitProgramPiped, which reaps it
 * and removes its stderr file.
 */
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

extern char** environ;

namespace zandrel {

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// This process's environment, an extra entry replacing one of the same name.
std::vector<char*> Environment(const std::vector<std::string>& extra) {
  std::vector<char*> envp;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string inherited = *entry;
    // The '=' stays in the name, so an added "PATH=x" replaces "PATH=/bin" but not "PATHEXT=y".
    const std::string name = inherited.substr(0, inherited.find('=') + 1);
    bool replaced = false;
    for (const std::string& added : extra) {
      replaced |= added.compare(0, name.size(), name) == 0;
    }
    if (!replaced) envp.push_back(*entry);
  }
  for (const std::string& added : extra) {
    // The array borrows its strings from extra and environ, so both must stay unchanged until the
    // spawn is done.
    envp.push_back(const_cast<char*>(added.c_str()));
  }
  envp.push_back(nullptr);
  return envp;
}

std::vector<char*> Argv(const std::string& program,
                        const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& arg : args) {
    argv.push_back(const_cast<char*>(arg.c_str()));
  }
  argv.push_back(nullptr);
  return argv;
}

// Spawns with stdin from stdinFd (or stdinPath when stdinFd < 0), stdout to
// stdoutFd (or stdoutPath when stdoutFd < 0) and stderr to stderrPath, the
// signals SIGINT, SIGTERM and SIGPIPE at their defaults; returns the pid, or
// -1.
pid_t Spawn(const std::string& program, const std::vector<std::string>& args,
            int stdinFd, const std::string& stdinPath, int stdoutFd,
            const std::string& stdoutPath, const std::string& stderrPath,
            const std::vector<std::string>& extraEnvironment) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (stdinFd >= 0) {
    // The copy made by dup2 does not inherit close-on-exec, so the child keeps descriptor 0 while
    // the O_CLOEXEC pipe ends vanish at its exec.
    posix_spawn_file_actions_adddup2(&actions, stdinFd, 0);
  } else {
    posix_spawn_file_actions_addopen(&actions, 0, stdinPath.c_str(), O_RDONLY,
                                     0);
  }
  if (stdoutFd >= 0) {
    posix_spawn_file_actions_adddup2(&actions, stdoutFd, 1);
  } else {
    // Without O_CREAT the file must already exist, as one from TemporaryPath does; otherwise the
    // spawn fails.
    posix_spawn_file_actions_addopen(&actions, 1, stdoutPath.c_str(),
                                     O_WRONLY | O_TRUNC, 0);
  }
  posix_spawn_file_actions_addopen(&actions, 2, stderrPath.c_str(),
                                   O_WRONLY | O_TRUNC, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGTERM);
  sigaddset(&defaults, SIGPIPE);
  // An ignored signal stays ignored across exec, so it has to be reset explicitly.
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  sigset_t none;
  sigemptyset(&none);
  // The signal mask is inherited too; an empty one keeps a signal blocked here from staying
  // blocked in the child.
  posix_spawnattr_setsigmask(&attributes, &none);
  // The default set and the mask take effect only with these flags.
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  std::vector<char*> argv = Argv(program, args);
  std::vector<char*> envp = Environment(extraEnvironment);
  pid_t pid = -1;
  // posix_spawn returns the error number itself, and the pid is unspecified after a failure, hence
  // the reset to -1.
  if (posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(),
                  envp.data()) != 0) {
    pid = -1;
  }
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

int Wait(pid_t pid) {
  if (pid < 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  // A child ended by a signal gives -1, the same as one that never started.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// "VmHWM:     3084 kB" from /proc/PID/status; -1 when it cannot be read.
long PeakResidentKib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    // atol skips the blanks after the colon and stops at " kB", so the sample line gives 3084.
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return -1;
}

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    // A pipe may take only part of the text, so each round continues after the bytes already
    // written.
    const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

}  // namespace

std::string TemporaryPath() {
  const char* dir = std::getenv("TMPDIR");
  std::string pattern =
      std::string(dir != nullptr ? dir : "/tmp") + "/zandrel-cli-test-XXXXXX";
  // mkstemp fills in the X's in place, so pattern then holds the real path.
  const int fd = mkstemp(pattern.data());
  if (fd < 0) std::abort();
  close(fd);
  return pattern;
}

ChildResult RunProgram(const std::string& program,
                       const std::vector<std::string>& args,
                       const std::string& stdinText) {
  // With files instead of pipes, the child can write any amount before this process reads, and
  // neither side can block the other.
  const std::string inPath = TemporaryPath();
  const std::string outPath = TemporaryPath();
  const std::string errPath = TemporaryPath();
  WriteFile(inPath, stdinText);
  ChildResult result;
  result.exitCode =
      Wait(Spawn(program, args, -1, inPath, -1, outPath, errPath, {}));
  // Read only after Wait has returned, when the child has finished writing.
  result.out = ReadFile(outPath);
  result.err = ReadFile(errPath);
  std::remove(inPath.c_str());
  std::remove(outPath.c_str());
  std::remove(errPath.c_str());
  return result;
}

PipedChild StartProgramPiped(const std::string& program,
                             const std::vector<std::string>& args) {
  PipedChild child;
  int in[2];
  int out[2];
  // Without O_CLOEXEC the child would inherit the write end of its own stdin pipe and never see
  // end of input.
  if (pipe2(in, O_CLOEXEC) != 0) return child;
  if (pipe2(out, O_CLOEXEC) != 0) {
    close(in[0]);
    close(in[1]);
    return child;
  }
  // Writing to a child that ended must fail, not kill this process.
  signal(SIGPIPE, SIG_IGN);
  child.errPath = TemporaryPath();
  child.pid = Spawn(program, args, in[0], "", out[1], "", child.errPath, {});
  // The child has its own copies by now. If this process kept out[1] open, reading fromChild would
  // never reach end of file.
  close(in[0]);
  close(out[1]);
  child.toChild = in[1];
  child.fromChild = out[0];
  return child;
}

ChildResult WaitProgramPiped(PipedChild& child) {
  // Closing comes before waiting, since a child reading to the end of stdin would otherwise never
  // exit. Output not yet read from fromChild is lost, so the caller reads it first.
  for (int* fd : {&child.toChild, &child.fromChild}) {
    if (*fd >= 0) close(*fd);
    *fd = -1;
  }
  ChildResult result;
  result.exitCode = Wait(child.pid);
  child.pid = -1;
  result.err = ReadFile(child.errPath);
  std::remove(child.errPath.c_str());
  return result;
}

StreamedChild RunProgramStreaming(
    const std::string& program, const std::vector<std::string>& args,
    const std::string& stdoutPath,
    const std::function<bool(std::string& chunk)>& nextChunk,
    const std::vector<std::string>& extraEnvironment) {
  StreamedChild result;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return result;
  // A child that dies early must fail the write, not kill this process.
  signal(SIGPIPE, SIG_IGN);
  const std::string errPath = TemporaryPath();
  const pid_t pid = Spawn(program, args, fds[0], "", -1, stdoutPath, errPath,
                          extraEnvironment);
  close(fds[0]);
  // Turns false when the spawn or a write fails; the peak then stays -1, but the child is still
  // reaped and its stderr read.
  bool fed = pid >= 0;
  std::string chunk;
  while (fed && nextChunk(chunk)) fed = WriteAll(fds[1], chunk);
  // The write end is still open, so a child that reads to the end of its input is still running
  // and its /proc entry shows its memory.
  if (fed) result.peakKibBeforeEnd = PeakResidentKib(pid);
  // Must precede Wait, or a child waiting for end of input and this process would wait for each
  // other.
  close(fds[1]);
  result.exitCode = Wait(pid);
  result.err = ReadFile(errPath);
  std::remove(errPath.c_str());
  return result;
}

}  // namespace zandrel
