/*
 * Maps between Windows-1252 bytes and code points, and reads text that may mix UTF-8 with such
 * bytes. TextAsUtf8 steps through the text with NextTextCharacter, which tries UTF-8 first and
 * falls back to a single byte.
 */
#include "tables/windows_1252.h"

#include "tables/utf8.h"

namespace zandrel {

namespace {

// Bytes 0x80 to 0x9F; the others are their own code points.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

char32_t Windows1252CodePoint(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
  return byte;
}

int Windows1252Byte(char32_t code) {
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
    return static_cast<int>(code);
  }
  // U+0080 to U+009F get here too: U+0081 is in the table and gives 0x81, U+0080 is not and gives
  // -1.
  for (int i = 0; i < 32; ++i) {
    if (kHighControls[i] == code) return 0x80 + i;
  }
  return -1;
}

char32_t NextTextCharacter(std::string_view text, std::size_t& at) {
  const std::string_view rest = text.substr(at);
  const std::size_t length = Utf8SequenceLength(rest);
  if (length == 0) {
    // Only one byte is consumed, so a valid sequence right after a stray byte is still found.
    ++at;
    return Windows1252CodePoint(static_cast<unsigned char>(rest[0]));
  }
  at += length;
  return Utf8CodePoint(rest, length);
}

std::string TextAsUtf8(std::string_view text) {
  std::string out;
  // Only a starting size: a lone 0x80 grows to three bytes.
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) AppendUtf8(out, NextTextCharacter(text, at));
  return out;
}

}  // namespace zandrel
