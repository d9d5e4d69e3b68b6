/*
 * Turns a text into one double-quoted UTF-8 token, decoding it a character at a time. The decoder
 * moves the position on, and each code point is then escaped or written back as UTF-8.
 */
#include "tables/message_quote.h"

#include <cstddef>

#include "tables/utf8.h"
#include "tables/windows_1252.h"

namespace zandrel {

namespace {

// The C0 controls, DEL and the C1 controls.
bool IsControl(char32_t code) {
  return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

}  // namespace

std::string QuotedForMessage(std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  out.reserve(text.size() + 2);
  std::size_t at = 0;
  while (at < text.size()) {
    const char32_t code = NextTextCharacter(text, at);
    switch (code) {
      case '\0':
        out += "\\0";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      default:
        if (IsControl(code)) {
          out += "\\x";
          // IsControl lets only codes up to 0x9F in here, so two hex digits are enough: 0x1B gives
          // "1", then "b".
          out += kHex[code >> 4];
          out += kHex[code & 0x0F];
        } else {
          AppendUtf8(out, code);
        }
    }
  }
  out += '"';
  return out;
}

}  // namespace zandrel
