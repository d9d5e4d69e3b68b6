// zandrel-cli's progress line as a function of what was done and when: what
// it shows, from when on, and how rows are counted from the table's output.
#include "cli/progress_line.h"

#include <gtest/gtest.h>

#include <string>

namespace zandrel {
namespace {

struct LineCase {
  std::int64_t rows;
  std::int64_t done;
  double seconds;
  std::int64_t total;
  double after;
  std::string line;
};

TEST(ProgressLineTest, RowsRateShareAndTimeLeft) {
  const LineCase cases[] = {
      // Nothing before the threshold, whatever was done.
      {5000, 100, 1.99, 200, 2, ""},
      {0, 0, 0, -1, 0, ""},
      // An unknown size: rows and their rate alone.
      {120000, 4000000, 3, -1, 2, "zandrel-cli: 120000 rows, 40000 rows/s"},
      {120000, 4000000, 3, 10000000, 2,
       "zandrel-cli: 120000 rows, 40000 rows/s, 40%, 0:05 left"},
      // Hours, to the nearest second; a rate below one row a second.
      {10, 1000, 2500, 3000, 2,
       "zandrel-cli: 10 rows, 0 rows/s, 33%, 1:23:20 left"},
      // Nothing read yet: no rate to go by.
      {0, 0, 4, 3000, 2, "zandrel-cli: 0 rows, 0 rows/s, 0%"},
      // All read, rows still to write: no time left.
      {7, 3000, 4, 3000, 2, "zandrel-cli: 7 rows, 1 rows/s, 100%, 0:00 left"},
      // More read than the size said (the file grew): never past 100%.
      {7, 4000, 4, 3000, 2, "zandrel-cli: 7 rows, 1 rows/s, 100%, 0:00 left"},
      // The threshold is the caller's.
      {5, 5, 1, 10, 0.5, "zandrel-cli: 5 rows, 5 rows/s, 50%, 0:01 left"},
      // A crawl of days left says no time.
      {1, 1, 10, 1000000, 2, "zandrel-cli: 1 rows, 0 rows/s, 0%"},
  };
  for (const LineCase& c : cases) {
    EXPECT_EQ(ProgressLine(c.rows, c.done, c.seconds, c.total, c.after), c.line)
        << c.rows << " rows, " << c.done << " of " << c.total << " at "
        << c.seconds << " s";
  }
  EXPECT_EQ(ProgressLine(1, 1, 1.9, -1), "") << "2 s unless told";
  EXPECT_NE(ProgressLine(1, 1, 2, -1), "");
}

TEST(ProgressLineTest, RowsAreLineBreaksOutsideQuotes) {
  struct {
    std::string chunk;
    bool csv;
    std::int64_t breaks;
  } const cases[] = {
      {"a,b\n1,2\n", true, 2},
      {"x,\"1\n2\"\n", true, 1},
      {"x,\"say \"\"hi\"\"\n\"\r\ny\r\n", true, 2},
      {"{\"a\": \"\\\"\"}\n{\"a\": \"x\"}\n", false, 2},
      {"", true, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LineBreaksOfRows(c.chunk.data(), c.chunk.size(), c.csv), c.breaks)
        << c.chunk;
  }
}

}  // namespace
}  // namespace zandrel
