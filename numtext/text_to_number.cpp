#include "numtext/text_to_number.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "numtext/ascii_case.h"
#include "numtext/exponential.h"

namespace zandrel {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

int DecimalDigit(char c) { return (c >= '0' && c <= '9') ? c - '0' : -1; }

// A digit of base 8 or 16 after upper-casing; -1 ends the run.
int RadixDigit(char c, int radix) {
  const char u = AsciiUpperChar(c);
  int d = -1;
  if (u >= '0' && u <= '9') d = u - '0';
  if (u >= 'A' && u <= 'F') d = u - 'A' + 10;
  return d < radix ? d : -1;
}

// "&H1F", "&O17": digits taken from the last back to the first with a place
// value that wraps modulo 2^64, so digits past the 16th hexadecimal (22nd
// octal) from the right add nothing.
double RadixValue(std::string_view digits, int radix) {
  std::size_t count = 0;
  while (count < digits.size() && RadixDigit(digits[count], radix) >= 0) {
    ++count;
  }
  double sum = 0;
  std::uint64_t place = 1;
  for (std::size_t i = count; i-- > 0;) {
    const std::uint64_t digit =
        static_cast<std::uint64_t>(RadixDigit(digits[i], radix));
    sum += static_cast<double>(static_cast<std::int64_t>(digit * place));
    place *= static_cast<std::uint64_t>(radix);
  }
  return sum;
}

double DecimalValue(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && text[i] == '-') {
    negative = true;
    ++i;
  } else if (i < text.size() && text[i] == '+') {
    ++i;
  }
  const std::size_t integerStart = i;
  while (i < text.size() && DecimalDigit(text[i]) >= 0) ++i;
  const std::size_t integerEnd = i;

  // The integer part is summed from its last digit back to its first; the
  // place value itself overflows to infinity from the 310th digit.
  double v = 0;
  double place = 1.0;
  for (std::size_t j = integerEnd; j-- > integerStart;) {
    v = DecimalDigit(text[j]) * place + v;
    place *= 10;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    place = 10.0;
    while (i < text.size() && DecimalDigit(text[i]) >= 0) {
      v = DecimalDigit(text[i]) / place + v;
      place *= 10;
      ++i;
    }
  }
  if (negative) v = v * -1;
  return v;
}

// 10^y for a whole y with |y| <= 2147483647, by squaring in double.
double PowerOfTenBySquaring(double y) {
  std::uint32_t bits = static_cast<std::uint32_t>(std::fabs(y));
  double r = 1;
  double b = 10;
  while (bits != 0) {
    if (bits & 1u) r = b * r;
    b = b * b;
    bits >>= 1;
  }
  return y >= 0 ? r : 1 / r;
}

double PowerOfTen(double y) {
  constexpr double kLargestSquaringExponent = 2147483647.0;
  const bool whole = std::floor(y) == y;  // false for NaN and infinities
  if (whole && y >= -kLargestSquaringExponent &&
      y <= kLargestSquaringExponent) {
    return PowerOfTenBySquaring(y);
  }
  constexpr double kLn10 = 2.302585092994045684;
  return Exponential(y * kLn10);
}

}  // namespace

double ParseValue(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  text.remove_prefix(i);
  if (!text.empty() && text[0] == '&') {
    const char kind = text.size() > 1 ? AsciiUpperChar(text[1]) : '\0';
    if (kind == 'O') return RadixValue(text.substr(2), 8);
    if (kind == 'H') return RadixValue(text.substr(2), 16);
    return 0;
  }
  return DecimalValue(text);
}

double SignedValue(std::string_view text) {
  if (!text.empty() && text[0] == '-') return -ParseValue(text.substr(1));
  if (!text.empty() && text[0] == '+') return ParseValue(text.substr(1));
  return ParseValue(text);
}

double TextToNumber(std::string_view text) {
  const std::string lower = AsciiLower(text);
  const std::size_t e = lower.find('e');
  if (e == std::string::npos) return SignedValue(lower);
  const std::string_view whole(lower);
  const double y = SignedValue(whole.substr(e + 1));
  const double m = SignedValue(whole.substr(0, e));
  return PowerOfTen(y) * m;
}

}  // namespace zandrel
