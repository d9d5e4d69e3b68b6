/*
 * Works out blocking, lines or traffic on the Extended Erlang B page, where a recall factor gives
 * the share of blocked calls that try again. Each command reads its texts, then checks the two
 * main quantities and the recall factor last, so a bad recall is reported only when the others
 * have passed. Nothing is written to a result field before that. The desired blocking is held in
 * single precision and the recall factor in double, and the computed results are rounded to single
 * before they are shown or used again.
 */
#include "pages/extended_erlang_b_page.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

#include "models/extended_erlang_b.h"
#include "models/single_precision.h"
#include "numtext/display_forms.h"
#include "numtext/number_to_text.h"
#include "numtext/text_to_number.h"
#include "pages/control_ids.h"
#include "pages/page_steps.h"

namespace zandrel {

namespace {

// The percent factor of the desired blocking is itself single (bits
// 0x3C23D70A, 0.009999999776482582), unlike the double 0.01 elsewhere.
constexpr float kSinglePercent = 0.01f;
// Stops the build if the literal does not round to these bits, since a different factor would
// shift which inputs fall inside the range.
static_assert(std::bit_cast<std::uint32_t>(kSinglePercent) == 0x3C23D70Au);
constexpr double kPercent = 0.01;

const char kRecallRangeMessage[] =
    "Recall factor is out of range(0.0%-100.0%). > ";

// Multiplies the fraction back to percent for the message, so "150", held as 1.5, is reported as
// 150; the number's text is cut to kShortNumberText characters.
void RejectRecallFactor(PageForm& form, double r) {
  RejectInput(
      form,
      kRecallRangeMessage + FirstChars(NumberToText(r * 100), kShortNumberText),
      loss_page::kRecall);
}

// Widened to double before the multiplication, so the percentage is not rounded to single a second
// time.
std::string BlockingPercentText(float b) {
  return ResultText(static_cast<double>(b) * 100);
}

}  // namespace

// The product is rounded to single before the range check, and that decides cases at the edge:
// "0.009" becomes 9.0000001e-05 and passes, while the double 9e-05 of the Erlang B page is
// refused.
DesiredBlockingSingle ReadDesiredBlockingSingle(const std::string& text) {
  const float p = ToSingle(ParseValue(text) * kSinglePercent);
  // The open range of the Erlang B page, which the kernels take as well.
  return {p, IsDesiredBlockingInRange(p)};
}

// Both ends are valid, so "0" and "100" pass. An empty field reads as 0, meaning no repeated
// calls, which is the plain Erlang B case. r is returned even when invalid, for use in the
// message.
RecallFactor ReadRecallFactor(const std::string& text) {
  const double r = ParseValue(text) * kPercent;
  const bool valid = r >= 0 && r <= 1;
  return {r, valid};
}

void ExtendedErlangBBlockingCommand(PageForm& form) {
  const std::string trafficText = form.GetFieldText(loss_page::kTraffic);
  const std::string linesText = form.GetFieldText(loss_page::kLines);
  const std::string recallText = form.GetFieldText(loss_page::kRecall);

  const float a = ReadSingleQuantity(trafficText);
  if (RejectLossTrafficOverflow(form, a)) return;
  const float n = ReadSingleQuantity(linesText);
  if (RejectLossLinesOverflow(form, n)) return;
  const RecallFactor recall = ReadRecallFactor(recallText);
  if (!recall.valid) {
    RejectRecallFactor(form, recall.r);
    return;
  }

  // Kept in single, unlike the blocking command of the Erlang B page.
  const float b = ToSingle(ExtendedErlangB(a, n, recall.r));
  WriteOutput(form, loss_page::kBlocking, BlockingPercentText(b));
  form.FocusField(loss_page::kTraffic);
}

void ExtendedErlangBLinesCommand(PageForm& form) {
  const std::string desiredText =
      form.GetFieldText(loss_page::kDesiredBlocking);
  const std::string trafficText = form.GetFieldText(loss_page::kTraffic);
  const std::string recallText = form.GetFieldText(loss_page::kRecall);

  const DesiredBlockingSingle desired = ReadDesiredBlockingSingle(desiredText);
  if (!desired.valid) {
    // The rejected p is shown as its single value times 100, in double.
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

  // The count is rounded to single first, so the blocking below belongs to the count shown.
  // Traffic 100, target 5 and recall 50 give 107 lines and a blocking of 5.094, slightly above the
  // target.
  const float n = ToSingle(ExtendedErlangBLines(desired.p, a, recall.r));
  WriteOutput(form, loss_page::kLines, NumberToText(n));
  // The blocking at the returned count shows when the target was missed.
  const float b = ToSingle(ExtendedErlangB(a, n, recall.r));
  WriteOutput(form, loss_page::kBlocking, BlockingPercentText(b));
  form.FocusField(loss_page::kTraffic);
}

void ExtendedErlangBTrafficCommand(PageForm& form) {
  const std::string desiredText =
      form.GetFieldText(loss_page::kDesiredBlocking);
  const std::string linesText = form.GetFieldText(loss_page::kLines);
  const std::string recallText = form.GetFieldText(loss_page::kRecall);

  const DesiredBlockingSingle desired = ReadDesiredBlockingSingle(desiredText);
  if (!desired.valid) {
    // The text of the rejected value is limited to kShortNumberText here, while the lines command
    // passes npos.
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

  // Repeated calls use up part of the capacity, so the traffic found is lower than without recall:
  // 18 lines at 1 percent carry 10.385 with recall 50, against 10.437 on the Erlang B page.
  const float a = ToSingle(ExtendedErlangBTraffic(desired.p, n, recall.r));
  WriteOutput(form, loss_page::kTraffic, ResultText(a));
  const float b = ToSingle(ExtendedErlangB(a, n, recall.r));
  WriteOutput(form, loss_page::kBlocking, BlockingPercentText(b));
  // Traffic is a result of this command, so the focus returns to Lines, the input, and not to
  // Traffic as in the other two.
  form.FocusField(loss_page::kLines);
}

}  // namespace zandrel
