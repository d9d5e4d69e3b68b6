/*
 * Builds a JSON string by decoding the text into characters, escaping quotes, backslashes and
 * controls below 0x20, and encoding the rest as UTF-8.
 */
#include "tables/json.h"

#include <cstddef>

#include "tables/windows_1252.h"

namespace zandrel {

namespace {

// Two hex digits are written, so code must be below 0x100; the caller passes less than 0x20, and
// 0x1F ends in 1f.
void AppendUnicodeEscape(std::string& out, char32_t code) {
  static const char kHex[] = "0123456789abcdef";
  out += "\\u00";
  out += kHex[code >> 4];
  out += kHex[code & 0x0F];
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  std::size_t at = 0;
  while (at < text.size()) {
    // Only this call moves at, so the loop's end rests on it.
    const char32_t code = NextTextCharacter(text, at);
    switch (code) {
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
        if (code < 0x20) {
          AppendUnicodeEscape(out, code);
        } else {
          AppendUtf8(out, code);
        }
    }
  }
  out += '"';
}

}  // namespace zandrel
