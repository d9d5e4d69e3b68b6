// ASCII-only case mapping on unsigned bytes. Bytes of 0x80 and above (the
// ANSI code page's letters among them) are left as they are, whatever the
// C locale says.
//   AsciiLower("1E3") -> "1e3"    AsciiUpper("&h1f") -> "&H1F"
#ifndef ZANDREL_NUMTEXT_ASCII_CASE_H_
#define ZANDREL_NUMTEXT_ASCII_CASE_H_

#include <string>
#include <string_view>

namespace zandrel {

inline char AsciiLowerChar(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return (u >= 'A' && u <= 'Z') ? static_cast<char>(u - 'A' + 'a') : c;
}

inline char AsciiUpperChar(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return (u >= 'a' && u <= 'z') ? static_cast<char>(u - 'a' + 'A') : c;
}

inline std::string AsciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AsciiLowerChar(c);
  return out;
}

}  // namespace zandrel

#endif  // ZANDREL_NUMTEXT_ASCII_CASE_H_
