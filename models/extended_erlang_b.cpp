#include "models/extended_erlang_b.h"

#include <algorithm>
#include <cmath>

#include "models/erlang_b.h"
#include "models/same_bits.h"
#include "models/single_precision.h"

namespace zandrel {

namespace {

// 1e-10f (bits 0x2EDBE6FF): the relative test on the fresh traffic. Since g
// and a are both singles it passes only when they are equal.
constexpr float kConvergenceBound = 1e-10f;
// 1e-7f (bits 0x33D6BF95): how far below the target a blocking may lie.
constexpr float kSearchTolerance = 1e-7f;
// The open range of the Erlang B searches, which the page checks: a narrower
// one would turn targets the page accepts into 0 lines.
constexpr double kLowestTarget = 0.00009;
constexpr double kHighestTarget = 0.99991;
constexpr int kLastIteration = 1000;
constexpr int kWideningCap = 128;  // steps of a search's top end

bool TargetOutOfRange(double p) {
  return !(kLowestTarget < p && p < kHighestTarget);
}

// g(A), the fresh traffic whose load with retrials is A, given the blocking
// B(A, n) of that load; a single, as the searches compare it.
float FreshTraffic(float load, double blocking, double r) {
  const double t = r * blocking;
  const double u = 1 - t;
  return ToSingle(u * load);
}

// A difference that is not a number counts as converged, so a = 0 or a NaN
// blocking ends the search instead of running it out.
bool Converged(double difference, float bound) {
  return difference < bound || std::isnan(difference);
}

}  // namespace

double ExtendedErlangB(double a, double n, double r) {
  // Every blocked caller retries: n lines can never carry a fresh traffic of
  // n or more, and in the end every call is blocked.
  if (r >= 1 && a >= n) return 1;
  const double b0 = ErlangB(a, n);
  const double widening = b0 + 1;
  float hi = ToSingle(widening * a);
  float lo = ToSingle(a);
  // The root often lies above (1 + B0) a, at high recall always: widen the
  // interval until its top carries more than a.
  for (int i = 0;
       i < kWideningCap && a > 0 && FreshTraffic(hi, ErlangB(hi, n), r) <= a;
       ++i) {
    lo = hi;
    hi = ToSingle(2 * static_cast<double>(hi));
  }
  float mid = 0;
  for (int iteration = 0; iteration <= kLastIteration; ++iteration) {
    mid = ToSingle(ToSingle(static_cast<double>(hi) + lo) * 0.5);
    const double blocking = ErlangB(mid, n);
    const float g = FreshTraffic(mid, blocking, r);
    // An iteration that leaves both ends with the same bits is repeated to
    // the cap, which returns ErlangB(mid, n) for this mid: the blocking at
    // hand. g and a are singles, so d is seldom 0 and this is how the search
    // usually ends, some 25 iterations in instead of 1001.
    if (g > a) {
      if (SameBits(hi, mid)) return blocking;
      hi = mid;
      continue;
    }
    // Divided by a itself: a negative a converges at its first g <= a.
    const double d = std::fabs(a - g) / a;
    if (Converged(d, kConvergenceBound)) return blocking;
    if (SameBits(lo, mid)) return blocking;
    lo = mid;
  }
  return ErlangB(mid, n);
}

double ExtendedErlangBTraffic(double p, double n, double r) {
  if (TargetOutOfRange(p)) return 0;
  const double a0 = ErlangBTraffic(p, n);  // total load blocking with p
  float hi = ToSingle(a0);
  const double t = p * r;
  const double u = 1 - t;
  // The bottom is the model's answer, but it is never evaluated: midpoints
  // close in on it from above.
  float lo = ToSingle(u * a0);
  float mid = 0;
  for (int iteration = 0; iteration <= kLastIteration; ++iteration) {
    mid = ToSingle(ToSingle(static_cast<double>(hi) + lo) * 0.5);
    const float g = ToSingle(ExtendedErlangB(mid, n, r));
    // Ends that keep their bits make every later iteration a repeat of this
    // one, and the cap returns this mid; with r = 0 that is the first.
    if (g > p) {
      if (SameBits(hi, mid)) return mid;
      hi = mid;
      continue;
    }
    if (Converged(p - g, kSearchTolerance)) return mid;
    if (SameBits(lo, mid)) return mid;
    lo = mid;
  }
  return mid;
}

double ExtendedErlangBLines(double p, double a, double r) {
  if (TargetOutOfRange(p)) return 0;
  const double m = ErlangBLines(p, a);  // lines for the fresh traffic alone
  // Retrials only add blocking, so when m lines already meet the target with
  // them, m is the answer; the bisection would never evaluate it.
  if (m >= 1 && ToSingle(ExtendedErlangB(a, m, r)) <= p) return m;
  float lo = ToSingle(m);
  const double t = p * r;
  const double u = t + 1;
  // floor on the double, never through an integer, so any count is safe.
  float hi = ToSingle(std::floor(u * m));
  if (m >= 1) {
    // (1 + p r) m lines may still block too much: step the top up, by ever
    // larger steps, until it is enough.
    float step = std::max(ToSingle(static_cast<double>(hi) - lo), 1.0f);
    for (int i = 0; i < kWideningCap && ToSingle(ExtendedErlangB(a, hi, r)) > p;
         ++i) {
      lo = hi;
      hi = ToSingle(static_cast<double>(hi) + step);
      step = ToSingle(2 * static_cast<double>(step));
    }
  }
  float mid = 0;
  for (int iteration = 0; iteration <= kLastIteration; ++iteration) {
    // A bracket narrower than 2 returns its top without evaluating it.
    if (ToSingle(static_cast<double>(hi) - lo) < 2) return hi;
    mid = ToSingle(std::floor(ToSingle(static_cast<double>(hi) + lo) * 0.5));
    const float g = ToSingle(ExtendedErlangB(a, mid, r));
    // As in the traffic search: ends that keep their bits repeat this
    // iteration to the cap, which returns this mid (above 2^24 the bracket
    // can settle without getting narrower than 2).
    if (g > p) {
      if (SameBits(lo, mid)) return mid;
      lo = mid;
      continue;
    }
    if (Converged(p - g, kSearchTolerance)) return mid;
    if (SameBits(hi, mid)) return mid;
    hi = mid;
  }
  return mid;
}

}  // namespace zandrel
