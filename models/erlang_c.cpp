#include "models/erlang_c.h"

#include <cmath>

#include "numtext/exponential.h"

namespace zandrel {

namespace {

// A term below the floor ends the sum; a sum above the ceiling (the floor's
// reciprocal) means the probability of waiting is taken as nil.
constexpr double kTermFloor = 1e-10;
constexpr double kSumCeiling = 1 / kTermFloor;

}  // namespace

double ErlangC(double a, double n) {
  if (a >= n) return 1;
  if (a == 0) return 0;
  double term = n / a;
  double sum = n / a;
  for (double k = n - 1; k >= 1; k = k - 1) {
    term = (term * k) / a;
    sum = sum + term;
    if (term < kTermFloor) break;  // also ends a negative term at once
    if (sum > kSumCeiling) return 0;
    // A NaN sum stays NaN and can no longer pass the ceiling, so the result
    // is NaN whatever follows; stopping here keeps a NaN traffic against
    // millions of lines from running every pass.
    if (std::isnan(sum)) break;
  }
  const double d = (n - a) / n;
  double s = d * sum;
  s = s + 1;
  return 1 / s;
}

double ErlangCQueueLength(double a, double n) {
  if (a >= n) return QueueUnbounded;
  return (ErlangC(a, n) * a) / (n - a);
}

double ErlangCWaitTime(double a, double n, double h) {
  if (a >= n) return QueueUnbounded;
  return (ErlangC(a, n) * h) / (n - a);
}

// No a >= n guard: above the lines P(>0) is 1 and the exponent is positive,
// so the result exceeds 1, which the lines search counts as too few lines.
double ErlangCWaitBeyond(double a, double n, double h, double t) {
  const double p = ErlangC(a, n);
  if (h == 0) return p;
  double x = (-(n - a)) * t;
  x = x / h;
  // Our own exp: the C runtimes of Linux and Windows differ in the last bit.
  return Exponential(x) * p;
}

}  // namespace zandrel
