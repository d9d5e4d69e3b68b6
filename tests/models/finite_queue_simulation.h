// A seeded discrete-event simulation of Erlang C with q waiting places
// (M/M/n/n+q), a yardstick that shares nothing with the model's sums:
// Poisson calls, exponential handle times, n lines, first come first
// served; a call that finds every line and place taken is lost.
//
//   SimulateFiniteQueue({10, 12, 5, 180, 20}, 60000, 1)
//     -> shares close to the model's blocking 0.0354, beyond 0.219 (of
//        accepted calls); the same seed gives the same bits everywhere
//
// The random numbers are splitmix64's, and the logarithm is the project's
// own (models/elementary.h), so every platform draws the same figures. The
// first tenth of the calls warms the queue up and is not counted; calls
// still waiting at the end are left out.
#ifndef ZANDREL_TESTS_FINITE_QUEUE_SIMULATION_H_
#define ZANDREL_TESTS_FINITE_QUEUE_SIMULATION_H_

#include <cstdint>

namespace zandrel::simulation {

struct FiniteQueueCase {
  double traffic;  // erlang
  int lines;
  int places;
  double holdTime;   // seconds
  double threshold;  // seconds
};

struct FiniteQueueShares {
  double blocking = 0;  // of offered calls
  double waiting = 0;   // of accepted calls
  double beyond = 0;    // of accepted calls, waited longer than threshold
  double waitTime = 0;  // mean wait of accepted calls, seconds
};

FiniteQueueShares SimulateFiniteQueue(const FiniteQueueCase& queue,
                                      std::int64_t calls, std::uint64_t seed);

}  // namespace zandrel::simulation

#endif  // ZANDREL_TESTS_FINITE_QUEUE_SIMULATION_H_
