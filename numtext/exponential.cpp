#include "numtext/exponential.h"

#include <cmath>

#include "numtext/double_double.h"
#include "numtext/exponential_series.h"
#include "numtext/exponential_table.h"
#include "numtext/power_of_two.h"

namespace zandrel {

namespace {

using exponential_table::kPowersOfTwo;
using exponential_table::kSteps;

// Where the estimate is taken: e^x is a normal double and 2^k is too.
constexpr double kEstimatedFrom = -708;
constexpr double kEstimatedTo = 709.7;

// A bound on |estimate - e^x / 2^k|, absolute (the mantissa lies in
// [0.997, 2.006]); the worst case of the steps below is about 8.3e-21.
constexpr double kEstimateBound = 0x1p-64;  // 5.4e-20

}  // namespace

// x = (k 128 + j) ln2/128 + r with |r| <= ln2/256, so that
// e^x = 2^k 2^(j/128) e^r, 2^(j/128) from the table and e^r by a short series.
// The estimate m of 2^(j/128) e^r is kept as S + lo, S = 2^(j/128)'s hi + its
// product with r, exactly; errors (absolute, in units of 1e-21): the series
// cut after r^6 (0.43), s q (3.3), u + rl (0.82), hi u (0.82), dropping
// lo u (0.41) and (e^r - 1) rl (1.6), the last sum (0.82), the reduction
// (0.01): 8.3 in all. When every value within kEstimateBound of S + lo rounds
// to the same double, e^x does too, and so does the series, which is within
// about 2^-100 of it; otherwise the series decides.
double Exponential(double x) {
  if (!(x > kEstimatedFrom && x < kEstimatedTo)) return ExponentialBySeries(x);

  // |n| < 2^17, so n kStepHi is exact and so is x minus it (Sterbenz).
  const double n = std::floor(x * exponential_table::kStepsPerLn2 + 0.5);
  const int whole = static_cast<int>(n);
  const int j = whole & (kSteps - 1);
  const int k = (whole - j) / kSteps;
  const double reduced = x - n * exponential_table::kStepHi;
  const DoubleDouble r = TwoSum(reduced, -(n * exponential_table::kStepLo));

  // e^(r + rl) = 1 + r + u + rl, u = r^2 (1/2 + r/6 + r^2/24 + ...).
  const double s = r.hi * r.hi;
  const double q =
      0.5 + r.hi * (1.0 / 6 + r.hi * (1.0 / 24 +
                                      r.hi * (1.0 / 120 + r.hi * (1.0 / 720))));
  const double u = s * q + r.lo;

  const exponential_table::Power& t = kPowersOfTwo[j];
  const DoubleDouble product = TwoProduct(t.hi, r.hi);
  const DoubleDouble head = TwoSum(t.hi, product.hi);
  const double lo = t.hi * u + (t.lo + (t.lo * r.hi + (product.lo + head.lo)));

  const double m = head.hi + lo;
  if (head.hi + (lo + kEstimateBound) != m ||
      head.hi + (lo - kEstimateBound) != m) {
    return ExponentialBySeries(x);
  }
  return m * PowerOfTwo(k);
}

}  // namespace zandrel
