#include "models/elementary.h"

#include <cmath>
#include <limits>

#include "numtext/power_of_two.h"

namespace zandrel {

namespace {

// ln 2 in two parts; the first has 32 bits, so k x kLn2Hi is exact for every
// binary exponent k of a double.
constexpr double kLn2Hi = 6.93147180369123816490e-01;
constexpr double kLn2Lo = 1.90821492927058770002e-10;
constexpr double kInverseLn2 = 1.44269504088896338700e+00;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// 1 / k! for k = 0 to 22, each rounded once by the compiler.
struct InverseFactorials {
  double value[23];
  constexpr InverseFactorials() : value() {
    double factorial = 1;
    for (int k = 0; k < 23; ++k) {
      if (k > 0) factorial *= k;  // exact up to 22!
      value[k] = 1 / factorial;
    }
  }
};
constexpr InverseFactorials kInverseFactorial;

// 1 / k for k = 0 to 41 (0 unused).
struct Reciprocals {
  double value[42];
  constexpr Reciprocals() : value() {
    for (int k = 1; k < 42; ++k) value[k] = 1.0 / k;
  }
};
constexpr Reciprocals kReciprocal;

// e^r - 1 by its Taylor series to r^last / last!.
double ExpMinusOneSeries(double r, int last) {
  double p = kInverseFactorial.value[last];
  for (int k = last - 1; k >= 1; --k) p = kInverseFactorial.value[k] + r * p;
  return r * p;
}

// log(m) for m in [sqrt(1/2), sqrt(2)]: 2 atanh(s) with s = (m - 1) / (m + 1),
// |s| <= 0.172, by its series to s^25.
double LogNearOne(double m) {
  const double f = m - 1;  // exact here
  const double s = f / (2 + f);
  const double z = s * s;
  double p = kReciprocal.value[25];
  for (int k = 23; k >= 1; k -= 2) p = kReciprocal.value[k] + z * p;
  return 2 * s * p;
}

// s x + ... : x - log(1 + x) = s x - 2 (s^3 / 3 + s^5 / 5 + ...) with
// s = x / (2 + x), for x in [-0.5, 1], where |s| <= 1/3.
double LogRemainderSeries(double x) {
  const double s = x / (2 + x);
  const double z = s * s;
  double p = kReciprocal.value[41];
  for (int k = 39; k >= 3; k -= 2) p = kReciprocal.value[k] + z * p;
  return s * x - 2 * s * z * p;
}

// e^-x - 1 + x = x^2 / 2! - x^3 / 3! + ... for |x| <= 1, to x^22.
double ExpRemainderSeries(double x) {
  const double y = -x;
  double p = kInverseFactorial.value[22];
  for (int k = 21; k >= 2; --k) p = kInverseFactorial.value[k] + y * p;
  return x * x * p;
}

}  // namespace

double ExpOf(double x) {
  if (std::isnan(x)) return x;
  if (x > 709.78) return kInfinity;
  if (x < -745.2) return 0;
  // 2^(j / 32), each correctly rounded.
  static constexpr double kPowers[32] = {
      0x1.0000000000000p+0, 0x1.059b0d3158574p+0, 0x1.0b5586cf9890fp+0,
      0x1.11301d0125b51p+0, 0x1.172b83c7d517bp+0, 0x1.1d4873168b9aap+0,
      0x1.2387a6e756238p+0, 0x1.29e9df51fdee1p+0, 0x1.306fe0a31b715p+0,
      0x1.371a7373aa9cbp+0, 0x1.3dea64c123422p+0, 0x1.44e086061892dp+0,
      0x1.4bfdad5362a27p+0, 0x1.5342b569d4f82p+0, 0x1.5ab07dd485429p+0,
      0x1.6247eb03a5585p+0, 0x1.6a09e667f3bcdp+0, 0x1.71f75e8ec5f74p+0,
      0x1.7a11473eb0187p+0, 0x1.82589994cce13p+0, 0x1.8ace5422aa0dbp+0,
      0x1.93737b0cdc5e5p+0, 0x1.9c49182a3f090p+0, 0x1.a5503b23e255dp+0,
      0x1.ae89f995ad3adp+0, 0x1.b7f76f2fb5e47p+0, 0x1.c199bdd85529cp+0,
      0x1.cb720dcef9069p+0, 0x1.d5818dcfba487p+0, 0x1.dfc97337b9b5fp+0,
      0x1.ea4afa2a490dap+0, 0x1.f50765b6e4540p+0};
  // x = (32 k + j) ln 2 / 32 + r with |r| <= ln 2 / 64; adding and taking
  // off 1.5 x 2^52 rounds to the nearest whole number.
  constexpr double kRound = 0x1.8p52;
  const double whole = (x * (32 * kInverseLn2) + kRound) - kRound;
  const double r = (x - whole * (kLn2Hi / 32)) - whole * (kLn2Lo / 32);
  const int count = static_cast<int>(whole);  // |count| <= 34432
  const int j = count & 31;
  const int k = (count - j) / 32;
  // r^7 / 7! is below 2^-58 here.
  const double poly =
      r * (1 + r * (0.5 + r * (kInverseFactorial.value[3] +
                               r * (kInverseFactorial.value[4] +
                                    r * (kInverseFactorial.value[5] +
                                         r * kInverseFactorial.value[6])))));
  return ScaleByPowerOfTwo(kPowers[j] + kPowers[j] * poly, k);
}

double ExpMinusOne(double x) {
  // r^18 / 18! is below 2^-60 of the sum for |r| <= 0.7.
  if (std::abs(x) <= 0.7) return ExpMinusOneSeries(x, 17);
  return ExpOf(x) - 1;
}

double LogOnePlus(double x) {
  if (std::isnan(x) || x < -1) return std::nan("");
  if (x == -1) return -kInfinity;
  if (x == kInfinity) return kInfinity;
  if (std::abs(x) < 0x1p-54) return x;
  // y = 1 + x rounded, and the part of x that the rounding dropped, as a
  // share of y.
  const double y = 1 + x;
  const double c = (x - (y - 1)) / y;
  int e = 0;
  double m = std::frexp(y, &e);  // y = m 2^e, m in [0.5, 1)
  if (m < 0.70710678118654752440) {
    m *= 2;
    e -= 1;
  }
  return e * kLn2Hi + (LogNearOne(m) + (e * kLn2Lo + c));
}

double ExpRemainder(double x) {
  if (std::abs(x) <= 1) return ExpRemainderSeries(x);
  return ExpMinusOne(-x) + x;
}

ExpPartsOf ExpParts(double x) {
  if (std::abs(x) <= 1) {
    // From the remainder's series: e^-x - 1 = R - x loses at most a unit
    // to the difference (|e^-x - 1| >= 0.63 |x| here), and 1 - x is exact
    // from x = 0.5 on, where e^-x would lose most to 1 + (e^-x - 1).
    const double remainder = ExpRemainderSeries(x);
    return {(1 - x) + remainder, remainder - x, remainder};
  }
  const double exp = ExpOf(-x);
  const double change = exp - 1;  // as ExpMinusOne(-x)
  return {exp, change, change + x};
}

double LogRemainder(double x) {
  if (x >= -0.5 && x <= 1) return LogRemainderSeries(x);
  return x - LogOnePlus(x);
}

}  // namespace zandrel
