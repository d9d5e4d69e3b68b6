// ExponentialBySeries(x): e^x by its Taylor series in double-double after
// taking out the powers of two, about 104 bits before the one rounding to a
// double. Slow (a few thousand instructions), so Exponential uses it only
// where its quicker estimate cannot tell which way to round; the tests hold
// Exponential to it bit for bit.
//   ExponentialBySeries(1)     -> 2.718281828459045
//   ExponentialBySeries(-1000) -> 0      ExponentialBySeries(710) -> +infinity
#ifndef ZANDREL_NUMTEXT_EXPONENTIAL_SERIES_H_
#define ZANDREL_NUMTEXT_EXPONENTIAL_SERIES_H_

namespace zandrel {

double ExponentialBySeries(double x);

}  // namespace zandrel

#endif  // ZANDREL_NUMTEXT_EXPONENTIAL_SERIES_H_
