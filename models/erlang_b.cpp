#include "models/erlang_b.h"

#include <cmath>

#include "models/round_whole.h"
#include "models/same_bits.h"
#include "models/single_precision.h"

namespace zandrel {

namespace {

constexpr float kStopThreshold = 1e-10f;  // bits 0x2EDBE6FF
constexpr float kTolerance = 1e-7f;       // bits 0x33D6BF95
constexpr int kIterationCap = 1001;
constexpr int kWideningCap = 128;  // doublings of a search's top end

bool IsValidTarget(double p) { return 0.00009 < p && p < 0.99991; }

}  // namespace

double ErlangB(double a, double n) {
  float t = 1;
  float s = 1;
  float prev = 1;
  for (double k = n; k >= 1; k = k - 1) {  // a NaN k fails the test
    t = ToSingle((k * t) / a);
    s = ToSingle(s + static_cast<double>(t));
    const float cur = ToSingle(1 / static_cast<double>(s));
    const float step = ToSingle(static_cast<double>(prev) - cur);
    if (step < kStopThreshold || std::isnan(step)) return cur;
    prev = cur;
  }
  return 1 / static_cast<double>(s);
}

double ErlangBLines(double p, double a) {
  if (!IsValidTarget(p)) return 0;
  // The bisection never evaluates its lower start, so one line that is
  // already enough would come out as two.
  if (a > 0 && ErlangB(a, 1) <= p) return 1;
  float lo = 1;
  float hi = ToSingle(RoundWhole(a * 10));
  if (a > 2e7) hi = ToSingle(RoundWhole(a * 1.001));
  if (a > 0) {
    // Below a few erlang ten times the traffic may still block too much (and
    // below 0.1 erlang it rounds to 0 lines): widen until the top is enough.
    if (hi < 1) hi = 1;
    for (int i = 0; i < kWideningCap && ErlangB(a, hi) > p; ++i) {
      lo = hi;
      hi = ToSingle(2 * static_cast<double>(hi));
    }
  }
  float mid = 0;
  for (int i = 0; i < kIterationCap; ++i) {
    if (ToSingle(static_cast<double>(hi) - lo) < 2) return hi;
    mid = ToSingle(RoundWhole(ToSingle(static_cast<double>(hi) + lo) * 0.5));
    const double b = ErlangB(a, mid);
    // An end that stays the same bits leaves the next iteration a repeat of
    // this one, and so on to the cap, which returns this very mid. Above 2^24
    // the bracket often settles so, never narrower than 2.
    if (b > p) {
      if (SameBits(lo, mid)) return mid;
      lo = mid;
    } else if (p - b < kTolerance) {
      return mid;
    } else {
      if (SameBits(hi, mid)) return mid;
      hi = mid;
    }
  }
  return mid;
}

double ErlangBTraffic(double p, double n) {
  if (!IsValidTarget(p)) return 0;
  float hi = ToSingle(n * 10000);
  float lo = ToSingle(p * n * 0.5);
  float mid = 0;
  for (int i = 0; i < kIterationCap; ++i) {
    mid = ToSingle(ToSingle(static_cast<double>(lo) + hi) * 0.5);
    const double b = ErlangB(mid, n);
    // Once the single ends are neighbours the midpoint is one of them; when
    // that end stays, every later iteration repeats this one to the cap.
    if (b > p) {
      if (SameBits(hi, mid)) return mid;
      hi = mid;
    } else if (p - b < kTolerance) {
      return mid;
    } else {
      if (SameBits(lo, mid)) return mid;
      lo = mid;
    }
  }
  return mid;
}

}  // namespace zandrel
