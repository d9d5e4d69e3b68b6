// The Erlang A evaluation against the full quadrature it replaced
// (tests/erlang_a_former.h) and against the long-double computation state by
// state (tests/erlang_a_reference.h), on seeded draws that reach the ends of
// the patience, the AHT and the load.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "models/elementary.h"
#include "models/erlang_a.h"
#include "tests/models/erlang_a_former.h"
#include "tests/models/erlang_a_reference.h"
#include "tests/models/seeded_draw.h"

namespace zandrel {
namespace {

struct Inputs {
  double a, n, h, p, t;
};

std::string Describe(const Inputs& in) {
  char text[200];
  std::snprintf(text, sizeof text,
                "a %.17g, n %.17g, h %.17g, p %.17g, t %.17g", in.a, in.n, in.h,
                in.p, in.t);
  return text;
}

// Whole agents from 1 to 100,000, a load from a tenth to twice the agents
// (and now and then next to nothing or exactly the agents), an AHT from a
// millisecond to 11 days, a patience from none to 1e9 s and at times equal
// to the AHT, a threshold from 0 to 3 hours.
Inputs DrawInputs(Draw& draw) {
  Inputs in;
  in.n = std::floor(draw.LogUniform(1, 100001));
  const double load = draw.OneIn(10)   ? 1
                      : draw.OneIn(20) ? draw.LogUniform(1e-12, 1e-3)
                                       : draw.LogUniform(0.1, 2);
  in.a = load * in.n;
  in.h = draw.OneIn(10) ? draw.LogUniform(1e-3, 1e6) : draw.LogUniform(30, 900);
  in.p = draw.OneIn(20)   ? 0
         : draw.OneIn(10) ? in.h
         : draw.OneIn(5)  ? draw.LogUniform(1e-3, 1e9)
                          : draw.LogUniform(5, 3000);
  in.t = draw.OneIn(10) ? 0 : draw.LogUniform(1, 10800);
  return in;
}

// Relative to the larger, except below the doubles' normal range.
bool Close(double got, double expected, double tolerance) {
  if (std::isnan(expected)) return std::isnan(got);
  if (got == expected) return true;
  return std::fabs(got - expected) <=
         std::max(tolerance * std::fabs(expected), 1e-300);
}

TEST(ErlangAEvaluationTest, SameFiguresAsTheFullQuadrature) {
  Draw draw(20260102);
  for (int i = 0; i < 4000; ++i) {
    const Inputs in = DrawInputs(draw);
    SCOPED_TRACE(Describe(in));
    const ErlangAFigures f = ErlangA(in.a, in.n, in.h, in.p, in.t);
    const ErlangAFigures e =
        former::FormerErlangA(in.a, in.n, in.h, in.p, in.t);
    const double got[] = {f.waiting, f.abandoned,   f.within,   f.beyond,
                          f.asa,     f.queueLength, f.occupancy};
    const double expected[] = {e.waiting, e.abandoned,   e.within,   e.beyond,
                               e.asa,     e.queueLength, e.occupancy};
    const char* names[] = {"waiting", "abandoned",    "within",   "beyond",
                           "asa",     "queue length", "occupancy"};
    for (int k = 0; k < 7; ++k) {
      ASSERT_TRUE(Close(got[k], expected[k], 1e-12))
          << names[k] << ": " << got[k] << " against " << expected[k];
    }
  }
}

// The estimate that guides the staffing search keeps some 7 digits of every
// figure over the same draws: enough that its least count is the model's
// nearly always (the model confirms it), and far from either's own digits.
TEST(ErlangAEvaluationTest, EstimateKeepsSevenDigits) {
  Draw draw(20260102);
  for (int i = 0; i < 4000; ++i) {
    const Inputs in = DrawInputs(draw);
    SCOPED_TRACE(Describe(in));
    const ErlangAFigures f = ErlangA(in.a, in.n, in.h, in.p, in.t);
    const ErlangAFigures e = ErlangAEstimate(in.a, in.n, in.h, in.p, in.t);
    const double got[] = {e.waiting, e.abandoned,   e.within,   e.beyond,
                          e.asa,     e.queueLength, e.occupancy};
    const double expected[] = {f.waiting, f.abandoned,   f.within,   f.beyond,
                               f.asa,     f.queueLength, f.occupancy};
    const char* names[] = {"waiting", "abandoned",    "within",   "beyond",
                           "asa",     "queue length", "occupancy"};
    for (int k = 0; k < 7; ++k) {
      ASSERT_TRUE(Close(got[k], expected[k], 1e-6))
          << names[k] << ": " << got[k] << " against " << expected[k];
    }
  }
}

// The reference sums the chain state by state and follows the queue step by
// step, so its draws stay where that is quick: up to 300 agents, 1.3 times
// as much traffic, patience up to 20 handle times, a threshold up to one.
TEST(ErlangAEvaluationTest, SameFiguresAsTheChainSummedStateByState) {
  Draw draw(7031);
  for (int i = 0; i < 150; ++i) {
    Inputs in;
    in.n = std::floor(draw.LogUniform(1, 301));
    in.a = in.n * draw.LogUniform(0.2, 1.3);
    in.h = draw.LogUniform(30, 900);
    in.p = in.h * draw.LogUniform(0.05, 20);
    in.t = in.h * draw.Unit();
    SCOPED_TRACE(Describe(in));
    // The short wait of a reported abandonment, half the threshold.
    const double s = in.t / 2;
    const ErlangAFigures f = ErlangA(in.a, in.n, in.h, in.p, in.t, s);
    const exact::ReferenceFigures e = exact::ReferenceErlangA(
        in.a, static_cast<long>(in.n), in.h, in.p, in.t, s);
    const double got[] = {f.waiting, f.abandoned,   f.within,
                          f.asa,     f.queueLength, f.abandonedWithin};
    const long double expected[] = {e.waiting,     e.abandoned,
                                    e.within,      e.asa,
                                    e.queueLength, e.abandonedWithin};
    const char* names[] = {"waiting",      "abandoned",
                           "within",       "asa",
                           "queue length", "abandoned within the short wait"};
    for (int k = 0; k < 6; ++k) {
      EXPECT_TRUE(Close(got[k], static_cast<double>(expected[k]), 1e-11))
          << names[k] << ": " << got[k] << " against "
          << static_cast<double>(expected[k]);
    }
    // 1 - within in long double keeps some 19 digits, not beyond's own.
    EXPECT_NEAR(f.beyond, static_cast<double>(1 - e.within),
                1e-11 * f.beyond + 1e-17);
  }
}

// Long queues near the traffic, with patience of 5 to 20 handle times: the
// model sums them from the chain through 250 to 1,000 states, where the
// roundings of its running products gather most, and the reference state
// by state in long double.
TEST(ErlangAEvaluationTest, LongQueuesKeepTheChainsDigits) {
  Draw draw(11);
  for (int i = 0; i < 40; ++i) {
    Inputs in;
    in.n = std::floor(draw.LogUniform(100, 301));
    in.a = in.n * draw.LogUniform(0.8, 1.2);
    in.h = draw.LogUniform(30, 900);
    in.p = in.h * draw.LogUniform(5, 20);
    in.t = in.h * draw.Unit();
    SCOPED_TRACE(Describe(in));
    const ErlangAFigures f = ErlangA(in.a, in.n, in.h, in.p, in.t);
    const exact::ReferenceFigures e = exact::ReferenceErlangA(
        in.a, static_cast<long>(in.n), in.h, in.p, in.t);
    const double got[] = {f.waiting, f.abandoned, f.within, f.asa,
                          f.queueLength};
    const long double expected[] = {e.waiting, e.abandoned, e.within, e.asa,
                                    e.queueLength};
    const char* names[] = {"waiting", "abandoned", "within", "asa",
                           "queue length"};
    for (int k = 0; k < 5; ++k) {
      EXPECT_TRUE(Close(got[k], static_cast<double>(expected[k]), 1e-12))
          << names[k] << ": " << got[k] << " against "
          << static_cast<double>(expected[k]);
    }
  }
}

}  // namespace
}  // namespace zandrel
