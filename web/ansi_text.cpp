/*
 * Each text is converted by way of Unicode code points, one character at a time, into a new
 * string.
 */
#include "web/ansi_text.h"

#include <cstddef>

#include "tables/utf8.h"
#include "tables/windows_1252.h"

namespace zandrel {

std::string Utf8ToAnsi(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t length = Utf8SequenceLength(utf8.substr(i));
    // A length of 0 passes over one byte only, so "\xFF" "5" gives "?5".
    if (length == 0) {
      out += '?';
      ++i;
      continue;
    }
    const int byte = Windows1252Byte(Utf8CodePoint(utf8.substr(i), length));
    out += byte < 0 ? '?' : static_cast<char>(byte);
    i += length;
  }
  return out;
}

std::string AnsiToUtf8(std::string_view ansi) {
  std::string out;
  out.reserve(ansi.size());
  for (char c : ansi) {
    AppendUtf8(out, Windows1252CodePoint(static_cast<unsigned char>(c)));
  }
  return out;
}

}  // namespace zandrel
