/*
 * Checks how a table's interval column is read: a cell's text becomes seconds after midnight plus
 * its date text, a clock fed the rows in order reports those that do not fit the interval length,
 * and that length is worked out from the job. The clock gets its length directly here, so the two
 * parts are tested apart. They share one convention: FindIntervalColumn gives 0 for a length it
 * cannot use, and a clock with length 0 checks no steps.
 */
#include "tables/interval_times.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pages/page_catalogue.h"
#include "tables/table_job.h"
#include "tables/table_pages.h"

namespace zandrel {
namespace {

// 08:15 is 8 * 3600 + 15 * 60 = 29700, and 8:15 PM adds 43200 to make 72900. Twelve is the
// exception: 12:00 am is 0 and 12:30 PM is 45000. With am or pm the hour must fit a 12-hour clock,
// so 13:00 PM and 0:30 am are refused.
TEST(ReadIntervalTimeTest, ReadsTheTimesPlannersWrite) {
  const struct {
    const char* text;
    int seconds;  // -1: no time of day
    // The date exactly as written before the time, not brought to one form.
    const char* day;
  } cases[] = {
      {"08:15", 29700, ""},
      {"8:15", 29700, ""},
      {"0815", 29700, ""},
      {"08:15:00", 29700, ""},
      {"08:15:30", 29730, ""},
      {" 08:15\t", 29700, ""},
      {"00:00", 0, ""},
      {"23:59:59", 86399, ""},
      {"8:15 PM", 72900, ""},
      {"8:15pm", 72900, ""},
      {"12:00 am", 0, ""},
      {"12:30 PM", 45000, ""},
      {"2026-03-02 08:15", 29700, "2026-03-02"},
      {"2026-03-02T08:15:00", 29700, "2026-03-02"},
      {"02/03/2026 08:15", 29700, "02/03/2026"},
      {"2.3.2026 8:15 AM", 29700, "2.3.2026"},
      // Not times: a total, nothing, out of range, other shapes.
      {"Total", -1, ""},
      {"Sum", -1, ""},
      {"", -1, ""},
      {"24:00", -1, ""},
      {"8:60", -1, ""},
      {"08:15:60", -1, ""},
      {"815", -1, ""},
      {"08150", -1, ""},
      {"8:5", -1, ""},
      {"08:15-08:30", -1, ""},
      {"2026-03-02", -1, ""},
      {"13:00 PM", -1, ""},
      {"0:30 am", -1, ""},
      {"8:15 XM", -1, ""},
      {"2026-03/02 08:15", -1, ""},
      {"Mon 08:15", -1, ""},
      {"08:15 2026-03-02", -1, ""},
  };
  for (const auto& c : cases) {
    const auto time = ReadIntervalTime(c.text);
    if (c.seconds < 0) {
      EXPECT_FALSE(time.has_value()) << c.text;
      continue;
    }
    // ASSERT, because the lines below dereference the optional.
    ASSERT_TRUE(time.has_value()) << c.text;
    EXPECT_EQ(time->seconds, c.seconds) << c.text;
    EXPECT_EQ(time->day, c.day) << c.text;
  }
}

// Each column fed to a clock in order: each row's problem, and the first
// step seen.
TEST(IntervalClockTest, ChecksEachRowAgainstTheIntervals) {
  // Without dates, a row passes when it lies a whole number of intervals on, so 09:00 to 10:30 is
  // three half hours and 23:00 to 00:00 runs past midnight. A reported row is not the base for the
  // next one: 10:00 is 45 minutes after the refused 09:15 but 60 after 09:00, and passes.
  const struct {
    const char* what;
    double length;
    std::vector<std::string> rows;
    // One entry for each row, empty where the row is accepted.
    std::vector<std::string> problems;
    // In minutes. Steps of 60 and then 15 give 15; the repeated 23:00 does not make it 0, which
    // stands for no step seen.
    double firstStep;
  } cases[] = {
      {"a half-hour day ending in a total",
       30,
       {"08:00", "08:30", "09:00", "Total"},
       {"", "", "", "interval \"Total\" is not a time of day"},
       30},
      {"closed hours, midnight, another queue at the same time",
       30,
       {"22:30", "23:00", "23:00", "00:00", "09:00", "10:30"},
       {"", "", "", "", "", ""},
       30},
      {"a quarter-hour row in a half-hour file, then back on the grid",
       30,
       {"08:00", "08:30", "09:00", "09:15", "10:00"},
       {"", "", "",
        "interval \"09:15\" is 15 minutes after \"09:00\", but "
        "intervals are 30 minutes long",
        ""},
       30},
      {"the smaller of the first two steps",
       15,
       {"08:00", "09:00", "09:15"},
       {"", "", ""},
       15},
      {"dates: a new date starts over",
       60,
       {"2026-03-02 21:00", "2026-03-02 22:00", "2026-03-02 23:00",
        "2026-03-03 00:00", "2026-03-03 00:30"},
       {"", "", "", "",
        "interval \"2026-03-03 00:30\" is 30 minutes after "
        "\"2026-03-03 00:00\", but intervals are 60 minutes long"},
       60},
      {"a first row that is no time: nothing is checked",
       30,
       {"Monday", "08:00", "08:07", "Total"},
       {"", "", "", ""},
       0},
      {"a length not known: only the times are checked",
       0,
       {"08:00", "08:07", "Sum"},
       {"", "", "interval \"Sum\" is not a time of day"},
       7},
      {"seven and a half minutes",
       7.5,
       {"08:00:00", "08:07:30", "08:22:30", "08:25"},
       {"", "", "",
        "interval \"08:25\" is 2.5 minutes after \"08:22:30\", "
        "but intervals are 7.5 minutes long"},
       7.5},
  };
  for (const auto& c : cases) {
    // A new clock for each case, since it measures a row against the ones it was fed before.
    IntervalClock clock("interval", c.length);
    std::vector<std::string> problems;
    for (const std::string& row : c.rows) problems.push_back(clock.Row(row));
    EXPECT_EQ(problems, c.problems) << c.what;
    EXPECT_EQ(clock.FirstStep(), c.firstStep) << c.what;
  }
}

TEST(IntervalClockTest, NamesTheMismatchForTheCommandLine) {
  // The values are the column's name, the step seen and the length in use, the last two in
  // minutes.
  EXPECT_EQ(MismatchReason({"interval", 15, 30}),
            "the interval column steps by 15 minutes, but intervals are 30 "
            "minutes long: give --interval-minutes 15");
  EXPECT_EQ(MismatchReason({"Interval", 1, 30}),
            "the Interval column steps by 1 minute, but intervals are 30 "
            "minutes long: give --interval-minutes 1");
  // Stricter than the clock, which accepts 60 minutes in a 30-minute file as a skipped interval.
  EXPECT_TRUE(StepIsLength(7.5, 7.5));
  EXPECT_FALSE(StepIsLength(60, 30));
}

// The length the times must step by, from the job as each rule reads it.
TEST(FindIntervalColumnTest, TakesTheLengthAsTheRowsReadIt) {
  const struct {
    const char* what;
    std::vector<std::string> header;
    const char* keep;
    const char* minutes;  // nullptr: not given
    bool strict;
    bool decimalComma;
    // Position in the header, matched whatever the case of its letters; -1 when no interval column
    // is kept.
    int index;
    // In minutes; 0 when the text is refused or out of range, or when a column gives the length
    // row by row.
    double length;
  } cases[] = {
      {"the default",
       {"calls", "Interval"},
       "interval",
       nullptr,
       true,
       false,
       1,
       30},
      {"given", {"interval", "calls"}, "interval", "15", true, false, 0, 15},
      {"given with blanks",
       {"interval", "calls"},
       "interval",
       " 15 ",
       true,
       false,
       0,
       15},
      {"empty is 30",
       {"interval", "calls"},
       "interval",
       "",
       true,
       false,
       0,
       30},
      {"a decimal comma",
       {"interval", "calls"},
       "interval",
       "7,5",
       true,
       true,
       0,
       7.5},
      {"a point under a decimal comma is refused",
       {"interval", "calls"},
       "interval",
       "7.5",
       true,
       true,
       0,
       0},
      {"not a number, strict",
       {"interval", "calls"},
       "interval",
       "15m",
       true,
       false,
       0,
       0},
      {"as typed, as the window reads it",
       {"interval", "calls"},
       "interval",
       "15m",
       false,
       false,
       0,
       15},
      {"out of range",
       {"interval", "calls"},
       "interval",
       "-15",
       true,
       false,
       0,
       0},
      {"a column of lengths",
       {"interval", "calls", "Interval-Minutes"},
       "interval",
       nullptr,
       true,
       false,
       0,
       0},
      {"no kept interval",
       {"slot", "calls"},
       "slot",
       nullptr,
       true,
       false,
       -1,
       0},
  };
  for (const auto& c : cases) {
    TableJob job;
    ASSERT_FALSE(SetJobCommand(job, "staffing", ""));
    ASSERT_FALSE(SetJobKeep(job, c.keep));
    job.rules.strict = c.strict;
    job.rules.decimalComma = c.decimalComma;
    // nullptr leaves the field out of the job, while "" adds it with an empty text. Both must end
    // at 30.
    if (c.minutes != nullptr) {
      job.fields.push_back(
          {FindField(*job.page, "interval-minutes"), c.minutes});
    }
    // Runs parallel to the header: nullptr for a kept column, else the field the column feeds.
    // This is how the Interval-Minutes column is recognized and makes the length 0.
    std::vector<const FieldEntry*> inputs;
    for (const std::string& name : c.header) {
      inputs.push_back(KeptIndex(job, name) >= 0
                           ? nullptr
                           : FindFieldAnyCase(*job.page, name));
    }
    const KeptIntervalColumn column = FindIntervalColumn(job, c.header, inputs);
    EXPECT_EQ(column.index, c.index) << c.what;
    EXPECT_EQ(column.lengthMinutes, c.length) << c.what;
  }
}

}  // namespace
}  // namespace zandrel
