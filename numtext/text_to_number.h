// The three readers of field text. None fails: text that holds no number
// reads as 0, and digits beyond what a double holds give infinities or NaN.
//
// TextToNumber reads a quantity: sign, decimal or "&H"/"&O" number and an
// optional exponent, after lower-casing (so a hexadecimal E splits the text).
//   ""      -> 0          "1E3"    -> 1000         "2.5e-3" -> 0.0025
//   "&h1f"  -> 31         "&HE"    -> 0            "1e"     -> 1
//   "e5"    -> 0          "--5"    -> 5            "- 5"    -> -5
//   "1e400" -> +infinity  "1e-400" -> 0            "1e2.5"  -> 316.2277...
//
// SignedValue takes one leading "-" or "+" off, then ParseValue reads the rest.
//   "-+5" -> -5     " -5" -> -5     "--5" -> 5
//
// ParseValue reads blanks, a sign, then a decimal, "&H" or "&O" number; it
// knows no exponent. Digits are summed in the order the field was typed in
// by the old reader, so "99.99" reads as 99.99000000000001.
//   "1E3" -> 1      "&HE" -> 14     "- 5" -> -0      "+5" -> 5
//   "&O17" -> 15    "12abc" -> 12   ".5" -> 0.5      "1.5.3" -> 1.5
//   "&H8000000000000000" -> -9223372036854775808
#ifndef ZANDREL_NUMTEXT_TEXT_TO_NUMBER_H_
#define ZANDREL_NUMTEXT_TEXT_TO_NUMBER_H_

#include <string_view>

namespace zandrel {

double TextToNumber(std::string_view text);
double SignedValue(std::string_view text);
double ParseValue(std::string_view text);

}  // namespace zandrel

#endif  // ZANDREL_NUMTEXT_TEXT_TO_NUMBER_H_
