#include "web/ansi_text.h"

#include <cstddef>
#include <cstdint>

#include "cli/json.h"

namespace zandrel {

namespace {

// Windows-1252 bytes 0x80 to 0x9F; the rest are Latin-1.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t CodePointOfByte(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
  return byte;
}

// The byte of a code point, or -1 when Windows-1252 has none.
int ByteOfCodePoint(char32_t code) {
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
    return static_cast<int>(code);
  for (int i = 0; i < 32; ++i) {
    if (kHighControls[i] == code) return 0x80 + i;
  }
  return -1;
}

// A well-formed sequence of the given length.
char32_t DecodeUtf8(std::string_view text, std::size_t length) {
  const auto byte = [&text](std::size_t i) {
    return static_cast<char32_t>(static_cast<unsigned char>(text[i]));
  };
  if (length == 1) return byte(0);
  static const char32_t kLeadMask[] = {0, 0, 0x1F, 0x0F, 0x07};
  char32_t code = byte(0) & kLeadMask[length];
  for (std::size_t i = 1; i < length; ++i)
    code = (code << 6) | (byte(i) & 0x3F);
  return code;
}

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {  // Windows-1252 reaches no further than U+2122
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

std::string Utf8ToAnsi(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t length = Utf8SequenceLength(utf8.substr(i));
    if (length == 0) {
      out += '?';
      ++i;
      continue;
    }
    const int byte = ByteOfCodePoint(DecodeUtf8(utf8.substr(i), length));
    out += byte < 0 ? '?' : static_cast<char>(byte);
    i += length;
  }
  return out;
}

std::string AnsiToUtf8(std::string_view ansi) {
  std::string out;
  out.reserve(ansi.size());
  for (char c : ansi)
    AppendUtf8(out, CodePointOfByte(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace zandrel
