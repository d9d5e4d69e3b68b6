// The three readers on arbitrary bytes, and the writers on what they read.
//
// Promises checked beyond "no crash, no sanitizer report, returns":
//   - nothing after the number counts: "12x" reads as "12" (and "" as "x"),
//     so no reader looks past the end of its text;
//   - lower and upper case read alike in TextToNumber, which lower-cases
//     first ("1E3" = "1e3", "&HFF" = "&hff");
//   - a decimal text without "-" never reads negative;
//   - a plain decimal text ("-12.5e-3") that the reader's arithmetic can
//     hold reads as the C library's strtod reads it, to 13 significant
//     digits;
//   - whatever a reader gives, the writers turn into short, well-formed text
//     (CheckWriters).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "fuzz/number_text_checks.h"
#include "numtext/ascii_case.h"
#include "numtext/text_to_number.h"

namespace zandrel::fuzz {
namespace {

bool SameValue(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return a == b && std::signbit(a) == std::signbit(b);
}

std::string AsciiUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AsciiUpperChar(c);
  return out;
}

// The text after leading blanks and tabs, as ParseValue sees it.
std::string_view AfterBlanks(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  return text.substr(i);
}

using Reader = double (*)(std::string_view);

struct NamedReader {
  const char* name;
  Reader read;
};

constexpr NamedReader kReaders[] = {
    {"TextToNumber", TextToNumber},
    {"SignedValue", SignedValue},
    {"ParseValue", ParseValue},
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The parts of a plain decimal text: sign, digits, ".", digits, and an
// optional "e" or "E" with a signed exponent of at most four digits.
struct PlainDecimal {
  bool plain = false;
  std::size_t integerDigits = 0;
  // The text before the "e", and the whole text, each with the fraction cut
  // after its 308th digit: the place value of the 309th is infinite, so the
  // reader adds nothing from there on.
  std::string mantissa;
  std::string heldText;
  int exponent = 0;
};

PlainDecimal SplitPlainDecimal(std::string_view text) {
  PlainDecimal out;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  out.integerDigits = digits;
  out.mantissa = std::string(text.substr(0, i));
  if (i < text.size() && text[i] == '.') {
    ++i;
    const std::size_t start = i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    constexpr std::size_t kHeldFractionDigits = 308;
    const std::size_t held =
        i - start < kHeldFractionDigits ? i - start : kHeldFractionDigits;
    out.mantissa += '.';
    out.mantissa += text.substr(start, held);
  }
  if (digits == 0) return out;
  out.heldText = out.mantissa + std::string(text.substr(i));
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
      negative = text[i] == '-';
      ++i;
    }
    const std::size_t start = i;
    while (i < text.size() && IsDigit(text[i]) && i - start < 4) {
      out.exponent = out.exponent * 10 + (text[i] - '0');
      ++i;
    }
    if (i == start) return out;
    if (negative) out.exponent = -out.exponent;
  }
  out.plain = i == text.size();
  return out;
}

// Zero, or a normal double not within 1e-13 of overflow.
bool IsComfortable(double v) {
  constexpr double kMax = std::numeric_limits<double>::max();
  const double m = std::fabs(v);
  return m == 0 ||
         (m >= std::numeric_limits<double>::min() && m <= kMax * (1 - 1e-13));
}

// The reader builds the digits one by one and 10^y by squaring (1 / 10^-y
// for negative y), so it agrees with a correctly rounding strtod only where
// none of its steps leaves the normal range: at most 309 integer digits (the
// place value of the 310th is infinite), fraction digits up to the 308th
// (later ones add digit / infinity = 0), |y| <= 308 (10^309 is infinite, and
// so 10^-309 reads as 0), and a mantissa and a result that are normal.
void CheckAgainstStrtod(std::string_view text) {
  const PlainDecimal d = SplitPlainDecimal(text);
  if (!d.plain || d.integerDigits > 309 || d.exponent < -308 ||
      d.exponent > 308) {
    return;
  }
  const double want = std::strtod(d.heldText.c_str(), nullptr);
  if (!IsComfortable(want) ||
      !IsComfortable(std::strtod(d.mantissa.c_str(), nullptr))) {
    return;
  }
  const double got = TextToNumber(text);
  FuzzRequire(std::fabs(got - want) <= 1e-13 * std::fabs(want),
              "a plain decimal reads as strtod reads it, to 13 digits", [&] {
                // Appended, as "..." + string trips a false -Wrestrict in
                // g++ 12.
                std::string out(text);
                out += " -> " + Describe(got) + ", strtod gives ";
                out += Describe(want);
                return out;
              });
}

void CheckReaders(std::string_view text) {
  CheckAgainstStrtod(text);
  const std::string extended = std::string(text) + "x";
  for (const NamedReader& reader : kReaders) {
    const double v = reader.read(text);
    FuzzRequire(SameValue(reader.read(extended), v),
                "a character after the number changes nothing", [&] {
                  return std::string(reader.name) + " \"" + Printable(text) +
                         "\"";
                });
    CheckWriters(v);
  }

  const double lower = TextToNumber(AsciiLower(text));
  FuzzRequire(SameValue(TextToNumber(AsciiUpper(text)), lower),
              "TextToNumber reads upper and lower case alike",
              [&] { return Printable(text); });

  const std::string_view rest = AfterBlanks(text);
  if (!rest.empty() && rest[0] != '-' && rest[0] != '&') {
    const double v = ParseValue(text);
    FuzzRequire(std::isnan(v) || !std::signbit(v),
                "ParseValue of an unsigned decimal is not negative",
                [&] { return Printable(text); });
  }
}

}  // namespace
}  // namespace zandrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  // The bytes are read in place: libFuzzer's buffer ends exactly at `size`,
  // so AddressSanitizer sees any read beyond the text.
  zandrel::fuzz::CheckReaders(
      std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
