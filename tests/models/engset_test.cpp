// The Engset model against the state sums evaluated directly in long double,
// its limits (Erlang B as the sources grow, nothing blocked with a line for
// every source), its searches held to the figures they answer with, and
// inputs at the ends of the ranges.
#include "models/engset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "models/erlang_b.h"

namespace zandrel {
namespace {

struct Reference {
  long double time = 0, call = 0, traffic = 0, carried = 0;
};

// p(n) of S sources with the traffic b of an idle source, from the terms
// C(S, i) b^i themselves.
long double DirectLastShare(int sources, long double b, int lines) {
  const int top = std::min(lines, sources);
  long double binomial = 1, power = 1, sum = 0, last = 0;
  for (int i = 0; i <= top; ++i) {
    if (i > 0) {
      binomial = binomial * (sources - i + 1) / i;
      power *= b;
    }
    last = binomial * power;
    sum += last;
  }
  return lines > sources ? 0 : last / sum;
}

Reference DirectEngset(int sources, long double traffic, int lines) {
  const long double a = traffic / sources;
  const long double b = a / (1 - a);
  const int top = std::min(lines, sources);
  long double binomial = 1, power = 1, sum = 0, mean = 0;
  for (int i = 0; i <= top; ++i) {
    if (i > 0) {
      binomial = binomial * (sources - i + 1) / i;
      power *= b;
    }
    sum += binomial * power;
    mean += i * binomial * power;
  }
  Reference r;
  r.time = DirectLastShare(sources, b, lines);
  r.call = lines >= sources ? 0 : DirectLastShare(sources - 1, b, lines);
  r.carried = mean / sum;
  r.traffic = traffic > 0 ? (traffic - r.carried) / traffic : 0;
  return r;
}

void ExpectClose(double got, long double expected, double relative,
                 const char* what) {
  EXPECT_LE(std::fabs(got - expected),
            std::max<long double>(relative * std::fabs(expected), 1e-300L))
      << what << ": " << got << " against " << static_cast<double>(expected);
}

TEST(EngsetTest, MatchesTheStateSumsInLongDouble) {
  for (int s : {1, 2, 3, 7, 40, 100}) {
    for (double share : {0.0, 0.01, 0.2, 0.5, 0.9, 0.999}) {
      const double a = share * s;
      for (int n = 0; n <= s + 2; n += (s > 10 ? 3 : 1)) {
        SCOPED_TRACE("S " + std::to_string(s) + ", A " + std::to_string(a) +
                     ", n " + std::to_string(n));
        const EngsetFigures got = Engset(s, a, n);
        const Reference want = DirectEngset(s, a, n);
        ExpectClose(got.timeCongestion, want.time, 1e-12, "time");
        ExpectClose(got.callCongestion, want.call, 1e-12, "call");
        ExpectClose(got.carried, want.carried, 1e-12, "carried");
        // (A - Y) / A cancels where little is lost: held to A's size.
        EXPECT_LE(std::fabs(got.trafficCongestion - want.traffic) *
                      std::max(a, 1e-300),
                  1e-12 * std::max(a, 1.0))
            << "traffic " << got.trafficCongestion;
        EXPECT_EQ(got.callCongestion, EngsetCallCongestion(s, a, n));
      }
    }
  }
}

TEST(EngsetTest, WorkedExampleAndItsDigits) {
  const EngsetFigures f = Engset(40, 10, 12);
  EXPECT_NEAR(f.timeCongestion, 0.12879251420840987, 1e-15);
  EXPECT_NEAR(f.callCongestion, 0.11669934608383904, 1e-15);
  EXPECT_NEAR(f.trafficCongestion, 0.0901547599458869, 1e-15);
  EXPECT_NEAR(f.carried, 9.098452400541131, 1e-13);
}

TEST(EngsetTest, ManySourcesGiveErlangB) {
  // Each source offers A / 10^6: every figure is Erlang B's within the
  // share of one source, far inside the single-precision Erlang B kernel's
  // digits shown.
  struct Case {
    double a, n;
  } cases[] = {{10, 12}, {10, 15}, {2, 1}, {50, 60}, {100, 90}, {0.5, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE("A " + std::to_string(c.a) + ", n " + std::to_string(c.n));
    const double b = ErlangB(c.a, c.n);
    const EngsetFigures f = Engset(1e6, c.a, c.n);
    const double tolerance = 1e-4 * b + 1e-9;
    EXPECT_NEAR(f.timeCongestion, b, tolerance);
    EXPECT_NEAR(f.callCongestion, b, tolerance);
    EXPECT_NEAR(f.trafficCongestion, b, tolerance);
    EXPECT_NEAR(f.carried, c.a * (1 - b), c.a * tolerance);
  }
}

TEST(EngsetTest, ALineForEverySourceBlocksNothing) {
  for (double s : {1.0, 5.0, 40.0, 1e4}) {
    for (double extra : {0.0, 1.0, 100.0}) {
      const EngsetFigures f = Engset(s, 0.7 * s, s + extra);
      EXPECT_EQ(f.callCongestion, 0) << s;
      EXPECT_EQ(f.trafficCongestion, 0) << s;
      EXPECT_EQ(f.carried, 0.7 * s) << s;
      // Every source busy at once: a^S of the time, and none above S.
      if (extra > 0) {
        EXPECT_EQ(f.timeCongestion, 0);
      }
    }
  }
  EXPECT_NEAR(Engset(10, 5, 10).timeCongestion, std::pow(0.5, 10), 1e-16);
}

TEST(EngsetTest, EdgesOfTheRanges) {
  const EngsetFigures idle = Engset(40, 0, 12);
  EXPECT_EQ(idle.timeCongestion, 0);
  EXPECT_EQ(idle.callCongestion, 0);
  EXPECT_EQ(idle.trafficCongestion, 0);
  EXPECT_EQ(idle.carried, 0);
  const EngsetFigures none = Engset(40, 10, 0);
  EXPECT_EQ(none.timeCongestion, 1);
  EXPECT_EQ(none.callCongestion, 1);
  EXPECT_EQ(none.trafficCongestion, 1);
  EXPECT_EQ(none.carried, 0);
  // Large counts and a traffic next to S: finite figures between 0 and 1.
  struct Case {
    double s, a, n;
  } cases[] = {{1e6, 999999.9, 500000}, {1e6, 0.001, 1e6 - 1},
               {1e6, 5e5, 5e5},         {1e6, 999999.999, 999999},
               {1e4, 9999.99, 1},       {2, 1.999999999, 1}};
  for (const Case& c : cases) {
    const EngsetFigures f = Engset(c.s, c.a, c.n);
    for (double share :
         {f.timeCongestion, f.callCongestion, f.trafficCongestion}) {
      EXPECT_TRUE(share >= 0 && share <= 1) << c.s << " " << c.a << " " << c.n;
    }
    EXPECT_TRUE(f.carried >= 0 && f.carried <= c.a * (1 + 1e-15))
        << c.s << " " << c.n;
  }
}

TEST(EngsetTest, SearchesAnswerTheLeastLinesAndTheLargestTraffic) {
  struct Case {
    double s, a, p;
  } cases[] = {{40, 10, 0.01},    {40, 10, 0.001}, {10, 9.5, 0.2},
               {1000, 500, 0.01}, {5, 1, 0.5},     {1e5, 80, 0.02}};
  for (const Case& c : cases) {
    SCOPED_TRACE("S " + std::to_string(c.s) + ", A " + std::to_string(c.a));
    const double n = EngsetLines(c.s, c.a, c.p);
    const int s = static_cast<int>(c.s);
    if (c.s <= 1000) {
      EXPECT_LE(DirectEngset(s, c.a, static_cast<int>(n)).call, c.p);
      if (n > 0) {
        EXPECT_GT(DirectEngset(s, c.a, static_cast<int>(n) - 1).call, c.p);
      }
    }
    EXPECT_LE(EngsetCallCongestion(c.s, c.a, n), c.p);
    EXPECT_GT(EngsetCallCongestion(c.s, c.a, n - 1), c.p);

    const double a = EngsetTraffic(c.s, n, c.p, 1000);
    EXPECT_LE(EngsetCallCongestion(c.s, a, n), c.p);
    const double next = (std::round(a * 1000) + 1) / 1000;
    EXPECT_TRUE(next >= c.s || EngsetCallCongestion(c.s, next, n) > c.p) << a;
    EXPECT_EQ(a * 1000, std::round(a * 1000)) << a;
  }
  EXPECT_EQ(EngsetLines(40, 10, 0.01), 17);
  EXPECT_EQ(EngsetLines(40, 10, 0), 40);
  EXPECT_EQ(EngsetTraffic(40, 17, 0.01, 1000), 10.696);
}

}  // namespace
}  // namespace zandrel
