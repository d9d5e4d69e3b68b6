/*
 * Turns bytes of any kind into a JSON string literal. AppendJsonString walks the text once and
 * asks Utf8SequenceLength, at a byte from 0x80 up, whether a whole sequence starts there; the
 * answer decides between copying that many bytes and escaping one. Both compare unsigned bytes,
 * since a plain char may be negative.
 */
#include "cli/json.h"

namespace zandrel {

namespace {

bool InRange(unsigned char byte, unsigned char low, unsigned char high) {
  return byte >= low && byte <= high;
}

void AppendUnicodeEscape(std::string& out, unsigned char byte) {
  static const char kHex[] = "0123456789abcdef";
  out += "\\u00";
  out += kHex[byte >> 4];
  out += kHex[byte & 0x0F];
}

}  // namespace

std::size_t Utf8SequenceLength(std::string_view text) {
  if (text.empty()) return 0;
  const auto byte = [&text](std::size_t i) {
    return static_cast<unsigned char>(text[i]);
  };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;

  // The allowed range of the second byte depends on the lead byte; it is what
  // rules out overlong forms, surrogates and values above U+10FFFF.
  std::size_t length;
  unsigned char secondLow = 0x80;
  unsigned char secondHigh = 0xBF;
  if (InRange(lead, 0xC2, 0xDF)) {
    length = 2;
  } else if (lead == 0xE0) {
    length = 3;
    secondLow = 0xA0;
  } else if (lead == 0xED) {
    length = 3;
    secondHigh = 0x9F;
  } else if (InRange(lead, 0xE1, 0xEF)) {
    length = 3;
  } else if (lead == 0xF0) {
    length = 4;
    secondLow = 0x90;
  } else if (InRange(lead, 0xF1, 0xF3)) {
    length = 4;
  } else if (lead == 0xF4) {
    length = 4;
    secondHigh = 0x8F;
  } else {
    return 0;
  }
  // Tested before a later byte is read, so a sequence cut off by the end of the text gives 0
  // instead of a read past it.
  if (text.size() < length) return 0;
  if (!InRange(byte(1), secondLow, secondHigh)) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (!InRange(byte(i), 0x80, 0xBF)) return 0;
  }
  return length;
}

void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x80) {
      const std::size_t length = Utf8SequenceLength(text.substr(i));
      if (length == 0) {
        AppendUnicodeEscape(out, byte);  // Latin-1: the code point is the byte
        // Moving on by one byte lets the next one start afresh: in E9 C3 A9 the E9 is escaped and
        // the C3 A9 after it is copied.
        ++i;
      } else {
        out.append(text, i, length);
        i += length;
      }
      continue;
    }
    switch (byte) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (byte < 0x20) {
          AppendUnicodeEscape(out, byte);
        } else {
          out += static_cast<char>(byte);
        }
    }
    ++i;
  }
  out += '"';
}

}  // namespace zandrel
