// UTF-8 sequences: how long a well-formed one is, the code point it stands
// for, and the sequence of a code point.
//
//   Utf8SequenceLength("A")            -> 1
//   Utf8SequenceLength("\xC3\xA9")     -> 2      (é)
//   Utf8SequenceLength("\xE2\x82\xAC") -> 3      (€)
//   Utf8SequenceLength("\xC0\x80")     -> 0      (overlong)
//   Utf8CodePoint("\xE2\x82\xAC", 3)   -> U+20AC
//   AppendUtf8(out, U+1F600)           -> appends "\xF0\x9F\x98\x80"
#ifndef ZANDREL_TABLES_UTF8_H_
#define ZANDREL_TABLES_UTF8_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace zandrel {

// The length of the well-formed UTF-8 sequence that starts text, or 0 when
// text does not start with one (overlong forms, surrogates and code points
// above U+10FFFF are not well formed).
std::size_t Utf8SequenceLength(std::string_view text);

// The code point of the well-formed sequence of that length starting text.
char32_t Utf8CodePoint(std::string_view text, std::size_t length);

// Appends the sequence of a code point up to U+10FFFF that is no surrogate.
void AppendUtf8(std::string& out, char32_t code);

}  // namespace zandrel

#endif  // ZANDREL_TABLES_UTF8_H_
