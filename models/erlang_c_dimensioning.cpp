#include "models/erlang_c_dimensioning.h"

#include <algorithm>
#include <cmath>

#include "models/erlang_c.h"
#include "models/same_bits.h"

namespace zandrel {

namespace {

constexpr double kTolerance = 1e-7;
constexpr int kProbeCap = 1001;   // probes 0 to 1000
constexpr int kWideningCap = 64;  // doublings of the top of a line search

// The range of a P(>0) target that is searched; both ends are included.
bool IsSearchedWaitingTarget(double target) {
  return !(target < 0.0001 || target > 0.9999);
}

// Bisection over whole numbers of lines between a (too few) and 10 x a
// (enough); neither end is evaluated. measure(m) is the forward quantity at m
// lines and grows as m falls. Once the bracket is narrower than 2, the whole
// counts inside it are tried from below, then its top; where none of them
// meets the target (10 x a is not whole, or not enough lines), the top
// doubles and the search goes on.
//   a = 10, measure ErlangC(10, m), target 0.2: probes 55, 32, 21, 15, 12,
//   13, 14 -> 14
//   a = 3.7, ErlangC, target 0.999: probes 20, 11, 7, 5, then 4 -> 4
//   a = 0.15, ErlangC, target 0.5: bracket [0.15, 1.5], then 1 -> 1
template <typename Measure>
double SearchLines(double target, double a, Measure measure) {
  double lo = a;
  double hi = 10 * a;
  bool hiProbed = false;
  int wideningsLeft = kWideningCap;
  double mid = 0;
  for (int i = 0; i < kProbeCap; ++i) {
    if (hi - lo < 2) {
      for (double k = std::floor(lo) + 1; k < hi; ++k) {
        if (measure(k) <= target) return k;
      }
      if (hiProbed || (hi == std::floor(hi) && measure(hi) <= target)) {
        return hi;
      }
      if (!(a > 0) || wideningsLeft == 0) return hi;
      --wideningsLeft;
      lo = std::max(lo, std::floor(hi));
      hi = 2 * hi;
      hiProbed = false;
      continue;
    }
    mid = std::floor((lo + hi) * 0.5);
    const double v = measure(mid);
    // An end that keeps its bits makes every later probe a repeat of this
    // one, and the cap returns this mid. Page inputs close the bracket first;
    // a NaN traffic or one beyond 2^53 would otherwise probe 1001 times.
    if (v > target) {
      if (SameBits(lo, mid)) return mid;
      lo = mid;
    } else if (target - v < kTolerance) {
      return mid;
    } else {
      if (SameBits(hi, mid)) return mid;
      hi = mid;
      hiProbed = true;
    }
  }
  return mid;
}

}  // namespace

double ErlangCLines(double target, double a) {
  if (!IsSearchedWaitingTarget(target)) return 0;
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

// Bisection on the traffic with n fixed: a probe above the target means too
// much traffic. Neither end is evaluated.
double ErlangCTraffic(double target, double n) {
  if (!IsSearchedWaitingTarget(target)) return 0;
  double lo = (n * target) * 0.5;
  double hi = n;
  double mid = 0;
  for (int i = 0; i < kProbeCap; ++i) {
    mid = (hi + lo) * 0.5;
    const double v = ErlangC(mid, n);
    // Once the ends are neighbouring doubles the midpoint is one of them;
    // when that end keeps its bits every later probe repeats this one, and
    // the cap returns this mid. A target the probes cannot come within 1e-7
    // of ends here after some sixty probes instead of 1001.
    if (v > target) {
      if (SameBits(hi, mid)) return mid;
      hi = mid;
    } else if (target - v < kTolerance) {
      return mid;
    } else {
      if (SameBits(lo, mid)) return mid;
      lo = mid;
    }
  }
  return mid;
}

}  // namespace zandrel
