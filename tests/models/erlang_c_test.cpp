#include "models/erlang_c.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace zandrel {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::nan("");

struct ExactCase {
  double a, n;
  double expected;  // bit for bit
};

// A value known by its leading digits ("0.449388224298..."): it lies in
// [digits, digits + unit), unit being one in the last digit given.
struct DigitsCase {
  double a, n;
  double digits, unit;
};

void ExpectLeadingDigits(double value, double digits, double unit) {
  EXPECT_GE(value, digits);
  EXPECT_LT(value, digits + unit);
}

TEST(QueueUnbounded, IsTheDoubleNearest9Point9999999e30) {
  EXPECT_EQ(std::bit_cast<std::uint64_t>(QueueUnbounded), 0x465F8DEF82BD6F72u);
  EXPECT_NE(QueueUnbounded, 1e31);
}

TEST(ErlangC, ExactValuesAndBoundaries) {
  const ExactCase cases[] = {
      {1, 2, 1.0 / 3},    {0.5, 1, 0.5}, {0.25, 1, 0.25},  // n = 1 gives a
      {5, 5, 1},          {6, 5, 1},     {0, 5, 0},
      {0, 0, 1},          {0, -1, 1},  // a >= n is tested before a = 0
      {-1, 5, -1.0 / 53},              // terms 20, then -60 below the floor
      {1, 13, 0},         {10, 37, 0},   {10, 38, 0},  // the sum ceiling
      {1, kInf, 0},       {kInf, 5, 1},  {kInf, kInf, 1},
  };
  for (const ExactCase& c : cases) {
    EXPECT_EQ(ErlangC(c.a, c.n), c.expected) << c.a << ", " << c.n;
  }
}

TEST(ErlangC, MatchesTheFormula) {
  const DigitsCase cases[] = {
      {10, 12, 0.449388224298, 1e-12},
      {20, 25, 0.209102826598, 1e-12},
      {5, 10.5, 0.0235830572, 1e-10},  // k runs 9.5, 8.5, ..., 1.5
  };
  for (const DigitsCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << ", " << c.n);
    ExpectLeadingDigits(ErlangC(c.a, c.n), c.digits, c.unit);
  }
  // Just below the sum ceiling, to four digits.
  EXPECT_NEAR(ErlangC(1, 12), 8.3783e-10, 0.00005e-10);
  EXPECT_NEAR(ErlangC(10, 36), 1.6899e-10, 0.00005e-10);
}

TEST(ErlangC, LinesBelowTwoSkipTheLoop) {
  // 1 / (((n - a) / n) x (n / a) + 1), with no pass of the loop.
  const double a = 1, n = 1.5;
  EXPECT_EQ(ErlangC(a, n), 1 / (((n - a) / n) * (n / a) + 1));
}

TEST(ErlangC, EndsOnNaNAndInfiniteArguments) {
  // A NaN sum ends the loop: a NaN traffic would otherwise run all
  // 499,999,999 passes, and against infinite lines k never falls.
  EXPECT_TRUE(std::isnan(ErlangC(kNaN, 500000000)));
  EXPECT_TRUE(std::isnan(ErlangC(kNaN, kInf)));
  EXPECT_TRUE(std::isnan(ErlangC(-1, kInf)));  // terms -inf, inf, -inf
  EXPECT_TRUE(std::isnan(ErlangC(kNaN, kNaN)));
  EXPECT_TRUE(std::isnan(ErlangC(5, kNaN)));
}

TEST(ErlangCQueueLength, ScalesTheWaitingProbability) {
  ExpectLeadingDigits(ErlangCQueueLength(10, 12), 2.246941121, 1e-9);
  EXPECT_EQ(ErlangCQueueLength(1, 2), (1.0 / 3 * 1) / 1);
  EXPECT_EQ(ErlangCQueueLength(1, 13), 0);
}

TEST(ErlangCWaitTime, ScalesTheWaitingProbability) {
  ExpectLeadingDigits(ErlangCWaitTime(10, 12, 180), 40.44494018, 1e-8);
  EXPECT_EQ(ErlangCWaitTime(1, 2, 3), 1.0);  // (1/3 x 3) / 1
  EXPECT_EQ(ErlangCWaitTime(10, 12, 0), 0);
}

TEST(ErlangCQueueAndWait, AreUnboundedWhenTrafficIsNotBelowLines) {
  const ExactCase cases[] = {{10, 10, 0}, {12, 10, 0}, {0, 0, 0}, {1, -5, 0}};
  for (const ExactCase& c : cases) {
    EXPECT_EQ(ErlangCQueueLength(c.a, c.n), QueueUnbounded) << c.a;
    EXPECT_EQ(ErlangCWaitTime(c.a, c.n, 180), QueueUnbounded) << c.a;
  }
}

TEST(ErlangCWaitBeyond, DiscountsTheWaitingProbability) {
  ExpectLeadingDigits(ErlangCWaitBeyond(10, 13, 180, 20), 0.2044052115, 1e-10);
  EXPECT_EQ(ErlangCWaitBeyond(10, 12, 0, 20), ErlangC(10, 12));  // h = 0
  EXPECT_EQ(ErlangCWaitBeyond(10, 12, 1, 1e10), 0);  // exp underflows
  EXPECT_EQ(ErlangCWaitBeyond(10, 12, 180, 0), ErlangC(10, 12));
  // The exponent is ((-(n - a)) x T) / h, formed in that order.
  EXPECT_EQ(ErlangCWaitBeyond(1, 2, 3, 1), std::exp(-1.0 / 3) * (1.0 / 3));
}

TEST(ErlangCWaitBeyond, ExceedsOneAboveTheLines) {
  // No guard of its own: P(>0) is 1 and the exponent is positive.
  EXPECT_EQ(ErlangCWaitBeyond(6, 5, 1, 1), std::exp(1.0));
  EXPECT_EQ(ErlangCWaitBeyond(5, 5, 1, 1), 1);
  EXPECT_EQ(ErlangCWaitBeyond(6, 5, 1, 1e10), kInf);
}

}  // namespace
}  // namespace zandrel
