// The command bodies follow pages/erlang_b_page.cpp,
// pages/extended_erlang_b_page.cpp and pages/erlang_c_page.cpp line for line;
// keep them in step when a command changes.
#include "tests/reference/reference_pages.h"

#include <cstddef>
#include <optional>
#include <string>

#include "models/single_precision.h"
#include "numtext/display_forms.h"
#include "numtext/number_to_text.h"
#include "numtext/text_to_number.h"
#include "pages/control_ids.h"
#include "pages/erlang_b_page.h"
#include "pages/erlang_c_steps.h"
#include "pages/extended_erlang_b_page.h"
#include "pages/page_steps.h"
#include "tests/reference/reference_kernels.h"

namespace zandrel::reference {

namespace {

// The text ends in "> " because RejectRecallFactor appends the rejected value straight after it.
const char kRecallRangeMessage[] =
    "Recall factor is out of range(0.0%-100.0%). > ";

// Turns a fraction into percent text: 0.0364969454 becomes "3.650". A float argument widens to
// double before the multiplication, so callers holding a single get the same arithmetic as in
// BlockingPercentText.
std::string BlockingText(double b) { return ResultText(b * 100); }

// Expects r as a fraction and scales it back to percent, the unit the message speaks in; an r of
// 1.5 reads 150. The number is cut to kShortNumberText characters.
void RejectRecallFactor(PageForm& form, double r) {
  RejectInput(
      form,
      kRecallRangeMessage + FirstChars(NumberToText(r * 100), kShortNumberText),
      loss_page::kRecall);
}

// The cast keeps the multiplication in double. For 0.05f the product is about 5.0000000745,
// whereas a float product would round to exactly 5 and hand ResultText other digits.
std::string BlockingPercentText(float b) {
  return ResultText(static_cast<double>(b) * 100);
}

}  // namespace

// Traffic is checked before lines, so when both are out of range only the traffic is reported, and
// nothing is written. The blocking stays a double here, while the lines and traffic commands
// narrow theirs with ToSingle.
void ErlangBBlockingCommand(PageForm& form) {
  using namespace loss_page;
  const std::string trafficText = form.GetFieldText(kTraffic);
  const std::string linesText = form.GetFieldText(kLines);

  // A single that widens when the kernel takes it, so a typed 0.1 reaches ErlangB as about
  // 0.1000000015.
  const float a = ReadSingleQuantity(trafficText);
  if (RejectLossTrafficOverflow(form, a)) return;
  const float n = ReadSingleQuantity(linesText);
  if (RejectLossLinesOverflow(form, n)) return;

  const double b = ErlangB(a, n);
  WriteOutput(form, kBlocking, BlockingText(b));
  form.FocusField(kTraffic);
}

// Writes its answer to kLines, the same field the blocking command reads, so the count found
// replaces whatever was typed there. The desired blocking is checked first, then the traffic.
void ErlangBLinesCommand(PageForm& form) {
  using namespace loss_page;
  const std::string desiredText = form.GetFieldText(kDesiredBlocking);
  const std::string trafficText = form.GetFieldText(kTraffic);

  const DesiredBlocking desired = ReadDesiredBlocking(desiredText);
  if (!desired.valid) {
    // The last argument differs from the one in ErlangBTrafficCommand, which passes
    // kShortNumberText, so the two rejections are not interchangeable.
    RejectDesiredBlocking(form, desired.p * 100, std::string::npos);
    return;
  }
  const float a = ReadSingleQuantity(trafficText);
  if (RejectLossTrafficOverflow(form, a)) return;

  // Narrowed once, then used for both the text and the blocking below, so the two outputs describe
  // the same count. For 0.01 and 10 erl the kernel gives 18.
  const float n = ToSingle(ErlangBLines(desired.p, a));
  WriteOutput(form, kLines, NumberToText(n));
  const float b = ToSingle(ErlangB(a, n));
  WriteOutput(form, kBlocking, BlockingText(b));
  form.FocusField(kTraffic);
}

// Works the other way round from the lines command: the answer goes into kTraffic, and the focus
// ends on kLines, the input this command did read.
void ErlangBTrafficCommand(PageForm& form) {
  using namespace loss_page;
  const std::string desiredText = form.GetFieldText(kDesiredBlocking);
  const std::string linesText = form.GetFieldText(kLines);

  const DesiredBlocking desired = ReadDesiredBlocking(desiredText);
  if (!desired.valid) {
    RejectDesiredBlocking(form, desired.p * 100, kShortNumberText);
    return;
  }
  const float n = ReadSingleQuantity(linesText);
  if (RejectLossLinesOverflow(form, n)) return;

  const float a = ToSingle(ErlangBTraffic(desired.p, n));
  WriteOutput(form, kTraffic, ResultText(a));
  // Evaluated at the full single, not at the rounded text just written: for 0.01 and 18 lines a is
  // 10.436877250671387, while the field shows three decimals.
  const float b = ToSingle(ErlangB(a, n));
  WriteOutput(form, kBlocking, BlockingText(b));
  form.FocusField(kLines);
}

// Checks run traffic, lines, recall, and the first that fails ends the command before any output
// is written.
void ExtendedErlangBBlockingCommand(PageForm& form) {
  using namespace loss_page;
  const std::string trafficText = form.GetFieldText(kTraffic);
  const std::string linesText = form.GetFieldText(kLines);
  const std::string recallText = form.GetFieldText(kRecall);

  const float a = ReadSingleQuantity(trafficText);
  if (RejectLossTrafficOverflow(form, a)) return;
  const float n = ReadSingleQuantity(linesText);
  if (RejectLossLinesOverflow(form, n)) return;
  const RecallFactor recall = ReadRecallFactor(recallText);
  if (!recall.valid) {
    RejectRecallFactor(form, recall.r);
    return;
  }

  // Narrowed before the percent scaling, unlike in ErlangBBlockingCommand, which scales the
  // kernel's double.
  const float b = ToSingle(ExtendedErlangB(a, n, recall.r));
  WriteOutput(form, kBlocking, BlockingPercentText(b));
  form.FocusField(kTraffic);
}

// The target is a float that widens when passed on, so the search aims at the single's exact
// value; 0.05f means about 0.0500000007. The same recall factor serves the search and the final
// blocking, which ties the two outputs together.
void ExtendedErlangBLinesCommand(PageForm& form) {
  using namespace loss_page;
  const std::string desiredText = form.GetFieldText(kDesiredBlocking);
  const std::string trafficText = form.GetFieldText(kTraffic);
  const std::string recallText = form.GetFieldText(kRecall);

  const DesiredBlockingSingle desired = ReadDesiredBlockingSingle(desiredText);
  if (!desired.valid) {
    // Without the cast the product would be rounded to float, and the message could show other
    // digits.
    RejectDesiredBlocking(form, static_cast<double>(desired.p) * 100,
                          std::string::npos);
    return;
  }
  const float a = ReadSingleQuantity(trafficText);
  if (RejectLossTrafficOverflow(form, a)) return;
  const RecallFactor recall = ReadRecallFactor(recallText);
  if (!recall.valid) {
    RejectRecallFactor(form, recall.r);
    return;
  }

  const float n = ToSingle(ExtendedErlangBLines(desired.p, a, recall.r));
  WriteOutput(form, kLines, NumberToText(n));
  const float b = ToSingle(ExtendedErlangB(a, n, recall.r));
  WriteOutput(form, kBlocking, BlockingPercentText(b));
  form.FocusField(kTraffic);
}

void ExtendedErlangBTrafficCommand(PageForm& form) {
  using namespace loss_page;
  const std::string desiredText = form.GetFieldText(kDesiredBlocking);
  const std::string linesText = form.GetFieldText(kLines);
  const std::string recallText = form.GetFieldText(kRecall);

  const DesiredBlockingSingle desired = ReadDesiredBlockingSingle(desiredText);
  if (!desired.valid) {
    RejectDesiredBlocking(form, static_cast<double>(desired.p) * 100,
                          kShortNumberText);
    return;
  }
  const float n = ReadSingleQuantity(linesText);
  if (RejectLossLinesOverflow(form, n)) return;
  const RecallFactor recall = ReadRecallFactor(recallText);
  if (!recall.valid) {
    RejectRecallFactor(form, recall.r);
    return;
  }

  // Narrowed before it is shown and fed back, so the blocking below is that of the single, not of
  // the double the search returned. For 0.05f, 15 lines and a recall of 0.5 the value is
  // 10.366905212402344.
  const float a = ToSingle(ExtendedErlangBTraffic(desired.p, n, recall.r));
  WriteOutput(form, kTraffic, ResultText(a));
  const float b = ToSingle(ExtendedErlangB(a, n, recall.r));
  WriteOutput(form, kBlocking, BlockingPercentText(b));
  form.FocusField(kLines);
}

namespace {

using namespace delay_page;

// WriteWaitingOutputs with the reference kernels.
void WriteReferenceWaitingOutputs(PageForm& form, double a, double n) {
  // For 10 erl on 12 lines this writes 100 * 0.449388, and the queue length below is 0.449388 * 10
  // / 2, about 2.247. With a not below n, ErlangC would give 1 and the queue length 9.9999999e30,
  // so commands that take typed lines reject that case first.
  form.SetFieldText(kWaitingOut, ResultText(100 * ErlangC(a, n)));
  form.SetFieldText(kQueueLengthOut, ResultText(ErlangCQueueLength(a, n)));
}

void WriteLines(PageForm& form, double n) {
  form.SetFieldText(kLinesOut, NumberToText(n));
}

// The result is in the unit of h, since the kernel multiplies by h and divides by the bare number
// n - a: 10 erl, 12 lines and h = 180 give about 40.445.
void WriteWaitTime(PageForm& form, double a, double n, double h) {
  form.SetFieldText(kWaitTimeOut, ResultText(ErlangCWaitTime(a, n, h)));
}

// h and t must share a unit, because only their ratio enters the kernel. With 10 erl, 12 lines, h
// = 180 and t = 20 the exponent is -2 * 20 / 180 and the probability about 0.3598, written as a
// percentage.
void WriteWaitBeyond(PageForm& form, double a, double n, double h, double t) {
  form.SetFieldText(kBeyondOut,
                    ResultText(100 * ErlangCWaitBeyond(a, n, h, t)));
}

}  // namespace

// Outputs are cleared before any check, so a rejected input does not leave earlier answers beside
// it; the other Erlang C commands start the same way. Answers go to separate output fields,
// whereas the loss commands write into fields that also serve as inputs.
void ErlangCWaitingCommand(PageForm& form) {
  ClearErlangCOutputs(form);
  const std::string trafficText = form.GetFieldText(kTraffic);
  const std::string linesText = form.GetFieldText(kLines);

  const std::optional<double> a = ReadErlangCTraffic(form, trafficText);
  if (!a) return;
  const std::optional<double> n = ReadErlangCLines(form, linesText);
  if (!n) return;
  // The kernels divide by n - a, which must be above zero for a finite queue.
  if (RejectTrafficNotBelowLines(form, *a, *n)) return;

  WriteReferenceWaitingOutputs(form, *a, *n);
  form.FocusField(kTraffic);
}

// The target probability is checked before the traffic. There is no typed line count to compare
// with the traffic; the search brackets upwards from a, and 10 erl at 0.2 gives 14.
void ErlangCLinesCommand(PageForm& form) {
  ClearErlangCOutputs(form);
  const std::string waitingText = form.GetFieldText(kDesiredWaiting);
  const std::string trafficText = form.GetFieldText(kTraffic);

  const std::optional<double> p = ReadWaitingProbability(form, waitingText);
  if (!p) return;
  const std::optional<double> a = ReadErlangCTraffic(form, trafficText);
  if (!a) return;

  const double n = ErlangCLines(*p, *a);
  WriteLines(form, n);
  WriteReferenceWaitingOutputs(form, *a, n);
  form.FocusField(kTraffic);
}

void ErlangCTrafficCommand(PageForm& form) {
  ClearErlangCOutputs(form);
  const std::string linesText = form.GetFieldText(kLines);
  const std::string waitingText = form.GetFieldText(kDesiredWaiting);

  const std::optional<double> p = ReadWaitingProbability(form, waitingText);
  if (!p) return;
  const std::optional<double> n = ReadErlangCLines(form, linesText);
  if (!n) return;
  // With no lines the bisection would have the empty bracket 0 to 0, where ErlangC returns 1 at
  // each probe; it would end at traffic 0 with the waiting shown as 100 percent.
  if (*n == 0) {
    RejectInput(form, kLineIsZeroMessage, kLines);
    return;
  }

  // Stays in double, unlike on the loss pages. The bisection runs between n * p / 2 and n, so the
  // traffic found needs no check against the lines; 0.2 on 15 lines gives about 11.0932.
  const double a = ErlangCTraffic(*p, *n);
  form.SetFieldText(kTrafficOut, ResultText(a));
  WriteReferenceWaitingOutputs(form, a, *n);
  form.FocusField(kLines);
}

// The hold time is converted without the form, so it cannot raise a message; only traffic and
// lines can end the command early.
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

  WriteWaitTime(form, *a, *n, h);
  WriteReferenceWaitingOutputs(form, *a, *n);
  form.FocusField(kTraffic);
}

// The target wait and the hold time must share a unit, as the search compares the target with a
// wait that is proportional to h.
void ErlangCLinesForWaitTimeCommand(PageForm& form) {
  ClearErlangCOutputs(form);
  const std::string trafficText = form.GetFieldText(kTraffic);
  const std::string holdText = form.GetFieldText(kHoldTime);
  const std::string waitText = form.GetFieldText(kDesiredWaitTime);

  const double w = ParseValue(waitText);
  const std::optional<double> a = ReadErlangCTraffic(form, trafficText);
  if (!a) return;
  const double h = TextToNumber(holdText);

  const double n = ErlangCLinesForWaitTime(w, *a, h);
  WriteLines(form, n);
  // Recomputed at the whole count found, so it shows the wait actually reached, which may lie
  // below the one asked for.
  WriteWaitTime(form, *a, n, h);
  WriteReferenceWaitingOutputs(form, *a, n);
  form.FocusField(kTraffic);
}

void ErlangCLinesForQueueLengthCommand(PageForm& form) {
  ClearErlangCOutputs(form);
  const std::string trafficText = form.GetFieldText(kTraffic);
  const std::string queueText = form.GetFieldText(kDesiredQueueLength);

  const double q = ParseValue(queueText);
  const std::optional<double> a = ReadErlangCTraffic(form, trafficText);
  if (!a) return;

  // The target is an average number waiting, so it is passed unscaled. For 10 erl a target of 2.5
  // gives 12 lines, whose queue is about 2.247; 11 lines would give about 6.82.
  const double n = ErlangCLinesForQueueLength(q, *a);
  WriteLines(form, n);
  WriteReferenceWaitingOutputs(form, *a, n);
  form.FocusField(kTraffic);
}

// With h = 0 the beyond kernel returns the plain waiting probability instead of dividing by h.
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
  const double t = TextToNumber(thresholdText);

  WriteWaitBeyond(form, *a, *n, h, t);
  WriteWaitTime(form, *a, *n, h);
  WriteReferenceWaitingOutputs(form, *a, *n);
  form.FocusField(kTraffic);
}

// The threshold goes through ParseValue here but through TextToNumber in ErlangCWaitBeyondCommand,
// so the choice of reader belongs to the command and not to the field.
void ErlangCLinesForWaitBeyondCommand(PageForm& form) {
  ClearErlangCOutputs(form);
  const std::string trafficText = form.GetFieldText(kTraffic);
  const std::string holdText = form.GetFieldText(kHoldTime);
  const std::string thresholdText = form.GetFieldText(kThreshold);
  const std::string beyondText = form.GetFieldText(kDesiredBeyond);

  const std::optional<double> a = ReadErlangCTraffic(form, trafficText);
  if (!a) return;
  const double h = TextToNumber(holdText);
  const double t = ParseValue(thresholdText);
  // Typed as a percentage, searched as a fraction: 20 becomes 0.2. Dividing by 100 instead could
  // differ in the last bit, which matters to an exact comparison.
  const double pT = ParseValue(beyondText) * 0.01;

  const double n = ErlangCLinesForWaitBeyond(pT, *a, h, t);
  WriteLines(form, n);
  WriteWaitBeyond(form, *a, n, h, t);
  WriteWaitTime(form, *a, n, h);
  WriteReferenceWaitingOutputs(form, *a, n);
  form.FocusField(kTraffic);
}

}  // namespace zandrel::reference
