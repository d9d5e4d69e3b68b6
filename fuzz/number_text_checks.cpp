#include "fuzz/number_text_checks.h"

#include <cmath>
#include <limits>
#include <string>

#include "fuzz/fuzz_check.h"
#include "numtext/display_forms.h"
#include "numtext/exponential.h"
#include "numtext/number_to_text.h"
#include "numtext/text_to_number.h"

namespace zandrel::fuzz {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

TextShape Better(TextShape a, TextShape b) { return a > b ? a : b; }

// The value of a run of digits (at most a few, checked by the caller).
int DigitsValue(std::string_view digits) {
  int v = 0;
  for (const char c : digits) v = v * 10 + (c - '0');
  return v;
}

// d0 "." d1 ... d14 "e", then "+%03d" of e - 1 from 15 to 308, or "%03d" of
// e - 1 from -5 to -324 (the minus sign counts toward the width).
TextShape ExponentFormShape(std::string_view body) {
  static const char kPattern[] = "N.DDDDDDDDDDDDDDe";  // N: 1-9, D: 0-9
  std::size_t i = 0;
  for (const char* p = kPattern; *p != '\0'; ++p, ++i) {
    if (i == body.size()) return TextShape::kPrefix;
    const char c = body[i];
    const bool ok = *p == 'N'   ? (IsDigit(c) && c != '0')
                    : *p == 'D' ? IsDigit(c)
                                : c == *p;
    if (!ok) return TextShape::kInvalid;
  }
  if (i == body.size()) return TextShape::kPrefix;
  const char sign = body[i++];
  if (sign != '+' && sign != '-') return TextShape::kInvalid;
  const std::string_view digits = body.substr(i);
  for (const char c : digits) {
    if (!IsDigit(c)) return TextShape::kInvalid;
  }
  if (digits.size() > 3) return TextShape::kInvalid;
  const int value = DigitsValue(digits);
  if (sign == '+') {
    if (digits.size() < 3) return TextShape::kPrefix;
    return value >= 15 && value <= 308 ? TextShape::kComplete
                                       : TextShape::kInvalid;
  }
  if (digits.size() < 2) return TextShape::kPrefix;
  if (digits.size() == 2) {
    return value >= 5 ? TextShape::kComplete : TextShape::kInvalid;
  }
  return value >= 100 && value <= 324 ? TextShape::kComplete
                                      : TextShape::kInvalid;
}

// At most 15 significant digits with the trailing zeros removed: "d...d",
// "d...d.d...d" (no more than 15 integer digits), or "0." with up to three
// zeros before the digits.
TextShape FixedFormShape(std::string_view body) {
  constexpr std::size_t kDigits = 15;
  if (body.empty()) return TextShape::kPrefix;
  std::size_t i = 0;
  std::size_t significant = 0;
  if (body[0] == '0') {
    if (body.size() == 1) return TextShape::kPrefix;
    if (body[1] != '.') return TextShape::kInvalid;
    i = 2;
    std::size_t zeros = 0;
    while (i < body.size() && body[i] == '0') {
      ++zeros;
      ++i;
    }
    if (zeros > 3) return TextShape::kInvalid;
    if (i == body.size()) return TextShape::kPrefix;
  } else if (IsDigit(body[0])) {
    while (i < body.size() && IsDigit(body[i])) {
      ++significant;
      ++i;
    }
    if (significant > kDigits) return TextShape::kInvalid;
    if (i == body.size()) return TextShape::kComplete;
    if (body[i] != '.') return TextShape::kInvalid;
    ++i;
    if (i == body.size()) {
      return significant < kDigits ? TextShape::kPrefix : TextShape::kInvalid;
    }
  } else {
    return TextShape::kInvalid;
  }
  // The digits after the point.
  for (; i < body.size(); ++i) {
    if (!IsDigit(body[i])) return TextShape::kInvalid;
    ++significant;
  }
  if (significant > kDigits) return TextShape::kInvalid;
  if (body.back() != '0') return TextShape::kComplete;
  return significant < kDigits ? TextShape::kPrefix : TextShape::kInvalid;
}

// The exponent written after "e", or 0 for a fixed form.
int TextExponent(const std::string& text) {
  const std::size_t e = text.find('e');
  if (e == std::string::npos) return 0;
  const bool negative = text[e + 1] == '-';
  const int magnitude = DigitsValue(std::string_view(text).substr(e + 2));
  return negative ? -magnitude : magnitude;
}

constexpr double kMax = std::numeric_limits<double>::max();

// Agreement to 13 significant digits, where the reader's arithmetic allows
// it. Two ends of the range are told apart instead:
//  - Written with an exponent of -309 or below (|x| under about 1e-308, the
//    subnormals), the text reads back as a zero of x's sign: the reader makes
//    10^y for negative y as 1 / 10^-y, and 10^309 by squaring is already
//    infinite.
//  - Within 1e-13 of the largest double, the fifteen rounded digits can lie
//    above it ("1.79769313486232e+308"), and the text reads as infinity.
// `slack` widens the bound by the rounding a display form adds on purpose.
void CheckReadsBack(const std::string& text, double x, double slack,
                    std::string_view writer) {
  const double v = TextToNumber(text);
  auto detail = [&] {
    return std::string(Describe(x) + " -> \"" + text + "\" -> " + Describe(v) +
                       " (" + std::string(writer) + ")");
  };
  if (TextExponent(text) <= -309) {
    FuzzRequire(v == 0 && std::signbit(v) == std::signbit(x),
                "a text below 1e-308 reads back as a signed zero", detail);
    return;
  }
  if (std::isinf(v)) {
    FuzzRequire(std::signbit(v) == std::signbit(x) &&
                    std::fabs(x) >= kMax * (1 - 1e-13),
                "only the top of the double range reads back infinite", detail);
    return;
  }
  FuzzRequire(std::fabs(v - x) <= slack + 1e-13 * std::fabs(x),
              "the text reads back close to the value", detail);
}

void CheckShortWriterText(const std::string& text, double x,
                          std::string_view writer) {
  auto detail = [&] {
    return std::string(Describe(x) + " -> \"" + Printable(text) + "\" (" +
                       std::string(writer) + ")");
  };
  FuzzRequire(!text.empty() && text.size() <= kLongestNumberText,
              "a written text is short", detail);
  FuzzRequire(IsWriterText(text), "a written text uses only writer characters",
              detail);
}

// The number of characters after ".", or 0 without one.
std::size_t Decimals(const std::string& text) {
  const std::size_t point = text.find('.');
  return point == std::string::npos ? 0 : text.size() - point - 1;
}

}  // namespace

bool IsWriterText(std::string_view text) {
  static constexpr std::string_view kWriterCharacters = "0123456789-+.eInfity";
  for (const char c : text) {
    if (kWriterCharacters.find(c) == std::string_view::npos) return false;
  }
  return true;
}

TextShape NumberTextShape(std::string_view text) {
  if (text == "0") return TextShape::kComplete;
  std::string_view body = text;
  if (!body.empty() && body[0] == '-') body.remove_prefix(1);
  if (body.empty()) return TextShape::kPrefix;
  if (body[0] == 'I') {
    constexpr std::string_view kInfinity = "Infinity";
    if (body == kInfinity) return TextShape::kComplete;
    return kInfinity.substr(0, body.size()) == body ? TextShape::kPrefix
                                                    : TextShape::kInvalid;
  }
  return Better(ExponentFormShape(body), FixedFormShape(body));
}

void CheckNumberToText(double x) {
  const std::string text = NumberToText(x);
  CheckShortWriterText(text, x, "NumberToText");
  auto detail = [&] {
    return std::string(Describe(x) + " -> \"" + text + "\"");
  };
  FuzzRequire(NumberTextShape(text) == TextShape::kComplete,
              "NumberToText writes a whole number text", detail);
  if (std::isnan(x) || x == 0) {
    FuzzRequire(text == "0", "zero and NaN write \"0\"", detail);
    return;
  }
  FuzzRequire((text[0] == '-') == (x < 0), "the text carries x's sign", detail);
  if (std::isinf(x)) {
    FuzzRequire(text == (x > 0 ? kInfinityText : kNegativeInfinityText),
                "an infinity writes its own text", detail);
    return;
  }
  CheckReadsBack(text, x, 0, "NumberToText");
}

void CheckMakeDigits(double x) {
  const DigitString ds = MakeDigits(x);
  const std::string digits(ds.digits, 15);
  auto detail = [&] {
    return std::string(Describe(x) + " -> " + Printable(digits) + " e" +
                       std::to_string(ds.exponent));
  };
  for (const char c : digits) {
    FuzzRequire(IsDigit(c), "MakeDigits gives fifteen digits", detail);
  }
  if (std::isnan(x) || x == 0) {
    FuzzRequire(
        digits == std::string(15, '0') && ds.exponent == 0 && !ds.negative,
        "zero and NaN give fifteen zeros", detail);
    return;
  }
  FuzzRequire(ds.negative == (x < 0), "MakeDigits keeps the sign", detail);
  if (std::isinf(x)) return;
  FuzzRequire(digits[0] != '0', "a nonzero x gets a nonzero first digit",
              detail);
  // 0.d0... x 10^e from the smallest subnormal (4.9e-324) to the largest
  // double (1.8e308).
  FuzzRequire(ds.exponent >= -323 && ds.exponent <= 309,
              "the exponent lies in the double range", detail);
}

void CheckResultText(double x) {
  const std::string text = ResultText(x);
  CheckShortWriterText(text, x, "ResultText");
  auto detail = [&] {
    return std::string(Describe(x) + " -> \"" + text + "\"");
  };
  if (!(x >= 0.001)) {
    FuzzRequire(text == "0.0", "below 0.001 ResultText writes \"0.0\"", detail);
    return;
  }
  if (std::isinf(x)) {
    FuzzRequire(text == kInfinityText, "ResultText of infinity", detail);
    return;
  }
  FuzzRequire(text[0] != '-', "ResultText of a positive x has no sign", detail);
  FuzzRequire(NumberTextShape(text) != TextShape::kInvalid,
              "ResultText is a number text or its start", detail);
  if (text.find('e') == std::string::npos) {
    FuzzRequire(Decimals(text) <= 3, "ResultText keeps three decimals at most",
                detail);
  }
  // Truncated after adding 0.0005: half up to three decimals.
  CheckReadsBack(text, x, 0.0005 * (1 + 1e-12), "ResultText");
}

void CheckWholeText(double x) {
  const std::string text = WholeText(x);
  CheckShortWriterText(text, x, "WholeText");
  auto detail = [&] {
    return std::string(Describe(x) + " -> \"" + text + "\"");
  };
  if (!(x >= 1)) {
    FuzzRequire(text == "0", "below 1 WholeText writes \"0\"", detail);
    return;
  }
  if (std::isinf(x)) {
    FuzzRequire(text == kInfinityText, "WholeText of infinity", detail);
    return;
  }
  FuzzRequire(text[0] != '-', "WholeText of a positive x has no sign", detail);
  FuzzRequire(NumberTextShape(text) != TextShape::kInvalid,
              "WholeText is a number text or its start", detail);
  if (text.find('e') == std::string::npos) {
    FuzzRequire(Decimals(text) == 0, "WholeText keeps no decimals", detail);
    const double v = TextToNumber(text);
    FuzzRequire(std::floor(v) == v, "WholeText reads back whole", detail);
  }
  CheckReadsBack(text, x, 0.5 * (1 + 1e-12), "WholeText");
}

void CheckWriters(double x) {
  CheckMakeDigits(x);
  CheckNumberToText(x);
  CheckResultText(x);
  CheckWholeText(x);
}

void CheckExponential(double x) {
  const double got = Exponential(x);
  // Extended precision (64 bits on x86, with glibc and with MinGW) stands in
  // for the exact value; a C runtime's double exp may itself be an ulp off.
  // From halfway between the largest double and 2^1024 on, rounding gives
  // infinity (spelled out: a long double beyond the double range does not
  // convert).
  const long double exact = std::exp(static_cast<long double>(x));
  constexpr long double kOverflow = 0x1.fffffffffffff8p1023L;
  const double want = exact >= kOverflow
                          ? std::numeric_limits<double>::infinity()
                          : static_cast<double>(exact);
  auto detail = [&] {
    return std::string(Describe(x) + " -> " + Describe(got) +
                       ", the extended-precision exp gives " + Describe(want));
  };
  if (std::isnan(x)) {
    FuzzRequire(std::isnan(got), "Exponential(NaN) is NaN", detail);
    return;
  }
  const bool close =
      got == want ||
      got == std::nextafter(want, std::numeric_limits<double>::infinity()) ||
      got == std::nextafter(want, -std::numeric_limits<double>::infinity());
  FuzzRequire(close, "Exponential agrees with exp within one ulp", detail);
}

}  // namespace zandrel::fuzz
