/*
 * Gives the page commands common ways to check input and write results. A failed overflow check
 * shows its message, moves the focus to the field at fault and returns true, so that the caller
 * can stop before writing.
 */
#include "pages/page_steps.h"

#include "models/single_precision.h"
#include "numtext/number_to_text.h"
#include "numtext/text_to_number.h"
#include "pages/control_ids.h"

namespace zandrel {

void RejectInput(PageForm& form, const std::string& message, int focusId) {
  form.ShowCalculationError(message);
  form.FocusField(focusId);
}

bool RejectOverflow(PageForm& form, double value, double ceiling,
                    const std::string& message, int focusId) {
  // Not the same as value <= ceiling: comparisons with NaN are false, so that form would reject
  // NaN.
  if (!(value > ceiling)) return false;
  RejectInput(form, message, focusId);
  return true;
}

bool RejectLossTrafficOverflow(PageForm& form, float a) {
  return RejectOverflow(form, a, kLossPageCeiling, kTrafficOverflowMessage,
                        loss_page::kTraffic);
}

bool RejectLossLinesOverflow(PageForm& form, float n) {
  return RejectOverflow(form, n, kLossPageCeiling, kLinesOverflowMessage,
                        loss_page::kLines);
}

// p is a fraction, so 0.01% is 0.0001 and 99.99% is 0.9999. Each limit lies 0.00001 further out,
// which lets both ends pass despite rounding.
bool IsDesiredBlockingInRange(double p) { return 0.00009 < p && p < 0.99991; }

void RejectDesiredBlocking(PageForm& form, double percent,
                           std::size_t maxChars) {
  RejectInput(form,
              kDesiredBlockingRangeMessage +
                  FirstChars(NumberToText(percent), maxChars),
              loss_page::kDesiredBlocking);
}

float ReadSingleQuantity(const std::string& text) {
  return ToSingle(TextToNumber(text));
}

void WriteOutput(PageForm& form, int controlId, const std::string& text) {
  form.SetFieldText(controlId, "");
  form.SetFieldText(controlId, text);
}

std::string FirstChars(const std::string& text, std::size_t n) {
  return text.size() <= n ? text : text.substr(0, n);
}

}  // namespace zandrel
