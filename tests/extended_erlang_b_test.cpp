#include "models/extended_erlang_b.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <ostream>
#include <string>

#include "models/erlang_b.h"

namespace zandrel {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Enough digits to tell a target from its neighbouring double.
std::string Digits(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", x);
  return text;
}

// Targets as the page hands them over, single(percent x 0.01f) widened to
// double. For "5" that is one single step below 0.05f.
constexpr double kP001 = 0.009999999776482582;  // "1"
constexpr double kP002 = 0.019999999552965164;  // "2"
constexpr double kP005 = 0.04999999701976776;   // "5"
constexpr double kP05 = 0.5;                    // "50"
static_assert(static_cast<float>(kP005) == kP005 && kP005 < 0.05f);

struct BlockingCase {
  double a, n, r;
  double expected;
  double tolerance;  // half a unit in the last published digit
};
void PrintTo(const BlockingCase& c, std::ostream* os) {
  *os << "(" << Digits(c.a) << ", " << c.n << ", " << c.r << ")";
}

class ExtendedErlangBDigitsTest : public testing::TestWithParam<BlockingCase> {
};

TEST_P(ExtendedErlangBDigitsTest, MatchesPublishedDigits) {
  const BlockingCase& c = GetParam();
  EXPECT_NEAR(ExtendedErlangB(c.a, c.n, c.r), c.expected, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtendedErlangBDigitsTest,
    testing::Values(
        // The relative test passes at iteration 18.
        BlockingCase{10, 15, 0.5, 0.0406855916, 5e-11},
        BlockingCase{10, 15, 1, 0.0440193777, 5e-11},
        BlockingCase{10, 10, 1, 0.3078468692, 5e-11},
        // The exact root is A = sqrt(2), blocking 0.5857864376; the search
        // stops one single step away from it.
        BlockingCase{1, 1, 0.5, 0.5857864622, 5e-11},
        // Blocking at the line counts that the lines search returns or
        // skips.
        BlockingCase{100, 107, 0.5, 0.0509430, 5e-8},
        BlockingCase{100, 108, 0.5, 0.0446810, 5e-8},
        BlockingCase{50, 61, 0.8, 0.0212755, 5e-8}));

TEST(ExtendedErlangBTest, NoRecallIsErlangBAtTheTraffic) {
  EXPECT_EQ(ExtendedErlangB(10, 15, 0), ErlangB(10, 15));
  EXPECT_NEAR(ExtendedErlangB(10, 15, 0), 0.0364969454, 5e-11);
}

TEST(ExtendedErlangBTest, FullRecallStopsAtTheSingleTopOfTheInterval) {
  // The root lies above (1 + B0) a, so all 1001 iterations climb to the
  // single-precision top 10.364969253540039.
  EXPECT_EQ(ExtendedErlangB(10, 15, 1), ErlangB(10.364969253540039, 15));
}

TEST(ExtendedErlangBTest, FixedAnswersOutsideTheFormula) {
  // a = 0: d is 0/0 at the first iteration, which counts as converged.
  EXPECT_EQ(ExtendedErlangB(0, 5, 0.5), 0.0);
  // Fewer than one line blocks everything.
  EXPECT_EQ(ExtendedErlangB(10, 0, 0.5), 1.0);
  EXPECT_EQ(ExtendedErlangB(0, 0, 0.5), 1.0);
}

TEST(ExtendedErlangBTest, NeverExceedsTheBlockingAtTheTopOfTheInterval) {
  for (double r : {0.0, 0.25, 0.5, 0.75, 1.0}) {
    const double top = static_cast<float>((ErlangB(10, 15) + 1) * 10);
    EXPECT_LE(ExtendedErlangB(10, 15, r), ErlangB(top, 15)) << "r=" << r;
  }
}

struct TrafficCase {
  double p, n, r;
  double expected;  // bit for bit
};
void PrintTo(const TrafficCase& c, std::ostream* os) {
  *os << "(" << Digits(c.p) << ", " << c.n << ", " << c.r << ")";
}

class ExtendedErlangBTrafficTest : public testing::TestWithParam<TrafficCase> {
};

TEST_P(ExtendedErlangBTrafficTest, GivesTheSingleTraffic) {
  const TrafficCase& c = GetParam();
  EXPECT_EQ(ExtendedErlangBTraffic(c.p, c.n, c.r), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtendedErlangBTrafficTest,
    testing::Values(
        // r = 0 shrinks the interval to the point A0.
        TrafficCase{0.01, 18, 0, 10.436877250671387},
        TrafficCase{kP001, 18, 0.5, 10.384695053100586},
        TrafficCase{kP001, 18, 1, 10.340598106384277},
        // Interval [10.366904258728027, 10.632721900939941]: the bottom is
        // never evaluated, so the search runs out one single step above it.
        TrafficCase{kP005, 15, 0.5, 10.366905212402344},
        // No lines: every bound and midpoint is 0.
        TrafficCase{kP001, 0, 0.5, 0},
        // Targets outside [0.0001, 0.9999].
        TrafficCase{0.000095, 18, 1, 0},
        TrafficCase{std::nextafter(0.0001, 0.0), 18, 0.5, 0},
        TrafficCase{std::nextafter(0.9999, 1.0), 18, 0.5, 0},
        TrafficCase{-0.5, 18, 0.5, 0}, TrafficCase{kNaN, 18, 0.5, 0}));

TEST(ExtendedErlangBTrafficRangeTest, BothEndsOfTheTargetRangeAreValid) {
  // With r = 0 the answer is the Erlang B traffic itself, which is positive.
  EXPECT_EQ(ExtendedErlangBTraffic(0.0001, 18, 0), ErlangBTraffic(0.0001, 18));
  EXPECT_GT(ExtendedErlangBTraffic(0.0001, 18, 0), 0.0);
  EXPECT_EQ(ExtendedErlangBTraffic(0.9999, 18, 0), ErlangBTraffic(0.9999, 18));
  EXPECT_GT(ExtendedErlangBTraffic(0.9999, 18, 0), 0.0);
}

struct LinesCase {
  double p, a, r;
  double expected;
};
void PrintTo(const LinesCase& c, std::ostream* os) {
  *os << "(" << Digits(c.p) << ", " << c.a << ", " << c.r << ")";
}

class ExtendedErlangBLinesTest : public testing::TestWithParam<LinesCase> {};

TEST_P(ExtendedErlangBLinesTest, GivesTheWholeLines) {
  const LinesCase& c = GetParam();
  EXPECT_EQ(ExtendedErlangBLines(c.p, c.a, c.r), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtendedErlangBLinesTest,
    testing::Values(
        // m = 105, top 107: the top is returned unevaluated although it
        // blocks 0.0509 > p; 108 lines would have met the target.
        LinesCase{kP005, 100, 0.5, 107},
        // Top 110; the rounded-down midpoints find 109.
        LinesCase{kP005, 100, 1, 109},
        // Top floor(1.016 x 61) = 61 = m: answered at once.
        LinesCase{kP002, 50, 0.8, 61}, LinesCase{kP001, 10, 0.5, 18},
        // m = 51, top 76.
        LinesCase{kP05, 100, 1, 68},
        // No recall: the interval is [m, m].
        LinesCase{kP005, 100, 0, 105},
        // Traffic below 0.1 gets no lines from the Erlang B search.
        LinesCase{kP001, 0.05, 0.5, 0},
        // Targets outside [0.0001, 0.9999].
        LinesCase{0.000095, 10, 1, 0},
        LinesCase{std::nextafter(0.0001, 0.0), 10, 0.5, 0},
        LinesCase{std::nextafter(0.9999, 1.0), 10, 0.5, 0},
        LinesCase{kNaN, 10, 0.5, 0}));

TEST(ExtendedErlangBLinesRangeTest, BothEndsOfTheTargetRangeAreValid) {
  EXPECT_EQ(ExtendedErlangBLines(0.0001, 10, 0), ErlangBLines(0.0001, 10));
  EXPECT_GT(ExtendedErlangBLines(0.0001, 10, 0), 0.0);
  EXPECT_EQ(ExtendedErlangBLines(0.9999, 10, 0), ErlangBLines(0.9999, 10));
  EXPECT_GT(ExtendedErlangBLines(0.9999, 10, 0), 0.0);
}

}  // namespace
}  // namespace zandrel
