// A seeded discrete-event simulation of the Erlang A queue (M/M/n+M), the
// model's third yardstick: Poisson calls, exponential handle times, n
// agents, first come first served, and each caller's own exponential
// patience. It follows calls one by one and shares nothing with the
// formulas.
//
//   SimulateErlangA({10, 12, 180, 120, 20}, 100000, 1)
//     -> shares close to the model's waiting 0.2798, abandoned 0.0616,
//        within 0.8256, asa 6.33 s; the same seed gives the same figures
//
// The first tenth of the calls warms the queue up and is not counted. A
// caller who hangs up leaves the queue at once; the queue holds callers in
// order of arrival with the time each would hang up, and one whose time has
// passed when an agent comes free is counted as hung up then, which is the
// same as taking it out at that time.
#ifndef ZANDREL_TESTS_ERLANG_A_SIMULATION_H_
#define ZANDREL_TESTS_ERLANG_A_SIMULATION_H_

#include <cstdint>

namespace zandrel::simulation {

struct Queue {
  double traffic;  // erlang
  int agents;
  double aht;               // seconds
  double patience;          // mean, seconds
  double within;            // the service level's threshold, seconds
  double shortAbandon = 0;  // a hang-up within this many seconds is short
};

struct Shares {
  double waiting = 0;          // found every agent busy
  double abandoned = 0;        // hung up before an answer
  double within = 0;           // answered within the threshold
  double asa = 0;              // mean wait of the answered calls, seconds
  double abandonedWithin = 0;  // hung up within the short wait
};

Shares SimulateErlangA(const Queue& queue, std::int64_t calls,
                       std::uint64_t seed);

}  // namespace zandrel::simulation

#endif  // ZANDREL_TESTS_ERLANG_A_SIMULATION_H_
