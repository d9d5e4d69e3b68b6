// --jobs: rows computed on several threads come out in input order, byte
// for byte what one thread writes, and still stream.
#include <gtest/gtest.h>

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
