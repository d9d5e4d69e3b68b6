#include "models/erlang_b.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace zandrel {
namespace {

struct KernelCase {
  double x, y;
  double expected;
};

TEST(ErlangB, EvaluatesTheLossFormula) {
  const KernelCase cases[] = {
      {1, 1, 0.5}, {3, 0, 1}, {3, 0.5, 1},  // any n below 1 skips the loop
      {3, -2, 1},  {0, 5, 0}, {-1, 1, std::numeric_limits<double>::infinity()},
  };
  for (const KernelCase& c : cases) {
    EXPECT_EQ(ErlangB(c.x, c.y), c.expected) << c.x << ", " << c.y;
  }
}

TEST(ErlangB, MatchesTheListedDigits) {
  // ErlangB(10, 15) runs all fifteen steps and returns 1/S in double.
  EXPECT_NEAR(ErlangB(10, 15), 0.0364969454, 5e-11);
  EXPECT_NE(ErlangB(10, 15), static_cast<float>(ErlangB(10, 15)));
  EXPECT_NEAR(ErlangB(100, 120), 0.0056900536, 5e-11);
  EXPECT_NEAR(ErlangB(5, 2.5), 0.60606061, 5e-9);  // k = 2.5 and 1.5
  EXPECT_EQ(ErlangB(5, 2.5),
            1 / static_cast<double>(static_cast<float>(
                    1 + 0.5f + static_cast<float>(1.5 * 0.5f / 5))));
}

TEST(ErlangB, EndsForHugeAndNaNArguments) {
  EXPECT_TRUE(std::isnan(ErlangB(std::nan(""), 5)));
  EXPECT_EQ(ErlangB(5, std::nan("")), 1);  // a NaN k ends the loop at once
  EXPECT_GE(ErlangB(1e18, 1e18), 0);       // the sum stops growing at 2^24
  EXPECT_EQ(ErlangB(1e-3, 1e18), 0);
}

TEST(ErlangBLines, FindsWholeLines) {
  const KernelCase cases[] = {
      {0.01, 10, 18},
      {0.001, 10, 21},
      {0.02, 100, 113},
      {0.01, 1000, 1029},
      // One line is tried first: ErlangB(1, 1) = 0.5 already meets 0.5.
      {0.5, 1, 1},
      // Ten times the traffic is too few lines here (2 block 1.6 %), and
      // below 0.1 erlang it rounds to none: the top widens until enough.
      {0.01, 0.2, 3},
      {0.01, 0.3, 3},
      {0.01, 0.1, 2},
      {0.01, 0.09, 2},
      {0.01, 0.05, 2},
      {0.01, 0, 0},  // no traffic, no lines
      {0.00009, 10, 0},
      {0.99991, 10, 0},
      {std::nan(""), 10, 0},
  };
  for (const KernelCase& c : cases) {
    EXPECT_EQ(ErlangBLines(c.x, c.y), c.expected) << c.x << ", " << c.y;
  }
}

TEST(ErlangBTraffic, FindsSingleTraffic) {
  const KernelCase cases[] = {
      {0.01, 18, 10.436877250671387},
      {0.01, 1, static_cast<float>(0.010100953)},
      {0.5, 10, static_cast<float>(18.272608)},
      {0.001, 100, static_cast<float>(75.241722)},
      {0.01, 0, 0},
      {0.00009, 18, 0},
  };
  for (const KernelCase& c : cases) {
    const double got = ErlangBTraffic(c.x, c.y);
    EXPECT_EQ(got, static_cast<float>(got));
    EXPECT_EQ(got, c.expected) << c.x << ", " << c.y;
  }
}

TEST(ErlangB, ConstantsHaveTheirSingleBits) {
  EXPECT_EQ(std::bit_cast<std::uint32_t>(1e-10f), 0x2EDBE6FFu);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(1e-7f), 0x33D6BF95u);
}

}  // namespace
}  // namespace zandrel
