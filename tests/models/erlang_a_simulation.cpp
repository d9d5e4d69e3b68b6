#include "tests/models/erlang_a_simulation.h"

#include <cmath>
#include <deque>

namespace zandrel::simulation {

namespace {

// splitmix64: small, fast and the same on every platform.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  // Uniform on (0, 1].
  double Unit() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return (static_cast<double>(z >> 11) + 1) * 0x1p-53;
  }
  double Exponential(double mean) { return -mean * std::log(Unit()); }

 private:
  std::uint64_t state_;
};

struct Waiting {
  double arrival;
  double hangUp;
};

}  // namespace

Shares SimulateErlangA(const Queue& queue, std::int64_t calls,
                       std::uint64_t seed) {
  Random random(seed);
  const double arrivalMean = queue.aht / queue.traffic;
  const std::int64_t warmUp = calls / 10;
  std::deque<Waiting> line;
  int busy = 0;
  double now = 0;
  double nextArrival = random.Exponential(arrivalMean);
  std::int64_t arrived = 0;
  std::int64_t counted = 0, waited = 0, hungUp = 0, soon = 0, answered = 0,
               hungUpSoon = 0;
  double answeredWait = 0;
  const auto count = [&](bool counts, double wait, bool served) {
    if (!counts) return;
    if (!served) {
      ++hungUp;
      if (wait <= queue.shortAbandon) ++hungUpSoon;
      return;
    }
    ++answered;
    answeredWait += wait;
    if (wait <= queue.within) ++soon;
  };
  // Whether the caller at a place in order of arrival is counted: one place
  // per caller, so the queue keeps the arrival number.
  std::deque<std::int64_t> numbers;
  while (arrived < calls + warmUp) {
    // With every handle time exponential the next completion is at rate
    // busy / aht whatever the past.
    const double completion =
        busy > 0 ? now + random.Exponential(queue.aht / busy) : HUGE_VAL;
    if (nextArrival < completion) {
      now = nextArrival;
      const std::int64_t number = arrived++;
      const bool counts = number >= warmUp;
      if (counts) ++counted;
      if (busy < queue.agents) {
        ++busy;
        count(counts, 0, true);
      } else {
        if (counts) ++waited;
        line.push_back({now, now + random.Exponential(queue.patience)});
        numbers.push_back(number);
      }
      nextArrival = now + random.Exponential(arrivalMean);
    } else {
      now = completion;
      bool taken = false;
      while (!line.empty() && !taken) {
        const Waiting caller = line.front();
        const bool counts = numbers.front() >= warmUp;
        line.pop_front();
        numbers.pop_front();
        if (caller.hangUp < now) {
          count(counts, caller.hangUp - caller.arrival, false);
        } else {
          count(counts, now - caller.arrival, true);
          taken = true;
        }
      }
      if (!taken) --busy;
    }
  }
  // Callers still waiting at the end: each is answered or hangs up as the
  // queue would have it, which the last of them barely moves; they are left
  // out, as the calls that arrive after the end are.
  Shares shares;
  const double n =
      static_cast<double>(counted - static_cast<std::int64_t>(line.size()));
  shares.waiting = waited / static_cast<double>(counted);
  shares.abandoned = hungUp / n;
  shares.within = soon / n;
  shares.abandonedWithin = hungUpSoon / n;
  shares.asa = answered > 0 ? answeredWait / answered : 0;
  return shares;
}

}  // namespace zandrel::simulation
