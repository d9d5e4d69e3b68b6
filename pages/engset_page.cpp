/*
 * Runs the three calculations of the finite-source page on a PageForm. Each command copies its
 * field texts, checks them one after another, and stops at the first one refused, before any
 * figure is written. The two searches first find the missing quantity, then pass it to the same
 * routine that writes the congestion figures for the blocking command. Sources are checked first
 * because the limits of traffic, and of lines in a traffic search, depend on them.
 */
#include "pages/engset_page.h"

#include <optional>
#include <string>

#include "models/engset.h"
#include "numtext/display_forms.h"
#include "numtext/number_to_text.h"
#include "pages/field_range.h"
#include "pages/page_steps.h"

namespace zandrel {

namespace {

using namespace engset_page;

// Traffic is shown, and searched, to three decimals.
constexpr double kTrafficSteps = 1000;

FieldRange SourcesRange() {
  return {"Sources S", 1, kMostCount, RangeKind::kWhole,
          "a whole number from 1 to " + WholeRangeText(kMostCount)};
}

FieldRange TrafficRange(double sources) {
  return {"Traffic A (erl)", 0, sources, RangeKind::kBelowHigh,
          "0 to below sources S = " + NumberToText(sources)};
}

FieldRange LinesRange() {
  return {"Lines n", 0, kMostCount, RangeKind::kWhole,
          "a whole number from 0 to " + WholeRangeText(kMostCount)};
}

// A traffic search needs a line short of the sources: S lines block no
// traffic at all.
FieldRange SearchLinesRange(double sources) {
  // With S = 40 the limits are 1 and 39. With S = 1 they are 1 and 0, so no line count fits.
  return {
      "Lines n", 1, sources - 1, RangeKind::kWhole,
      "a whole number from 1 to sources S - 1 = " + NumberToText(sources - 1)};
}

// The limits are in percent, as typed; the commands divide by 100 only after this check.
FieldRange DesiredRange() {
  return {"Desired call congestion (%)", 0.01, 99.99, RangeKind::kClosed,
          "0.01 to 99.99"};
}

std::string Percent(double share) { return ResultText(100 * share); }

// Takes the three quantities as numbers, so after a search the figures come from the value found
// and not from its rounded text.
void WriteFigures(PageForm& form, double s, double a, double n) {
  const EngsetFigures f = Engset(s, a, n);
  WriteOutput(form, kTimeCongestion, Percent(f.timeCongestion));
  WriteOutput(form, kCallCongestion, Percent(f.callCongestion));
  WriteOutput(form, kTrafficCongestion, Percent(f.trafficCongestion));
  WriteOutput(form, kCarried, ResultText(f.carried));
}

}  // namespace

void EngsetBlockingCommand(PageForm& form) {
  const std::string sourcesText = form.GetFieldText(kSources);
  const std::string trafficText = form.GetFieldText(kTraffic);
  const std::string linesText = form.GetFieldText(kLines);

  const auto s = ReadInRange(form, kSources, sourcesText, SourcesRange());
  if (!s) return;
  const auto a = ReadInRange(form, kTraffic, trafficText, TrafficRange(*s));
  if (!a) return;
  const auto n = ReadInRange(form, kLines, linesText, LinesRange());
  if (!n) return;

  WriteFigures(form, *s, *a, *n);
  form.FocusField(kSources);
}

void EngsetLinesCommand(PageForm& form) {
  const std::string sourcesText = form.GetFieldText(kSources);
  const std::string trafficText = form.GetFieldText(kTraffic);
  const std::string desiredText = form.GetFieldText(kDesired);

  const auto s = ReadInRange(form, kSources, sourcesText, SourcesRange());
  if (!s) return;
  const auto a = ReadInRange(form, kTraffic, trafficText, TrafficRange(*s));
  if (!a) return;
  const auto p = ReadInRange(form, kDesired, desiredText, DesiredRange());
  if (!p) return;

  // The answer is a whole line count, so its congestion usually lies under the target: S = 40, A =
  // 10 and 1 % give n = 17 with B = 0.532 %.
  const double n = EngsetLines(*s, *a, *p / 100);
  WriteOutput(form, kLines, NumberToText(n));
  WriteFigures(form, *s, *a, n);
  form.FocusField(kSources);
}

void EngsetTrafficCommand(PageForm& form) {
  const std::string sourcesText = form.GetFieldText(kSources);
  const std::string linesText = form.GetFieldText(kLines);
  const std::string desiredText = form.GetFieldText(kDesired);

  const auto s = ReadInRange(form, kSources, sourcesText, SourcesRange());
  if (!s) return;
  const auto n = ReadInRange(form, kLines, linesText, SearchLinesRange(*s));
  if (!n) return;
  const auto p = ReadInRange(form, kDesired, desiredText, DesiredRange());
  if (!p) return;

  // The step count of 1000 makes the search work in thousandths of an erlang, the same three
  // decimals that the field shows.
  const double a = EngsetTraffic(*s, *n, *p / 100, kTrafficSteps);
  WriteOutput(form, kTraffic, ResultText(a));
  WriteFigures(form, *s, a, *n);
  form.FocusField(kSources);
}

}  // namespace zandrel
