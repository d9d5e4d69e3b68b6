#include "numtext/exponential.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace zandrel {

namespace {

// A value hi + lo with |lo| <= half an ulp of hi.
struct DoubleDouble {
  double hi;
  double lo;
};

DoubleDouble QuickTwoSum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

DoubleDouble TwoSum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// Dekker's split; exact without a fused multiply-add.
void Split(double a, double& hi, double& lo) {
  const double c = 134217729.0 * a;  // 2^27 + 1
  hi = c - (c - a);
  lo = a - hi;
}

DoubleDouble TwoProduct(double a, double b) {
  const double p = a * b;
  double ah, al, bh, bl;
  Split(a, ah, al);
  Split(b, bh, bl);
  return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

DoubleDouble Add(DoubleDouble a, DoubleDouble b) {
  DoubleDouble s = TwoSum(a.hi, b.hi);
  DoubleDouble t = TwoSum(a.lo, b.lo);
  s.lo += t.hi;
  s = QuickTwoSum(s.hi, s.lo);
  s.lo += t.lo;
  return QuickTwoSum(s.hi, s.lo);
}

DoubleDouble Multiply(DoubleDouble a, DoubleDouble b) {
  DoubleDouble p = TwoProduct(a.hi, b.hi);
  p.lo += a.hi * b.lo + a.lo * b.hi;
  return QuickTwoSum(p.hi, p.lo);
}

DoubleDouble Divide(DoubleDouble a, double b) {
  const double q1 = a.hi / b;
  const DoubleDouble p = TwoProduct(q1, b);
  const DoubleDouble r = Add(a, {-p.hi, -p.lo});
  const double q2 = (r.hi + r.lo) / b;
  return QuickTwoSum(q1, q2);
}

// 2^k for a k of the normal range, built from its bits.
double PowerOfTwo(int k) {
  const std::uint64_t bits = static_cast<std::uint64_t>(k + 1023) << 52;
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

// v x 2^k with one rounding: exact steps first, the possibly inexact
// (subnormal) step last.
double Scale(double v, int k) {
  if (k > 1023) return v * PowerOfTwo(1023) * PowerOfTwo(k - 1023);
  if (k < -1022) return v * PowerOfTwo(k + 1000) * PowerOfTwo(-1000);
  return v * PowerOfTwo(k);
}

}  // namespace

double Exponential(double x) {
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
  return Scale(sum.hi + sum.lo, k);
}

}  // namespace zandrel
