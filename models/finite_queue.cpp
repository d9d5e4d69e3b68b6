#include "models/finite_queue.h"

#include <cmath>
#include <vector>

namespace zandrel {
namespace {

// Erlang B in doubles by its recursion: E(0) = 1,
// E(k) = a E(k-1) / (k + a E(k-1)); each step is a ratio, so nothing
// overflows.
double LossBlocking(double traffic, double lines) {
  double blocking = 1;
  for (double k = 1; k <= lines; ++k) {
    blocking = traffic * blocking / (k + traffic * blocking);
  }
  return blocking;
}

// P(Poisson(x) <= k) for k = 0..count-1. The terms are grown outward from
// the mode, each a ratio of the one beside it, and summed to 1; terms that
// underflow there are below any digit shown.
std::vector<double> PoissonCdfs(double x, std::size_t count) {
  std::vector<double> cdfs(count, 1.0);
  if (!(x > 0) || count == 0) return cdfs;
  const double mode = std::floor(x);
  constexpr double kNegligible = 1e-300;
  // Weights from the mode down to low, then up to high.
  std::vector<double> below;  // below[d] = w(mode - d), d >= 0
  below.push_back(1.0);
  for (double i = mode; i > 0 && below.back() > kNegligible; --i) {
    below.push_back(below.back() * i / x);
  }
  std::vector<double> above;  // above[d] = w(mode + 1 + d)
  double sum = 0;
  for (const double w : below) sum += w;
  double w = 1.0;
  for (double i = mode + 1;; ++i) {
    w = w * x / i;
    if (w <= sum * 1e-18) break;
    above.push_back(w);
    sum += w;
  }
  const double low = mode - static_cast<double>(below.size() - 1);
  double running = 0;
  for (std::size_t k = 0; k < count; ++k) {
    const double at = static_cast<double>(k);
    if (at < low) {
      cdfs[k] = 0;
      continue;
    }
    if (at <= mode) {
      running += below[static_cast<std::size_t>(mode - at)];
    } else if (at - mode - 1 < static_cast<double>(above.size())) {
      running += above[static_cast<std::size_t>(at - mode - 1)];
    }
    const double cdf = running / sum;
    cdfs[k] = cdf < 1 ? cdf : 1;
  }
  return cdfs;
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
  const std::size_t q = static_cast<std::size_t>(places);
  // term[k] = r^k, or r^(k - q) when r is above 1; scale = term[0].
  std::vector<double> term(q + 1);
  if (ratio <= 1) {
    term[0] = 1;
    for (std::size_t k = 1; k <= q; ++k) term[k] = term[k - 1] * ratio;
  } else {
    term[q] = 1;
    for (std::size_t k = q; k > 0; --k) term[k - 1] = term[k] / ratio;
  }
  const double scale = term[0];
  // The states below n, whose weights sum to (n / a) / E(n - 1) in units of
  // the weight of state n.
  const double belowLines =
      scale * (lines / traffic) / LossBlocking(traffic, lines - 1);
  const std::vector<double> cdfs = PoissonCdfs(lines * threshold / holdTime, q);
  double queued = 0;       // the states n .. n + q - 1
  double waitingMass = 0;  // sum k term[k], k = 1..q
  double beyondMass = 0;   // term[k] P(Poisson <= k), k < q
  for (std::size_t k = 0; k < q; ++k) {
    queued += term[k];
    beyondMass += term[k] * cdfs[k];
  }
  for (std::size_t k = 1; k <= q; ++k) {
    waitingMass += static_cast<double>(k) * term[k];
  }
  const double accepted = belowLines + queued;
  const double all = accepted + term[q];
  figures.blocking = term[q] / all;
  figures.waiting = queued / accepted;
  figures.queueLength = waitingMass / all;
  figures.waitTime = waitingMass * holdTime / (traffic * accepted);
  figures.beyond = beyondMass / accepted;
  figures.carried = traffic * (accepted / all);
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
  constexpr double kMostLines = 2147483648.0;
  double high = 1;
  while (!meets(high)) {
    if (high >= kMostLines) return kMostLines;
    high *= 2;
  }
  double low = high / 2;  // fails, or 1 / 2 when 1 meets
  if (high == 1) return 1;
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

double FiniteQueuePlaces(double traffic, double lines, double blocking) {
  if (!(blocking > 0)) return -1;
  if (traffic > lines && blocking <= FiniteQueueBlockingLimit(traffic, lines)) {
    return -1;
  }
  if (!(traffic > 0)) return 0;
  // blocking(q) = 1 / D(q) with D(0) = 1 / E and D(q) = D(q - 1) / r + 1.
  const double ratio = traffic / lines;
  double total = 1 / LossBlocking(traffic, lines);
  for (double q = 0;; ++q) {
    if (1 / total <= blocking) return q;
    total = total / ratio + 1;
  }
}

}  // namespace zandrel
