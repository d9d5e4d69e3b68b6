// The day summary of a staffing table, through the table engine as every
// front end runs it: the figures of a few small days, the same digits on
// one thread or many, and the browser's way (records in pieces, then summed)
// giving zandrel-cli's object.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "tables/day_summary_rows.h"
#include "tables/table_job.h"
#include "tables/table_run.h"

namespace zandrel {
namespace {

// Builds the job in the order command, kept columns, options, since each option name is looked up
// in the job as set so far. EXPECT is used because gtest's ASSERT macros return from the function
// without a value, which one that returns a job cannot do; a refused step is reported and the
// building goes on.
TableJob StaffingJob(
    const std::vector<std::pair<std::string, std::string>>& options,
    const std::string& keep = "", bool decimalComma = false) {
  TableJob job;
  EXPECT_FALSE(SetJobCommand(job, "staffing", ""));
  // An empty keep leaves the job without kept columns, which the cases with a null peak-interval
  // rely on.
  if (!keep.empty()) {
    EXPECT_FALSE(SetJobKeep(job, keep));
  }
  for (const auto& [name, text] : options) {
    const FieldEntry* field = nullptr;
    EXPECT_FALSE(FindNewField(job, name, field)) << name;
    job.fields.push_back({field, text});
  }
  job.rules.decimalComma = decimalComma;
  // The delimiter has to change along with the decimal sign: with a comma for both, "100,5" would
  // split into two fields.
  if (decimalComma) job.delimiter = ';';
  return job;
}

// Both arguments are captured by reference, so text and at must outlive the source. The caller's
// at is the read position: it has to start at 0 for a run from the beginning, and once it reaches
// the end of the text each read returns 0, the end of the input.
CsvSource Over(const std::string& text, std::size_t& at) {
  return [&text, &at](char* buffer, std::size_t size) -> long {
    const std::size_t count = std::min(size, text.size() - at);
    if (count > 0) std::memcpy(buffer, text.data() + at, count);
    at += count;
    return static_cast<long>(count);
  };
}

// zandrel-cli's way: every row added as the engine shows it.
std::string SummaryOf(const TableJob& job, const std::string& input,
                      std::string* csv = nullptr) {
  // The observer fills this through a reference while the table runs, so the JSON is made only
  // after RunCsvTable returns.
  DaySummary summary;
  std::size_t at = 0;
  std::string out;
  RunCsvTable(
      job, Over(input, at),
      [&out](std::string_view text) {
        out += text;
        return true;
      },
      DaySumming(job, summary));
  if (csv != nullptr) *csv = out;
  return DaySummaryJson(summary);
}

// With 30-minute intervals, 100 calls of 180 seconds are 5 erlang-hours and 200 calls are 10,
// hence the 15.000 below. No patience is given, so abandoned-calls stays null.
const std::vector<std::pair<std::string, std::string>> kDay = {
    {"aht", "180"}, {"service-level", "80"}, {"answer-within", "20"}};

// One table and the exact JSON expected of it, final line break included; what is printed only
// when the comparison fails.
struct DayCase {
  const char* what;
  std::vector<std::pair<std::string, std::string>> options;
  std::string keep;
  std::string input;
  std::string json;
  bool decimalComma = false;
};

TEST(DaySummaryTest, FiguresOfSmallDays) {
  // Works on a copy of kDay, so options added for one case don't reach the next.
  auto with = [](std::vector<std::pair<std::string, std::string>> more) {
    auto options = kDay;
    options.insert(options.end(), more.begin(), more.end());
    return options;
  };
  const DayCase cases[] = {
      {"Erlang C, a row refused and counted, the peak's interval kept", kDay,
       "interval", "interval,calls\n08:00,100\n08:30,200\n09:00,-5\n",
       R"({"rows": 3, "rows-with-errors": 1, "calls": "300.000", )"
       R"("erlang-hours": "15.000", "agent-hours": "19.000", )"
       R"("staff-hours": "19.000", "service-level": "83.537", )"
       R"("abandoned-calls": null, "expected-missed-intervals": null, "peak-agents": "24", )"
       R"("peak-interval": "08:30", "peak-line": 3})"
       "\n"},
      {"no interval kept: the peak by its line; a ragged record is counted",
       kDay, "", "calls\n200\n100\n1,2\n",
       R"({"rows": 3, "rows-with-errors": 1, "calls": "300.000", )"
       R"("erlang-hours": "15.000", "agent-hours": "19.000", )"
       R"("staff-hours": "19.000", "service-level": "83.537", )"
       R"("abandoned-calls": null, "expected-missed-intervals": null, "peak-agents": "24", )"
       R"("peak-interval": null, "peak-line": 2})"
       "\n"},
      {"a shrinkage column, empty in one row (none: staff are the agents), "
       "and 60-minute intervals",
       with({{"interval-minutes", "60"}}), "",
       "calls,shrinkage\n200,30\n400,\n",
       R"({"rows": 2, "rows-with-errors": 0, "calls": "600.000", )"
       R"("erlang-hours": "30.000", "agent-hours": "38.000", )"
       R"("staff-hours": "44.000", "service-level": "83.537", )"
       R"("abandoned-calls": null, "expected-missed-intervals": null, "peak-agents": "24", )"
       R"("peak-interval": null, "peak-line": 3})"
       "\n"},
      {"Erlang A: the abandoned calls of the rows with a patience",
       with({{"patience", "120"}}), "slot", "slot,calls\na,100\nb,200\n",
       R"({"rows": 2, "rows-with-errors": 0, "calls": "300.000", )"
       R"("erlang-hours": "15.000", "agent-hours": "17.000", )"
       R"("staff-hours": "17.000", "service-level": "82.774", )"
       R"("abandoned-calls": "17.360", "expected-missed-intervals": null, "peak-agents": "22", )"
       R"("peak-interval": null, "peak-line": 3})"
       "\n"},
      {"no calls: no service level to weigh, the first row is the peak", kDay,
       "interval", "interval,calls\nx,0\ny,0\n",
       R"({"rows": 2, "rows-with-errors": 0, "calls": "0.0", )"
       R"("erlang-hours": "0.0", "agent-hours": "0.0", )"
       R"("staff-hours": "0.0", "service-level": null, )"
       R"("abandoned-calls": null, "expected-missed-intervals": null, "peak-agents": "0", )"
       R"("peak-interval": "x", "peak-line": 2})"
       "\n"},
      {"every row refused: counts alone", kDay, "", "calls\n#N/A\n-1\n",
       R"({"rows": 2, "rows-with-errors": 2, "calls": null, )"
       R"("erlang-hours": null, "agent-hours": null, "staff-hours": null, )"
       R"("service-level": null, "abandoned-calls": null, )"
       R"("expected-missed-intervals": null, )"
       R"("peak-agents": null, "peak-interval": null, "peak-line": null})"
       "\n"},
      {"a decimal comma: texts in and out read with it, blanks off",
       {{"aht", "180"}, {"service-level", "80"}, {"answer-within", "20"}},
       "",
       "calls;interval-minutes\n 100,5 ;30\n200;30\n",
       R"({"rows": 2, "rows-with-errors": 0, "calls": "300.500", )"
       R"("erlang-hours": "15.025", "agent-hours": "19.000", )"
       R"("staff-hours": "19.000", "service-level": "83.410", )"
       R"("abandoned-calls": null, "expected-missed-intervals": null, "peak-agents": "24", )"
       R"("peak-interval": null, "peak-line": 3})"
       "\n",
       true},
  };
  for (const DayCase& c : cases) {
    const TableJob job = StaffingJob(c.options, c.keep, c.decimalComma);
    std::string csv;
    EXPECT_EQ(SummaryOf(job, c.input, &csv), c.json) << c.what << "\n" << csv;
  }
}

// A day of many rows, some refused, with intervals kept: sums long enough
// for the order of the additions to show in the digits.
std::string LongDay(int rows) {
  // Row 1, for example, is "1,123.1,121.37". Calls run from 13.0 to 423.9, and each row whose
  // number leaves 5 when divided by 97 gets -1 calls, which the table refuses. The product i *
  // 7919 fits a 32-bit int up to about 271,000 rows.
  std::string input = "interval,calls,aht\n";
  for (int i = 0; i < rows; ++i) {
    input += std::to_string(i) + ",";
    input += i % 97 == 5 ? "-1"
                         : std::to_string(13 + (i * 7919) % 411) + "." +
                               std::to_string(i % 10);
    input += "," + std::to_string(120 + i % 191) + ".37\n";
  }
  return input;
}

// Floating-point sums depend on the order of their additions, so equal text here means that the
// thread count doesn't change that order in a way the digits show.
TEST(DaySummaryTest, TheSameDigitsOnAnyNumberOfThreads) {
  const std::string input = LongDay(5000);
  TableJob job = StaffingJob(
      {{"service-level", "80"}, {"answer-within", "20"}, {"shrinkage", "31"}},
      "interval");
  const std::string one = SummaryOf(job, input);
  for (int threads : {2, 3, 8}) {
    job.threads = threads;
    EXPECT_EQ(SummaryOf(job, input), one) << threads << " threads";
  }
  // Guards against summaries that agree only because they are empty: rows 5, 102, 199 and so on up
  // to 4952 are refused, 52 of the 5000.
  EXPECT_NE(one.find("\"rows\": 5000, \"rows-with-errors\": 52,"),
            std::string::npos)
      << one;
}

// The browser's way: the table run in parts (each passing over the records
// before it), each part's pieces writing records, the records joined in
// order and summed once.
TEST(DaySummaryTest, RecordsOfPartsSumToZandrelCliSummary) {
  const std::string input = LongDay(1200);
  const TableJob job = StaffingJob(
      {{"service-level", "80"}, {"answer-within", "20"}, {"patience", "90"}},
      "interval");
  std::string records;
  // Parts begin at rows 0, 250, 500, 750 and 1000; the last has only 200 rows left and ends
  // through Done().
  for (int first = 0; first < 1200; first += 250) {
    // Each part reads the input again from its start, so the position is reset here and Skip
    // passes over the rows of earlier parts.
    std::size_t at = 0;
    CsvTable table(job, Over(input, at), ',');
    std::string part;
    table.Observe(DayRowWriting(job, part));
    // The observer is set before any row runs, so part receives the records while the CSV text
    // itself is thrown away.
    const auto ignore = [](std::string_view) { return true; };
    table.Start(ignore);
    table.Skip(first);
    // Since 250 is no multiple of 7, 35 pieces of 7 rows are followed by one of 5; the min keeps a
    // part from running into rows the next one will write.
    for (int done = 0; done < 250 && !table.Done(); done += 7) {
      table.Rows(std::min(7, 250 - done), ignore);
    }
    records += part;
  }
  EXPECT_EQ(DaySummaryJson(SumDayRows(records)), SummaryOf(job, input));
}

// Unlike a ragged row of the input table, which counts as a row with an error, a malformed record
// here adds to neither count, so the summary equals that of no records at all.
TEST(DaySummaryTest, RecordsOfAnotherShapeAreLeftOut) {
  for (const char* junk :
       {"", "\"", "1,2,3\n", "x,0,0,,,,,,,,,,,,,,,,,,,,,,,,,,,,\n",
        "\xff\xfe\n\n\n"}) {
    EXPECT_EQ(
        DaySummaryJson(SumDayRows(junk)),
        R"({"rows": 0, "rows-with-errors": 0, "calls": null, )"
        R"("erlang-hours": null, "agent-hours": null, "staff-hours": null, )"
        R"("service-level": null, "abandoned-calls": null, )"
        R"("expected-missed-intervals": null, )"
        R"("peak-agents": null, "peak-interval": null, "peak-line": null})"
        "\n")
        << junk;
  }
}

}  // namespace
}  // namespace zandrel
