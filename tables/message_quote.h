// A name or text from the user, quoted for a message: the whole text between
// double quotes, never cut, so the message always closes its quote. The text
// is read as every front end reads a field text (tables/windows_1252.h) and
// written in UTF-8; a character that would not print, or would print as
// a plain blank or nothing, is escaped, so a message shows every byte and
// sends no control code to a terminal:
//
//   "10abc"               -> "\"10abc\""
//   "traf\0fic" (a NUL)   -> "\"traf\\0fic\""
//   "a\tb\r\n"            -> "\"a\\tb\\r\\n\""
//   "\x1B[2J", "\x7F"     -> "\"\\x1b[2J\"", "\"\\x7f\""
//   "\xC2\x9B" (U+009B)   -> "\"\\x9b\""      (a control of its own)
//   "10\xA0" (ANSI NBSP)  -> "\"10\\u00a0\""  (a blank that is no space)
//   "\xE2\x80\x8B" (U+200B) -> "\"\\u200b\""  (nothing to see)
//   "say \"hi\" C:\\"     -> "\"say \\\"hi\\\" C:\\\\\""
//   "caf\xC3\xA9" (UTF-8) -> "\"caf\xC3\xA9\""
//   "caf\xE9" (ANSI)      -> "\"caf\xC3\xA9\""
//   "\x80" (ANSI €)       -> "\"\xE2\x82\xAC\""
#ifndef ZANDREL_TABLES_MESSAGE_QUOTE_H_
#define ZANDREL_TABLES_MESSAGE_QUOTE_H_

#include <string>
#include <string_view>

namespace zandrel {

std::string QuotedForMessage(std::string_view text);

// A name bare when it is a plain word (letters, digits, "-", "_", "."), as a
// command line takes it, else quoted whole: "lines" -> "lines",
// "AHT (s)" -> "\"AHT (s)\"".
std::string NameForMessage(std::string_view name);

}  // namespace zandrel

#endif  // ZANDREL_TABLES_MESSAGE_QUOTE_H_
