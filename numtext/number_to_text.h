// The general number text: up to 15 significant digits.
//
// The digits come from a fixed procedure, not from a correctly rounded
// conversion, and some values print differently from printf:
//   0        -> "0"                 18          -> "18"
//   -0.25    -> "-0.25"             1/3         -> "0.333333333333333"
//   2/3      -> "0.666666666666667" 0.0001      -> "0.0001"
//   0.00001  -> "1.00000000000000e-05"
//   1e-100   -> "1.00000000000000e-100"
//   1e15     -> "1.00000000000000e+015"
//   999999999999999 -> "1.00000000000000e+015"
//   0.999999999999999 -> "1"        NaN, -0     -> "0"
//   +infinity -> "Infinity"         -infinity   -> "-Infinity"
#ifndef ZANDREL_NUMTEXT_NUMBER_TO_TEXT_H_
#define ZANDREL_NUMTEXT_NUMBER_TO_TEXT_H_

#include <string>

namespace zandrel {

// The value 0.d0d1...d14 x 10^exponent, with its sign.
struct DigitString {
  char digits[15];  // '0'..'9', not terminated
  int exponent;
  bool negative;
};

// The fifteen digits of a finite x or NaN (NaN and zero give fifteen "0",
// exponent 0). An infinite x gives nine-filled digits with an exponent of
// 1000 so that the caller never loops; NumberToText spells infinity out.
DigitString MakeDigits(double x);

inline const char kInfinityText[] = "Infinity";
inline const char kNegativeInfinityText[] = "-Infinity";

std::string NumberToText(double x);

// MakeDigits of a finite x as a plain decimal at any exponent, with no zeros
// after the last digit behind the point: NumberToText's way of writing from
// 0.0001 to below 1e15, carried on past both ends.
//   MakeDigits(2e-7)   -> "0.0000002"
//   MakeDigits(3.1e15) -> "3100000000000000"
//   MakeDigits(-0.25)  -> "-0.25"          MakeDigits(0) -> "0"
std::string PlainDigitsText(const DigitString& digits);

}  // namespace zandrel

#endif  // ZANDREL_NUMTEXT_NUMBER_TO_TEXT_H_
