/*
 * Computes blocking and waiting figures in long double, all resting on the Erlang B recurrence.
 * The extended model searches for the offered load whose blocking it returns. The waiting
 * functions scale the Erlang C probability, itself derived from Erlang B, and answer a >= n first,
 * so that n - a is positive afterwards.
 */
#include "tests/models/long_double_models.h"

#include <cmath>
#include <limits>

namespace zandrel::exact {

long double ExactErlangB(long double a, long n) {
  long double b = 1;
  for (long k = 1; k <= n; ++k) b = a * b / (k + a * b);
  return b;
}

long double ExactExtendedErlangB(long double a, long n, long double r) {
  if (a <= 0) return n >= 1 ? 0 : 1;
  // At r = 1 g(A) stays below n, so for a >= n the doubling would find no upper end.
  if (r >= 1 && a >= n) return 1;
  // g(A) = A (1 - r B(A, n)) grows with A: bracket its root, then halve.
  const auto g = [&](long double load) {
    return load * (1 - r * ExactErlangB(load, n));
  };
  long double lo = a;
  long double hi = 2 * a;
  while (g(hi) <= a) {
    lo = hi;
    hi *= 2;
  }
  // For r >= 0, g(lo) <= a < g(hi) holds throughout; 200 halvings outrun the long double mantissa.
  for (int i = 0; i < 200; ++i) {
    const long double mid = (lo + hi) / 2;
    (g(mid) > a ? hi : lo) = mid;
  }
  return ExactErlangB((lo + hi) / 2, n);
}

long double ExactErlangC(long double a, long n) {
  if (a >= n) return 1;
  const long double b = ExactErlangB(a, n);
  return n * b / (n - a * (1 - b));
}

long double ExactQueueLength(long double a, long n) {
  if (a >= n) return std::numeric_limits<long double>::infinity();
  return ExactErlangC(a, n) * a / (n - a);
}

long double ExactWaitTime(long double a, long n, long double h) {
  if (a >= n) return std::numeric_limits<long double>::infinity();
  return ExactErlangC(a, n) * h / (n - a);
}

long double ExactWaitBeyond(long double a, long n, long double h,
                            long double t) {
  if (a >= n) return 1;
  return ExactErlangC(a, n) * std::exp(-(n - a) * t / h);
}

}  // namespace zandrel::exact
