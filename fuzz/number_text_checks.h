// What every text the number writers produce must look like, and the checks
// the number text fuzz targets (and the page targets, on the texts they see)
// make.
//
// NumberTextShape tells a whole text of NumberToText from a text cut short
// (the six-character message texts, the three decimals of ResultText):
//   "18" "-0.25" "0.0001" "1.00000000000000e-05" "Infinity" -> kComplete
//   "123.45" (cut from "123.456") "1.000" "12." "-Infin"    -> kPrefix
//   "0.50" "1e5" "018" "0.00001" "+5" "1.5e+15" "-0"        -> kInvalid
//
// CheckWriters(x) runs NumberToText, MakeDigits, ResultText and WholeText on
// x and aborts (FuzzCheck) when a text is long, holds a character no writer
// uses, breaks the shape above, or does not read back close to x:
//   - NumberToText: within 1e-13 relative (13 significant digits);
//   - ResultText: within 0.0005 + 1e-13 |x|, at most three decimals;
//   - WholeText: within 0.5 + 1e-13 |x|, whole unless in exponent form.
// Two ends of the double range read back differently by the reader's own
// arithmetic, and the checks expect exactly that instead (see the .cpp).
#ifndef ZANDREL_FUZZ_NUMBER_TEXT_CHECKS_H_
#define ZANDREL_FUZZ_NUMBER_TEXT_CHECKS_H_

#include <cstddef>
#include <string_view>

namespace zandrel::fuzz {

// The longest text NumberToText writes: "-1.23456789012345e-324".
constexpr std::size_t kLongestNumberText = 22;

// Only "0"-"9", "-", "+", ".", "e" and the letters of "Infinity".
bool IsWriterText(std::string_view text);

enum class TextShape { kInvalid, kPrefix, kComplete };
TextShape NumberTextShape(std::string_view text);

void CheckNumberToText(double x);
void CheckMakeDigits(double x);
void CheckResultText(double x);
void CheckWholeText(double x);
void CheckWriters(double x);

// Exponential(x) against exp taken in long double and rounded: equal within
// one unit in the last place, and the IEEE ends.
void CheckExponential(double x);

}  // namespace zandrel::fuzz

#endif  // ZANDREL_FUZZ_NUMBER_TEXT_CHECKS_H_
