#include "pages/erlang_b_page.h"

#include <string>

#include "models/erlang_b.h"
#include "models/single_precision.h"
#include "numtext/display_forms.h"
#include "numtext/number_to_text.h"
#include "numtext/text_to_number.h"
#include "pages/control_ids.h"
#include "pages/page_steps.h"

namespace zandrel {

namespace {

using namespace loss_page;

// The traffic command shows only the first six characters of the number.
constexpr std::size_t kShortNumberText = 6;

// Checks the desired blocking; on failure shows the range message with the
// number text (cut to maxChars when given) and focuses the field.
bool RejectDesiredBlocking(PageForm& form, const DesiredBlocking& desired,
                           std::size_t maxChars) {
  if (desired.valid) return false;
  const std::string number = NumberToText(desired.p * 100);
  RejectInput(form, kDesiredBlockingRangeMessage + FirstChars(number, maxChars),
              kDesiredBlocking);
  return true;
}

std::string BlockingText(double b) { return ResultText(b * 100); }

}  // namespace

DesiredBlocking ReadDesiredBlocking(const std::string& text) {
  const double p = ParseValue(text) * 0.01;
  return {p, 0.00009 < p && p < 0.99991};  // a NaN p fails both
}

void ErlangBBlockingCommand(PageForm& form) {
  const std::string trafficText = form.GetFieldText(kTraffic);
  const std::string linesText = form.GetFieldText(kLines);

  const float a = ReadSingleQuantity(trafficText);
  if (RejectLossTrafficOverflow(form, a)) return;
  const float n = ReadSingleQuantity(linesText);
  if (RejectLossLinesOverflow(form, n)) return;

  const double b = ErlangB(a, n);
  WriteOutput(form, kBlocking, BlockingText(b));
  form.FocusField(kTraffic);
}

void ErlangBLinesCommand(PageForm& form) {
  const std::string desiredText = form.GetFieldText(kDesiredBlocking);
  const std::string trafficText = form.GetFieldText(kTraffic);

  const DesiredBlocking desired = ReadDesiredBlocking(desiredText);
  if (RejectDesiredBlocking(form, desired, std::string::npos)) return;
  const float a = ReadSingleQuantity(trafficText);
  if (RejectLossTrafficOverflow(form, a)) return;

  const float n = ToSingle(ErlangBLines(desired.p, a));
  WriteOutput(form, kLines, NumberToText(n));
  const float b = ToSingle(ErlangB(a, n));
  WriteOutput(form, kBlocking, BlockingText(b));
  form.FocusField(kTraffic);
}

void ErlangBTrafficCommand(PageForm& form) {
  const std::string desiredText = form.GetFieldText(kDesiredBlocking);
  const std::string linesText = form.GetFieldText(kLines);

  const DesiredBlocking desired = ReadDesiredBlocking(desiredText);
  if (RejectDesiredBlocking(form, desired, kShortNumberText)) return;
  const float n = ReadSingleQuantity(linesText);
  if (RejectLossLinesOverflow(form, n)) return;

  const float a = ToSingle(ErlangBTraffic(desired.p, n));
  WriteOutput(form, kTraffic, ResultText(a));
  const float b = ToSingle(ErlangB(a, n));
  WriteOutput(form, kBlocking, BlockingText(b));
  form.FocusField(kLines);
}

}  // namespace zandrel
