/*
 * Simulates one queue event by event and reads many interval service levels out of that single
 * run. The loop takes the next arrival or the earliest completion, whichever comes first. Each
 * caller keeps the window of its arrival, so an answer after that window closes still counts
 * there.
 */
#include "tests/staffing/interval_reference.h"

#include <cmath>
#include <deque>
#include <functional>
#include <queue>

namespace zandrel::reference {

namespace {

// PCG32 (XSH RR), O'Neill 2014.
class Pcg32 {
 public:
  explicit Pcg32(std::uint64_t seed) : state_(0), increment_(seed * 2 + 1) {
    Next();
    state_ += seed;
    Next();
  }
  std::uint32_t Next() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ull + increment_;
    const auto shifted = static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27);
    const auto rotation = static_cast<int>(old >> 59);
    // The mask makes the left shift 0 when rotation is 0, since shifting by 32 would be undefined.
    return (shifted >> rotation) | (shifted << ((32 - rotation) & 31));
  }
  // Uniform on (0, 1].
  double Unit() {
    // One draw fills bits 21 to 52, the other bits 0 to 20; adding 1 below excludes 0, so the
    // logarithm stays finite.
    const std::uint64_t bits =
        (static_cast<std::uint64_t>(Next()) << 21) ^ (Next() >> 11);
    return (static_cast<double>(bits & ((1ull << 53) - 1)) + 1) * 0x1p-53;
  }
  double Exponential(double mean) { return -mean * std::log(Unit()); }

 private:
  std::uint64_t state_;
  std::uint64_t increment_;
};

struct Caller {
  double arrival;
  double hangUp;
  int window;  // -1: not counted
};

}  // namespace

std::vector<double> ReferenceIntervalLevels(const IntervalQueue& q, int windows,
                                            std::uint64_t seed) {
  Pcg32 random(seed);
  const double length = q.minutes * 60;
  const double warmUp = 500 * q.aht;
  const double lastEnd = warmUp + (2.0 * windows - 1) * length;
  std::vector<double> arrived(windows, 0), within(windows, 0);
  // Even lengths after the warm-up are windows, odd ones gaps: 2.5 lengths in is window 1, 3.5 is
  // a gap.
  const auto windowOf = [&](double t) {
    if (t < warmUp) return -1;
    const double place = (t - warmUp) / length;
    const auto whole = static_cast<long long>(std::floor(place));
    if (whole % 2 != 0 || whole / 2 >= windows) return -1;
    return static_cast<int>(whole / 2);
  };
  std::priority_queue<double, std::vector<double>, std::greater<double>> busy;
  std::deque<Caller> line;
  const double arrivalMean = q.aht / q.traffic;
  double nextArrival = random.Exponential(arrivalMean);
  const auto answer = [&](const Caller& c, double now) {
    if (c.window >= 0 && now - c.arrival <= q.within) within[c.window] += 1;
    busy.push(now + random.Exponential(q.aht));
  };
  for (;;) {
    // Arrivals stop after the last window, but the loop runs until the line is empty, so late
    // callers still get their outcome.
    const bool arriving = nextArrival <= lastEnd;
    if (!arriving && line.empty()) break;
    const double done = busy.empty() ? HUGE_VAL : busy.top();
    if (arriving && nextArrival < done) {
      const double now = nextArrival;
      const Caller c{
          now, q.patience == 0 ? now : now + random.Exponential(q.patience),
          windowOf(now)};
      if (c.window >= 0) arrived[c.window] += 1;
      if (static_cast<double>(busy.size()) < q.agents) {
        answer(c, now);
      } else if (q.patience > 0) {
        line.push_back(c);
      }
      nextArrival = now + random.Exponential(arrivalMean);
      continue;
    }
    // The agent freed at done takes the first caller still waiting; those dropped on the way
    // remain in arrived and so lower the level.
    busy.pop();
    while (!line.empty()) {
      const Caller c = line.front();
      line.pop_front();
      if (c.hangUp >= done) {
        answer(c, done);
        break;
      }
    }
  }
  std::vector<double> levels(windows);
  for (int w = 0; w < windows; ++w) {
    levels[w] = arrived[w] == 0 ? 100 : 100 * within[w] / arrived[w];
  }
  return levels;
}

}  // namespace zandrel::reference
