// The table engine's rows beside their input lines: every record after the
// header is one row, blank ones an error row where data follows them, and
// only blank records after the last data (and repeated headers) are none;
// the same whole, in pieces, split into parts and on threads.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "tables/csv.h"
#include "tables/table_job.h"
#include "tables/table_run.h"

namespace zandrel {
namespace {

TableJob BlockingJob(int threads) {
  TableJob job;
  EXPECT_FALSE(SetJobCommand(job, "erlang-b", "blocking"));
  const FieldEntry* lines = nullptr;
  EXPECT_FALSE(FindNewField(job, "lines", lines));
  job.fields.push_back({lines, "15"});
  job.threads = threads;
  return job;
}

// At most `most` bytes a read; kCsvReadStopped after the text when stopped.
CsvSource Source(const std::string& text, std::size_t most, bool stopped) {
  auto at = std::make_shared<std::size_t>(0);
  return [text, most, stopped, at](char* buffer, std::size_t size) -> long {
    if (*at == text.size()) return stopped ? kCsvReadStopped : 0;
    const std::size_t count = std::min({size, most, text.size() - *at});
    std::memcpy(buffer, text.data() + *at, count);
    *at += count;
    return static_cast<long>(count);
  };
}

struct Table {
  std::string out;
  TableOutcome outcome;
};

TextSink Into(std::string& out) {
  return [&out](std::string_view text) {
    out += text;
    return true;
  };
}

Table Whole(const std::string& input, int threads, bool stopped = false) {
  Table table;
  table.outcome = RunCsvTable(BlockingJob(threads), Source(input, 5, stopped),
                              Into(table.out));
  return table;
}

// Rows(1) at a time, as the browser runs it; or Rows(k) on one table, then
// Skip(k) and the rest on a second, as its workers split a table.
Table InPieces(const std::string& input, std::int64_t split) {
  const TableJob job = BlockingJob(1);
  Table table;
  CsvTable first(job, Source(input, 3, false), ',');
  table.outcome = first.Start(Into(table.out));
  const auto add = [&table](const TableOutcome& piece) {
    table.outcome.rows += piece.rows;
    table.outcome.failedRows += piece.failedRows;
    table.outcome.skippedRows += piece.skippedRows;
  };
  if (split < 0) {
    while (!first.Done()) add(first.Rows(1, Into(table.out)));
    return table;
  }
  add(first.Rows(split, Into(table.out)));
  CsvTable second(job, Source(input, 3, false), ',');
  std::string header;
  second.Start(Into(header));
  add(second.Skip(split));
  add(second.Rows(std::numeric_limits<std::int64_t>::max(), Into(table.out)));
  return table;
}

TEST(CsvTableRowsTest, EveryLineAfterTheHeaderIsOneRowUpToTheLastData) {
  const std::string kHeader = "traffic,blocking,error\n";
  const std::string kTen = "10,3.650,\n";
  const std::string kTwenty = "20,33.000,\n";
  struct Case {
    std::string input;
    std::string rows;  // after the header
    std::int64_t failed;
    std::int64_t skipped;
  };
  const Case cases[] = {
      // A blank cell of a one-column file keeps its place.
      {"traffic\n10\n\n20\n", kTen + ",,line 3: the row is empty\n" + kTwenty,
       1, 0},
      // Blank lines, blanks and delimiters after the last data are none.
      {"traffic\n10\n\n  \n,\n\r\n", kTen, 0, 4},
      {"traffic\n10\n\n", kTen, 0, 1},
      {"traffic\n10", kTen, 0, 0},
      // Between data rows they are rows, each with its line.
      {"traffic\n\n10\n \n,\n20\n",
       ",,line 2: the row is empty\n" + kTen + " ,,line 4: the row is empty\n" +
           ",,line 5: 2 fields where the header has 1\n" + kTwenty,
       3, 0},
      // A repeated header is no row, wherever it stands.
      {"traffic\n10\n\nTRAFFIC\n20\n\nTraffic\n\n",
       kTen + ",,line 3: the row is empty\n" + kTwenty, 1, 2},
      // Empty lines before the header are none.
      {"\n\r\ntraffic\n10\n", kTen, 0, 0},
      // A spoiled record is data.
      {"traffic\n\n1\"0\n\n",
       ",,line 2: the row is empty\n" +
           std::string("1,,line 3: quote inside an unquoted field\n"),
       2, 1},
      // Too many fields: an error row, and the table goes on.
      {"traffic\n" + std::string(1500, ',') + "\n10\n",
       ",,line 2: more than 1024 fields\n" + kTen, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input.substr(0, 60));
    for (const Table& table :
         {Whole(c.input, 1), Whole(c.input, 3), InPieces(c.input, -1),
          InPieces(c.input, 1), InPieces(c.input, 2), InPieces(c.input, 4)}) {
      EXPECT_EQ(table.out, kHeader + c.rows);
      EXPECT_FALSE(table.outcome.inputError) << table.outcome.message;
      EXPECT_EQ(table.outcome.failedRows, c.failed);
      EXPECT_EQ(table.outcome.skippedRows, c.skipped);
    }
  }
}

// Held blank records are bounded: past a record's worth of them, different
// each, they are rows as if data followed.
TEST(CsvTableRowsTest, BlankRecordsHeldAreBounded) {
  std::string input = "traffic\n10\n";
  const int blanks = 40000;
  for (int i = 0; i < blanks; ++i) input += std::string(i % 2 + 1, ' ') + "\n";
  const Table table = Whole(input, 1);
  EXPECT_GT(table.outcome.rows, 1);
  EXPECT_LT(table.outcome.rows, blanks);
  EXPECT_EQ(table.outcome.rows - 1 + table.outcome.skippedRows, blanks);
  // Equal ones on consecutive lines are held once, however many.
  const Table equal = Whole("traffic\n10\n" + std::string(3 << 20, '\n'), 1);
  EXPECT_EQ(equal.out, "traffic,blocking,error\n10,3.650,\n");
  EXPECT_EQ(equal.outcome.skippedRows, 3 << 20);
}

// A stopped source: no row of a record begun, and the rows are the start of
// the whole table's.
TEST(CsvTableRowsTest, AStoppedReadComputesNoRecordBegun) {
  const std::string whole = "traffic\n10\n\n\"2\n0\"\n30\n";
  const std::string all = Whole(whole, 1).out;
  for (std::size_t cut = 8; cut <= whole.size(); ++cut) {
    for (int threads : {1, 3}) {
      const Table table = Whole(whole.substr(0, cut), threads, true);
      EXPECT_EQ(table.out, all.substr(0, table.out.size())) << cut;
      EXPECT_EQ(table.out.back(), '\n');
      EXPECT_FALSE(table.outcome.inputError);
    }
  }
}

}  // namespace
}  // namespace zandrel
