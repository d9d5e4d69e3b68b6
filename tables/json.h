// JSON string literals for field texts of any bytes.
//
// Field texts are 8-bit strings in the ANSI code page and need not be UTF-8.
// They are read as characters the way every front end reads them
// (tables/windows_1252.h): a well-formed UTF-8 sequence passes through
// unchanged, and every other byte is its Windows-1252 character, written in
// UTF-8 (not as a \u escape), so the result is valid JSON whatever the bytes
// and says what the browser shows:
//
//   "3.650"          -> "\"3.650\""
//   "a\"b\\c"        -> "\"a\\\"b\\\\c\""
//   "\n", "\x01"     -> "\"\\n\"", "\"\\u0001\""
//   "\xC3\xA9" (é in UTF-8)          -> "\"\xC3\xA9\"" (unchanged)
//   "\xE9" (é in Windows-1252)       -> "\"\xC3\xA9\""
//   "\x80" (€ in Windows-1252)       -> "\"\xE2\x82\xAC\""
//   "\x81" (empty in Windows-1252)   -> "\"\xC2\x81\"" (U+0081)
//   "\xED\xA0\x80" (a UTF-16 surrogate, not UTF-8)
//                                    -> "\"\xC3\xAD\xC2\xA0\xE2\x82\xAC\""
#ifndef ZANDREL_TABLES_JSON_H_
#define ZANDREL_TABLES_JSON_H_

#include <string>
#include <string_view>

#include "tables/utf8.h"

namespace zandrel {

// Appends text as a quoted JSON string.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace zandrel

#endif  // ZANDREL_TABLES_JSON_H_
