// zandrel-cli tables interrupted by a signal or a closed pipe: what was
// written is whole rows, and the exit status names the interruption.
//
// Each moment is a seeded random count of bytes read from the child's
// standard output before the signal, so its handler is surely installed. The
// million-row sweep writes about 17 MB, and once this process stops reading
// the child can write no more than the pipe holds, so it cannot have finished
// first. Half the moments also wait for the pipe to fill, so the signal finds
// the child in the middle of writing a chunk rather than computing rows.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "child_process.h"
#include "slow_producer_input.h"

namespace zandrel {
namespace {

const std::string kCli = ZANDREL_CLI_PATH;

// Row i (from 1) holds traffic 0.001 * i.
const std::vector<std::string> kMillionRows = {
    "erlang-b", "blocking", "--lines",
    "15",       "--sweep",  "traffic=0.001:1000:0.001"};
constexpr std::size_t kMaxBytesBeforeSignal = 2 << 20;
constexpr int kMomentsPerCase = 10;

struct Interruption {
  int signal;
  int exitCode;
};
constexpr Interruption kInterruptions[] = {{SIGINT, 130}, {SIGTERM, 143}};

// Reads until at least count bytes or the end of the output.
void ReadAtLeast(int fd, std::size_t count, std::string& out) {
  char buffer[1 << 16];
  while (out.size() < count) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return;
    out.append(buffer, static_cast<std::size_t>(got));
  }
}

// The rest of the child's output once it was signalled. A child that does
// not end on the signal (a read that resumes after it) would hang the test:
// it fails after a minute without output instead, however loaded the machine.
void ReadToEndAfterSignal(PipedChild& child, std::string& out) {
  constexpr int kNoOutputMs = 60'000;
  char buffer[1 << 16];
  for (;;) {
    pollfd readable = {child.fromChild, POLLIN, 0};
    const int ready = poll(&readable, 1, kNoOutputMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) {
      ADD_FAILURE() << "no output for a minute after the signal";
      kill(child.pid, SIGKILL);
      return;
    }
    const ssize_t got = read(child.fromChild, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return;
    out.append(buffer, static_cast<std::size_t>(got));
  }
}

bool HungUp(int fd) {
  pollfd hangUp = {fd, 0, 0};
  return poll(&hangUp, 1, 0) != 0;
}

void Pause() {
  const timespec pause = {0, 100000};
  nanosleep(&pause, nullptr);
}

// Returns once the child has ended, reading nothing of its output, so that
// all it writes after the signal stays in the pipe: a pipe's worth at most.
// The child is left to be reaped. A child that does not end fails after a
// minute, however loaded the machine.
void AwaitEndUnread(const PipedChild& child) {
  for (int i = 0; i < 600'000; ++i) {
    siginfo_t info{};
    if (waitid(P_PID, static_cast<id_t>(child.pid), &info,
               WEXITED | WNOHANG | WNOWAIT) == 0 &&
        info.si_pid == child.pid) {
      return;
    }
    Pause();
  }
  ADD_FAILURE() << "still running a minute after the signal";
  kill(child.pid, SIGKILL);
}

// Returns once the pipe holds at least half of what it can, or the child
// closed its output. A pipe is full before it holds its capacity: a write
// whose last part does not fit into the last page starts a page of its own,
// so with the child's writes of a few kilobytes the pages of a full pipe may
// be far from full.
void AwaitFullPipe(const PipedChild& child) {
  const int capacity = fcntl(child.fromChild, F_GETPIPE_SZ);
  int held = 0;
  while (ioctl(child.fromChild, FIONREAD, &held) == 0 && held < capacity / 2 &&
         !HungUp(child.fromChild)) {
    Pause();
  }
}

// Returns once the child read all that was written to its input, or closed
// its output; false when some is left unread.
bool AwaitInputRead(const PipedChild& child) {
  int unread = 0;
  while (ioctl(child.toChild, FIONREAD, &unread) == 0 && unread > 0 &&
         !HungUp(child.fromChild)) {
    Pause();
  }
  return unread == 0;
}

// Lines as they end in "\n", a CR before it taken off (CSV lines may end in
// either); a text that does not end in "\n" leaves a last line with torn set.
struct Lines {
  std::vector<std::string_view> lines;
  bool torn = false;
};
Lines SplitLines(std::string_view text) {
  Lines split;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) {
      split.lines.push_back(text);
      split.torn = true;
      break;
    }
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    split.lines.push_back(line);
    text.remove_prefix(end + 1);
  }
  return split;
}

std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t comma = line.find(',');
    fields.push_back(line.substr(0, comma));
    if (comma == std::string_view::npos) return fields;
    line.remove_prefix(comma + 1);
  }
}

// The sweep's header, then rows 1, 2, ... each with every field and the
// traffic of its place, the last ending in its line break.
void ExpectWholeSweepRows(const std::string& out) {
  const Lines split = SplitLines(out);
  ASSERT_FALSE(split.lines.empty());
  EXPECT_FALSE(split.torn) << "last line \"" << split.lines.back() << "\"";
  const std::size_t columns = Fields(split.lines[0]).size();
  EXPECT_EQ(split.lines[0], "traffic,blocking,error");
  for (std::size_t i = 1; i < split.lines.size(); ++i) {
    const std::vector<std::string_view> fields = Fields(split.lines[i]);
    ASSERT_EQ(fields.size(), columns) << "line " << i << ": " << split.lines[i];
    const std::string traffic(fields[0]);
    char* end = nullptr;
    const double value = std::strtod(traffic.c_str(), &end);
    ASSERT_TRUE(*end == '\0' && std::abs(value - 0.001 * i) < 1e-9)
        << "line " << i << ": " << split.lines[i];
  }
}

TEST(CliInterruptTest, ASignalEndsTheSweepAfterAWholeRow) {
  std::mt19937 random(8);
  std::uniform_int_distribution<std::size_t> bytes(1, kMaxBytesBeforeSignal);
  for (const Interruption& interruption : kInterruptions) {
    for (int moment = 0; moment < kMomentsPerCase; ++moment) {
      const std::size_t before = bytes(random);
      const bool whileWriting = moment % 2 == 1;
      SCOPED_TRACE("signal " + std::to_string(interruption.signal) + " after " +
                   std::to_string(before) + " bytes" +
                   (whileWriting ? ", the pipe full" : ""));
      PipedChild child = StartProgramPiped(kCli, kMillionRows);
      ASSERT_GE(child.pid, 0);
      std::string out;
      ReadAtLeast(child.fromChild, before, out);
      ASSERT_GE(out.size(), before);
      if (whileWriting) AwaitFullPipe(child);
      const std::size_t atSignal = out.size();
      const std::size_t pipeBytes =
          static_cast<std::size_t>(fcntl(child.fromChild, F_GETPIPE_SZ));
      kill(child.pid, interruption.signal);
      // Nothing is read until it ends: what it writes after the signal can
      // only be what the pipe takes, however late the signal is handled.
      AwaitEndUnread(child);
      ReadToEndAfterSignal(child, out);
      const ChildResult result = WaitProgramPiped(child);
      EXPECT_EQ(result.exitCode, interruption.exitCode);
      EXPECT_EQ(result.err, "");
      EXPECT_LE(out.size(), atSignal + pipeBytes);
      ExpectWholeSweepRows(out);
    }
  }
}

TEST(CliInterruptTest, AClosedPipeEndsTheSweepWith141) {
  std::mt19937 random(141);
  std::uniform_int_distribution<std::size_t> bytes(1, kMaxBytesBeforeSignal);
  for (int moment = 0; moment < kMomentsPerCase; ++moment) {
    const std::size_t before = bytes(random);
    SCOPED_TRACE("closed after " + std::to_string(before) + " bytes");
    PipedChild child = StartProgramPiped(kCli, kMillionRows);
    ASSERT_GE(child.pid, 0);
    std::string out;
    ReadAtLeast(child.fromChild, before, out);
    ASSERT_GE(out.size(), before);
    // -1 would be a death by SIGPIPE.
    const ChildResult result = WaitProgramPiped(child);
    EXPECT_EQ(result.exitCode, 141);
    EXPECT_EQ(result.err, "");
  }
}

// Standard input left open, the child blocks reading it once it read all
// there was: a signal ends the input there (a read that resumed would never
// end). What it wrote is the header and whole rows of the uninterrupted run:
// the rows computed up to the signal, or all it read.
TEST(CliInterruptTest, ASignalEndsTheCsvInputWhereItStands) {
  const std::vector<std::string> args = {"erlang-b", "blocking", "--lines",
                                         "15", "--csv"};
  std::mt19937 random(130);
  // Output under one chunk, input under a pipe's worth: one write feeds it.
  std::uniform_int_distribution<int> rowCount(1, 3000);
  for (const Interruption& interruption : kInterruptions) {
    for (int moment = 0; moment < 3; ++moment) {
      std::string input = "traffic\n";
      const int rows = rowCount(random);
      for (int i = 0; i < rows; ++i) {
        input += std::to_string(i % 200) + ".5\n";
      }
      SCOPED_TRACE("signal " + std::to_string(interruption.signal) + ", " +
                   std::to_string(rows) + " rows");
      const std::string whole = RunProgram(kCli, args, input).out;

      PipedChild child = StartProgramPiped(kCli, args);
      ASSERT_GE(child.pid, 0);
      ASSERT_EQ(write(child.toChild, input.data(), input.size()),
                static_cast<ssize_t>(input.size()));
      // Once the pipe is empty the child has read it all, so its handlers
      // are in place.
      ASSERT_TRUE(AwaitInputRead(child));
      kill(child.pid, interruption.signal);
      std::string out;
      ReadToEndAfterSignal(child, out);
      const ChildResult result = WaitProgramPiped(child);
      EXPECT_EQ(result.exitCode, interruption.exitCode);
      EXPECT_EQ(result.err, "");
      const std::size_t header = whole.find('\n') + 1;
      ASSERT_GE(out.size(), header);
      EXPECT_EQ(out, whole.substr(0, out.size()));
      EXPECT_EQ(out.back(), '\n');
    }
  }
}

// A slow producer: the input comes a few bytes at a time, and the signal
// finds the child with a record half read, blank lines held, or rows being
// computed. Whatever the moment, the output is the start of the whole run's
// and ends at a whole row; no record is computed from part of its line, not
// even when the producer ends with the signal (as the same Ctrl+C ends both
// sides of a shell's pipe) and its input ends in the middle of that line.
TEST(CliInterruptTest, ASignalNeverComputesARecordHalfRead) {
  const std::string input = SlowProducerInput();
  const std::size_t headerBytes = input.find('\n') + 1;
  std::mt19937 random(25);
  std::uniform_int_distribution<std::size_t> moment(headerBytes + 1,
                                                    input.size() - 1);
  std::uniform_int_distribution<std::size_t> piece(1, 7);
  for (const std::vector<std::string>& jobs :
       {std::vector<std::string>{"--jobs", "1"}, std::vector<std::string>{}}) {
    std::vector<std::string> args = {"erlang-b", "blocking", "--csv"};
    args.insert(args.end(), jobs.begin(), jobs.end());
    const std::string whole = RunProgram(kCli, args, input).out;
    const std::size_t wholeHeader = whole.find('\n') + 1;
    for (const Interruption& interruption : kInterruptions) {
      for (int m = 0; m < kMomentsPerCase; ++m) {
        const std::size_t before = moment(random);
        const bool producerEnds = m % 2 == 1;
        SCOPED_TRACE("signal " + std::to_string(interruption.signal) +
                     " after " + std::to_string(before) + " input bytes" +
                     (producerEnds ? ", the input closed" : "") +
                     (jobs.empty() ? "" : ", --jobs 1"));
        PipedChild child = StartProgramPiped(kCli, args);
        ASSERT_GE(child.pid, 0);
        // Once it read the header, its handlers are in place.
        ASSERT_EQ(write(child.toChild, input.data(), headerBytes),
                  static_cast<ssize_t>(headerBytes));
        ASSERT_TRUE(AwaitInputRead(child));
        for (std::size_t at = headerBytes; at < before;) {
          const std::size_t count = std::min(piece(random), before - at);
          ASSERT_EQ(write(child.toChild, input.data() + at, count),
                    static_cast<ssize_t>(count));
          at += count;
          Pause();
        }
        kill(child.pid, interruption.signal);
        if (producerEnds) {
          close(child.toChild);
          child.toChild = -1;
        }
        std::string out;
        ReadToEndAfterSignal(child, out);
        const ChildResult result = WaitProgramPiped(child);
        EXPECT_EQ(result.exitCode, interruption.exitCode);
        EXPECT_EQ(result.err, "");
        ASSERT_GE(out.size(), wholeHeader);
        EXPECT_EQ(out, whole.substr(0, out.size()));
        EXPECT_EQ(out.back(), '\n');
      }
    }
  }
}

// With the output pipe full and no reader draining it, one SIGTERM ends the
// run at once: the child exits without this process reading a byte more,
// and what it wrote ends at a whole row.
TEST(CliInterruptTest, OneSigtermEndsARunWhoseOutputPipeIsFull) {
  for (const char* jobs : {"1", "3"}) {
    SCOPED_TRACE(std::string("--jobs ") + jobs);
    std::vector<std::string> args = kMillionRows;
    args.insert(args.end(), {"--jobs", jobs});
    PipedChild child = StartProgramPiped(kCli, args);
    ASSERT_GE(child.pid, 0);
    std::string out;
    ReadAtLeast(child.fromChild, 1, out);  // started, handlers in place
    AwaitFullPipe(child);
    kill(child.pid, SIGTERM);
    // Ended before anything more is read: a child that waited for room in
    // the pipe would not end; it fails after a minute, however loaded.
    int status = 0;
    pid_t ended = 0;
    for (int i = 0; i < 600'000 && ended == 0; ++i) {
      ended = waitpid(child.pid, &status, WNOHANG);
      if (ended == 0) Pause();
    }
    if (ended == 0) {
      ADD_FAILURE() << "still running a minute after SIGTERM";
      kill(child.pid, SIGKILL);
    }
    ReadToEndAfterSignal(child, out);
    if (ended == 0) {
      WaitProgramPiped(child);  // reaps the killed child
      continue;
    }
    child.pid = -1;
    const ChildResult result = WaitProgramPiped(child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 143) << status;
    EXPECT_EQ(result.err, "");
    ExpectWholeSweepRows(out);
  }
}

}  // namespace
}  // namespace zandrel
