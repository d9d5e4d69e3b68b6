// --jobs: rows computed on several threads come out in input order, byte
// for byte what one thread writes, and still stream.
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "child_process.h"

namespace zandrel {
namespace {

const std::string kCli = ZANDREL_CLI_PATH;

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
