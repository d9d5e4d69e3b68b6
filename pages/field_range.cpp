/*
 * Holds a field's number against its range and turns a failure into one message and a focus move,
 * leaving the caller an empty result to stop on.
 */
#include "pages/field_range.h"

#include <cmath>

#include "numtext/number_to_text.h"
#include "numtext/text_to_number.h"
#include "pages/page_steps.h"

namespace zandrel {

// Each case needs its comparisons to be true, so a NaN is refused by all four kinds.
bool InFieldRange(const FieldRange& range, double value) {
  switch (range.kind) {
    case RangeKind::kClosed:
      return range.low <= value && value <= range.high;
    case RangeKind::kWhole:
      return range.low <= value && value <= range.high &&
             std::floor(value) == value;
    case RangeKind::kBelowHigh:
      return range.low <= value && value < range.high;
    case RangeKind::kAboveLow:
      return range.low < value && value <= range.high;
  }
  return false;
}

std::string OutOfRangeMessage(const FieldRange& range, double value) {
  // The message shows the number as it was read, formatted again, and not the text as typed.
  return std::string(range.label) + " is out of range (" + range.text +
         "). > " + NumberToText(value);
}

std::optional<double> ReadInRange(PageForm& form, int controlId,
                                  const std::string& text,
                                  const FieldRange& range) {
  const double value = TextToNumber(text);
  if (InFieldRange(range, value)) return value;
  RejectInput(form, OutOfRangeMessage(range, value), controlId);
  return std::nullopt;
}

std::string WholeRangeText(double x) { return NumberToText(x); }

}  // namespace zandrel
