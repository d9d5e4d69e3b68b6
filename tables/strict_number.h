// What strict reading refuses in a text that the field's reader takes whole
// (tables/strict_reading.h: ReadsWhole) but would not read as the number
// written:
//
//   an exponent that is not a whole number, which the reader raises anyway
//     kTextToNumber "1e2.5" (read as 316.2...), "83e.897"  -> kNotNumber
//   a "&H" or "&O" number with an exponent, where the reader splits a
//   hexadecimal E
//     kTextToNumber "&H1E5" (read as 100000, not 0x1E5), "&H10e3" -> kNotNumber
//   "&H" and "&O" digits worth 2^53 or more, which the reader wraps at 64
//   bits and rounds on the way
//     "&HFFFFFFFFFFFFFFFF" (read as -1), "&H10000000000000000" (read as 0),
//     "&H20000000000000"                                -> kTooLarge
//   a value past what a double holds
//     "1e400", 400 nines, "0e400" (read as NaN)          -> kTooLarge
//   nonzero digits that the reader takes to 0
//     "1e-310", "5e-400"                                 -> kTooSmall
//   "10", "1e3", "&H1F", "-&H10", "1e-300", "0e5"        -> kNone
//
// MayGroupThousands: a text whose one separator is a point before exactly
// three digits, as a decimal-comma locale writes a thousand: "1.234",
// "-12.050", "999.000" -> true; "0.234", "1.23", "1234.567", "1.234e3",
// "1,234" -> false.
#ifndef ZANDREL_TABLES_STRICT_NUMBER_H_
#define ZANDREL_TABLES_STRICT_NUMBER_H_

#include <string_view>

#include "pages/page_catalogue.h"

namespace zandrel {

enum class NumberFault { kNone, kNotNumber, kTooLarge, kTooSmall };

// text is one the reader takes whole.
NumberFault StrictNumberFault(FieldReader reader, std::string_view text);

bool MayGroupThousands(std::string_view text);

}  // namespace zandrel

#endif  // ZANDREL_TABLES_STRICT_NUMBER_H_
