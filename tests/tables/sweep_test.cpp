/*
 * Checks how a NAME=FROM:TO:STEP text becomes a range, which values that range yields, and how a
 * table job takes or refuses it. The first tests call ParseSweep and SweepValue directly and
 * compare row counts, end values and the wording of each problem. The later ones go through a
 * TableJob, where SetJobCommand has to come before SetJobSweep because the command's reader for a
 * field decides whether the field can be swept. A Problem tests false when nothing is wrong.
 */
#include "tables/sweep.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "cli/problem_words.h"
#include "numtext/number_to_text.h"
#include "tables/table_job.h"
#include "tables/table_pages.h"

namespace zandrel {
namespace {

struct RangeCase {
  std::string text;
  std::string name;
  std::int64_t rows;
  std::string first;  // NumberToText of the first and last values
  std::string last;
};

TEST(SweepTest, CountsRowsAndValues) {
  const RangeCase cases[] = {
      {"traffic=1:200:1", "traffic", 200, "1", "200"},
      {"traffic=0:0.3:0.1", "traffic", 4, "0", "0.3"},
      {"traffic=0:1:0.1", "traffic", 11, "0", "1"},
      {"lines=20:10:-2", "lines", 6, "20", "10"},
      {"lines=5:5:1", "lines", 1, "5", "5"},
      {"lines=5:5:-1", "lines", 1, "5", "5"},
      {"desired=0.5:1.9:0.5", "desired", 3, "0.5", "1.5"},  // TO off the grid
      {"traffic=+1:2.5e1:1E0", "traffic", 25, "1", "25"},
      {"traffic=-3:3:1", "traffic", 7, "-3", "3"},
      {"x-y=0:9999999:1", "x-y", 10'000'000, "0", "9999999"},
  };
  // The values are compared as texts because the grid is inexact in binary: for 0:0.3:0.1 the last
  // value is 3 * 0.1 = 0.30000000000000004, which must still print as 0.3. The count has the same
  // trap, since 0.3 / 0.1 comes out just below 3 and plain truncation would lose the fourth row.
  for (const RangeCase& c : cases) {
    const SweepParse parse = ParseSweep(c.text);
    ASSERT_FALSE(parse.problem) << c.text;
    EXPECT_EQ(parse.range.name, c.name);
    EXPECT_EQ(parse.range.rows, c.rows) << c.text;
    EXPECT_EQ(NumberToText(SweepValue(parse.range, 0)), c.first) << c.text;
    EXPECT_EQ(NumberToText(SweepValue(parse.range, parse.range.rows - 1)),
              c.last)
        << c.text;
  }
}

TEST(SweepTest, ValuesComeFromOneProductNotASum) {
  const SweepRange range = ParseSweep("traffic=0:1:0.1").range;
  // Compared exactly, without a tolerance: from 0, the value of row 7 must be the single product
  // of index and STEP, so it does not depend on the rows before it.
  EXPECT_EQ(SweepValue(range, 7), 7 * 0.1);  // 0.7000000000000001
  double sum = 0;
  for (int i = 0; i < 7; ++i) sum += 0.1;
  EXPECT_NE(SweepValue(range, 7), sum);  // 0.7999999999999999 by addition
}

TEST(SweepTest, RejectsEndlessAndAbsurdRanges) {
  // Only the first two colons split, so 1:2:1:4 leaves "1:4" as STEP. The width of -1e308:1e308
  // overflows a double. 0:10000000:1 has both ends and so 10000001 rows, one past the limit that
  // 0:9999999:1 just meets. 0:1:1e-300 gives a finite quotient far beyond a 64-bit integer.
  const std::pair<std::string, std::string> cases[] = {
      {"traffic", "--sweep needs NAME=FROM:TO:STEP"},
      {"=1:2:1", "--sweep needs NAME=FROM:TO:STEP"},
      {"traffic=1:2", "--sweep needs NAME=FROM:TO:STEP"},
      {"traffic=1:2:1:4",
       "--sweep STEP \"1:4\" is not a finite decimal number"},
      {"traffic=1:200:0", "--sweep STEP must not be 0"},
      {"traffic=1:200:-0", "--sweep STEP must not be 0"},
      {"traffic=1:200:-1", "--sweep STEP goes away from TO"},
      {"traffic=200:1:1", "--sweep STEP goes away from TO"},
      {"traffic=nan:2:1",
       "--sweep FROM \"nan\" is not a finite decimal number"},
      {"traffic=1:inf:1", "--sweep TO \"inf\" is not a finite decimal number"},
      {"traffic=1:1e999:1",
       "--sweep TO \"1e999\" is not a finite decimal number"},
      {"traffic= 1:2:1", "--sweep FROM \" 1\" is not a finite decimal number"},
      {"traffic=1:2:&H1",
       "--sweep STEP \"&H1\" is not a finite decimal number"},
      {"traffic=+-1:2:1",
       "--sweep FROM \"+-1\" is not a finite decimal number"},
      {"traffic=:2:1", "--sweep FROM \"\" is not a finite decimal number"},
      {"traffic=-1e308:1e308:1", "--sweep range is too wide for its STEP"},
      {"traffic=0:1e9:1e-9", "--sweep would make more than 10000000 rows"},
      {"traffic=0:10000000:1", "--sweep would make more than 10000000 rows"},
      {"traffic=0:1:1e-300", "--sweep would make more than 10000000 rows"},
  };
  for (const auto& [text, error] : cases) {
    EXPECT_EQ(CliWords(ParseSweep(text).problem), error) << text;
  }
}

// No value of a sweep is a word: a field its command reads as one is refused
// as the sweep is given, by the field, before any row; every field it reads
// as a number is taken.
TEST(SweepJobTest, AFieldReadAsAWordIsRefusedAndEveryNumberTaken) {
  int wordFields = 0;
  for (const PageEntry* page : AllPages()) {
    for (const CommandEntry& command : page->commands) {
      for (std::size_t r = 0; r < command.reads.size(); ++r) {
        const std::string name(FieldName(*page, command.reads[r]));
        SCOPED_TRACE(std::string(page->name) + " " + std::string(command.name) +
                     " " + name);
        // A fresh job for each field keeps an earlier sweep from influencing the next result.
        TableJob job;
        ASSERT_FALSE(SetJobCommand(job, page->name, command.name));
        const Problem problem = SetJobSweep(job, name + "=1:2:1");
        // readers runs parallel to reads, so index r names the same field in both.
        if (command.readers[r] != FieldReader::kWord) {
          EXPECT_FALSE(problem) << ProblemKindName(problem.kind);
          continue;
        }
        ++wordFields;
        EXPECT_EQ(problem.kind, ProblemKind::kSweepWordField);
        // Page and command are compared by address: the problem must point at the very table
        // entries walked here, not at equal copies.
        EXPECT_EQ(problem.page, page);
        EXPECT_EQ(problem.command, &command);
        ASSERT_NE(problem.field, nullptr);
        EXPECT_EQ(problem.field->name, name);
      }
    }
  }
  EXPECT_GT(wordFields, 0);  // staffing's service-level-of
}

TEST(SweepJobTest, TheRangeIsReadBeforeTheWordFieldIsRefused) {
  TableJob job;
  ASSERT_FALSE(SetJobCommand(job, "staffing", ""));
  EXPECT_EQ(SetJobSweep(job, "service-level-of=1:2:0").kind,
            ProblemKind::kSweepStepZero);
  // No value has a text here, yet what is wrong first is the field.
  EXPECT_EQ(SetJobSweep(job, "service-level-of=0:1e-308:1e-309").kind,
            ProblemKind::kSweepWordField);
}

}  // namespace
}  // namespace zandrel
