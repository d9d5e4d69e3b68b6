/*
 * Writes doubles as decimal text. PlainNumberText takes the shortest digits from std::to_chars in
 * scientific form and places the point itself; an empty result means no plain text. AppendCellText
 * tries that first and falls back to the form with an exponent.
 */
#include "python/plain_number.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace zandrel {

namespace {

// Decimal places past this read as 0: the readers' place value 10^309 is
// infinite.
constexpr int kReadFractionDigits = 308;

}  // namespace

std::string PlainNumberText(double value) {
  if (!std::isfinite(value)) return {};
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value,
                                     std::chars_format::scientific);
  const std::string_view text(buffer, written.ptr - buffer);
  // d[.ddd]e[+-]xx
  const std::size_t e = text.find('e');
  const bool negative = text[0] == '-';
  std::string digits;
  for (char c : text.substr(negative ? 1 : 0, e - (negative ? 1 : 0))) {
    if (c != '.') digits += c;
  }
  const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
  // For 3.1e15 digits is "31" and point 16, so 14 zeros follow; for 2.5e-8 point is -7, so seven
  // zeros stand between "0." and "25".
  const int point = 1 + exponent;  // digits before the decimal point
  // The difference is the count of decimal places: 1e-308 has 308 and passes, 1e-320 has 320 and
  // is refused.
  if (static_cast<int>(digits.size()) - point > kReadFractionDigits) return {};
  std::string out = negative ? "-" : "";
  if (digits == "0") return out + "0";
  if (point <= 0) {
    out += "0.";
    out.append(-point, '0');
    return out + digits;
  }
  if (point >= static_cast<int>(digits.size())) {
    out += digits;
    out.append(point - digits.size(), '0');
    return out;
  }
  return out + digits.substr(0, point) + "." + digits.substr(point);
}

void AppendCellText(std::string& out, double value) {
  if (std::isnan(value)) return;
  const std::string plain = PlainNumberText(value);
  if (!plain.empty()) {
    out += plain;
    return;
  }
  if (std::isinf(value)) {
    out += value > 0 ? "inf" : "-inf";
    return;
  }
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, written.ptr - buffer);
}

}  // namespace zandrel
