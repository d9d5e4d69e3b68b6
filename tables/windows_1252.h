// Field texts as characters. A field text is 8-bit, in the window's ANSI code
// page; a planner's file may be UTF-8 instead. So a text reads as UTF-8
// wherever it is well formed, and every other byte as its Windows-1252
// character, as the WHATWG decoder maps it (the five bytes Windows-1252
// leaves empty, 0x81, 0x8D, 0x8F, 0x90 and 0x9D, stand for U+0081, U+008D,
// U+008F, U+0090 and U+009D):
//
//   Windows1252CodePoint(0x80) -> U+20AC (€)   (0x9F) -> U+0178 (Ÿ)
//   Windows1252CodePoint(0x81) -> U+0081       (0xE9) -> U+00E9 (é)
//   Windows1252Byte(U+20AC)    -> 0x80         Windows1252Byte(U+4E2D) -> -1
//   NextTextCharacter("\xC3\xA9!", at 0) -> U+00E9, at 2   (UTF-8 é)
//   NextTextCharacter("\xE9!", at 0)     -> U+00E9, at 1   (Windows-1252 é)
//   TextAsUtf8("5\x80 caf\xC3\xA9")      -> "5\xE2\x82\xAC caf\xC3\xA9"
#ifndef ZANDREL_TABLES_WINDOWS_1252_H_
#define ZANDREL_TABLES_WINDOWS_1252_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace zandrel {

char32_t Windows1252CodePoint(unsigned char byte);

// The byte of a code point, or -1 when Windows-1252 has none.
int Windows1252Byte(char32_t code);

// The character at text[at] (at < text.size()), moving at past it.
char32_t NextTextCharacter(std::string_view text, std::size_t& at);

// The whole text in UTF-8; a text that is UTF-8 comes back unchanged.
std::string TextAsUtf8(std::string_view text);

}  // namespace zandrel

#endif  // ZANDREL_TABLES_WINDOWS_1252_H_
