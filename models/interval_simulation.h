// One interval of a call centre, simulated: the share of the calls arriving
// in an interval of L minutes that are answered within t, when the interval
// starts in the model's stationary state. Poisson calls at the rate of the
// traffic (a / h per second), exponential handle times of mean h, n agents,
// a queue served first come first served, and with a patience p callers who
// hang up after an exponential wait of mean p (Erlang A; p infinite is
// Erlang C, p 0 Erlang B's callers, who hang up at once when every agent is
// busy). A caller who hangs up is not answered. The calls in the system at
// the start (busy agents and callers waiting ahead) are drawn from the
// stationary law of the birth-death chain behind the mean figures
// (models/erlang_a.h, models/erlang_c.h); calls that arrive in the interval
// are followed past its end until each is answered or hangs up. An interval
// with no arrivals meets any target.
//
// The event loop draws the time to the next event at the total rate
// (arrivals while the interval lasts, busy x 1/h, waiting x 1/p) and which
// event it is from one more uniform: exact for a chain whose every delay is
// exponential. At the interval's end the arrivals stop; as every delay is
// memoryless, the time drawn past the end is drawn again from there.
//
//   StationaryStart({10, 14, 180, inf, 20, 30}) -> P(k callers in the
//     system) for k from 0 to about 70; P(k >= 14) is Erlang C's 0.17413
//   SimulateInterval(queue, start, stream) -> {arrived 97, within 86}, say,
//     for 88.66 %: the same numbers for the same stream on every platform
//   a traffic at or above n agents without a patience has no stationary
//     state: StationaryStart(...).stable is false
#ifndef ZANDREL_MODELS_INTERVAL_SIMULATION_H_
#define ZANDREL_MODELS_INTERVAL_SIMULATION_H_

#include <cstdint>
#include <vector>

#include "models/random_stream.h"

namespace zandrel {

struct IntervalQueue {
  double traffic;   // a, erlang
  double agents;    // n, a whole number
  double aht;       // h, seconds
  double patience;  // p, seconds; +infinity: nobody hangs up
  double within;    // t, seconds
  double minutes;   // L
};

// The stationary law of the number in the system, k = first, first + 1, ...
// as cumulative weights (the last is the total); the tails cut where a
// state's weight falls below 1e-18 of the total.
struct StartLaw {
  bool stable = false;
  std::int64_t first = 0;
  std::vector<double> cumulative;
  double meanWaiting = 0;  // callers waiting, on average
};

StartLaw StationaryStart(const IntervalQueue& queue);

struct IntervalCount {
  std::int64_t arrived = 0;
  std::int64_t within = 0;  // answered within t
};

// Scratch space one thread reuses from interval to interval.
struct IntervalScratch {
  std::vector<double> waiting;  // arrival times; before the interval < 0
};

IntervalCount SimulateInterval(const IntervalQueue& queue,
                               const StartLaw& start, RandomStream& stream,
                               IntervalScratch& scratch);

}  // namespace zandrel

#endif  // ZANDREL_MODELS_INTERVAL_SIMULATION_H_
