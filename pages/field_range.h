// The range check of a field on the pages that name their ranges (Engset,
// finite queue): the text read as a quantity, then held to its range; out
// of range the page shows one message that names the field, the range and
// the value, and focuses the field.
//
//   ReadInRange(form, 2001, {"Sources S", 1, 1e6, kWhole, "a whole number
//     from 1 to 1000000"})      "40"  -> 40
//                               "2.5" -> nothing; "Sources S is out of range
//     (a whole number from 1 to 1000000). > 2.5", focus 2001
//   {"Traffic A (erl)", 0, 40, kBelowHigh, "0 to below sources S = 40"}
//                               "40"  -> nothing, "... > 40"
#ifndef ZANDREL_PAGES_FIELD_RANGE_H_
#define ZANDREL_PAGES_FIELD_RANGE_H_

#include <optional>
#include <string>
#include <string_view>

#include "pages/page_form.h"

namespace zandrel {

enum class RangeKind {
  kClosed,     // low <= x <= high
  kWhole,      // low <= x <= high, x whole
  kBelowHigh,  // low <= x < high
  kAboveLow,   // low < x <= high
};

struct FieldRange {
  std::string_view label;  // "Sources S", as the message names the field
  double low;
  double high;
  RangeKind kind;
  std::string text;  // "a whole number from 1 to 1000000"
};

bool InFieldRange(const FieldRange& range, double value);

// "<label> is out of range (<text>). > <value>"
std::string OutOfRangeMessage(const FieldRange& range, double value);

// TextToNumber of the field's text, or nothing once the message is shown.
std::optional<double> ReadInRange(PageForm& form, int controlId,
                                  const std::string& text,
                                  const FieldRange& range);

// A whole number as its range text writes it: 1000000 -> "1000000".
std::string WholeRangeText(double x);

}  // namespace zandrel

#endif  // ZANDREL_PAGES_FIELD_RANGE_H_
