/*
 * Turns a double into text by repeated scaling and digit peeling in plain double arithmetic.
 * NumberToText spells out infinities itself, gets fifteen digits and an exponent from MakeDigits,
 * then hands exponents from -3 to 15 to PlainDigitsText and writes the rest in exponential form.
 */
#include "numtext/number_to_text.h"

#include <cmath>
#include <string>

namespace zandrel {

namespace {

// "+%03d" and "%03d": a sign (plus only when asked), then at least three
// characters, the minus sign counting toward the width.
std::string ExponentText(int value, bool plusSign) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  std::string sign = value < 0 ? "-" : (plusSign ? "+" : "");
  const std::size_t width = plusSign ? 3 : 3 - sign.size();
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return sign + digits;
}

}  // namespace

DigitString MakeDigits(double x) {
  DigitString out;
  out.negative = false;
  out.exponent = 0;
  for (char& d : out.digits) d = '0';
  // Zero would keep the first scaling loop running forever, and NaN has no int digit. Since -0 ==
  // 0, negative zero leaves here without its sign.
  if (x == 0 || std::isnan(x)) return out;
  if (x < 0) {
    out.negative = true;
    x = -x;
  }
  if (std::isinf(x)) {
    // The scaling below would never end; hand back a marker instead.
    for (char& d : out.digits) d = '9';
    out.exponent = 1000;
    return out;
  }

  int e = 1;
  while (x < 0.999999999999999) {
    x = x * 10;
    e = e - 1;
  }
  while (x >= 9.99999999999999) {
    x = x / 10;
    e = e + 1;
  }
  int digits[15];
  for (int i = 0; i < 15; ++i) {
    const double d = std::floor(x);
    digits[i] = static_cast<int>(d);  // 0..9: x stays below 10
    x = (x - d) * 10;
  }
  // x now holds the sixteenth digit onward, so this rounds half up. 999999999999999 is scaled to
  // just under 1 with e = 16, giving 0 and fourteen nines; the carry turns them into 1 and
  // fourteen zeros.
  if (x >= 5) {
    for (int i = 14; i >= 0; --i) {
      if (digits[i] < 9) {
        ++digits[i];
        break;
      }
      digits[i] = 0;
    }
  }
  for (int i = 0; i < 15; ++i)
    out.digits[i] = static_cast<char>('0' + digits[i]);
  out.exponent = e;
  return out;
}

std::string PlainDigitsText(const DigitString& ds) {
  const std::string digits(ds.digits, 15);
  const int e = ds.exponent;
  std::string text = ds.negative ? "-" : "";
  // Returns before the trimming below, because zeros here belong to the whole number.
  if (e >= 15) {
    text += digits;
    text.append(static_cast<std::size_t>(e - 15), '0');
    return text;
  }
  if (e >= 1) {
    text.append(digits, 0, static_cast<std::size_t>(e));
    text += '.';
    text.append(digits, static_cast<std::size_t>(e), std::string::npos);
  } else {
    text += "0.";
    text.append(static_cast<std::size_t>(-e), '0');
    text += digits;
  }
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string NumberToText(double x) {
  if (std::isinf(x)) return x > 0 ? kInfinityText : kNegativeInfinityText;
  const DigitString ds = MakeDigits(x);
  if (ds.exponent <= 15 && ds.exponent >= -3) return PlainDigitsText(ds);

  const std::string digits(ds.digits, 15);
  std::string text = ds.negative ? "-" : "";
  text += digits[0];
  text += '.';
  text.append(digits, 1, 14);
  text += 'e';
  // The stored point precedes d0 but the text puts it after, hence one less: 0.00001 has exponent
  // -4 and prints "e-05".
  text += ExponentText(ds.exponent - 1, ds.exponent > 15);
  return text;
}

}  // namespace zandrel
