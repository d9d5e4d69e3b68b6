// The bytes of a UTF-16 file with its byte order mark, as Excel's "Unicode
// text" and other editors write it, for the tests of reading such files.
//   Utf16WithMark(u"a", true)  -> "\xFF\xFE" "a\0"
//   Utf16WithMark(u"a", false) -> "\xFE\xFF" "\0a"
#ifndef ZANDREL_TESTS_UTF16_BYTES_H_
#define ZANDREL_TESTS_UTF16_BYTES_H_

#include <string>

namespace zandrel {

inline std::string Utf16WithMark(const std::u16string& units,
                                 bool littleEndian) {
  std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
  for (char16_t unit : units) {
    const char low = static_cast<char>(unit & 0xFF);
    const char high = static_cast<char>(unit >> 8);
    bytes += littleEndian ? low : high;
    bytes += littleEndian ? high : low;
  }
  return bytes;
}

}  // namespace zandrel

#endif  // ZANDREL_TESTS_UTF16_BYTES_H_
