/*
 * Estimates how the service level of one interval spreads, by simulating it many times from the
 * queue's stationary state. An unstable queue or a run over the event budget returns early with
 * only its flag set. Otherwise blocks of replications fill per-replication slots, through the
 * shared runner when one is set, and one thread then reduces the slots to the chance, mean and
 * percentiles.
 */
#include "staffing/interval_risk.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace zandrel {

namespace {

constexpr std::int64_t kBlock = 256;

ReplicationRunner& Runner() {
  static ReplicationRunner runner;
  return runner;
}

// The level at rank ceil(share x R), 1-based, of the sorted levels.
double AtRank(const std::vector<double>& sorted, double share) {
  const double count = static_cast<double>(sorted.size());
  std::size_t rank = static_cast<std::size_t>(std::ceil(share * count));
  // Keeps the rank within 1 to R; five levels at share 0.5 give ceil(2.5) = 3, so index 2. The
  // levels must not be empty.
  rank = std::max<std::size_t>(1, std::min(rank, sorted.size()));
  return sorted[rank - 1];
}

}  // namespace

void SetReplicationRunner(ReplicationRunner runner) {
  Runner() = std::move(runner);
}

IntervalRisk SimulateIntervalRisk(const IntervalQueue& queue,
                                  double targetPercent,
                                  std::int64_t replications, std::uint64_t seed,
                                  double maxEvents) {
  IntervalRisk risk;
  const StartLaw start = StationaryStart(queue);
  if (!start.stable) return risk;
  risk.stable = true;
  const double calls = queue.traffic / queue.aht * queue.minutes * 60;
  const double events = 2 * calls + start.meanWaiting + 1;
  // Negated so that a NaN estimate also counts as too long.
  if (!(static_cast<double>(replications) * events <= maxEvents)) {
    risk.tooLong = true;
    return risk;
  }
  std::vector<double> levels(static_cast<std::size_t>(replications));
  // Bytes rather than vector<bool>, whose packed bits would let neighbouring blocks race on one
  // word.
  std::vector<char> meets(levels.size());
  // Rounds up: 10,000 replications make 40 blocks, the last holding 16.
  const int blocks = static_cast<int>((replications + kBlock - 1) / kBlock);
  const auto body = [&](int block) {
    // One scratch per block, so concurrent blocks share no working state.
    IntervalScratch scratch;
    const std::int64_t first = block * kBlock;
    const std::int64_t last = std::min(replications, first + kBlock);
    for (std::int64_t i = first; i < last; ++i) {
      RandomStream stream(
          ReplicationStream(seed, static_cast<std::uint64_t>(i)));
      const IntervalCount c = SimulateInterval(queue, start, stream, scratch);
      const double arrived = static_cast<double>(c.arrived);
      const double within = static_cast<double>(c.within);
      const std::size_t at = static_cast<std::size_t>(i);
      levels[at] = c.arrived == 0 ? 100 : 100 * within / arrived;
      meets[at] = c.arrived == 0 || 100 * within >= targetPercent * arrived;
    }
  };
  if (Runner() && blocks > 1) {
    Runner()(blocks, body);
  } else {
    for (int block = 0; block < blocks; ++block) body(block);
  }
  // The reductions, in replication order.
  const double count = static_cast<double>(replications);
  double met = 0;
  double sum = 0;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    met += meets[i];
    sum += levels[i];
  }
  const double mean = sum / count;
  double squares = 0;
  for (double level : levels) squares += (level - mean) * (level - mean);
  const double share = met / count;
  risk.chance = 100 * share;
  risk.chanceError = 100 * std::sqrt(share * (1 - share) / count);
  risk.meanLevel = mean;
  risk.meanLevelError =
      count > 1 ? std::sqrt(squares / (count - 1) / count) : 0;
  // Sorting comes last because it breaks the match between levels and replication order, which the
  // sums above rely on.
  std::sort(levels.begin(), levels.end());
  risk.p5 = AtRank(levels, 0.05);
  risk.p50 = AtRank(levels, 0.50);
  risk.p95 = AtRank(levels, 0.95);
  return risk;
}

}  // namespace zandrel
