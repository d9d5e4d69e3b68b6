/*
 * Plays a queue with limited waiting places event by event and returns the measured shares. The
 * loop lets the next arrival and the next completion compete and moves the clock to the earlier
 * one; callers who find all lines busy wait first in, first out. Both kinds of event draw from one
 * seeded generator, so changing the order of draws changes the figures a seed gives.
 */
#include "tests/models/finite_queue_simulation.h"

#include <cmath>
#include <deque>

#include "models/elementary.h"

namespace zandrel::simulation {

namespace {

// splitmix64, with the project's own logarithm for the exponential draws.
class SeededDraws {
 public:
  explicit SeededDraws(std::uint64_t seed) : state_(seed) {}
  // Uniform on (0, 1]; u - 1 is exact, so LogOnePlus(u - 1) is log u.
  double Unit() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The shift keeps 53 bits, 0 to 2^53 - 1; adding one before scaling gives 2^-53 to 1, so the
    // logarithm never sees zero.
    return (static_cast<double>(z >> 11) + 1) * 0x1p-53;
  }
  double Exponential(double mean) { return -mean * LogOnePlus(Unit() - 1); }

 private:
  std::uint64_t state_;
};

struct Caller {
  double arrival;
  bool counts;
};

}  // namespace

FiniteQueueShares SimulateFiniteQueue(const FiniteQueueCase& queue,
                                      std::int64_t calls, std::uint64_t seed) {
  SeededDraws draws(seed);
  const double arrivalMean = queue.holdTime / queue.traffic;
  const std::int64_t warmUp = calls / 10;
  std::deque<Caller> line;
  int busy = 0;
  double now = 0;
  double nextArrival = draws.Exponential(arrivalMean);
  std::int64_t arrived = 0, offered = 0, lost = 0;
  std::int64_t served = 0, waited = 0, late = 0;
  double waitSum = 0;
  while (arrived < calls + warmUp) {
    // Every handle time is exponential, so the next completion is at rate
    // busy / h whatever the past.
    const double completion =
        busy > 0 ? now + draws.Exponential(queue.holdTime / busy) : HUGE_VAL;
    if (nextArrival < completion) {
      now = nextArrival;
      // With calls = 60000 the warm-up is 6000, so arrivals 0 to 5999 take lines and places but
      // enter no tally.
      const bool counts = arrived++ >= warmUp;
      if (counts) ++offered;
      if (busy < queue.lines) {
        ++busy;
        if (counts) ++served;
      } else if (static_cast<int>(line.size()) < queue.places) {
        line.push_back({now, counts});
      } else if (counts) {
        ++lost;
      }
      nextArrival = now + draws.Exponential(arrivalMean);
    } else {
      now = completion;
      // Only an empty queue frees the line; otherwise the first caller takes it over and busy
      // stays as it is.
      if (line.empty()) {
        --busy;
        continue;
      }
      const Caller caller = line.front();
      line.pop_front();
      if (!caller.counts) continue;
      const double wait = now - caller.arrival;
      ++served;
      ++waited;
      waitSum += wait;
      if (wait > queue.threshold) ++late;
    }
  }
  std::int64_t stillWaiting = 0;
  // Counted callers still in line are neither served nor lost, so they leave the denominator of
  // blocking, which becomes served + lost.
  for (const Caller& caller : line) stillWaiting += caller.counts ? 1 : 0;
  FiniteQueueShares shares;
  const double accepted = static_cast<double>(served);
  shares.blocking =
      static_cast<double>(lost) / static_cast<double>(offered - stillWaiting);
  shares.waiting = waited / accepted;
  shares.beyond = late / accepted;
  shares.waitTime = waitSum / accepted;
  return shares;
}

}  // namespace zandrel::simulation
