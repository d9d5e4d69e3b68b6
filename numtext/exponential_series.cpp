#include "numtext/exponential_series.h"

#include <cmath>
#include <limits>

#include "numtext/double_double.h"
#include "numtext/power_of_two.h"

namespace zandrel {

double ExponentialBySeries(double x) {
  if (std::isnan(x)) return x;
  if (x > 709.79) return std::numeric_limits<double>::infinity();
  if (x < -745.2) return 0;

  // x = k ln2 + r with |r| <= ln2 / 2, r carried as a double-double.
  constexpr double kLn2Hi = 0x1.62e42fefa39efp-1;
  constexpr double kLn2Mid = 0x1.abc9e3b39803fp-56;
  constexpr double kLn2Lo = 0x1.7b57a079a1934p-111;
  constexpr double kInverseLn2 = 0x1.71547652b82fep+0;
  const double kd = std::floor(x * kInverseLn2 + 0.5);  // |kd| <= 1076
  const int k = static_cast<int>(kd);
  DoubleDouble r = TwoSum(x, 0);
  r = Add(r, TwoProduct(-kd, kLn2Hi));
  r = Add(r, TwoProduct(-kd, kLn2Mid));
  r = Add(r, {-kd * kLn2Lo, 0});

  // e^r by its Taylor series; 27 terms take r^n / n! below 2^-110.
  DoubleDouble sum = {1, 0};
  DoubleDouble term = {1, 0};
  for (int n = 1; n <= 27; ++n) {
    term = Divide(Multiply(term, r), n);
    sum = Add(sum, term);
  }
  // A subnormal result (x below about -708) may round once more here; both
  // builds still agree, as all of it is this code's own arithmetic.
  return ScaleByPowerOfTwo(sum.hi + sum.lo, k);
}

}  // namespace zandrel
