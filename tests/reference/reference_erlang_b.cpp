// Erlang B and Extended Erlang B as plain loops: every search runs until one
// of its own returns or its 1001st iteration. The widenings of the starts
// (too few lines at low traffic, a root above the blocking interval at high
// recall) are written as plain loops too.
#include <cmath>

#include "models/round_whole.h"
#include "models/single_precision.h"
#include "tests/reference/reference_kernels.h"

namespace zandrel::reference {

namespace {

// ErlangB compares this with an absolute step, ExtendedErlangB with a relative one.
constexpr float kStopThreshold = 1e-10f;  // bits 0x2EDBE6FF
constexpr float kTolerance = 1e-7f;       // bits 0x33D6BF95
constexpr int kLastIteration = 1000;

}  // namespace

// Sums 1 + n/a + n(n-1)/a^2 + ... and returns the inverse. With a 2 and n 2 the terms are 1, 1 and
// 0.5, so the result is 1 / 2.5 = 0.4.
double ErlangB(double a, double n) {
  float t = 1;
  float s = 1;
  float prev = 1;
  double k = n;
  while (k >= 1) {
    // The product and the quotient are formed in double and rounded to single once; moving a
    // rounding changes the bits that the tests compare.
    t = ToSingle((k * t) / a);
    s = ToSingle(s + static_cast<double>(t));
    const float cur = ToSingle(1 / static_cast<double>(s));
    const float step = ToSingle(static_cast<double>(prev) - cur);
    // At n = 1e18, k - 1 rounds back to k, so only this test can end the loop. NaN is never below
    // the threshold and needs its own check.
    if (step < kStopThreshold || std::isnan(step)) return cur;
    prev = cur;
    k = k - 1;
  }
  // Not rounded to single, unlike cur. Lines below 1 skip the loop and give 1.
  return 1 / static_cast<double>(s);
}

double ErlangBLines(double p, double a) {
  // Written so that a NaN target also returns 0.
  if (!(0.00009 < p && p < 0.99991)) return 0;
  if (a > 0 && ErlangB(a, 1) <= p) return 1;
  float lo = 1;
  float hi;
  if (a > 2e7) {
    hi = ToSingle(RoundWhole(a * 1.001));
  } else {
    hi = ToSingle(RoundWhole(a * 10));
  }
  // Doubles hi until its blocking is at most p, keeping the last failing value in lo. With p 0.01
  // and a 0.2, hi starts at 2 (blocking about 0.016) and moves to 4, and the search then returns
  // 3.
  if (a > 0) {
    if (hi < 1) hi = 1;
    int doublings = 0;
    while (doublings < 128 && ErlangB(a, hi) > p) {
      lo = hi;
      hi = ToSingle(2 * static_cast<double>(hi));
      doublings = doublings + 1;
    }
  }
  float mid = 0;
  for (int i = 0; i <= kLastIteration; ++i) {
    // Returns hi, the side whose blocking is at most p. Above 2^24 neighbouring floats lie at
    // least 2 apart, so this can stay false until the loop runs out.
    if (ToSingle(static_cast<double>(hi) - lo) < 2) return hi;
    mid = ToSingle(RoundWhole(ToSingle(static_cast<double>(hi) + lo) * 0.5));
    const double b = ErlangB(a, mid);
    if (b > p) {
      lo = mid;
    } else if (p - b < kTolerance) {
      return mid;
    } else {
      hi = mid;
    }
  }
  return mid;
}

// Bisects on traffic, where more traffic means more blocking. With n 0 both ends are 0 and ErlangB
// gives 1, so all iterations run and 0 comes back.
double ErlangBTraffic(double p, double n) {
  if (!(0.00009 < p && p < 0.99991)) return 0;
  float hi = ToSingle(n * 10000);
  float lo = ToSingle(p * n * 0.5);
  float mid = 0;
  for (int i = 0; i <= kLastIteration; ++i) {
    mid = ToSingle(ToSingle(static_cast<double>(lo) + hi) * 0.5);
    const double b = ErlangB(mid, n);
    if (b > p) {
      hi = mid;
    } else if (p - b < kTolerance) {
      return mid;
    } else {
      lo = mid;
    }
  }
  return mid;
}

// Looks for the total traffic x, repeated calls included, with x * (1 - r * ErlangB(x, n)) = a,
// and returns the blocking at x.
double ExtendedErlangB(double a, double n, double r) {
  const double b0 = ErlangB(a, n);
  const double widening = b0 + 1;
  float hi = ToSingle(widening * a);
  float lo = ToSingle(a);
  // With full recall the carried traffic stays below n, so no finite x can solve the equation.
  if (r >= 1 && a >= n) return 1;
  if (a > 0) {
    int doublings = 0;
    while (doublings < 128) {
      const double t = r * ErlangB(hi, n);
      const double u = 1 - t;
      const float g = ToSingle(u * hi);
      if (!(g <= a)) break;
      lo = hi;
      hi = ToSingle(2 * static_cast<double>(hi));
      doublings = doublings + 1;
    }
  }
  float mid = 0;
  for (int i = 0; i <= kLastIteration; ++i) {
    mid = ToSingle(ToSingle(static_cast<double>(hi) + lo) * 0.5);
    const double t = r * ErlangB(mid, n);
    const double u = 1 - t;
    const float g = ToSingle(u * mid);
    if (g > a) {
      hi = mid;
    } else {
      const double d = std::fabs(a - g) / a;
      // With a 0 the distance is 0 / 0, and the NaN test ends the search.
      if (d < kStopThreshold || std::isnan(d)) return ErlangB(mid, n);
      lo = mid;
    }
  }
  return ErlangB(mid, n);
}

double ExtendedErlangBTraffic(double p, double n, double r) {
  if (!(0.00009 < p && p < 0.99991)) return 0;
  const double a0 = ErlangBTraffic(p, n);
  float hi = ToSingle(a0);
  const double t = p * r;
  const double u = 1 - t;
  // At blocking p, a total of a0 contains a0 * (1 - p * r) of first attempts: with p 0.1 and r
  // 0.5, lo is 0.95 * a0.
  float lo = ToSingle(u * a0);
  float mid = 0;
  for (int i = 0; i <= kLastIteration; ++i) {
    mid = ToSingle(ToSingle(static_cast<double>(hi) + lo) * 0.5);
    const float g = ToSingle(ExtendedErlangB(mid, n, r));
    if (g > p) {
      hi = mid;
    } else if (p - g < kTolerance || std::isnan(p - g)) {
      return mid;
    } else {
      lo = mid;
    }
  }
  return mid;
}

double ExtendedErlangBLines(double p, double a, double r) {
  if (!(0.00009 < p && p < 0.99991)) return 0;
  const double m = ErlangBLines(p, a);
  // Recall only adds load, so m is the least to try. Zero traffic gives m 0, skips both blocks and
  // returns 0 at the first width test.
  if (m >= 1 && ToSingle(ExtendedErlangB(a, m, r)) <= p) return m;
  float lo = ToSingle(m);
  const double t = p * r;
  const double u = t + 1;
  float hi = ToSingle(std::floor(u * m));
  if (m >= 1) {
    // The step doubles each time: from lo and hi both 10, hi goes to 11, 13, 17 while the blocking
    // stays above p.
    float d = ToSingle(static_cast<double>(hi) - lo);
    if (d < 1) d = 1;
    int steps = 0;
    while (steps < 128 && ToSingle(ExtendedErlangB(a, hi, r)) > p) {
      lo = hi;
      hi = ToSingle(static_cast<double>(hi) + d);
      d = ToSingle(2 * static_cast<double>(d));
      steps = steps + 1;
    }
  }
  float mid = 0;
  for (int i = 0; i <= kLastIteration; ++i) {
    if (ToSingle(static_cast<double>(hi) - lo) < 2) return hi;
    mid = ToSingle(std::floor(ToSingle(static_cast<double>(hi) + lo) * 0.5));
    const float g = ToSingle(ExtendedErlangB(a, mid, r));
    if (g > p) {
      lo = mid;
    } else if (p - g < kTolerance || std::isnan(p - g)) {
      return mid;
    } else {
      hi = mid;
    }
  }
  return mid;
}

}  // namespace zandrel::reference
