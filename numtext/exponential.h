// Exponential(x): e^x rounded to the nearest double, computed here rather than
// taken from the C runtime so that the Linux and Windows builds give the same
// last digit. Internally it carries about 104 bits (double-double), so it is
// correctly rounded except where e^x lies within 2^-104 of a rounding
// boundary.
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
