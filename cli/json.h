// JSON string literals for field texts of any bytes.
//
// Field texts are 8-bit strings in the ANSI code page and need not be UTF-8.
// Every well-formed UTF-8 sequence passes through unchanged; every other byte
// from 0x80 up is taken as the Latin-1 code point of the same value and
// written as \u00XX, so the result is valid JSON whatever the bytes:
//
//   "3.650"          -> "\"3.650\""
//   "a\"b\\c"        -> "\"a\\\"b\\\\c\""
//   "\n", "\x01"     -> "\"\\n\"", "\"\\u0001\""
//   "\xC3\xA9" (é in UTF-8)          -> "\"\xC3\xA9\"" (unchanged)
//   "\xE9" (é in Latin-1/ANSI)       -> "\"\\u00e9\""
//   "\xED\xA0\x80" (a UTF-16 surrogate, not UTF-8)
//                                    -> "\"\\u00ed\\u00a0\\u0080\""
#ifndef ZANDREL_CLI_JSON_H_
#define ZANDREL_CLI_JSON_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace zandrel {

// Appends text as a quoted JSON string.
void AppendJsonString(std::string& out, std::string_view text);

// The length of the well-formed UTF-8 sequence that starts text, or 0 when
// text does not start with one (overlong forms, surrogates and code points
// above U+10FFFF are not well formed).
//   "A" -> 1   "\xC3\xA9" -> 2   "\xE2\x82\xAC" -> 3   "\xC0\x80" -> 0
std::size_t Utf8SequenceLength(std::string_view text);

}  // namespace zandrel

#endif  // ZANDREL_CLI_JSON_H_
