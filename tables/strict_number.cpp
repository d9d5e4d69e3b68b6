#include "tables/strict_number.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "numtext/text_to_number.h"

namespace zandrel {

namespace {

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSign(char c) { return c == '-' || c == '+'; }

int RadixDigit(char c) {
  if (IsDecimalDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Below 2^53 the reader's sum of digit times place value is exact.
constexpr std::uint64_t kExactLimit = std::uint64_t{1} << 53;

// "&H..." or "&O..." (a sign before it aside) whose digits are worth 2^53 or
// more; false for a decimal text.
bool RadixTooLarge(std::string_view text) {
  if (!text.empty() && IsSign(text[0])) text.remove_prefix(1);
  if (text.size() < 2 || text[0] != '&') return false;
  const std::uint64_t radix = (text[1] == 'o' || text[1] == 'O') ? 8 : 16;
  std::uint64_t value = 0;
  for (std::size_t i = 2; i < text.size(); ++i) {
    value = value * radix + static_cast<std::uint64_t>(RadixDigit(text[i]));
    if (value >= kExactLimit) return true;
  }
  return false;
}

bool HasNonzeroDigit(std::string_view text) {
  if (!text.empty() && IsSign(text[0])) text.remove_prefix(1);
  const bool radix = !text.empty() && text[0] == '&';
  for (std::size_t i = radix ? 2 : 0; i < text.size(); ++i) {
    if (text[i] != '0' && text[i] != '.') return true;
  }
  return false;
}

// An optional sign and digits, nothing else.
bool WholeExponent(std::string_view text) {
  if (!text.empty() && IsSign(text[0])) text.remove_prefix(1);
  if (text.empty()) return false;
  for (char c : text) {
    if (!IsDecimalDigit(c)) return false;
  }
  return true;
}

// A sign, then at most 15 decimal digits with at most one point: its value
// is finite, and not 0 unless its digits are, so it needs no reading here
// (a table's cells are mostly such texts).
bool IsShortDecimal(std::string_view text) {
  if (!text.empty() && IsSign(text[0])) text.remove_prefix(1);
  if (text.empty() || text.size() > 16) return false;
  int digits = 0;
  bool point = false;
  for (char c : text) {
    if (IsDecimalDigit(c)) {
      ++digits;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digits > 0 && digits <= 15;
}

}  // namespace

NumberFault StrictNumberFault(FieldReader reader, std::string_view text) {
  if (IsShortDecimal(text)) return NumberFault::kNone;
  std::string_view mantissa = text;
  if (reader == FieldReader::kTextToNumber) {
    const std::size_t e = text.find_first_of("eE");
    if (e != std::string_view::npos) {
      if (!WholeExponent(text.substr(e + 1))) return NumberFault::kNotNumber;
      mantissa = text.substr(0, e);
      // "&H1E5" would be 1 x 10^5, not 0x1E5.
      if (mantissa.find('&') != std::string_view::npos) {
        return NumberFault::kNotNumber;
      }
    }
  }
  if (RadixTooLarge(mantissa)) return NumberFault::kTooLarge;
  const double value = reader == FieldReader::kParseValue ? ParseValue(text)
                                                          : TextToNumber(text);
  if (!std::isfinite(value)) return NumberFault::kTooLarge;
  if (value == 0 && HasNonzeroDigit(mantissa)) return NumberFault::kTooSmall;
  return NumberFault::kNone;
}

bool MayGroupThousands(std::string_view text) {
  if (!text.empty() && IsSign(text[0])) text.remove_prefix(1);
  const std::size_t point = text.find('.');
  if (point == std::string_view::npos || point < 1 || point > 3) return false;
  if (text[0] == '0' || text.size() != point + 4) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i != point && !IsDecimalDigit(text[i])) return false;
  }
  return true;
}

}  // namespace zandrel
