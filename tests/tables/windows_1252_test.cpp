#include "tables/windows_1252.h"

#include <gtest/gtest.h>

#include <string>

namespace zandrel {
namespace {

using namespace std::string_literals;

// Bytes 0x80 to 0x9F as the WHATWG chart of windows-1252 has them, in UTF-8.
const char* const kChart[32] = {
    "€",      "\u0081", "‚", "ƒ", "„", "…",      "†", "‡",
    "ˆ",      "‰",      "Š", "‹", "Œ", "\u008D", "Ž", "\u008F",
    "\u0090", "‘",      "’", "“", "”", "•",      "–", "—",
    "˜",      "™",      "š", "›", "œ", "\u009D", "ž", "Ÿ"};

// Below 0x80 ASCII; from 0xA0 up, Latin-1 (U+00A0 to U+00FF).
std::string Charted(int byte) {
  if (byte < 0x80) return std::string(1, static_cast<char>(byte));
  if (byte < 0xA0) return kChart[byte - 0x80];
  return std::string{static_cast<char>(0xC0 | byte >> 6),
                     static_cast<char>(0x80 | (byte & 0x3F))};
}

TEST(Windows1252Test, EveryByteIsItsCharacterOfTheChart) {
  for (int byte = 0; byte < 256; ++byte) {
    const std::string bytes(1, static_cast<char>(byte));
    const std::string utf8 = TextAsUtf8(bytes);
    // A byte that is UTF-8 by itself is the same character in both.
    EXPECT_EQ(utf8, Charted(byte)) << byte;
    const char32_t code =
        Windows1252CodePoint(static_cast<unsigned char>(byte));
    EXPECT_EQ(Windows1252Byte(code), byte) << byte;
  }
  for (char32_t code : {0x80, 0x9F, 0x100, 0x4E2D, 0xFFFD, 0x1F600}) {
    EXPECT_EQ(Windows1252Byte(code), -1) << static_cast<int>(code);
  }
}

TEST(Windows1252Test, TextIsUtf8WhereWellFormedElseWindows1252) {
  const struct {
    std::string text;
    std::string utf8;
  } cases[] = {
      {"", ""},
      {"10\0x"s, "10\0x"s},
      {"5\x80 caf\xC3\xA9", "5\xE2\x82\xAC caf\xC3\xA9"},
      {"\x81\x9F\xE9", "\xC2\x81\xC5\xB8\xC3\xA9"},
      {"\xC3\xA9\xE9\xC3\xA9", "\xC3\xA9\xC3\xA9\xC3\xA9"},
      {"\xE2\x82\xAC\xE2\x82", "\xE2\x82\xAC\xC3\xA2\xE2\x80\x9A"},  // cut
      {"\xC0\x80", "\xC3\x80\xE2\x82\xAC"},              // overlong: two bytes
      {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},  // a surrogate
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextAsUtf8(c.text), c.utf8) << testing::PrintToString(c.text);
  }
}

}  // namespace
}  // namespace zandrel
