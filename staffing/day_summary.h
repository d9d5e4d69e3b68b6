// The day of a staffing table in one set of figures: its rows' values added
// up, row by row in input order (so the digits are the same whatever
// computed the rows), from the texts each row was given and gave.
//
//   rows (interval, calls, aht 180, service level 80, answer within 20):
//     08:00, calls 100  -> agents "14", service level "88.835"
//     08:30, calls 200  -> agents "24", service level "80.888"
//     09:00, calls "-5" -> "Calls is out of range (0 or more). > -5"
//   -> rows 3, rows-with-errors 1 (counted, never added),
//      calls "300.000", erlang-hours 300 x 180 / 3600 = "15.000",
//      agent-hours (14 + 24) x 0.5 = "19.000", staff-hours "19.000" (a row
//      without a shrinkage has its agents as staff),
//      service-level (100 x 88.835 + 200 x 80.888) / 300 = "83.537",
//      abandoned-calls null (no row has a patience), peak-agents "24",
//      peak-interval "08:30", peak-line 3 (the input line of the row)
//   the same with shrinkage "30"  -> staff "20" and "35", staff-hours
//      "27.500"
//   the same with patience "120"  -> abandoned-calls, the sum of calls x
//      abandoned / 100 of the rows with a patience
//   the same with risk "1"  -> expected-missed-intervals, the rows'
//      1 - chance-of-target / 100 added: the intervals expected to miss
//      the service level (chances 81.19 % and 75 % -> "0.438")
//   no row computed               -> every figure null but the two counts
//
// The peak is the first row with the most agents; the interval is the text of
// its kept interval column, or null without one. The figures are written as
// the rows' outputs are (ResultText: three decimals), the counts and the line
// as whole numbers.
#ifndef ZANDREL_STAFFING_DAY_SUMMARY_H_
#define ZANDREL_STAFFING_DAY_SUMMARY_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "staffing/staffing.h"

namespace zandrel {

struct DaySummary {
  std::int64_t rows = 0;
  std::int64_t failedRows = 0;
  double calls = 0;
  double erlangHours = 0;  // calls x aht / 3600
  double agentHours = 0;   // agents x interval-minutes / 60
  double staffHours = 0;   // staff, or the agents without a shrinkage
  double servedCalls = 0;  // the calls of the rows with a service level
  double servedLevel = 0;  // their calls x service level
  bool patient = false;    // a row had a patience
  double abandonedCalls = 0;
  bool risky = false;          // a row had the risk figures
  double missedIntervals = 0;  // the rows' chances of missing, added
  bool peaked = false;         // a row was computed
  double peakAgents = 0;
  std::string peakAgentsText;
  std::optional<std::string> peakInterval;
  std::int64_t peakLine = 0;
};

// Adds one row: the texts it was given (as the command read them: blanks off,
// a point for a decimal comma) and gave. interval is the row's kept interval
// text, or nullptr when none is kept.
void AddDayRow(DaySummary& summary, const StaffingInput& input,
               const StaffingRow& row, const std::string* interval,
               std::int64_t line);

// The figures, their names (zandrel-cli's JSON keys) and labels, in the
// order of display; count says a figure is a whole number, not a text.
struct DaySummaryEntry {
  std::string_view name;
  std::string_view label;
  bool count;
  std::string_view about;
};
const std::vector<DaySummaryEntry>& DaySummaryEntries();

// One text per entry of DaySummaryEntries(), or nullopt where the day has
// no such figure.
std::vector<std::optional<std::string>> DaySummaryTexts(
    const DaySummary& summary);

}  // namespace zandrel

#endif  // ZANDREL_STAFFING_DAY_SUMMARY_H_
