/*
 * Carries out the buttons of the Erlang C page. Each calculation empties the Output group first,
 * so that a refused input leaves no earlier results beside its message. It then converts and
 * checks the field texts in turn and returns as soon as a reader gives nothing, since that reader
 * has already dealt with the message and the focus. Results are written only after the checks,
 * ending with P(>0) and Lq, and the focus is set last. Quantities stay in double, with no rounding
 * to single as on the Erlang B pages.
 */
#include "pages/erlang_c_page.h"

#include <optional>
#include <string>

#include "models/erlang_c.h"
#include "models/erlang_c_dimensioning.h"
#include "numtext/display_forms.h"
#include "numtext/number_to_text.h"
#include "numtext/text_to_number.h"
#include "pages/control_ids.h"
#include "pages/erlang_c_steps.h"
#include "pages/page_steps.h"

namespace zandrel {

namespace {

using namespace delay_page;

// All Clear empties every field, Input group first, in this order.
constexpr int kAllFields[] = {
    kTraffic,        kLines,           kDesiredWaiting,
    kHoldTime,       kDesiredWaitTime, kDesiredQueueLength,
    kThreshold,      kDesiredBeyond,   kTrafficOut,
    kLinesOut,       kWaitingOut,      kWaitTimeOut,
    kQueueLengthOut, kBeyondOut,
};

// A count goes through NumberToText and shows as "14"; ResultText gives decimals, as in "17.413".
void WriteLines(PageForm& form, double n) {
  form.SetFieldText(kLinesOut, NumberToText(n));
}

void WriteWaitTime(PageForm& form, double a, double n, double h) {
  form.SetFieldText(kWaitTimeOut, ResultText(ErlangCWaitTime(a, n, h)));
}

// The model's fraction is shown in percent; h and t are both in seconds.
void WriteWaitBeyond(PageForm& form, double a, double n, double h, double t) {
  form.SetFieldText(kBeyondOut,
                    ResultText(100 * ErlangCWaitBeyond(a, n, h, t)));
}

}  // namespace

void ErlangCWaitingCommand(PageForm& form) {
  ClearErlangCOutputs(form);
  const std::string trafficText = form.GetFieldText(kTraffic);
  const std::string linesText = form.GetFieldText(kLines);

  const std::optional<double> a = ReadErlangCTraffic(form, trafficText);
  if (!a) return;
  const std::optional<double> n = ReadErlangCLines(form, linesText);
  if (!n) return;
  // The steady-state waiting formulas need a below n, which can be tested only once both values
  // have been read.
  if (RejectTrafficNotBelowLines(form, *a, *n)) return;

  WriteWaitingOutputs(form, *a, *n);
  form.FocusField(kTraffic);
}

void ErlangCLinesCommand(PageForm& form) {
  ClearErlangCOutputs(form);
  const std::string waitingText = form.GetFieldText(kDesiredWaiting);
  const std::string trafficText = form.GetFieldText(kTraffic);

  const std::optional<double> p = ReadWaitingProbability(form, waitingText);
  if (!p) return;
  const std::optional<double> a = ReadErlangCTraffic(form, trafficText);
  if (!a) return;

  // No check of a against n is made, as n is the result here. P(>0) is worked out again at that
  // whole count, so it can lie below the target: 20 percent at a 10 gives n 14 and 17.413.
  const double n = ErlangCLines(*p, *a);
  WriteLines(form, n);
  WriteWaitingOutputs(form, *a, n);
  form.FocusField(kTraffic);
}

void ErlangCTrafficCommand(PageForm& form) {
  ClearErlangCOutputs(form);
  const std::string linesText = form.GetFieldText(kLines);
  const std::string waitingText = form.GetFieldText(kDesiredWaiting);

  // The probability is judged before the lines, so when both fields are bad its message is the one
  // shown.
  const std::optional<double> p = ReadWaitingProbability(form, waitingText);
  if (!p) return;
  const std::optional<double> n = ReadErlangCLines(form, linesText);
  if (!n) return;
  // No positive traffic lies below zero lines, so this case ends before the inverse is asked for.
  if (*n == 0) {
    RejectInput(form, kLineIsZeroMessage, kLines);
    return;
  }

  // The unrounded a goes on to the outputs, not its displayed text. With 15 lines and a target of
  // 20 the field shows 11.093 and P(>0) comes back as 20.000.
  const double a = ErlangCTraffic(*p, *n);
  form.SetFieldText(kTrafficOut, ResultText(a));
  WriteWaitingOutputs(form, a, *n);
  form.FocusField(kLines);
}

void ErlangCWaitTimeCommand(PageForm& form) {
  ClearErlangCOutputs(form);
  const std::string trafficText = form.GetFieldText(kTraffic);
  const std::string linesText = form.GetFieldText(kLines);
  const std::string holdText = form.GetFieldText(kHoldTime);

  const std::optional<double> a = ReadErlangCTraffic(form, trafficText);
  if (!a) return;
  const std::optional<double> n = ReadErlangCLines(form, linesText);
  if (!n) return;
  if (RejectTrafficNotBelowLines(form, *a, *n)) return;
  const double h = TextToNumber(holdText);

  // Only Wq depends on h; P(>0) and Lq follow from a and n alone.
  WriteWaitTime(form, *a, *n, h);
  WriteWaitingOutputs(form, *a, *n);
  form.FocusField(kTraffic);
}

void ErlangCLinesForWaitTimeCommand(PageForm& form) {
  ClearErlangCOutputs(form);
  const std::string trafficText = form.GetFieldText(kTraffic);
  const std::string holdText = form.GetFieldText(kHoldTime);
  const std::string waitText = form.GetFieldText(kDesiredWaitTime);

  // Nothing is refused at this step, so reading the target ahead of the traffic does not change
  // which message appears. The two readers differ on exponents: "1e2" is 1 as a wait but 100 as h.
  const double w = ParseValue(waitText);
  const std::optional<double> a = ReadErlangCTraffic(form, trafficText);
  if (!a) return;
  const double h = TextToNumber(holdText);

  // The other outputs are worked out at the returned n, so Wq shows what that count achieves, not
  // the target as typed.
  const double n = ErlangCLinesForWaitTime(w, *a, h);
  WriteLines(form, n);
  WriteWaitTime(form, *a, n, h);
  WriteWaitingOutputs(form, *a, n);
  form.FocusField(kTraffic);
}

void ErlangCLinesForQueueLengthCommand(PageForm& form) {
  ClearErlangCOutputs(form);
  const std::string trafficText = form.GetFieldText(kTraffic);
  const std::string queueText = form.GetFieldText(kDesiredQueueLength);

  // Lq is a number of waiting calls, not a percentage, so it takes no factor of 0.01.
  const double q = ParseValue(queueText);
  const std::optional<double> a = ReadErlangCTraffic(form, trafficText);
  if (!a) return;

  const double n = ErlangCLinesForQueueLength(q, *a);
  WriteLines(form, n);
  WriteWaitingOutputs(form, *a, n);
  form.FocusField(kTraffic);
}

void ErlangCWaitBeyondCommand(PageForm& form) {
  ClearErlangCOutputs(form);
  const std::string trafficText = form.GetFieldText(kTraffic);
  const std::string linesText = form.GetFieldText(kLines);
  const std::string holdText = form.GetFieldText(kHoldTime);
  const std::string thresholdText = form.GetFieldText(kThreshold);

  const std::optional<double> a = ReadErlangCTraffic(form, trafficText);
  if (!a) return;
  const std::optional<double> n = ReadErlangCLines(form, linesText);
  if (!n) return;
  if (RejectTrafficNotBelowLines(form, *a, *n)) return;
  const double h = TextToNumber(holdText);
  const double t = TextToNumber(thresholdText);  // "1e2" is 100 here

  // P(>T) needs all four inputs, Wq three of them, P(>0) and Lq two; the outputs are written in
  // that order.
  WriteWaitBeyond(form, *a, *n, h, t);
  WriteWaitTime(form, *a, *n, h);
  WriteWaitingOutputs(form, *a, *n);
  form.FocusField(kTraffic);
}

void ErlangCLinesForWaitBeyondCommand(PageForm& form) {
  ClearErlangCOutputs(form);
  const std::string trafficText = form.GetFieldText(kTraffic);
  const std::string holdText = form.GetFieldText(kHoldTime);
  const std::string thresholdText = form.GetFieldText(kThreshold);
  const std::string beyondText = form.GetFieldText(kDesiredBeyond);

  const std::optional<double> a = ReadErlangCTraffic(form, trafficText);
  if (!a) return;
  const double h = TextToNumber(holdText);
  const double t = ParseValue(thresholdText);  // "1e2" is 1 here
  // Percent to fraction, so "5" becomes 0.05; WriteWaitBeyond multiplies by 100 again for display.
  const double pT = ParseValue(beyondText) * 0.01;

  const double n = ErlangCLinesForWaitBeyond(pT, *a, h, t);
  WriteLines(form, n);
  WriteWaitBeyond(form, *a, n, h, t);
  WriteWaitTime(form, *a, n, h);
  WriteWaitingOutputs(form, *a, n);
  form.FocusField(kTraffic);
}

void ErlangCClearCommand(PageForm& form) {
  // kAllFields lists the six Output fields as well, so they are set empty here and once more in
  // the loop.
  ClearErlangCOutputs(form);
  for (int id : kAllFields) form.SetFieldText(id, "");
  form.FocusField(kTraffic);
}

}  // namespace zandrel
