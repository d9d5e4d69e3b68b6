// How bad a bad interval gets: the spread of the service level over many
// simulated intervals (models/interval_simulation.h) at a count of agents,
// and the chance that an interval meets the target.
//
// Replication i runs on its own stream, ReplicationStream(seed, i), and the
// replications run in blocks of 256 on the threads that the process's
// replication runner gives (SetReplicationRunner; one thread without one);
// every figure is reduced in replication order afterwards, so the threads,
// their count and their order never change a digit.
//
// The percentiles are order statistics of the R interval levels, by the
// nearest rank: p5 is the level at rank ceil(0.05 R) from the lowest. An
// interval meets the target when its calls answered within the time are at
// least target % of its arrivals (no arrivals meets it); chance is the share
// of intervals that meet it, with its standard error sqrt(c (1 - c) / R).
//
//   100 calls in 30 minutes, AHT 180 s, 80 % within 20 s, 14 agents,
//   10,000 replications, seed 1
//     -> p5 about 61 %, p50 about 92 %, chance about 80 % (standard error
//        0.4 points); 15 agents: chance about 90 %
//   no calls -> every level 100 %, chance 100 %
#ifndef ZANDREL_STAFFING_INTERVAL_RISK_H_
#define ZANDREL_STAFFING_INTERVAL_RISK_H_

#include <cstdint>
#include <functional>

#include "models/interval_simulation.h"

namespace zandrel {

struct IntervalRisk {
  bool stable = false;   // false: no stationary state (Erlang C, n <= a)
  bool tooLong = false;  // beyond the events allowed
  double p5 = 100;
  double p50 = 100;
  double p95 = 100;
  double chance = 100;        // % of intervals meeting the target
  double chanceError = 0;     // its standard error, points
  double meanLevel = 100;     // the mean of the interval levels, %
  double meanLevelError = 0;  // its standard error, points
};

// A run whose replications x the events of an interval (twice its calls,
// and the callers waiting at the start, on average) would pass maxEvents is
// not run: tooLong, and no figures.
IntervalRisk SimulateIntervalRisk(const IntervalQueue& queue,
                                  double targetPercent,
                                  std::int64_t replications, std::uint64_t seed,
                                  double maxEvents);

// Runs body(block) for every block in [0, blocks), each once, on any
// threads in any order, and returns when all are done.
using ReplicationRunner =
    std::function<void(int blocks, const std::function<void(int)>& body)>;

// The runner every later simulation uses; an empty one runs the blocks in
// order on the calling thread. Set it before simulations start.
void SetReplicationRunner(ReplicationRunner runner);

}  // namespace zandrel

#endif  // ZANDREL_STAFFING_INTERVAL_RISK_H_
