#include "models/erlang_c_dimensioning.h"

#include <gtest/gtest.h>

#include <cmath>

#include "models/erlang_c.h"

namespace zandrel {
namespace {

const double kNaN = std::nan("");

struct LinesCase {
  double target, a;
  double expected;  // bit for bit
};

TEST(ErlangCLines, FindsWholeLines) {
  const LinesCase cases[] = {
      {0.2, 10, 14},  // ErlangC(10, 13) above 0.2, ErlangC(10, 14) below
      // Probes 20, 11, 7, 5; then 5 - 3.7 < 2 and 4 (0.839) is tried.
      {0.9999, 3.7, 4},
      {0.999, 3.7, 4},
      {0.0001, 10, 25},  // both ends of the target range are searched
      {0.9999, 10, 11},
      {kNaN, 10, 11},  // passes the range test; every probe lowers hi
      {0.2, 400000000, 400021231},
      {0.9999, 400000000, 400000002},
      {0.0001, 500000000, 500083515},
      {0.5, 450000000, 450010736},  // first probe 2,475,000,000 lines
  };
  for (const LinesCase& c : cases) {
    EXPECT_EQ(ErlangCLines(c.target, c.a), c.expected)
        << c.target << ", " << c.a;
  }
}

TEST(ErlangCLines, WidensWhenTenTimesTheTrafficIsNotEnough) {
  const LinesCase cases[] = {
      {0.0001, 0.3, 5},   // ErlangC(0.3, 3) = 0.0037 misses the target
      {0.0001, 0.35, 5},  // the bracket closes at [2, 3.5]: 3, then wider
      // 9 x a below 2: the whole counts inside are tried from below.
      {0.5, 0.1, 1},
      {0.5, 0.15, 1},
      {0.5, 0.2, 1},
      {0.5, 2.0 / 9, 1},  // 9 x a is exactly 2, so the search probes 1
      // No traffic, or a negative one: the top, as it stands.
      {0.5, 0, 0},
      {0.5, -3, -30},
  };
  for (const LinesCase& c : cases) {
    EXPECT_EQ(ErlangCLines(c.target, c.a), c.expected)
        << c.target << ", " << c.a;
  }
  EXPECT_GT(ErlangC(0.3, 3), 0.0001);
}

TEST(ErlangCLines, RefusesTargetsOutsideTheRange) {
  const LinesCase cases[] = {
      {0.00009, 10, 0}, {0.99991, 10, 0}, {0, 10, 0}, {1, 10, 0}, {-1, 10, 0},
  };
  for (const LinesCase& c : cases) {
    EXPECT_EQ(ErlangCLines(c.target, c.a), c.expected) << c.target;
  }
}

TEST(ErlangCLines, TheOtherMeasuresShareTheSearch) {
  EXPECT_EQ(ErlangCLinesForQueueLength(0.5, 10), 14);
  EXPECT_EQ(ErlangCLinesForWaitTime(20, 10, 180), 13);
  EXPECT_EQ(ErlangCLinesForWaitBeyond(0.2, 10, 180, 20), 14);
  // No range test: a target that ErlangCLines refuses is searched.
  EXPECT_EQ(ErlangCLinesForWaitBeyond(0.00009, 10, 180, 20), 23);
  // Early return and the unmet bracket end hold for every measure.
  EXPECT_EQ(ErlangCLinesForQueueLength(0.5, 0.1), 1);
  // A target no count meets widens the top until the probe cap ends the
  // search at its last probe.
  EXPECT_EQ(ErlangCLinesForQueueLength(-1, 10), 27487790688000);
  EXPECT_EQ(ErlangCLinesForQueueLength(-1, 2.5), 27487777587200);
  // Whole lines at low traffic for every measure.
  EXPECT_EQ(ErlangCLinesForWaitTime(20, 0.15, 180), 2);
  EXPECT_EQ(ErlangCLinesForWaitBeyond(0.2, 0.266667, 240, 20), 2);
  // A zero wait is met at once by the first probe, (10 + 100) / 2 rounded
  // down.
  EXPECT_EQ(ErlangCLinesForWaitTime(0, 10, 0), 55);
}

TEST(ErlangCLines, AcceptsAProbeWithinToleranceBelowTheTarget) {
  // A target just above the value at 14 lines returns 14 when first probed
  // there, rather than narrowing further.
  const double at14 = ErlangC(10, 14);
  EXPECT_EQ(ErlangCLines(at14, 10), 14);
  EXPECT_EQ(ErlangCLines(at14 + 0.5e-7, 10), 14);
  EXPECT_EQ(ErlangCLinesForQueueLength(ErlangCQueueLength(10, 14), 10), 14);
}

struct TrafficCase {
  double target, n;
  double expected;
};

TEST(ErlangCTraffic, FindsTrafficWithinToleranceBelowTheTarget) {
  const double a = ErlangCTraffic(0.2, 15);
  EXPECT_GE(a, 11.0932225);  // 11.0932225...
  EXPECT_LT(a, 11.0932226);
  const double v = ErlangC(a, 15);
  EXPECT_LE(v, 0.2);
  EXPECT_LT(0.2 - v, 1e-7);
  EXPECT_GE(v, 0.19999995);  // 0.19999995...

  for (double target : {0.0001, 0.5, 0.9999}) {
    for (double n : {1.0, 10.0, 500000000.0}) {
      const double found = ErlangCTraffic(target, n);
      const double p = ErlangC(found, n);
      EXPECT_LE(p, target) << target << ", " << n;
      EXPECT_LT(target - p, 1e-7) << target << ", " << n;
    }
  }
}

TEST(ErlangCTraffic, FixedAnswers) {
  const TrafficCase cases[] = {
      {0.99995, 10, 0},
      {0.00009, 10, 0},
      {0, 10, 0},
      // A negative n makes every probe exceed the target; after 1001 probes
      // the midpoint has settled on target x n / 2.
      {0.2, -10, -1},
  };
  for (const TrafficCase& c : cases) {
    EXPECT_EQ(ErlangCTraffic(c.target, c.n), c.expected)
        << c.target << ", " << c.n;
  }
}

TEST(ErlangCTraffic, EndsOnNaN) {
  EXPECT_TRUE(std::isnan(ErlangCTraffic(kNaN, 500000000)));
  EXPECT_TRUE(std::isnan(ErlangCTraffic(0.2, kNaN)));
  EXPECT_TRUE(std::isnan(ErlangCLines(0.2, kNaN)));
}

}  // namespace
}  // namespace zandrel
