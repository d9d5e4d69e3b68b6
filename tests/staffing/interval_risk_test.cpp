// The simulated spread of an interval's service level: held to a second
// simulation written for the tests (tests/staffing/interval_reference.h),
// to the mean figures of the models for long intervals, to its limits, and
// to the same figures whatever runs the replications.
#include "staffing/interval_risk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "models/erlang_a.h"
#include "models/erlang_c.h"
#include "tables/replication_threads.h"
#include "tests/staffing/interval_reference.h"

namespace zandrel {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNoLimit = 1e15;

// The model's mean service level, %.
double MeanFigure(const IntervalQueue& q) {
  if (std::isinf(q.patience)) {
    return 100 - 100 * ErlangCWaitBeyond(q.traffic, q.agents, q.aht, q.within);
  }
  return 100 * ErlangA(q.traffic, q.agents, q.aht, q.patience, q.within).within;
}

struct Case {
  const char* name;
  IntervalQueue queue;
  double target;
};

const Case kCases[] = {
    {"worked example, 14 agents", {10, 14, 180, kInf, 20, 30}, 80},
    {"worked example, patience 120 s", {10, 12, 180, 120, 20, 30}, 80},
    {"callers who hang up at once", {10, 12, 180, 0, 20, 30}, 80},
    {"answered at once only", {2, 3, 240, kInf, 0, 15}, 50},
    {"fewer agents than traffic", {20, 18, 120, 60, 15, 15}, 40},
    {"larger centre", {50, 56, 180, 300, 15, 15}, 85},
};

TEST(IntervalRiskTest, AgreesWithASecondSimulation) {
  constexpr int kReplications = 10000;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const IntervalRisk risk =
        SimulateIntervalRisk(c.queue, c.target, kReplications, 1, kNoLimit);
    ASSERT_TRUE(risk.stable);
    std::vector<double> levels =
        reference::ReferenceIntervalLevels(c.queue, kReplications, 11);
    const double count = static_cast<double>(levels.size());
    double met = 0, sum = 0;
    for (double level : levels) {
      met += 100 * level >= 100 * c.target ? 1 : 0;
      sum += level;
    }
    const double mean = sum / count;
    double squares = 0;
    for (double level : levels) squares += (level - mean) * (level - mean);
    const double meanError = std::sqrt(squares / (count - 1) / count);
    const double share = met / count;
    const double chance = risk.chance / 100;
    const double chanceError =
        std::sqrt(share * (1 - share) / count + chance * (1 - chance) / count);
    EXPECT_NEAR(risk.chance / 100, share, 4 * chanceError + 1e-12);
    EXPECT_NEAR(risk.meanLevel, mean,
                4 * std::hypot(meanError, risk.meanLevelError));
    EXPECT_NEAR(risk.chanceError,
                100 * std::sqrt(chance * (1 - chance) / kReplications), 1e-9);
    // Each percentile of the engine sits where the reference's levels put
    // that share, within the sampling error of both.
    std::sort(levels.begin(), levels.end());
    const struct {
      double share;
      double value;
    } percentiles[] = {{0.05, risk.p5}, {0.50, risk.p50}, {0.95, risk.p95}};
    for (const auto& p : percentiles) {
      const double below =
          static_cast<double>(
              std::lower_bound(levels.begin(), levels.end(), p.value) -
              levels.begin()) /
          count;
      const double atOrBelow =
          static_cast<double>(
              std::upper_bound(levels.begin(), levels.end(), p.value) -
              levels.begin()) /
          count;
      const double error = 4 * std::sqrt(2 * p.share * (1 - p.share) / count);
      EXPECT_LE(below - error, p.share) << "at " << p.value;
      EXPECT_GE(atOrBelow + error, p.share) << "at " << p.value;
    }
  }
}

TEST(IntervalRiskTest, LongIntervalsCloseOnTheMeanFigure) {
  for (double patience : {kInf, 120.0}) {
    const double agents = std::isinf(patience) ? 14 : 12;
    SCOPED_TRACE(patience);
    double lastSpread = kInf;
    for (double minutes : {30.0, 300.0, 3000.0}) {
      const IntervalQueue q{10, agents, 180, patience, 20, minutes};
      const IntervalRisk risk = SimulateIntervalRisk(q, 80, 2000, 3, kNoLimit);
      const double spread = risk.p95 - risk.p5;
      EXPECT_LT(spread, lastSpread) << minutes << " minutes";
      lastSpread = spread;
      if (minutes >= 300) {
        EXPECT_NEAR(risk.meanLevel, MeanFigure(q), 4 * risk.meanLevelError)
            << minutes << " minutes";
      }
    }
    // The spread falls as 1 / sqrt(L): at 10^4 minutes the 90 % band is
    // about +-1.4 points (within 2 with the error of 200 replications), at
    // 10^5 minutes +-0.45.
    const IntervalQueue tenThousand{10, agents, 180, patience, 20, 1e4};
    const IntervalRisk risk =
        SimulateIntervalRisk(tenThousand, 80, 200, 5, kNoLimit);
    const double mean = MeanFigure(tenThousand);
    EXPECT_NEAR(risk.p5, mean, 2);
    EXPECT_NEAR(risk.p95, mean, 2);
    EXPECT_NEAR(risk.meanLevel, mean, 4 * risk.meanLevelError);
    const IntervalQueue longer{10, agents, 180, patience, 20, 1e5};
    const IntervalRisk longRisk =
        SimulateIntervalRisk(longer, 80, 40, 5, kNoLimit);
    EXPECT_NEAR(longRisk.p5, mean, 1);
    EXPECT_NEAR(longRisk.p95, mean, 1);
  }
}

TEST(IntervalRiskTest, ChanceAtItsLimits) {
  // Far more agents than calls: nobody ever waits.
  const IntervalRisk idle =
      SimulateIntervalRisk({10, 80, 180, kInf, 20, 30}, 99, 2000, 1, kNoLimit);
  EXPECT_EQ(idle.chance, 100);
  EXPECT_EQ(idle.p5, 100);
  EXPECT_EQ(idle.chanceError, 0);
  // Fewer agents than the traffic: the mean level is below the target, and
  // the chance of an interval above it falls towards 0 as it grows.
  double last = 101;
  for (double minutes : {5.0, 60.0, 600.0}) {
    const IntervalRisk risk = SimulateIntervalRisk(
        {10, 8, 180, 120, 20, minutes}, 50, 2000, 1, kNoLimit);
    EXPECT_LT(risk.chance, last) << minutes << " minutes";
    last = risk.chance;
  }
  EXPECT_LT(last, 1);
  // An interval too short for any call meets the target.
  const IntervalRisk empty = SimulateIntervalRisk(
      {0.001, 1, 180, kInf, 20, 0.01}, 80, 1000, 1, kNoLimit);
  EXPECT_GT(empty.chance, 99.9);
  // No stationary state, and a run too long to make.
  EXPECT_FALSE(
      SimulateIntervalRisk({10, 10, 180, kInf, 20, 30}, 80, 10, 1, kNoLimit)
          .stable);
  EXPECT_TRUE(
      SimulateIntervalRisk({10, 14, 180, kInf, 20, 30}, 80, 10000, 1, 1e6)
          .tooLong);
}

bool Same(const IntervalRisk& a, const IntervalRisk& b) {
  return a.p5 == b.p5 && a.p50 == b.p50 && a.p95 == b.p95 &&
         a.chance == b.chance && a.chanceError == b.chanceError &&
         a.meanLevel == b.meanLevel && a.meanLevelError == b.meanLevelError;
}

TEST(IntervalRiskTest, FiguresDependOnTheSeedAloneNotOnTheThreads) {
  const IntervalQueue q{10, 14, 180, 120, 20, 30};
  SetReplicationRunner({});
  const IntervalRisk alone = SimulateIntervalRisk(q, 80, 3000, 9, kNoLimit);
  SetReplicationRunner(ReplicationThreads(7));
  const IntervalRisk threads = SimulateIntervalRisk(q, 80, 3000, 9, kNoLimit);
  // The blocks backwards, as a runner may take them.
  SetReplicationRunner([](int blocks, const std::function<void(int)>& body) {
    for (int block = blocks - 1; block >= 0; --block) body(block);
  });
  const IntervalRisk backwards = SimulateIntervalRisk(q, 80, 3000, 9, kNoLimit);
  SetReplicationRunner({});
  EXPECT_TRUE(Same(alone, threads));
  EXPECT_TRUE(Same(alone, backwards));
  EXPECT_FALSE(Same(alone, SimulateIntervalRisk(q, 80, 3000, 10, kNoLimit)));
}

}  // namespace
}  // namespace zandrel
