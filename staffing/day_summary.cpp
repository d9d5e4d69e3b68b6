/*
 * Accumulates staffing rows into running totals, then formats them for display. AddDayRow parses
 * each row's texts and updates the summary; DaySummaryTexts changes nothing, so it can be called
 * between rows. The flags patient, risky and peaked record whether a figure exists, keeping a real
 * zero apart from a missing one.
 */
#include "staffing/day_summary.h"

#include "numtext/display_forms.h"
#include "numtext/text_to_number.h"

namespace zandrel {

namespace {

constexpr double kDefaultIntervalMinutes = 30;

// The order must match the list DaySummaryTexts returns, because names and texts are paired by
// position alone.
const std::vector<DaySummaryEntry> kEntries = {
    {"rows", "Rows", true, "rows of the table"},
    {"rows-with-errors", "Rows with errors", true,
     "rows with a message, counted and not added"},
    {"calls", "Calls", false, "calls offered in the day"},
    {"erlang-hours", "Offered (erlang-hours)", false,
     "calls x AHT / 3600, added over the rows"},
    {"agent-hours", "Agent-hours", false,
     "agents x interval-minutes / 60, added over the rows"},
    {"staff-hours", "Staff-hours", false,
     "staff (the agents without a shrinkage) x interval / 60"},
    {"service-level", "Service level (%)", false,
     "achieved, weighted by the calls of each row"},
    {"abandoned-calls", "Abandoned calls", false,
     "calls x abandoned / 100 of the rows with a patience"},
    {"expected-missed-intervals", "Intervals missing (expected)", false,
     "1 - chance-of-target / 100, added over the rows"},
    {"peak-agents", "Peak agents", false, "the most agents of any row"},
    {"peak-interval", "Peak interval", false,
     "the kept interval of the first row with the peak"},
    {"peak-line", "Peak line", true,
     "the input line of the first row with the peak"},
};

double Value(const std::string& text) { return TextToNumber(text); }

}  // namespace

void AddDayRow(DaySummary& summary, const StaffingInput& input,
               const StaffingRow& row, const std::string* interval,
               std::int64_t line) {
  ++summary.rows;
  // A failed row leaves before its texts are parsed, so it can neither affect a sum nor become the
  // peak.
  if (!row.message.empty()) {
    ++summary.failedRows;
    return;
  }
  const double calls = Value(input.calls);
  // The interval in hours: an empty text gives 30 / 60 = 0.5, "15" gives 0.25, so 14 agents add 7
  // or 3.5 agent-hours.
  const double hours =
      (input.intervalMinutes.empty() ? kDefaultIntervalMinutes
                                     : Value(input.intervalMinutes)) /
      60;
  const double agents = Value(row.agents);
  summary.calls += calls;
  summary.erlangHours += calls * Value(input.aht) / 3600;
  summary.agentHours += agents * hours;
  summary.staffHours += (row.staff.empty() ? agents : Value(row.staff)) * hours;
  // Calls are the weight, and rows without a service level stay out of both sums, so they do not
  // pull the average down.
  if (!row.serviceLevel.empty()) {
    summary.servedCalls += calls;
    summary.servedLevel += calls * Value(row.serviceLevel);
  }
  if (!input.patience.empty()) {
    // Set even when the row has no abandoned text, so the day then shows a zero total rather than
    // no figure.
    summary.patient = true;
    if (!row.abandoned.empty()) {
      summary.abandonedCalls += calls * Value(row.abandoned) / 100;
    }
  }
  if (!row.chanceOfTarget.empty()) {
    summary.risky = true;
    // The chance is a percentage: "90" adds (100 - 90) / 100 = 0.1 of an interval.
    summary.missedIntervals += (100 - Value(row.chanceOfTarget)) / 100;
  }
  // The first computed row becomes the peak even with 0 agents. The strict comparison keeps the
  // earlier row on a tie: agents 14, 24, 24 leave the peak on the second row.
  if (!summary.peaked || agents > summary.peakAgents) {
    summary.peaked = true;
    summary.peakAgents = agents;
    summary.peakAgentsText = row.agents;
    summary.peakInterval =
        interval ? std::optional<std::string>(*interval) : std::nullopt;
    summary.peakLine = line;
  }
}

const std::vector<DaySummaryEntry>& DaySummaryEntries() { return kEntries; }

std::vector<std::optional<std::string>> DaySummaryTexts(
    const DaySummary& summary) {
  using Text = std::optional<std::string>;
  // Each row without a message sets or finds peaked true, so it also tells whether the sums hold a
  // computed row.
  const bool any = summary.peaked;
  const auto figure = [any](double value) {
    return any ? Text(ResultText(value)) : std::nullopt;
  };
  // The service level needs a positive weight: if the rows that have one carry 0 calls in total,
  // it is null instead of 0 / 0.
  return {
      std::to_string(summary.rows),
      std::to_string(summary.failedRows),
      figure(summary.calls),
      figure(summary.erlangHours),
      figure(summary.agentHours),
      figure(summary.staffHours),
      summary.servedCalls > 0
          ? Text(ResultText(summary.servedLevel / summary.servedCalls))
          : std::nullopt,
      summary.patient ? Text(ResultText(summary.abandonedCalls)) : std::nullopt,
      summary.risky ? Text(ResultText(summary.missedIntervals)) : std::nullopt,
      any ? Text(summary.peakAgentsText) : std::nullopt,
      any ? summary.peakInterval : std::nullopt,
      any ? Text(std::to_string(summary.peakLine)) : std::nullopt,
  };
}

}  // namespace zandrel
