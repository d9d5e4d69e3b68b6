#include "models/interval_simulation.h"

#include <algorithm>
#include <cmath>

namespace zandrel {

namespace {

// Where the stationary law's tails are cut, as a share of its total.
constexpr double kTailCut = 1e-18;

// w(k + 1) / w(k) of the birth-death chain in units of the handle time:
// a over the departure rate in state k + 1, min(k + 1, n) + (k + 1 - n) r,
// r = h / p (0 without a patience, infinite for callers who never wait).
double Ratio(double a, double n, double r, std::int64_t k) {
  const double next = static_cast<double>(k + 1);
  if (next <= n) return a / next;
  if (std::isinf(r)) return 0;
  return a / (n + (next - n) * r);
}

}  // namespace

StartLaw StationaryStart(const IntervalQueue& q) {
  StartLaw law;
  const double a = q.traffic;
  const double n = q.agents;
  const double r = std::isinf(q.patience) ? 0 : q.aht / q.patience;
  if (r == 0 && !(a < n)) return law;  // the queue grows without end
  law.stable = true;
  // Start at about the top of the law (the weights are log-concave), where
  // the ratio falls through 1, with weight 1.
  double top;
  if (a < n) {
    top = std::floor(a);
  } else if (std::isinf(r)) {
    top = n;
  } else {
    top = n + std::floor((a - n) / r);
  }
  const std::int64_t mode = static_cast<std::int64_t>(top);
  std::vector<double> below;  // w(mode - 1), w(mode - 2), ...
  double sum = 1;
  double w = 1;
  for (std::int64_t k = mode; k > 0;) {
    const double ratio = Ratio(a, n, r, k - 1);
    w /= ratio;
    --k;
    below.push_back(w);
    sum += w;
    if (w < kTailCut * sum && ratio > 1) break;
  }
  std::vector<double> above;  // w(mode + 1), ...
  w = 1;
  for (std::int64_t k = mode;; ++k) {
    const double ratio = Ratio(a, n, r, k);
    w *= ratio;
    if (w < kTailCut * sum && ratio < 1) break;
    above.push_back(w);
    sum += w;
  }
  law.first = mode - static_cast<std::int64_t>(below.size());
  law.cumulative.reserve(below.size() + 1 + above.size());
  double running = 0;
  double waiting = 0;
  std::int64_t k = law.first;
  const auto add = [&](double weight) {
    running += weight;
    law.cumulative.push_back(running);
    const double ahead = static_cast<double>(k) - n;
    if (ahead > 0) waiting += weight * ahead;
    ++k;
  };
  for (auto it = below.rbegin(); it != below.rend(); ++it) add(*it);
  add(1);
  for (double weight : above) add(weight);
  law.meanWaiting = waiting / running;
  return law;
}

IntervalCount SimulateInterval(const IntervalQueue& q, const StartLaw& start,
                               RandomStream& stream, IntervalScratch& scratch) {
  IntervalCount count;
  const std::vector<double>& cumulative = start.cumulative;
  const double drawn = stream.Unit() * cumulative.back();
  const std::size_t at = static_cast<std::size_t>(
      std::upper_bound(cumulative.begin(), cumulative.end(), drawn) -
      cumulative.begin());
  const std::int64_t inSystem =
      start.first +
      static_cast<std::int64_t>(std::min(at, cumulative.size() - 1));
  const double n = q.agents;
  double busy = std::min(static_cast<double>(inSystem), n);
  std::vector<double>& line = scratch.waiting;
  line.clear();
  // Callers already waiting at the start are ahead of every new one; they
  // are not counted.
  for (double k = busy; k < static_cast<double>(inSystem); ++k) {
    line.push_back(-1);
  }
  std::size_t front = 0;

  const double arrivalRate = q.traffic / q.aht;
  const double serviceRate = 1 / q.aht;
  const bool impatient = q.patience == 0;
  const double hangUpRate =
      impatient || std::isinf(q.patience) ? 0 : 1 / q.patience;
  const double end = q.minutes * 60;
  double now = 0;
  bool arriving = true;
  std::int64_t followed = 0;  // counted callers still waiting
  for (;;) {
    if (!arriving && followed == 0) break;
    const double waiting = static_cast<double>(line.size() - front);
    const double arrivals = arriving ? arrivalRate : 0;
    const double services = busy * serviceRate;
    const double hangUps = waiting * hangUpRate;
    const double rate = arrivals + services + hangUps;
    if (!(rate > 0)) break;  // nothing can happen any more
    const double step = stream.Exponential() / rate;
    if (arriving && now + step >= end) {
      now = end;
      arriving = false;
      continue;
    }
    now += step;
    // Which event: a uniform share of the rate (rounding may place it at
    // the top, which goes to the last kind of event that can happen).
    const double pick = stream.Unit() * rate;
    if (pick < arrivals || (services == 0 && hangUps == 0)) {
      ++count.arrived;
      if (busy < n) {
        busy += 1;
        ++count.within;  // answered at once
      } else if (!impatient) {
        line.push_back(now);
        ++followed;
      }
      continue;
    }
    if (pick - arrivals < services || hangUps == 0) {
      if (front == line.size()) {
        busy -= 1;
        continue;
      }
      const double arrival = line[front++];
      if (arrival >= 0) {
        --followed;
        if (now - arrival <= q.within) ++count.within;
      }
      if (front > 4096 && 2 * front > line.size()) {
        line.erase(line.begin(), line.begin() + static_cast<long>(front));
        front = 0;
      }
      continue;
    }
    // A waiting caller hangs up, each as likely as the others.
    const double share = (pick - arrivals - services) / hangUpRate;
    const std::size_t ahead =
        static_cast<std::size_t>(std::min(std::max(share, 0.0), waiting - 1));
    const auto place = line.begin() + static_cast<long>(front + ahead);
    if (*place >= 0) --followed;
    line.erase(place);
  }
  return count;
}

}  // namespace zandrel
