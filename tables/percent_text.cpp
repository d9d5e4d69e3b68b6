/*
 * Finds percent signs in field labels and takes one off the end of a text; the number returned is
 * a view into the caller's characters.
 */
#include "tables/percent_text.h"

namespace zandrel {

bool IsPercentField(const FieldEntry& field) {
  return field.label.find('%') != std::string_view::npos;
}

PercentText TakePercentSign(std::string_view text) {
  PercentText taken{text, false};
  // Without a sign the text comes back whole, trailing blanks included.
  if (text.empty() || text.back() != '%') return taken;
  text.remove_suffix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
    text.remove_suffix(1);
  }
  taken.number = text;
  taken.sign = true;
  return taken;
}

}  // namespace zandrel
