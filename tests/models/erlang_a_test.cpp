// The Erlang A model against what holds it: a second computation that sums
// the chain state by state (tests/erlang_a_reference.h), its limits (Erlang C
// at long patience, Erlang B at none, Poisson at patience equal to the
// handle time), a seeded simulation of the queue call by call
// (tests/erlang_a_simulation.h), and inputs at the ends of every range.
#include "models/erlang_a.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "models/elementary.h"
#include "models/log_concave_nodes.h"
#include "tests/models/erlang_a_reference.h"
#include "tests/models/erlang_a_simulation.h"

namespace zandrel {
namespace {

std::string Describe(double a, double n, double h, double p, double t) {
  return "a " + std::to_string(a) + ", n " + std::to_string(n) + ", h " +
         std::to_string(h) + ", patience " + std::to_string(p) + ", t " +
         std::to_string(t);
}

// Relative, except below the doubles' normal range, where a double is 0.
void ExpectRelative(double got, long double expected, double tolerance,
                    const char* what) {
  EXPECT_LE(std::fabs(got - expected),
            std::max(tolerance * std::fabs(expected), 1e-300L))
      << what << ": " << got << " against " << static_cast<double>(expected);
}

TEST(ElementaryTest, WithinAFewUnitsInTheLastPlace) {
  // Against the C runtime's long double functions, whose errors are far
  // below a double's.
  const auto ulps = [](double got, long double expected) {
    return static_cast<double>(std::fabs(got - expected) / std::fabs(expected) /
                               0x1p-53L);
  };
  for (double x = -700; x < 700; x += 0.37) {
    EXPECT_LE(ulps(ExpOf(x), std::exp(static_cast<long double>(x))), 4) << x;
  }
  for (int e = -60; e <= 6; ++e) {
    for (double m : {-0.97, -0.51, -0.13, 0.13, 0.49, 0.73, 1.0}) {
      const double x = std::ldexp(m, e);
      const long double xl = x;
      EXPECT_LE(ulps(ExpMinusOne(x), std::expm1(xl)), 6) << x;
      if (x > -1) {
        EXPECT_LE(ulps(LogOnePlus(x), std::log1p(xl)), 6) << x;
      }
      // The remainders from their series in long double near 0.
      long double expRest = 0, logRest = 0, term = xl * xl / 2;
      if (std::fabs(xl) < 0.5L) {
        for (int k = 2; k < 60; ++k) {
          expRest += term;
          term *= -xl / (k + 1);
        }
        long double power = xl * xl;
        for (int k = 2; k < 200; ++k, power *= xl) {
          logRest += (k % 2 == 0 ? power : -power) / k;
        }
      } else {
        expRest = std::expm1(-xl) + xl;
        logRest = xl - std::log1p(xl);
      }
      EXPECT_LE(ulps(ExpRemainder(x), expRest), 12) << x;
      if (x > -1) {
        EXPECT_LE(ulps(LogRemainder(x), logRest), 12) << x;
      }
    }
  }
  EXPECT_EQ(ExpOf(0), 1);
  EXPECT_EQ(ExpOf(-800), 0);
  EXPECT_EQ(ExpOf(710), std::numeric_limits<double>::infinity());
  EXPECT_EQ(LogOnePlus(1e-20), 1e-20);
  EXPECT_EQ(LogOnePlus(-1), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(ExpMinusOne(-1000), -1);
  EXPECT_TRUE(std::isnan(ExpOf(std::nan(""))));
}

// ExpParts gives the three at one point as the functions give each: e^-x
// and e^-x - 1 within a few units of long double's, the remainder
// ExpRemainder's own bits, on both sides of |x| = 1 where it changes method.
TEST(ElementaryTest, ExpPartsAreTheFunctionsAtOnePoint) {
  const auto ulps = [](double got, long double expected) {
    return static_cast<double>(std::fabs(got - expected) / std::fabs(expected) /
                               0x1p-53L);
  };
  for (int e = -40; e <= 9; ++e) {
    for (double m : {-0.97, -0.51, -0.13, 0.13, 0.5, 0.73, 0.99, 1.0}) {
      const double x = std::ldexp(m, e);
      if (x < -700) continue;
      const long double xl = x;
      const ExpPartsOf parts = ExpParts(x);
      EXPECT_LE(ulps(parts.exp, std::exp(-xl)), 4) << x;
      EXPECT_LE(ulps(parts.change, std::expm1(-xl)), 6) << x;
      EXPECT_EQ(parts.remainder, ExpRemainder(x)) << x;
    }
  }
  EXPECT_EQ(ExpParts(0).exp, 1);
  EXPECT_EQ(ExpParts(0).change, 0);
  EXPECT_EQ(ExpParts(1000).exp, 0);
  EXPECT_EQ(ExpParts(1000).change, -1);
}

// l(w) = -w^2 / 2, a Gaussian's right half; -slope w - w^2 / 2 in general.
struct TestSide {
  double slope;
  double curve;
  double Value(double w) const { return -slope * w - curve * w * w / 2; }
  double Slope(double w) const { return -slope - curve * w; }
  double Scale() const { return 1 / (slope + std::sqrt(curve)); }
  double Knee() const { return 0; }
};

TEST(LogConcaveNodesTest, SumsOfWeightsAreTheIntegrals) {
  struct Case {
    TestSide side;
    double end;
    long double integral;
  };
  const long double pi = 3.14159265358979323846264338327950288L;
  const Case cases[] = {
      {{1, 0}, HUGE_VAL, 1},        // e^-w
      {{1e-6, 0}, HUGE_VAL, 1e6L},  // the scale is the rule's
      {{1e9, 0}, HUGE_VAL, 1e-9L},
      {{0, 1}, HUGE_VAL, std::sqrt(pi / 2)},  // half a Gaussian
      {{0, 1e12}, HUGE_VAL, std::sqrt(pi / 2) / 1e6L},
      {{1, 0}, 2, 1 - std::exp(-2.0L)},  // cut short
      {{0, 1}, 0.5, std::sqrt(pi / 2) * std::erf(0.5L / std::sqrt(2.0L))},
  };
  for (const Case& c : cases) {
    QuadratureNodes nodes;
    AddNodes(c.side, FindPanelEnds(c.side, c.end), 0, c.end, nodes);
    long double sum = 0;
    for (int i = 0; i < nodes.count; ++i) sum += nodes.weight[i];
    EXPECT_LE(std::fabs(sum - c.integral), 1e-14L * c.integral)
        << c.side.slope << " " << c.side.curve << " " << c.end;
  }
}

// From 1 to 10,000 agents, below, near and above the traffic, with short,
// equal and long patience against a 180 s handle time.
TEST(ErlangATest, TwoComputationsAgree) {
  const double agents[] = {1, 2, 5, 12, 30, 100, 300, 1000, 3000, 10000};
  const double loads[] = {0.5, 0.9, 1.0, 1.2};
  const double patiences[] = {20, 180, 900};
  const double h = 180;
  const double t = 20;
  for (double n : agents) {
    for (double load : loads) {
      for (double p : patiences) {
        const double a = load * n;
        SCOPED_TRACE(Describe(a, n, h, p, t));
        const ErlangAFigures f = ErlangA(a, n, h, p, t);
        const exact::ReferenceFigures e =
            exact::ReferenceErlangA(a, static_cast<long>(n), h, p, t);
        ExpectRelative(f.within, e.within, 1e-9, "within");
        ExpectRelative(f.asa, e.asa, 1e-9, "asa");
        ExpectRelative(f.waiting, e.waiting, 1e-9, "waiting");
        ExpectRelative(f.abandoned, e.abandoned, 1e-9, "abandoned");
        ExpectRelative(f.queueLength, e.queueLength, 1e-9, "queue length");
        EXPECT_NEAR(f.within + f.beyond, 1, 1e-13);
        ExpectRelative(f.occupancy, a * (1 - e.abandoned) / n, 1e-9,
                       "occupancy");
      }
    }
  }
}

// Patience equal to the handle time makes the callers in the system
// Poisson with mean a, queue and all: waiting = P(Poisson(a) >= n).
TEST(ErlangATest, PatienceOfOneHandleTimeIsPoisson) {
  struct Case {
    double a, n;
  };
  const Case cases[] = {{0.5, 1},  {10, 12},   {10, 8},     {50, 50},
                        {95, 100}, {400, 380}, {2000, 2100}};
  for (const Case& c : cases) {
    long double term = std::exp(-static_cast<long double>(c.a));
    long double below = 0;
    for (long k = 0; k < static_cast<long>(c.n); ++k) {
      below += term;
      term *= c.a / (k + 1);
    }
    // Underflow of e^-a is no matter at these a.
    const ErlangAFigures f = ErlangA(c.a, c.n, 240, 240, 30);
    ExpectRelative(f.waiting, 1 - below, 1e-12, "waiting");
    // The mean in the queue is E[(N - n)+] of the same Poisson law.
    long double queued = 0;
    term = std::exp(-static_cast<long double>(c.a));
    for (long k = 0; k < static_cast<long>(c.n + 40 * std::sqrt(c.a) + 60);
         ++k) {
      if (k > c.n) queued += (k - c.n) * term;
      term *= c.a / (k + 1);
    }
    ExpectRelative(f.queueLength, queued, 1e-12, "queue length");
  }
}

// Patience of a millisecond and of 30 years against a 180 s handle time,
// next to those of none and of no end.
TEST(ErlangATest, PatienceAtItsEndsMeetsItsLimits) {
  const ErlangAFigures none = ErlangA(10, 12, 180, 0, 20);
  const ErlangAFigures instant = ErlangA(10, 12, 180, 1e-3, 20);
  const ErlangAFigures endless = ErlangA(10, 12, 180, HUGE_VAL, 20);
  const ErlangAFigures long_ = ErlangA(10, 12, 180, 1e9, 20);
  EXPECT_EQ(none.waiting, none.abandoned);
  EXPECT_EQ(none.asa, 0);
  EXPECT_EQ(none.queueLength, 0);
  EXPECT_NEAR(instant.abandoned, none.abandoned, 1e-5);
  EXPECT_NEAR(instant.within, none.within, 1e-5);
  EXPECT_NEAR(instant.asa, 0, 1e-2);
  EXPECT_EQ(endless.abandoned, 0);
  // Erlang C, from its closed form in long double.
  ExpectRelative(endless.waiting, 0.44938822429827086861L, 1e-14, "waiting");
  ExpectRelative(endless.asa, 40.444940186844378176L, 1e-14, "asa");
  ExpectRelative(endless.queueLength, 2.246941121491354343L, 1e-14, "Lq");
  ExpectRelative(endless.beyond,
                 0.44938822429827086861L * std::exp(-2.0L * 20 / 180), 1e-14,
                 "beyond");
  ExpectRelative(long_.waiting, endless.waiting, 1e-6, "waiting");
  ExpectRelative(long_.asa, endless.asa, 1e-5, "asa");
  // Unending patience with too few agents: the excess hangs up in the end.
  const ErlangAFigures over = ErlangA(10, 8, 180, HUGE_VAL, 20);
  EXPECT_EQ(over.abandoned, 0.2);
  EXPECT_EQ(over.asa, HUGE_VAL);
}

// Figures stay shares and finite, with no NaN, across every range at once.
TEST(ErlangATest, NoOverflowOrNanAtTheEndsOfTheRanges) {
  const double agents[] = {1, 7, 1000, 99999, 100000, 5e8};
  const double traffics[] = {1e-300, 1e-9, 0.3, 50, 99999.5, 100000, 5e8};
  const double patiences[] = {0, 1e-3, 1, 180, 1e5, 1e9, 1e300};
  const double thresholds[] = {0, 20, 1e9};
  const double holds[] = {1e-3, 180, 1e6};
  for (double n : agents) {
    for (double a : traffics) {
      for (double p : patiences) {
        for (double t : thresholds) {
          for (double h : holds) {
            const ErlangAFigures f = ErlangA(a, n, h, p, t);
            SCOPED_TRACE(Describe(a, n, h, p, t));
            for (double share :
                 {f.waiting, f.abandoned, f.within, f.beyond, f.occupancy}) {
              ASSERT_GE(share, 0);
              ASSERT_LE(share, 1);
            }
            ASSERT_LE(f.abandoned, f.waiting * (1 + 1e-13));
            ASSERT_NEAR(f.within + f.beyond, 1, 1e-12);
            ASSERT_GE(f.asa, 0);
            ASSERT_GE(f.queueLength, 0);
            ASSERT_FALSE(std::isnan(f.asa));
            ASSERT_FALSE(std::isnan(f.queueLength));
          }
        }
      }
    }
  }
  // No agents: every caller waits and hangs up, whatever the patience (an
  // unending one in the limit, as with too few agents); there is no ASA.
  const ErlangAFigures nobody = ErlangA(10, 0, 180, 120, 20);
  EXPECT_DOUBLE_EQ(nobody.queueLength, 10 * 120 / 180.0);
  for (double p : {0.0, -0.0, 1e-3, 120.0, 1e9, 1e220, HUGE_VAL}) {
    const ErlangAFigures f = ErlangA(10, 0, 180, p, 20);
    EXPECT_EQ(f.abandoned, 1) << p;
    EXPECT_EQ(f.waiting, 1) << p;
    EXPECT_EQ(f.within, 0) << p;
    EXPECT_TRUE(std::isnan(f.asa)) << p;
  }
  const ErlangAFigures noCalls = ErlangA(0, 5, 180, 120, 20);
  EXPECT_EQ(noCalls.within, 1);
  EXPECT_EQ(noCalls.waiting, 0);
}

// More agents answer more calls, sooner, and are each less busy.
TEST(ErlangATest, EveryFigureMovesOneWayWithTheAgents) {
  for (double p : {5.0, 120.0, 1e6}) {
    for (double a : {3.0, 40.0, 700.0}) {
      ErlangAFigures last = ErlangA(a, 1, 240, p, 20);
      for (double n = 2; n < 2 * a + 20; ++n) {
        const ErlangAFigures f = ErlangA(a, n, 240, p, 20);
        SCOPED_TRACE(Describe(a, n, 240, p, 20));
        // Where a figure stands still (at 1 in an overload) it may move in
        // its last bits.
        const auto noMore = [](double now, double before) {
          return now <= before * (1 + 1e-13) + 1e-15;
        };
        EXPECT_TRUE(noMore(f.beyond, last.beyond)) << f.beyond;
        EXPECT_TRUE(noMore(f.abandoned, last.abandoned)) << f.abandoned;
        EXPECT_TRUE(noMore(f.asa, last.asa)) << f.asa;
        EXPECT_TRUE(noMore(f.occupancy, last.occupancy)) << f.occupancy;
        last = f;
      }
    }
  }
}

// Twelve independent replications; their spread, not the binomial formula,
// gives the error, as successive calls are correlated. Fixed seeds: the
// figures are the same on every run. ZANDREL_FULL_SIZE=1 runs a million
// calls in each.
TEST(ErlangATest, SimulationAgreesWithinItsError) {
  const bool full = std::getenv("ZANDREL_FULL_SIZE") != nullptr &&
                    std::string(std::getenv("ZANDREL_FULL_SIZE")) == "1";
  const std::int64_t calls = full ? 1000000 : 60000;
  const simulation::Queue cases[] = {
      {10, 12, 180, 120, 20, 10},
      {10, 8, 180, 60, 20, 5},
      {50, 50, 300, 300, 30, 60},
  };
  constexpr int kReplications = 12;
  for (const simulation::Queue& q : cases) {
    SCOPED_TRACE(Describe(q.traffic, q.agents, q.aht, q.patience, q.within));
    const ErlangAFigures f = ErlangA(q.traffic, q.agents, q.aht, q.patience,
                                     q.within, q.shortAbandon);
    double sums[5] = {}, squares[5] = {};
    for (int i = 0; i < kReplications; ++i) {
      const simulation::Shares s =
          simulation::SimulateErlangA(q, calls, 1000 + i);
      const double values[5] = {s.waiting, s.abandoned, s.within, s.asa,
                                s.abandonedWithin};
      for (int k = 0; k < 5; ++k) {
        sums[k] += values[k];
        squares[k] += values[k] * values[k];
      }
    }
    const double model[5] = {f.waiting, f.abandoned, f.within, f.asa,
                             f.abandonedWithin};
    const char* names[5] = {"waiting", "abandoned", "within", "asa",
                            "abandoned within the short wait"};
    for (int k = 0; k < 5; ++k) {
      const double mean = sums[k] / kReplications;
      const double variance =
          (squares[k] - kReplications * mean * mean) / (kReplications - 1);
      const double error = std::sqrt(variance / kReplications);
      // Four standard errors: a correct model fails one run in some 15,000
      // seeds, and the seeds are fixed.
      EXPECT_LE(std::fabs(mean - model[k]), 4 * error)
          << names[k] << ": simulated " << mean << " +- " << error << ", model "
          << model[k];
    }
  }
}

}  // namespace
}  // namespace zandrel
