/*
 * Reads a field's text twice, once for its value and once for whether the reader takes all of it,
 * and spells the value for JavaScript.
 */
#include "web/field_reading.h"

#include <charconv>
#include <cmath>

#include "numtext/text_to_number.h"
#include "tables/strict_reading.h"

namespace zandrel {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

FieldReading ReadFieldText(FieldReader reader, std::string_view text) {
  FieldReading reading;
  if (reader == FieldReader::kWord) return {true, std::nan("")};
  reading.value = reader == FieldReader::kParseValue ? ParseValue(text)
                                                     : TextToNumber(text);
  const std::string_view trimmed = TrimBlanks(text);
  // Blanks alone count as whole before ReadsWhole is asked; " 1e3 " reaches it as "1e3".
  reading.whole = trimmed.empty() || ReadsWhole(reader, trimmed);
  return reading;
}

std::string ReadingValueText(double value) {
  // to_chars would write "nan" and "inf", and JavaScript's Number() does not read "inf" as
  // infinity.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // The longest shortest form takes 24 characters, as in "-2.2250738585072014e-308"; to_chars adds
  // no terminator, so written.ptr marks the end.
  char digits[32];
  const auto written = std::to_chars(digits, digits + sizeof digits, value);
  return std::string(digits, written.ptr);
}

}  // namespace zandrel
