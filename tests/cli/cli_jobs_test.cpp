// --jobs: rows computed on several threads come out in input order, byte
// for byte what one thread writes, and still stream.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "child_process.h"

namespace zandrel {
namespace {

const std::string kCli = ZANDREL_CLI_PATH;

// A number from /proc/PID/status ("Threads:", "VmHWM:"); -1 when it cannot
// be read.
long StatusField(int pid, const std::string& name) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(name, 0) == 0) return std::atol(line.c_str() + name.size());
  }
  return -1;
}

// Reads from fd into out until out holds text or the fd ends; false when
// nothing came for a minute (far beyond a loaded machine's delay).
bool ReadUntil(int fd, std::string& out, const std::string& text) {
  char buffer[1 << 16];
  while (out.find(text) == std::string::npos) {
    pollfd readable = {fd, POLLIN, 0};
    const int ready = poll(&readable, 1, 60'000);
    if (ready < 0 && errno == EINTR) continue;
    if (ready != 1) return false;
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    out.append(buffer, static_cast<std::size_t>(got));
  }
  return true;
}

// A table with every kind of row: computed, refused, ragged, empty, a
// repeated header and a page message, a few thousand times over so that
// many batches are in flight.
std::string MixedTable(int rows) {
  std::string table = "site,traffic,lines\n";
  for (int i = 0; i < rows; ++i) {
    switch (i % 9) {
      case 0:
        table += "a," + std::to_string(i % 97) + ".25,15\n";
        break;
      case 1:
        table += "b,#N/A,15\n";
        break;
      case 2:
        table += "c,10,15,9\n";
        break;
      case 3:
        table += ",,\n";
        break;
      case 4:
        table += "SITE,Traffic,LINES\n";
        break;
      case 5:
        table += "d,1e19,5\n";
        break;
      case 6:
        table += "e,-3,5\n";
        break;
      case 7:
        table += "f,\"1,5\",4\n";
        break;
      default:
        table += "g," + std::to_string(i) + ",200\n";
        break;
    }
  }
  return table;
}

TEST(CliJobsTest, EveryThreadCountWritesWhatOneThreadWrites) {
  struct Case {
    std::vector<std::string> args;
    std::string input;
  };
  const std::string mixed = MixedTable(20'000);
  std::string staffing = "interval,calls\n";
  for (int i = 0; i < 5'000; ++i) {
    staffing += std::to_string(i) + "," + std::to_string(i % 400) + "\n";
  }
  const Case cases[] = {
      {{"erlang-b", "blocking", "--csv", "--keep", "site"}, mixed},
      {{"erlang-b", "blocking", "--csv", "--keep", "site", "--jsonl", "--crlf"},
       mixed},
      {{"staffing", "--csv", "--keep", "interval", "--aht", "240",
        "--service-level", "80", "--answer-within", "20", "--max-occupancy",
        "85"},
       staffing},
      {{"erlang-c", "lines-for-wait-beyond", "--hold-time", "180",
        "--threshold", "20", "--desired-beyond", "20", "--sweep",
        "traffic=0:500:0.05"},
       ""},
      {{"extended-erlang-b", "blocking", "--traffic", "10", "--lines", "15",
        "--sweep", "recall=-10:110:0.01", "--delimiter", ";",
        "--decimal-comma"},
       ""},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const std::string& arg : c.args) joined += arg + " ";
    SCOPED_TRACE(joined);
    std::vector<std::string> one = c.args;
    one.insert(one.end(), {"--jobs", "1"});
    const ChildResult serial = RunProgram(kCli, one, c.input);
    ASSERT_GT(serial.out.size(), 100'000u);
    for (const char* jobs : {"2", "3", "8", "16"}) {
      std::vector<std::string> many = c.args;
      many.insert(many.end(), {"--jobs", jobs});
      const ChildResult parallel = RunProgram(kCli, many, c.input);
      EXPECT_EQ(parallel.exitCode, serial.exitCode) << jobs;
      EXPECT_EQ(parallel.err, serial.err) << jobs;
      EXPECT_TRUE(parallel.out == serial.out) << jobs << " threads differ";
    }
  }
}

// The first rows come out while the input is still open: the child is fed
// a few batches' worth and must answer before it sees the end.
TEST(CliJobsTest, RowsStreamOutBeforeTheInputEnds) {
  for (const char* jobs : {"1", "4"}) {
    SCOPED_TRACE(std::string("jobs ") + jobs);
    PipedChild child = StartProgramPiped(
        kCli,
        {"erlang-b", "blocking", "--lines", "15", "--csv", "--jobs", jobs});
    ASSERT_GE(child.pid, 0);
    // Output of more than a chunk, input under a pipe's worth.
    std::string input = "traffic\n";
    for (int i = 0; i < 12'000; ++i) input += std::to_string(i % 90) + "\n";
    ASSERT_LT(input.size(), 60'000u);
    ASSERT_EQ(write(child.toChild, input.data(), input.size()),
              static_cast<ssize_t>(input.size()));
    std::string out;
    char buffer[1 << 16];
    // A minute: far beyond a loaded machine's delay, and no hang if it fails.
    while (out.find("\n1,") == std::string::npos) {
      pollfd readable = {child.fromChild, POLLIN, 0};
      const int ready = poll(&readable, 1, 60'000);
      if (ready < 0 && errno == EINTR) continue;
      ASSERT_EQ(ready, 1) << "no rows while the input is open";
      const ssize_t got = read(child.fromChild, buffer, sizeof buffer);
      ASSERT_GT(got, 0);
      out.append(buffer, static_cast<std::size_t>(got));
    }
    EXPECT_EQ(out.rfind("traffic,blocking,error\n0,0.0,\n1,", 0), 0u) << out;
    close(child.toChild);
    child.toChild = -1;
    for (;;) {
      const ssize_t got = read(child.fromChild, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      out.append(buffer, static_cast<std::size_t>(got));
    }
    EXPECT_EQ(WaitProgramPiped(child).exitCode, 0);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 12'001);
  }
}

// Without --jobs a run takes as many threads as it has CPUs: pinned to one,
// it computes its rows on the thread that reads them, as --jobs 1 does, and
// starts no other; a --jobs given still counts.
TEST(CliJobsTest, ARunOnOneCpuStartsNoThreads) {
  cpu_set_t before;
  ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
  cpu_set_t one;
  CPU_ZERO(&one);
  for (int cpu = CPU_SETSIZE - 1; cpu >= 0; --cpu) {
    if (CPU_ISSET(cpu, &before)) {
      CPU_ZERO(&one);
      CPU_SET(cpu, &one);
    }
  }
  const struct {
    std::vector<std::string> jobs;
    long threads;  // in the program, its main thread too
  } cases[] = {{{}, 1}, {{"--jobs", "1"}, 1}, {{"--jobs", "3"}, 5}};
  std::string input = "traffic\n";
  for (int i = 0; i < 12'000; ++i) input += std::to_string(i % 90) + "\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.jobs.empty() ? "no --jobs" : c.jobs[1]);
    std::vector<std::string> args = {"erlang-b", "blocking", "--lines", "15",
                                     "--csv"};
    args.insert(args.end(), c.jobs.begin(), c.jobs.end());
    // The child takes this thread's mask.
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    PipedChild child = StartProgramPiped(kCli, args);
    ASSERT_EQ(sched_setaffinity(0, sizeof before, &before), 0);
    ASSERT_GE(child.pid, 0);
    // Rows come out while the input is open: the threads, if any, are up.
    ASSERT_EQ(write(child.toChild, input.data(), input.size()),
              static_cast<ssize_t>(input.size()));
    std::string out;
    ASSERT_TRUE(ReadUntil(child.fromChild, out, "\n1,")) << out;
    EXPECT_EQ(StatusField(child.pid, "Threads:"), c.threads);
    close(child.toChild);
    child.toChild = -1;
    ReadUntil(child.fromChild, out, "no such text");
    EXPECT_EQ(WaitProgramPiped(child).exitCode, 0);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 12'001);
  }
}

// Rows of 512 KiB (a kept column under the record limit) on 15 threads, the
// output not read until the program stops taking input: what it holds then
// is its byte budget, not its rows' worth (80 MiB in, as much out). Then
// every row comes out, in order.
TEST(CliJobsTest, WideRowsOnManyThreadsStayInTheByteBudget) {
  constexpr int kRows = 160;
  const std::string tail = ",10.5,15\n";
  const auto row = [&](int i) {
    return std::string(512 * 1024 - tail.size() - 1,
                       static_cast<char>('a' + i % 26)) +
           tail;
  };
  // Under AddressSanitizer freed memory waits in a quarantine that would
  // count as held; other builds ignore the variable. The child takes this
  // process's environment.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string asanBefore = asan != nullptr ? asan : "";
  setenv("ASAN_OPTIONS", (asanBefore + ":quarantine_size_mb=0").c_str(), 1);
  PipedChild child = StartProgramPiped(
      kCli,
      {"erlang-b", "blocking", "--csv", "--keep", "site", "--jobs", "15"});
  if (asan != nullptr) {
    setenv("ASAN_OPTIONS", asanBefore.c_str(), 1);
  } else {
    unsetenv("ASAN_OPTIONS");
  }
  ASSERT_GE(child.pid, 0);
  ASSERT_EQ(fcntl(child.toChild, F_SETFL, O_NONBLOCK), 0);
  std::string pending = "site,traffic,lines\n";
  int next = 0;
  // Writes what the pipe takes; false once it took nothing for waitMs.
  const auto feed = [&](int waitMs) {
    for (;;) {
      if (pending.empty() && next < kRows) pending = row(next++);
      if (pending.empty()) return true;
      const ssize_t wrote =
          write(child.toChild, pending.data(), pending.size());
      if (wrote > 0) {
        pending.erase(0, static_cast<std::size_t>(wrote));
        continue;
      }
      if (wrote < 0 && errno != EAGAIN && errno != EINTR) return false;
      pollfd writable = {child.toChild, POLLOUT, 0};
      if (poll(&writable, 1, waitMs) == 0) return false;
    }
  };
  // The reader stalled: the program fills its budget and stops reading (or,
  // holding rows without bound, reads all of them).
  feed(300);
  long peakKib = StatusField(child.pid, "VmHWM:");
  const bool allTaken = next == kRows && pending.empty();

  // Then drained: rows out, the rest in, each row checked as it comes.
  ASSERT_EQ(fcntl(child.fromChild, F_SETFL, O_NONBLOCK), 0);
  std::string out;
  std::string failure;
  int rows = -1;  // the header first
  char buffer[1 << 16];
  for (bool inputOpen = true;;) {
    if (inputOpen && feed(0) && pending.empty() && next == kRows) {
      close(child.toChild);
      child.toChild = -1;
      inputOpen = false;
    }
    const ssize_t got = read(child.fromChild, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      ASSERT_TRUE(errno == EAGAIN || errno == EINTR) << errno;
      pollfd ready[2] = {{child.fromChild, POLLIN, 0},
                         {child.toChild, POLLOUT, 0}};
      poll(ready, inputOpen ? 2 : 1, 1000);
      continue;
    }
    out.append(buffer, static_cast<std::size_t>(got));
    peakKib = std::max(peakKib, StatusField(child.pid, "VmHWM:"));
    for (std::size_t end; (end = out.find('\n')) != std::string::npos;
         out.erase(0, end + 1)) {
      if (rows < 0) {
        if (out.compare(0, end + 1, "site,traffic,lines,blocking,error\n")) {
          failure = "header " + out.substr(0, std::min<std::size_t>(end, 80));
        }
      } else if (end != 512 * 1024 - tail.size() - 1 + 15 ||
                 out[0] != static_cast<char>('a' + rows % 26) ||
                 out.compare(end - 15, 15, ",10.5,15,4.699,")) {
        failure = "row " + std::to_string(rows);
      }
      ++rows;
    }
  }
  EXPECT_EQ(failure, "");
  EXPECT_EQ(rows, kRows);
  const ChildResult result = WaitProgramPiped(child);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_FALSE(allTaken) << "the program took every row with none written";
  // 64 MiB of rows in flight and the program itself.
  EXPECT_GT(peakKib, 0);
  EXPECT_LT(peakKib, 96 * 1024);
}

TEST(CliJobsTest, BadCountsAreUsageErrors) {
  for (const char* jobs : {"0", "-1", "x", "1.5", "", "1025", "99999999999"}) {
    SCOPED_TRACE(jobs);
    const ChildResult result =
        RunProgram(kCli,
                   {"erlang-b", "lines", "--desired", "1", "--sweep",
                    "traffic=1:2:1", std::string("--jobs=") + jobs},
                   "");
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("is not a whole number from 1 to 1024"),
              std::string::npos)
        << result.err;
  }
  const ChildResult single = RunProgram(
      kCli,
      {"erlang-b", "lines", "--traffic", "10", "--desired", "1", "--jobs", "2"},
      "");
  EXPECT_EQ(single.exitCode, 2);
  EXPECT_EQ(single.err,
            "zandrel-cli: --jobs goes with --csv or --sweep\n"
            "Try 'zandrel-cli erlang-b lines --help'.\n");
}

}  // namespace
}  // namespace zandrel
