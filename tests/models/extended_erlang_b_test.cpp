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
        // The root lies above (1 + B0) a; the top widens to reach it.
        BlockingCase{10, 15, 1, 0.0467823942, 5e-11},
        // The exact root is A = sqrt(2), blocking 0.5857864376; the search
        // stops one single step away from it.
        BlockingCase{1, 1, 0.5, 0.5857864622, 5e-11},
        // Blocking at the line counts that the lines search returns or
        // skips.
        BlockingCase{100, 107, 0.5, 0.0509430, 5e-8},
        BlockingCase{100, 108, 0.5, 0.0446810, 5e-8},
        BlockingCase{50, 61, 0.8, 0.0212755, 5e-8},
        BlockingCase{50, 62, 0.8, 0.0163447, 5e-8},
        BlockingCase{100, 109, 1, 0.0582674, 5e-8},
        BlockingCase{100, 110, 1, 0.0478423, 5e-8}));

TEST(ExtendedErlangBTest, NoRecallIsErlangBAtTheTraffic) {
  EXPECT_EQ(ExtendedErlangB(10, 15, 0), ErlangB(10, 15));
  EXPECT_NEAR(ExtendedErlangB(10, 15, 0), 0.0364969454, 5e-11);
}

TEST(ExtendedErlangBTest, FullRecallReachesARootAboveTheFirstInterval) {
  // The root lies above the first top (1 + B0) a = 10.364969253540039: the
  // blocking there is too low, the blocking at the root is higher.
  EXPECT_GT(ExtendedErlangB(10, 15, 1), ErlangB(10.364969253540039, 15));
  // With every caller retrying, n lines never carry n erlang or more.
  EXPECT_EQ(ExtendedErlangB(10, 10, 1), 1.0);
  EXPECT_EQ(ExtendedErlangB(12, 10, 1), 1.0);
  EXPECT_LT(ExtendedErlangB(10, 10, 0.99), 1.0);
}

TEST(ExtendedErlangBTest, FixedAnswersOutsideTheFormula) {
  // a = 0: d is 0/0 at the first iteration, which counts as converged.
  EXPECT_EQ(ExtendedErlangB(0, 5, 0.5), 0.0);
  // Fewer than one line blocks everything.
  EXPECT_EQ(ExtendedErlangB(10, 0, 0.5), 1.0);
  EXPECT_EQ(ExtendedErlangB(0, 0, 0.5), 1.0);
}

TEST(ExtendedErlangBTest, RisesWithTheRecallFactor) {
  // 30 erlang on 35 lines: the blocking no longer stops at 7.427 %.
  double last = 0;
  for (double r : {0.0, 0.25, 0.5, 0.7, 0.8, 0.9, 1.0}) {
    const double b = ExtendedErlangB(30, 35, r);
    EXPECT_GT(b, last) << "r=" << r;
    last = b;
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
        TrafficCase{kP001, 18, 1, 10.332509994506836},
        // Interval [10.366904258728027, 10.632721900939941]: the bottom is
        // never evaluated, so the search runs out one single step above it.
        TrafficCase{kP005, 15, 0.5, 10.366905212402344},
        // No lines: every bound and midpoint is 0.
        TrafficCase{kP001, 0, 0.5, 0},
        // Inside the page's range (0.00009, 0.99991), though outside
        // [0.0001, 0.9999].
        TrafficCase{0.000095, 18, 1, 6.4663472175598145},
        TrafficCase{std::nextafter(0.0001, 0.0), 18, 0.5, 6.4953708648681641},
        TrafficCase{std::nextafter(0.9999, 1.0), 18, 0.5, 90008.96875},
        // Targets outside the range.
        TrafficCase{0.00009, 18, 0.5, 0}, TrafficCase{0.99991, 18, 0.5, 0},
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
        // m = 105, top 107, which blocks 0.0509 > p: the top steps up and
        // 108 (0.0447) is found.
        LinesCase{kP005, 100, 0.5, 108},
        // Top 110, which meets the target where 109 (0.0583) does not.
        LinesCase{kP005, 100, 1, 110},
        // Top floor(1.016 x 61) = 61 = m blocks 0.0213: steps up to 62.
        LinesCase{kP002, 50, 0.8, 62},
        // m = 18 meets the target with the retrials too.
        LinesCase{kP001, 10, 0.5, 18},
        // m = 51; with every caller retrying 100 lines block everything and
        // 101 block 0.495.
        LinesCase{kP05, 100, 1, 101},
        // No recall: m itself.
        LinesCase{kP005, 100, 0, 105},
        // Traffic below 0.1 erlang gets its lines too.
        LinesCase{kP001, 0.05, 0.5, 2},
        // Inside the page's range (0.00009, 0.99991).
        LinesCase{0.000095, 10, 1, 24},
        LinesCase{std::nextafter(0.0001, 0.0), 10, 0.5, 24},
        LinesCase{std::nextafter(0.9999, 1.0), 10, 0.5, 1},
        // Targets outside the range.
        LinesCase{0.00009, 10, 0.5, 0}, LinesCase{0.99991, 10, 0.5, 0},
        LinesCase{kNaN, 10, 0.5, 0}));

TEST(ExtendedErlangBLinesRangeTest, BothEndsOfTheTargetRangeAreValid) {
  EXPECT_EQ(ExtendedErlangBLines(0.0001, 10, 0), ErlangBLines(0.0001, 10));
  EXPECT_GT(ExtendedErlangBLines(0.0001, 10, 0), 0.0);
  EXPECT_EQ(ExtendedErlangBLines(0.9999, 10, 0), ErlangBLines(0.9999, 10));
  EXPECT_GT(ExtendedErlangBLines(0.9999, 10, 0), 0.0);
}

}  // namespace
}  // namespace zandrel
