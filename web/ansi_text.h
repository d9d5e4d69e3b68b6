// Field texts between the browser and the page commands.
//
// The page commands see 8-bit texts in the ANSI code page, as the window
// gets them (Windows-1252 on the machines the program was written for); the
// browser speaks Unicode, carried here as UTF-8. Each character of
// Windows-1252 becomes its byte and every other character becomes "?", as
// the ANSI window would receive it; the way back is total, since every byte is
// a Windows-1252 character (0x81, 0x8D, 0x8F, 0x90 and 0x9D stand for U+0081,
// U+008D, U+008F, U+0090 and U+009D, as Windows maps them):
//
//   Utf8ToAnsi("3.5")              -> "3.5"
//   Utf8ToAnsi("\xE2\x82\xAC" "5") -> "\x80" "5"      (€ is 0x80)
//   Utf8ToAnsi("\xC3\xA9")         -> "\xE9"          (é)
//   Utf8ToAnsi("\xE4\xB8\xAD")     -> "?"             (中 is not in it)
//   Utf8ToAnsi("\xF0\x9F\x98\x80") -> "?"             (one character, one ?)
//   Utf8ToAnsi("\xFF")             -> "?"             (not UTF-8)
//   AnsiToUtf8("\x80\xE9")         -> "\xE2\x82\xAC" "\xC3\xA9"
#ifndef ZANDREL_WEB_ANSI_TEXT_H_
#define ZANDREL_WEB_ANSI_TEXT_H_

#include <string>
#include <string_view>

namespace zandrel {

std::string Utf8ToAnsi(std::string_view utf8);
std::string AnsiToUtf8(std::string_view ansi);

}  // namespace zandrel

#endif  // ZANDREL_WEB_ANSI_TEXT_H_
