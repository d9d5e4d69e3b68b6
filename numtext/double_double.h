// Double-double arithmetic: a value carried as hi + lo with |lo| at most half
// an ulp of hi, about 106 bits, from the four basic operations alone (no
// fused multiply-add), so every build gives the same bits.
//   TwoSum(1, 1e-20)         -> {1, 1e-20}         (exact: hi + lo == a + b)
//   TwoProduct(1 + 2^-30, 1 + 2^-30) -> {1 + 2^-29, 2^-60}
#ifndef ZANDREL_NUMTEXT_DOUBLE_DOUBLE_H_
#define ZANDREL_NUMTEXT_DOUBLE_DOUBLE_H_

namespace zandrel {

struct DoubleDouble {
  double hi;
  double lo;
};

// For |a| >= |b| (or a == 0).
inline DoubleDouble QuickTwoSum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

inline DoubleDouble TwoSum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// Dekker's split; exact without a fused multiply-add.
inline void Split(double a, double& hi, double& lo) {
  const double c = 134217729.0 * a;  // 2^27 + 1
  hi = c - (c - a);
  lo = a - hi;
}

// a x b exactly as hi + lo, unless a product of the halves underflows.
inline DoubleDouble TwoProduct(double a, double b) {
  const double p = a * b;
  double ah, al, bh, bl;
  Split(a, ah, al);
  Split(b, bh, bl);
  return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

inline DoubleDouble Add(DoubleDouble a, DoubleDouble b) {
  DoubleDouble s = TwoSum(a.hi, b.hi);
  const DoubleDouble t = TwoSum(a.lo, b.lo);
  s.lo += t.hi;
  s = QuickTwoSum(s.hi, s.lo);
  s.lo += t.lo;
  return QuickTwoSum(s.hi, s.lo);
}

inline DoubleDouble Multiply(DoubleDouble a, DoubleDouble b) {
  DoubleDouble p = TwoProduct(a.hi, b.hi);
  p.lo += a.hi * b.lo + a.lo * b.hi;
  return QuickTwoSum(p.hi, p.lo);
}

inline DoubleDouble Divide(DoubleDouble a, double b) {
  const double q1 = a.hi / b;
  const DoubleDouble p = TwoProduct(q1, b);
  const DoubleDouble r = Add(a, {-p.hi, -p.lo});
  const double q2 = (r.hi + r.lo) / b;
  return QuickTwoSum(q1, q2);
}

}  // namespace zandrel

#endif  // ZANDREL_NUMTEXT_DOUBLE_DOUBLE_H_
