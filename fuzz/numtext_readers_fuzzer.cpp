// The three readers on arbitrary bytes, and the writers on what they read.
//
// Promises checked beyond "no crash, no sanitizer report, returns":
//   - nothing after the number counts: "12x" reads as "12" (and "" as "x"),
//     so no reader looks past the end of its text;
//   - lower and upper case read alike in TextToNumber, which lower-cases
//     first ("1E3" = "1e3", "&HFF" = "&hff");
//   - a decimal text without "-" never reads negative;
//   - whatever a reader gives, the writers turn into short, well-formed text
//     (CheckWriters).
#include <cmath>
#include <cstddef>
#include <cstdint>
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

void CheckReaders(std::string_view text) {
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
