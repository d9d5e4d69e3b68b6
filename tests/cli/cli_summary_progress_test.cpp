// zandrel-cli staffing --summary and the progress line, end to end: the
// summary on standard error or in a file, the same at every --jobs, the
// table's bytes the same with it as without; and the progress line drawn on
// a terminal (a pseudo-terminal here) once a table has run for 2 s, then
// cleared, and never written to a file.
//
// The slow producer waits until zandrel-cli has read the first rows (the
// pipe is empty), so the program's clock has started, and only then waits
// longer than the threshold before the last rows: however busy the machine,
// a read returns after the threshold.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"

namespace zandrel {
namespace {

const std::string kCli = ZANDREL_CLI_PATH;
const std::string kExample =
    std::string(ZANDREL_SOURCE_DIR) + "/docs/staffing-example.csv";

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

const std::vector<std::string> kDayArgs = {
    "staffing",        "--csv", "--keep",          "interval",
    "--aht",           "240",   "--service-level", "80",
    "--answer-within", "20",    "--max-occupancy", "85",
    "--shrinkage",     "30"};

std::vector<std::string> With(std::vector<std::string> args,
                              const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST(CliSummaryTest, OnStandardErrorOrInAFileTheSameAtEveryJobs) {
  const std::string day = ReadWhole(kExample) + "23:59,-4\n";
  const ChildResult plain = RunProgram(kCli, kDayArgs, day);
  ASSERT_EQ(plain.exitCode, 1) << plain.err;
  const ChildResult summed =
      RunProgram(kCli, With(kDayArgs, {"--summary"}), day);
  EXPECT_EQ(summed.exitCode, 1);
  EXPECT_EQ(summed.out, plain.out) << "the table's bytes never change";
  const std::string rowErrors = "zandrel-cli: 1 of 49 rows have errors\n";
  ASSERT_GT(summed.err.size(), rowErrors.size());
  const std::string json =
      summed.err.substr(0, summed.err.size() - rowErrors.size());
  EXPECT_EQ(summed.err.substr(json.size()), rowErrors);
  EXPECT_EQ(json.rfind("{\"rows\": 49, \"rows-with-errors\": 1, ", 0), 0u)
      << json;
  EXPECT_NE(json.find("\"abandoned-calls\": null"), std::string::npos);
  EXPECT_EQ(json.find('\n'), json.size() - 1) << "one line";

  for (const char* jobs : {"1", "3", "16"}) {
    const std::string file = TemporaryPath();
    const ChildResult run = RunProgram(
        kCli, With(kDayArgs, {"--jobs", jobs, "--summary=" + file}), day);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, plain.out) << jobs;
    EXPECT_EQ(run.err, rowErrors) << jobs;
    EXPECT_EQ(ReadWhole(file), json) << jobs << " jobs";
    std::remove(file.c_str());
  }
}

TEST(CliSummaryTest, AFileThatCannotBeWrittenStopsTheRunFirst) {
  const ChildResult run =
      RunProgram(kCli, With(kDayArgs, {"--summary=/nonexistent/dir/day.json"}),
                 ReadWhole(kExample));
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "zandrel-cli: cannot write the summary to "
            "/nonexistent/dir/day.json: No such file or directory\n");
}

// ---- The progress line ---------------------------------------------------

void Sleep(double seconds) {
  timespec wait{
      static_cast<time_t>(seconds),
      static_cast<long>((seconds - static_cast<long>(seconds)) * 1e9)};
  while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
  }
}

bool WriteAll(int fd, const std::string& text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const ssize_t wrote = write(fd, text.data() + at, text.size() - at);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    at += static_cast<std::size_t>(wrote);
  }
  return true;
}

// Bytes still in a pipe, seen from its writing end.
int Unread(int fd) {
  int count = 0;
  return ioctl(fd, FIONREAD, &count) == 0 ? count : -1;
}

struct SlowRun {
  int exitCode = -1;
  std::string out;
  std::string err;  // what the terminal or the file got
};

// zandrel-cli with the table's first part, then, once it was read and
// longer than the threshold later, the rest; standard error a
// pseudo-terminal or a file.
SlowRun RunSlowly(const std::vector<std::string>& args,
                  const std::string& first, const std::string& rest,
                  bool terminal) {
  SlowRun result;
  const std::string outPath = TemporaryPath();
  const std::string errPath = TemporaryPath();
  int master = -1;
  std::string slaveName;
  if (terminal) {
    master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
      return result;
    }
    slaveName = ptsname(master);
  }
  int in[2];
  if (pipe2(in, O_CLOEXEC) != 0) return result;
  signal(SIGPIPE, SIG_IGN);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(kCli.c_str()));
  for (const std::string& arg : args)
    argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    setsid();
    const int err = terminal ? open(slaveName.c_str(), O_RDWR)
                             : open(errPath.c_str(), O_WRONLY | O_TRUNC);
    const int out = open(outPath.c_str(), O_WRONLY | O_TRUNC);
    if (err < 0 || out < 0) _exit(127);
    dup2(in[0], 0);
    dup2(out, 1);
    dup2(err, 2);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(in[0]);
  std::string terminalText;
  const auto drain = [&](int timeoutMs) {
    if (master < 0) return;
    pollfd ready{master, POLLIN, 0};
    while (poll(&ready, 1, timeoutMs) > 0) {
      char buffer[4096];
      const ssize_t got = read(master, buffer, sizeof buffer);
      if (got <= 0) break;
      terminalText.append(buffer, static_cast<std::size_t>(got));
      timeoutMs = 0;
    }
  };
  bool fed = WriteAll(in[1], first);
  // Read: zandrel-cli runs and its clock has started.
  for (int i = 0; fed && Unread(in[1]) != 0 && i < 6000; ++i) Sleep(0.01);
  fed = fed && Unread(in[1]) == 0;
  Sleep(2.3);
  fed = fed && WriteAll(in[1], rest);
  close(in[1]);
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) drain(20);
  drain(0);
  if (master >= 0) close(master);
  if (fed && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  result.out = ReadWhole(outPath);
  result.err = terminal ? terminalText : ReadWhole(errPath);
  std::remove(outPath.c_str());
  std::remove(errPath.c_str());
  return result;
}

const std::vector<std::string> kStaffing = {
    "staffing",        "--csv", "--aht",           "180",
    "--service-level", "80",    "--answer-within", "20"};
const std::string kFirst = "calls\n100\n150\n";
const std::string kRest = "200\n250\n";

TEST(CliProgressTest, ATerminalSeesTheLineDrawnThenCleared) {
  const ChildResult quick = RunProgram(kCli, kStaffing, kFirst + kRest);
  ASSERT_EQ(quick.exitCode, 0) << quick.err;
  for (const char* jobs : {"1", "4"}) {
    const SlowRun run =
        RunSlowly(With(kStaffing, {"--jobs", jobs}), kFirst, kRest, true);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, quick.out) << "the table's bytes never change";
    // "\rzandrel-cli: 0 rows, 0 rows/s" (the rows are written at the end,
    // in one chunk), drawn again as it goes, then blanks over it.
    const std::string drawn = "\rzandrel-cli: 0 rows, 0 rows/s";
    ASSERT_EQ(run.err.rfind(drawn, 0), 0u) << run.err;
    const std::string cleared =
        "\r" + std::string(drawn.size() - 1, ' ') + "\r";
    ASSERT_GE(run.err.size(), drawn.size() + cleared.size());
    EXPECT_EQ(run.err.substr(run.err.size() - cleared.size()), cleared)
        << run.err;
    EXPECT_EQ(run.err.find('\n'), std::string::npos) << run.err;
  }
}

TEST(CliProgressTest, AFileGetsNoProgress) {
  const ChildResult quick = RunProgram(kCli, kStaffing, kFirst + kRest);
  const SlowRun run = RunSlowly(kStaffing, kFirst, kRest, false);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, quick.out);
  EXPECT_EQ(run.err, "");
}

}  // namespace
}  // namespace zandrel
