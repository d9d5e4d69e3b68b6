// The classic tables: each cell against the traffic search of its page and
// against the blocking computed afresh, the CSV and JSON forms, pieces that
// join to the whole table, and the parts of a job that make no table.
#include "tables/classic_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "models/engset.h"
#include "models/erlang_b.h"
#include "models/finite_queue.h"
#include "numtext/display_forms.h"
#include "numtext/text_to_number.h"
#include "tables/csv.h"
#include "tests/models/long_double_models.h"

namespace zandrel {
namespace {

using Texts = std::vector<std::pair<std::string, std::string>>;

// Builds the job a front end would build, with the fields added in the order given, and returns
// the first problem met, whether from a field name or from the table itself. The page name must
// exist, because the found page is dereferenced at once.
Problem MakeTable(const std::string& page, const Texts& texts,
                  ClassicTable& table) {
  TableJob job;
  job.page = FindPage(page);
  // A page without a table, such as erlang-c, gets no command here and goes on to SetJobTable,
  // which reports kNoTable.
  if (job.page->table != nullptr) job.command = &job.page->table->cell;
  for (const auto& [name, text] : texts) {
    const FieldEntry* field = nullptr;
    if (Problem problem = FindNewField(job, name, field)) return problem;
    job.fields.push_back({field, text});
  }
  return SetJobTable(job, table);
}

// A table is made: no problem.
void ExpectMade(const Problem& problem) {
  EXPECT_FALSE(problem) << ProblemKindName(problem.kind) << " " << problem.text;
}

// Joins everything the table writes into one string, the reference that the pieces are later
// compared with.
std::string Whole(const ClassicTable& table) {
  std::string out;
  RunClassicTable(table, [&](std::string_view text) {
    out += text;
    return true;
  });
  return out;
}

// The records of a CSV table, header first.
std::vector<std::vector<std::string>> Records(const std::string& csv) {
  std::size_t at = 0;
  // Feeds the reader from the string in blocks of the size it asks for. The offset lives outside
  // the lambda and moves on with each call; once the text is used up the copy length is 0, which
  // marks the end of input.
  CsvReader reader([&](char* buffer, std::size_t size) -> long {
    const std::size_t n = std::min(size, csv.size() - at);
    csv.copy(buffer, n, at);
    at += n;
    return static_cast<long>(n);
  });
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> fields;
  while (reader.Next(fields) == CsvStatus::kRecord) records.push_back(fields);
  // Reading stops at the first status other than a record, a malformed one included, so callers
  // check the number of records before they index into them.
  return records;
}

TEST(ClassicTableTest, ErlangBCellsAreTheLargestTrafficWithinTheTarget) {
  ClassicTable table;
  ExpectMade(MakeTable("erlang-b",
                       {{"lines", "1:120"}, {"desired", "0.1,0.5,1,2,5,40"}},
                       table));
  const auto records = Records(Whole(table));
  ASSERT_EQ(records.size(), 121u);
  EXPECT_EQ(records[0], (std::vector<std::string>{"lines", "0.1", "0.5", "1",
                                                  "2", "5", "40", "error"}));
  // The same targets as the header's percentages, as the fractions the models take; the order must
  // match the columns.
  const double targets[] = {0.001, 0.005, 0.01, 0.02, 0.05, 0.4};
  for (std::size_t row = 1; row < records.size(); ++row) {
    const long n = static_cast<long>(row);
    // Fatal, because a shifted row would compare every later cell with the wrong line count.
    ASSERT_EQ(records[row][0], std::to_string(n));
    EXPECT_EQ(records[row].back(), "");
    for (std::size_t k = 0; k < 6; ++k) {
      SCOPED_TRACE("n " + std::to_string(n) + ", p " +
                   std::to_string(targets[k]));
      // Column 0 holds the line count, so target k is in column k + 1.
      const double cell = TextToNumber(records[row][k + 1]);
      const double p = targets[k];
      // The page's model: within the target, and a thousandth more is not.
      EXPECT_LE(ErlangB(cell, n), p);
      // Cells have three decimals, so 0.001 is one step of the last digit. For one line at 1 % the
      // limit is 0.01 / 0.99 = 0.0101: the cell 0.010 is within it and 0.011 is not.
      EXPECT_GT(ErlangB(cell + 0.001, n), p);
      // Afresh in long double, within the single-precision kernel's digits.
      EXPECT_LE(exact::ExactErlangB(cell, n), p * (1 + 1e-5));
      EXPECT_GT(exact::ExactErlangB(cell + 0.001, n), p * (1 - 1e-5));
      // Beside the traffic command's search, at most a few thousandths off.
      EXPECT_NEAR(cell, ErlangBTraffic(p, n), 0.003 + 1e-6 * cell);
    }
  }
}

TEST(ClassicTableTest, EngsetAndFiniteQueueCellsAreTheirTrafficSearches) {
  ClassicTable engset;
  ExpectMade(MakeTable(
      "engset", {{"sources", "40"}, {"lines", "1:40"}, {"desired", "0.5,1,5"}},
      engset));
  const auto rows = Records(Whole(engset));
  ASSERT_EQ(rows.size(), 41u);
  const double targets[] = {0.005, 0.01, 0.05};
  // Stops before row 40, which has its own checks below. The header is record 0, so a record's
  // index is its line count.
  for (int n = 1; n < 40; ++n) {
    for (int k = 0; k < 3; ++k) {
      // Compared as text with no tolerance, unlike the Erlang B cells: here the cell is the
      // search's own result.
      EXPECT_EQ(rows[n][k + 1],
                ResultText(EngsetTraffic(40, n, targets[k], 1000)))
          << n << " " << k;
    }
    EXPECT_EQ(rows[n].back(), "");
  }
  // Forty lines for forty sources block nothing: no largest traffic.
  EXPECT_EQ(rows[40][1], "");
  // All three targets fail on this row, but the error column gives only the first one's message,
  // with its target in front.
  EXPECT_EQ(rows[40].back(),
            "desired 0.5: Lines n is out of range (a whole number from 1 to "
            "sources S - 1 = 39). > 40");

  ClassicTable queue;
  ExpectMade(MakeTable(
      "finite-queue",
      {{"places", "5"}, {"lines", "1:30"}, {"desired-blocking", "1,2"}},
      queue));
  const auto queued = Records(Whole(queue));
  ASSERT_EQ(queued.size(), 31u);
  for (int n = 1; n <= 30; ++n) {
    // The targets 1 and 2 are percentages, so the search gets 0.01 and 0.02.
    EXPECT_EQ(queued[n][1], ResultText(FiniteQueueTraffic(n, 5, 0.01, 1000)));
    EXPECT_EQ(queued[n][2], ResultText(FiniteQueueTraffic(n, 5, 0.02, 1000)));
  }
}

TEST(ClassicTableTest, JsonAndPiecesMakeTheSameTable) {
  ClassicTable table;
  ExpectMade(
      MakeTable("erlang-b", {{"lines", "1:3"}, {"desired", "0.1,1"}}, table));
  // The comma at the end of each line is the empty error column, which is written even when a row
  // has no error.
  EXPECT_EQ(Whole(table),
            "lines,0.1,1,error\n1,0.001,0.010,\n2,0.045,0.152,\n"
            "3,0.193,0.455,\n");
  // Only the output form changes; the same table object is written again, now with targets and
  // cells as strings and a missing error as null.
  table.json = true;
  const std::string json = Whole(table);
  EXPECT_EQ(json,
            "{\"rows\": \"lines\", \"columns\": \"desired\", \"cells\": "
            "\"traffic\", \"targets\": [\"0.1\", \"1\"], \"table\": [\n"
            "{\"lines\": \"1\", \"traffic\": [\"0.001\", \"0.010\"], "
            "\"error\": null},\n"
            "{\"lines\": \"2\", \"traffic\": [\"0.045\", \"0.152\"], "
            "\"error\": null},\n"
            "{\"lines\": \"3\", \"traffic\": [\"0.193\", \"0.455\"], "
            "\"error\": null}\n]}\n");
  for (bool asJson : {false, true}) {
    table.json = asJson;
    std::string pieces;
    const auto sink = [&](std::string_view text) {
      pieces += text;
      return true;
    };
    RunClassicTableRows(table, 0, 1, sink);
    RunClassicTableRows(table, 1, 1, sink);
    // Asks for five rows where one is left: the count is cut at the table's end. Since the pieces
    // must equal the whole, the header belongs to the piece with row 0 and the JSON closing to the
    // piece that reaches the last row.
    RunClassicTableRows(table, 2, 5, sink);
    EXPECT_EQ(pieces, Whole(table));
  }
}

// Two kinds of bad input are kept apart. Bad rows, an empty target, a missing field or a page
// without a table stop the table from being made; a target that is merely unreadable or out of
// range only spoils its own column.
TEST(ClassicTableTest, BadPartsMakeNoTableAndBadTargetsGiveRowErrors) {
  using K = ProblemKind;
  struct Case {
    std::string page;
    Texts texts;
    ProblemKind kind;
    std::string field;  // the problem's field, or its first missing one
    std::string text;
    // The number that goes with the problem, 1000000 for too many rows and 100 for bad targets;
    // empty for the rest.
    std::string detail;
  } cases[] = {
      {"erlang-b",
       {{"lines", "5:1"}, {"desired", "1"}},
       K::kTableRowsBackward,
       "lines",
       "5:1",
       ""},
      {"erlang-b",
       {{"lines", "1:x"}, {"desired", "1"}},
       K::kTableRowsShape,
       "lines",
       "1:x",
       ""},
      {"erlang-b",
       {{"lines", "-1:3"}, {"desired", "1"}},
       K::kTableRowsShape,
       "lines",
       "-1:3",
       ""},
      {"erlang-b",
       {{"lines", "3:"}, {"desired", "1"}},
       K::kTableRowsShape,
       "lines",
       "3:",
       ""},
      {"erlang-b",
       {{"lines", "1:2000000"}, {"desired", "1"}},
       K::kTableTooManyRows,
       "lines",
       "1:2000000",
       "1000000"},
      {"erlang-b", {{"lines", "1:3"}}, K::kMissingFields, "desired", "", ""},
      {"erlang-b", {{"desired", "1"}}, K::kMissingFields, "lines", "", ""},
      {"erlang-b",
       {{"lines", "1:3"}, {"desired", "1,,2"}},
       K::kTableTargets,
       "desired",
       "1,,2",
       "100"},
      {"engset",
       {{"lines", "1:3"}, {"desired", "1"}},
       K::kMissingFields,
       "sources",
       "",
       ""},
      {"erlang-c", {}, K::kNoTable, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page + " " + c.field + " " + c.text);
    ClassicTable table;
    const Problem problem = MakeTable(c.page, c.texts, table);
    EXPECT_EQ(problem.kind, c.kind) << ProblemKindName(problem.kind);
    // A problem names its field directly, or lists several when fields are missing; the first
    // listed is compared. With neither, as for kNoTable, the expected name is empty.
    const FieldEntry* field = problem.field != nullptr ? problem.field
                              : problem.fields.empty() ? nullptr
                                                       : problem.fields.front();
    EXPECT_EQ(field == nullptr ? "" : std::string(field->name), c.field);
    EXPECT_EQ(problem.text, c.text);
    EXPECT_EQ(problem.detail, c.detail);
    // Compares addresses, so the problem must point at the very entry that FindPage returns.
    EXPECT_EQ(problem.page, FindPage(c.page));
  }
  // A target out of range or not read whole: every row still written, with
  // the first cell's message.
  ClassicTable table;
  ExpectMade(MakeTable("erlang-b", {{"lines", "1:2"}, {"desired", "1,1x,200"}},
                       table));
  // 1x and 200 both leave empty cells, yet the message is about 1x, the first in column order, and
  // the good target 1 keeps its traffic. The quotes inside the message are doubled, as CSV
  // requires.
  EXPECT_EQ(Whole(table),
            "lines,1,1x,200,error\n"
            "1,0.010,,,\"desired 1x: desired \"\"1x\"\" is not a number "
            "without exponent\"\n"
            "2,0.152,,,\"desired 1x: desired \"\"1x\"\" is not a number "
            "without exponent\"\n");
}

}  // namespace
}  // namespace zandrel
