/*
 * Runs the commands of the finite-queue page: each takes its field texts, checks them one by one,
 * calls the queue model and writes the results back to the form. A failed check has already shown
 * its message and moved the focus, so the command just returns, and no output is written until all
 * inputs have passed. Percentages exist only at the form's edge; the model works with shares from
 * 0 to 1. Lines, places and traffic are both inputs and results, so a computed value becomes the
 * input of the next command.
 */
#include "pages/finite_queue_page.h"

#include <optional>
#include <string>

#include "models/finite_queue.h"
#include "numtext/display_forms.h"
#include "numtext/number_to_text.h"
#include "pages/field_range.h"
#include "pages/page_steps.h"

namespace zandrel {

namespace {

using namespace finite_queue_page;

// The range texts take the limit from kMostCount, so the check and its message can't drift apart.
std::string MostText() { return WholeRangeText(kMostCount); }

FieldRange TrafficRange() {
  // Traffic is not held below the lines here: a full queue turns callers away, so a = 20 on n = 10
  // still has a steady state.
  return {"Traffic a (erl)", 0, kMostCount, RangeKind::kClosed,
          "0 to " + MostText()};
}
FieldRange LinesRange() {
  return {"Lines n", 1, kMostCount, RangeKind::kWhole,
          "a whole number from 1 to " + MostText()};
}
FieldRange PlacesRange() {
  return {"Places q", 0, kMostCount, RangeKind::kWhole,
          "a whole number from 0 to " + MostText()};
}
FieldRange HoldTimeRange() {
  // Zero is refused for the hold time, though the threshold accepts it. The limit is written
  // twice, as 1e9 and in the text, and both must change together.
  return {"Hold time h (s)", 0, 1e9, RangeKind::kAboveLow,
          "above 0 to 1000000000"};
}
FieldRange ThresholdRange() {
  return {"Threshold T (s)", 0, 1e9, RangeKind::kClosed, "0 to 1000000000"};
}
FieldRange TargetRange(const char* label) {
  // The range keeps only a view of the label, so the caller's string must outlive it; the string
  // literals passed below do.
  return {label, 0.01, 99.99, RangeKind::kClosed, "0.01 to 99.99"};
}
FieldRange BlockingTargetRange() { return TargetRange("Desired blocking (%)"); }
FieldRange BeyondTargetRange() { return TargetRange("Desired P(>T) (%)"); }

std::string Percent(double share) { return ResultText(100 * share); }

// The outputs that need no hold time or threshold.
void WriteQueueFigures(PageForm& form, const FiniteQueueFigures& f) {
  WriteOutput(form, kBlocking, Percent(f.blocking));
  WriteOutput(form, kWaiting, Percent(f.waiting));
  WriteOutput(form, kQueueLength, ResultText(f.queueLength));
}
void WriteLoadFigures(PageForm& form, const FiniteQueueFigures& f) {
  WriteOutput(form, kCarried, ResultText(f.carried));
  WriteOutput(form, kOccupancy, Percent(f.occupancy));
}

// The outputs are written in the order in which the page definition lists them for the figures
// command.
void WriteAllFigures(PageForm& form, const FiniteQueueFigures& f) {
  WriteQueueFigures(form, f);
  WriteOutput(form, kWaitTime, ResultText(f.waitTime));
  WriteOutput(form, kBeyond, Percent(f.beyond));
  WriteLoadFigures(form, f);
}

// A target field left empty sets no target (-1).
std::optional<double> ReadTarget(PageForm& form, int controlId,
                                 const std::string& text,
                                 const FieldRange& range) {
  // There are three outcomes: -1 for no target, a share such as 0.02 for "2", or nothing after a
  // refusal. Callers must test for nothing first and for the sign afterwards. Only a truly empty
  // text counts as no target; any other text has to pass the range check.
  if (text.empty()) return -1;
  const auto percent = ReadInRange(form, controlId, text, range);
  if (!percent) return std::nullopt;
  return *percent / 100;
}

}  // namespace

void FiniteQueueFiguresCommand(PageForm& form) {
  const std::string trafficText = form.GetFieldText(kTraffic);
  const std::string linesText = form.GetFieldText(kLines);
  const std::string placesText = form.GetFieldText(kPlaces);
  const std::string holdText = form.GetFieldText(kHoldTime);
  const std::string thresholdText = form.GetFieldText(kThreshold);

  // The checks stop at the first bad field, so one press shows one message even if several fields
  // are wrong.
  const auto a = ReadInRange(form, kTraffic, trafficText, TrafficRange());
  if (!a) return;
  const auto n = ReadInRange(form, kLines, linesText, LinesRange());
  if (!n) return;
  const auto q = ReadInRange(form, kPlaces, placesText, PlacesRange());
  if (!q) return;
  const auto h = ReadInRange(form, kHoldTime, holdText, HoldTimeRange());
  if (!h) return;
  const auto t = ReadInRange(form, kThreshold, thresholdText, ThresholdRange());
  if (!t) return;

  WriteAllFigures(form, FiniteQueue(*a, *n, *q, *h, *t));
  form.FocusField(kTraffic);
}

void FiniteQueueLinesCommand(PageForm& form) {
  const std::string trafficText = form.GetFieldText(kTraffic);
  const std::string placesText = form.GetFieldText(kPlaces);
  const std::string holdText = form.GetFieldText(kHoldTime);
  const std::string thresholdText = form.GetFieldText(kThreshold);
  const std::string blockingText = form.GetFieldText(kDesiredBlocking);
  const std::string beyondText = form.GetFieldText(kDesiredBeyond);

  const auto a = ReadInRange(form, kTraffic, trafficText, TrafficRange());
  if (!a) return;
  const auto q = ReadInRange(form, kPlaces, placesText, PlacesRange());
  if (!q) return;
  const auto h = ReadInRange(form, kHoldTime, holdText, HoldTimeRange());
  if (!h) return;
  const auto t = ReadInRange(form, kThreshold, thresholdText, ThresholdRange());
  if (!t) return;
  const auto blocking =
      ReadTarget(form, kDesiredBlocking, blockingText, BlockingTargetRange());
  if (!blocking) return;
  const auto beyond =
      ReadTarget(form, kDesiredBeyond, beyondText, BeyondTargetRange());
  if (!beyond) return;
  // Either target may be missing, but without both there is nothing to search for. A real target
  // is at least 0.0001, so a negative value can only be the no-target mark.
  if (*blocking < 0 && *beyond < 0) {
    RejectInput(form, kNoQueueTargetMessage, kDesiredBlocking);
    return;
  }

  const double n = FiniteQueueLines(*a, *q, *h, *t, *blocking, *beyond);
  // The n found replaces the text in the lines field, and the figures are then worked at that n.
  // They show what it really gives, not the targets that were asked for.
  WriteOutput(form, kLines, NumberToText(n));
  WriteAllFigures(form, FiniteQueue(*a, n, *q, *h, *t));
  form.FocusField(kTraffic);
}

void FiniteQueuePlacesCommand(PageForm& form) {
  const std::string trafficText = form.GetFieldText(kTraffic);
  const std::string linesText = form.GetFieldText(kLines);
  const std::string blockingText = form.GetFieldText(kDesiredBlocking);

  const auto a = ReadInRange(form, kTraffic, trafficText, TrafficRange());
  if (!a) return;
  const auto n = ReadInRange(form, kLines, linesText, LinesRange());
  if (!n) return;
  // This read doesn't go through ReadTarget, so an empty field is no way to skip the target here.
  const auto percent =
      ReadInRange(form, kDesiredBlocking, blockingText, BlockingTargetRange());
  if (!percent) return;

  const double q = FiniteQueuePlaces(*a, *n, *percent / 100, kMostCount);
  // A negative q means that no number of places is enough. With a = 20 and n = 10, at least 1 - 10
  // / 20 = 50% is lost however long the queue, so a target of 40 is refused. A q above kMostCount
  // means that the target needs more places than the field accepts.
  if (q < 0 || q > kMostCount) {
    FieldRange reach = BlockingTargetRange();
    // Only the text is replaced, since the message uses the label and the text but not low or
    // high. The value shown stays in percent, as the field holds it.
    reach.text =
        q < 0
            ? "above 1 - n / a = " + Percent(FiniteQueueBlockingLimit(*a, *n)) +
                  " with traffic above the lines"
            : "reached by at most " + MostText() + " places";
    RejectInput(form, OutOfRangeMessage(reach, *percent), kDesiredBlocking);
    return;
  }
  WriteOutput(form, kPlaces, NumberToText(q));
  const FiniteQueueFigures f = FiniteQueue(*a, *n, q, 1, 0);
  WriteQueueFigures(form, f);
  WriteLoadFigures(form, f);
  form.FocusField(kTraffic);
}

void FiniteQueueTableTrafficCommand(PageForm& form) {
  const std::string linesText = form.GetFieldText(kLines);
  const std::string placesText = form.GetFieldText(kPlaces);
  const std::string blockingText = form.GetFieldText(kDesiredBlocking);

  const auto n = ReadInRange(form, kLines, linesText, LinesRange());
  if (!n) return;
  const auto q = ReadInRange(form, kPlaces, placesText, PlacesRange());
  if (!q) return;
  const auto percent =
      ReadInRange(form, kDesiredBlocking, blockingText, BlockingTargetRange());
  if (!percent) return;

  // With n = 12, q = 5 and a target of 1, the share passed on is 0.01 and the traffic written is
  // "8.453". The result goes to the traffic field, so the focus moves to the lines, the first
  // input of this command.
  const double a = FiniteQueueTraffic(*n, *q, *percent / 100, 1000);
  WriteOutput(form, kTraffic, ResultText(a));
  form.FocusField(kLines);
}

}  // namespace zandrel
