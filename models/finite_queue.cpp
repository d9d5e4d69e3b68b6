#include "models/finite_queue.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "models/weight_below_top.h"

namespace zandrel {
namespace {

// sum_{j < n} p(j) / p(n) = 1 / E(a, n) - 1 for Erlang B's E, from the
// top down; +infinity when E is below 1e-300.
double BelowLines(double traffic, double lines) {
  return WeightBelowTop(lines, [&](double j) { return j / traffic; });
}

// r^k by squaring: products only, so every platform gives the same bits.
double WholePower(double r, double k) {
  double result = 1;
  double base = r;
  for (double rest = k; rest > 0;) {
    const double half = std::floor(rest / 2);
    if (rest - 2 * half == 1) result *= base;
    rest = half;
    if (rest > 0) base *= base;
  }
  return result;
}

// P(Poisson(x) <= k). The weights are grown outward from the mode, each a
// ratio of the one beside it, and summed to 1: no exp, so every platform
// gives the same bits. The walk stops where the weights fall below 1e-300
// of the mode's (below), or 1e-18 of the sum (above): there the shares are
// 0 and 1 to every digit shown. Only the shares in the walk and in
// from .. last are kept, and a range far from the mode walks nowhere.
class PoissonShares {
 public:
  PoissonShares(double x, double from, double last) {
    if (!(x > 0) || last < from) return;
    // More than 40 standard deviations from the mode every share is below
    // e^-800 or above 1 - e^-800.
    const double spread = 40 * std::sqrt(x) + 50;
    if (last + spread < x) {
      below_ = 0;
      return;
    }
    if (from > x + spread) return;
    constexpr double kNegligible = 1e-300;
    const double mode = std::floor(x);
    // The walk's ends, found first so that only the shares asked for are
    // kept.
    double low = mode;
    double sum = 0;
    for (double w = 1.0;; --low) {
      sum += w;
      if (low <= 0 || w <= kNegligible) break;
      w = w * low / x;
    }
    double high = mode;
    for (double w = 1.0;;) {
      w = w * x / (high + 1);
      if (w <= sum * 1e-18) break;
      sum += w;
      ++high;
    }
    first_ = std::max(low, from);
    const double end = std::min(high, last);
    below_ = 0;
    if (end < first_) {
      below_ = last < low ? 0 : 1;
      return;
    }
    // The weights again, from low up, each from the one below it.
    double w = 1.0;
    for (double i = mode; i > low; --i) w = w * i / x;
    double running = 0;
    shares_.reserve(static_cast<std::size_t>(end - first_ + 1));
    for (double i = low; i <= end; ++i) {
      if (i > low) w = w * x / i;
      running += w;
      const double share = running / sum;
      if (i >= first_) shares_.push_back(share < 1 ? share : 1);
    }
  }
  double At(double k) const {
    if (shares_.empty()) return below_;
    if (k < first_) return 0;
    const double i = k - first_;
    return i < static_cast<double>(shares_.size())
               ? shares_[static_cast<std::size_t>(i)]
               : 1;
  }

 private:
  double first_ = 0;
  double below_ = 1;  // every share, when none is kept
  std::vector<double> shares_;
};

// Whether the rest of a geometric series of ratio rate from term on, and of
// the same weighted by factors up to factor, cannot move sum and weighted
// in their 60th bit.
bool RestUnseen(double term, double rate, double factor, double sum,
                double weighted) {
  if (!(rate < 1)) return false;
  constexpr double kUnseen = 0x1p-60;
  const double rest = term / (1 - rate);
  return rest <= sum * kUnseen &&
         rest * (factor + 1 / (1 - rate)) <= weighted * kUnseen;
}

}  // namespace

double FiniteQueueBlockingLimit(double traffic, double lines) {
  return traffic > lines ? 1 - lines / traffic : 0;
}

FiniteQueueFigures FiniteQueue(double traffic, double lines, double places,
                               double holdTime, double threshold) {
  FiniteQueueFigures figures;
  if (!(traffic > 0)) return figures;
  const double ratio = traffic / lines;
  const double q = places;
  const double x = lines * threshold / holdTime;
  // In units of the largest of p(n) .. p(n + q): t(k) = p(n + k) / that,
  // r^k for r up to 1 and r^(k - q) above. The terms far from the largest
  // are left out once they cannot move the sums (first pass), so a search
  // with many places adds thousands of terms, not all of them.
  double queued = 0;       // sum t(k), k < q: the states n .. n + q - 1
  double waitingMass = 0;  // sum k t(k), k = 1..q
  double beyondMass = 0;   // sum t(k) P(Poisson(x) <= k), k < q
  double top = 0;          // t(q)
  double scale = 0;        // t(0)
  if (ratio <= 1) {
    double term = 1, k = 0;
    for (; k < q; ++k, term *= ratio) {
      if (k > 0 && RestUnseen(term, ratio, k, queued, waitingMass)) break;
      queued += term;
      waitingMass += k * term;
    }
    const PoissonShares shares(x, 0, k - 1);
    term = 1;
    for (double i = 0; i < k; ++i, term *= ratio) {
      beyondMass += term * shares.At(i);
    }
    top = WholePower(ratio, q);
    waitingMass += q * top;
    scale = 1;
  } else {
    // From the top down: t(q - j) = r^-j.
    const double fall = 1 / ratio;
    double term = fall, j = 1;
    waitingMass = q;
    for (; j <= q; ++j, term *= fall) {
      if (RestUnseen(term, fall, q - j, queued, waitingMass)) break;
      queued += term;
      waitingMass += (q - j) * term;
    }
    const double from = q - j + 1;  // the lowest k summed
    const PoissonShares shares(x, from, q - 1);
    // t(k) for k = from .. q - 1, upward: r^(k - q).
    term = WholePower(fall, q - from);
    for (double k = from; k < q; ++k, term *= ratio) {
      beyondMass += term * shares.At(k);
    }
    top = 1;
    scale = 1 / WholePower(ratio, q);
  }
  // The states below n; 0 times infinity would be no weight at all.
  const double below = BelowLines(traffic, lines);
  const double belowLines = scale > 0 ? scale * below : 0;
  const double accepted = belowLines + queued;
  const double all = accepted + top;
  figures.blocking = top / all;
  figures.waiting = queued / accepted;
  figures.queueLength = waitingMass / all;
  figures.waitTime = waitingMass * holdTime / (traffic * accepted);
  figures.beyond = beyondMass / accepted;
  // accepted / all keeps the digits that 1 - blocking loses near 1.
  figures.carried = accepted == std::numeric_limits<double>::infinity()
                        ? traffic
                        : traffic * (accepted / all);
  figures.occupancy = figures.carried / lines;
  return figures;
}

double FiniteQueueLines(double traffic, double places, double holdTime,
                        double threshold, double blocking, double beyond) {
  const auto meets = [&](double lines) {
    const FiniteQueueFigures figures =
        FiniteQueue(traffic, lines, places, holdTime, threshold);
    return (blocking < 0 || figures.blocking <= blocking) &&
           (beyond < 0 || figures.beyond <= beyond);
  };
  // Every figure falls as lines are added: double up to a count that
  // meets the targets, then halve the gap to the last that did not.
  constexpr double kMostLines = 2147483648.0;
  if (meets(1)) return 1;
  double high = 2;
  while (!meets(high)) {
    if (high >= kMostLines) return kMostLines;
    high *= 2;
  }
  double low = high / 2;
  while (high - low > 1) {
    const double middle = std::floor(low + (high - low) / 2);
    if (meets(middle)) {
      high = middle;
    } else {
      low = middle;
    }
  }
  return high;
}

double FiniteQueueTraffic(double lines, double places, double blocking,
                          double perErlang) {
  // Blocking grows with the traffic and is at least 1 - n / a, so the
  // answer lies below n / (1 - target): k = low meets, k = high does not.
  double low = 0;
  double high = std::ceil(lines / (1 - blocking) * perErlang) + 1;
  while (high - low > 1) {
    const double middle = std::floor(low + (high - low) / 2);
    const double traffic = middle / perErlang;
    if (FiniteQueue(traffic, lines, places, 1, 0).blocking <= blocking) {
      low = middle;
    } else {
      high = middle;
    }
  }
  return low / perErlang;
}

double FiniteQueuePlaces(double traffic, double lines, double blocking,
                         double mostPlaces) {
  if (!(blocking > 0)) return -1;
  if (traffic > lines && blocking <= FiniteQueueBlockingLimit(traffic, lines)) {
    return -1;
  }
  if (!(traffic > 0)) return 0;
  // 1 / blocking(q) = D(q) with D(0) = 1 / E and D(q) = D(q - 1) / r + 1.
  const double ratio = traffic / lines;
  double total = 1 + BelowLines(traffic, lines);
  for (double q = 0; q <= mostPlaces; ++q) {
    if (1 / total <= blocking) return q;
    total = total / ratio + 1;
  }
  return mostPlaces + 1;
}

}  // namespace zandrel
