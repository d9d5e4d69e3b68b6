// Erlang C and its dimensioning searches as plain loops, all in doubles.
#include <cmath>

#include "numtext/exponential.h"
#include "tests/reference/reference_kernels.h"

namespace zandrel::reference {

namespace {

constexpr double kQueueUnbounded = 9.9999999e30;
constexpr double kTolerance = 1e-7;
constexpr int kLastProbe = 1000;

}  // namespace

double ErlangC(double a, double n) {
  if (a >= n) return 1;
  if (a == 0) return 0;
  double term = n / a;
  double sum = n / a;
  double k = n - 1;
  while (k >= 1) {
    term = (term * k) / a;
    sum = sum + term;
    if (term < 1e-10) break;
    if (sum > 1e10) return 0;
    k = k - 1;
  }
  const double d = (n - a) / n;
  double s = d * sum;
  s = s + 1;
  return 1 / s;
}

double ErlangCQueueLength(double a, double n) {
  if (a >= n) return kQueueUnbounded;
  return (ErlangC(a, n) * a) / (n - a);
}

double ErlangCWaitTime(double a, double n, double h) {
  if (a >= n) return kQueueUnbounded;
  return (ErlangC(a, n) * h) / (n - a);
}

double ErlangCWaitBeyond(double a, double n, double h, double t) {
  const double p = ErlangC(a, n);
  if (h == 0) return p;
  double x = (-(n - a)) * t;
  x = x / h;
  return Exponential(x) * p;  // the project's exp, as the shipped kernel
}

namespace {

// The line search that the four lines functions share; f(m) grows as m
// falls.
// When the bracket has closed, the whole counts inside it and then its top
// are tried; failing those, the top doubles, at most 64 times, and the
// search goes on with the same probe counter.
template <typename Measure>
double SearchLines(double target, double a, Measure f) {
  double lo = a;
  double hi = 10 * a;
  bool hiProbed = false;
  int doublings = 0;
  double mid = 0;
  for (int i = 0; i <= kLastProbe; ++i) {
    if (hi - lo < 2) {
      double k = std::floor(lo) + 1;
      while (k < hi) {
        if (f(k) <= target) return k;
        k = k + 1;
      }
      if (hiProbed) return hi;
      if (hi == std::floor(hi) && f(hi) <= target) return hi;
      if (a > 0 && doublings < 64) {
        doublings = doublings + 1;
        if (std::floor(hi) > lo) lo = std::floor(hi);
        hi = 2 * hi;
        hiProbed = false;
        continue;
      }
      return hi;
    }
    mid = std::floor((lo + hi) * 0.5);
    const double v = f(mid);
    if (v > target) {
      lo = mid;
    } else if (target - v < kTolerance) {
      return mid;
    } else {
      hi = mid;
      hiProbed = true;
    }
  }
  return mid;
}

}  // namespace

double ErlangCLines(double target, double a) {
  if (target < 0.0001 || target > 0.9999) return 0;
  return SearchLines(target, a, [a](double m) { return ErlangC(a, m); });
}

double ErlangCLinesForQueueLength(double target, double a) {
  return SearchLines(target, a,
                     [a](double m) { return ErlangCQueueLength(a, m); });
}

double ErlangCLinesForWaitTime(double target, double a, double h) {
  return SearchLines(target, a,
                     [a, h](double m) { return ErlangCWaitTime(a, m, h); });
}

double ErlangCLinesForWaitBeyond(double target, double a, double h, double t) {
  return SearchLines(
      target, a, [a, h, t](double m) { return ErlangCWaitBeyond(a, m, h, t); });
}

double ErlangCTraffic(double target, double n) {
  if (target < 0.0001 || target > 0.9999) return 0;
  double lo = (n * target) * 0.5;
  double hi = n;
  double mid = 0;
  for (int i = 0; i <= kLastProbe; ++i) {
    mid = (hi + lo) * 0.5;
    const double v = ErlangC(mid, n);
    if (v > target) {
      hi = mid;
    } else if (target - v < kTolerance) {
      return mid;
    } else {
      lo = mid;
    }
  }
  return mid;
}

}  // namespace zandrel::reference
