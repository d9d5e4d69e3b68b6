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

// Characters that print as a blank or as nothing, which a message would show
// as a plain space or hide: no-break and other spaces, the soft hyphen,
// zero-width and direction marks, the byte order mark.
constexpr struct {
  char32_t first, last;
} kUnseen[] = {
    {0x00A0, 0x00A0}, {0x00AD, 0x00AD}, {0x034F, 0x034F}, {0x061C, 0x061C},
    {0x115F, 0x1160}, {0x1680, 0x1680}, {0x180E, 0x180E}, {0x2000, 0x200F},
    {0x2028, 0x202F}, {0x205F, 0x206F}, {0x3000, 0x3000}, {0x3164, 0x3164},
    {0xFEFF, 0xFEFF}, {0xFFA0, 0xFFA0}, {0xFFF9, 0xFFFB},
};

bool IsUnseen(char32_t code) {
  for (const auto& range : kUnseen) {
    if (code >= range.first && code <= range.last) return true;
  }
  return false;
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
          out += kHex[code >> 4];
          out += kHex[code & 0x0F];
        } else if (IsUnseen(code)) {
          out += "\\u";
          for (int shift = 12; shift >= 0; shift -= 4) {
            out += kHex[(code >> shift) & 0x0F];
          }
        } else {
          AppendUtf8(out, code);
        }
    }
  }
  out += '"';
  return out;
}

std::string NameForMessage(std::string_view name) {
  bool plain = !name.empty();
  for (char c : name) {
    plain =
        plain && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                  (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.');
  }
  return plain ? std::string(name) : QuotedForMessage(name);
}

}  // namespace zandrel
