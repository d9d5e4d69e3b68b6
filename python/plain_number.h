// The text a Python number is given for a field: the shortest digits that
// stand for the double, as a plain decimal without an exponent, which the
// readers that know none (ParseValue) would stop at ("1e-7" reads as 1 there).
//
//   PlainNumberText(1e-7)    -> "0.0000001"
//   PlainNumberText(3.1e15)  -> "3100000000000000"
//   PlainNumberText(0.1)     -> "0.1"
//   PlainNumberText(-2.5e-8) -> "-0.000000025"
//   PlainNumberText(10.0)    -> "10"
//   PlainNumberText(NaN), (inf), (1e-320) -> "" (no text a field reads as
//     it: the readers take digits past the 308th decimal place as 0)
//
// A table's cell takes TableCellText: a missing value (NaN) is an empty
// cell, and a number without a plain text keeps its shortest text with an
// exponent ("inf", "1e-320"), so that the row says why.
#ifndef ZANDREL_PYTHON_PLAIN_NUMBER_H_
#define ZANDREL_PYTHON_PLAIN_NUMBER_H_

#include <string>

namespace zandrel {

std::string PlainNumberText(double value);
void AppendCellText(std::string& out, double value);

}  // namespace zandrel

#endif  // ZANDREL_PYTHON_PLAIN_NUMBER_H_
