// A second simulation of call-centre intervals, for the tests of the risk
// figures: one long run of the queue from empty on a PCG32 generator with
// the C library's log, where every caller carries its own handle time and
// patience, agents finish in the order of a heap of completion times, and a
// caller who has hung up is taken off the queue when it reaches the front.
// After a warm-up of 500 handle times, windows of L minutes with gaps of L
// between them are the intervals: the calls arriving in each are counted.
// It shares neither the start law, the event loop nor the generator with
// the engine's.
//
//   ReferenceIntervalLevels({10, 14, 180, inf, 20, 30}, 4000, 7)
//     -> 4,000 levels in %, about one in five below 80
#ifndef ZANDREL_TESTS_STAFFING_INTERVAL_REFERENCE_H_
#define ZANDREL_TESTS_STAFFING_INTERVAL_REFERENCE_H_

#include <cstdint>
#include <vector>

#include "models/interval_simulation.h"

namespace zandrel::reference {

// The service level of each window, %; 100 for a window without calls.
std::vector<double> ReferenceIntervalLevels(const IntervalQueue& queue,
                                            int windows, std::uint64_t seed);

}  // namespace zandrel::reference

#endif  // ZANDREL_TESTS_STAFFING_INTERVAL_REFERENCE_H_
