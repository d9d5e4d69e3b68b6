// The two display forms, both cut out of NumberToText after adding a
// rounding offset.
//
// ResultText: three decimals, "0.0" below 0.001 (and for NaN).
//   0.0004 -> "0.0"      0.0015 -> "0.002"     0.5 -> "0.500"
//   12.3456 -> "12.346"  9.9996 -> "10.00"     0.9996 -> "1.000"
//   1234567890123.4 -> "1234567890123.4"       1e20 -> "1.00000000000000e+020"
//   +infinity -> "Infinity"
//
// WholeText: rounded half up to a whole number, "0" below 1. The text may end
// in "." because only a reader (RoundWhole) consumes it.
//   0.99 -> "0"   1 -> "1."   12.3 -> "12."   12.5 -> "13"   9.7 -> "10"
//   1e20 -> "1.00000000000000e+020"
#ifndef ZANDREL_NUMTEXT_DISPLAY_FORMS_H_
#define ZANDREL_NUMTEXT_DISPLAY_FORMS_H_

#include <string>

namespace zandrel {

std::string ResultText(double x);
std::string WholeText(double x);

// The number of digits before the decimal point of a positive finite x below
// 1e22, floor(log10 x) + 1, counted exactly against the powers of ten.
//   1 -> 1   9.99 -> 1   10 -> 2   1e18 -> 19   0.5 -> 0   0.001 -> -2
int IntegerDigitCount(double x);

}  // namespace zandrel

#endif  // ZANDREL_NUMTEXT_DISPLAY_FORMS_H_
