// Exponential(x): e^x rounded to the nearest double, computed here rather than
// taken from the C runtime so that the Linux and Windows builds give the same
// last digit. A table of 2^(j/128) and a short series give e^x within 2^-64
// in about 50 operations; where that cannot settle the rounding (about one
// call in 2,000) the double-double series of exponential_series.h decides, so
// the result is always the series' own: correctly rounded except where e^x
// lies within about 2^-100 of a rounding boundary.
//   Exponential(0)     -> 1
//   Exponential(1)     -> 2.718281828459045
//   Exponential(-1000) -> 0            Exponential(710) -> +infinity
//   Exponential(NaN)   -> NaN
#ifndef ZANDREL_NUMTEXT_EXPONENTIAL_H_
#define ZANDREL_NUMTEXT_EXPONENTIAL_H_

namespace zandrel {

double Exponential(double x);

}  // namespace zandrel

#endif  // ZANDREL_NUMTEXT_EXPONENTIAL_H_
