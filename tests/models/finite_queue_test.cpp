// Erlang C with a finite queue against the state sums evaluated directly in
// long double, its limits (Erlang B with no places, Erlang C with many
// places below the lines, 1 - n / a above them), a seeded simulation of the
// queue call by call (tests/finite_queue_simulation.h), and its searches.
#include "models/finite_queue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "models/erlang_b.h"
#include "models/erlang_c.h"
#include "tests/models/finite_queue_simulation.h"

namespace zandrel {
namespace {

// Blocking is a share of offered calls; waiting, beyond and waitTime refer to accepted calls, and
// queueLength is an average over time. The zero defaults matter because DirectFiniteQueue adds
// into several of these fields.
struct Reference {
  long double blocking = 0, waiting = 0, queueLength = 0, waitTime = 0,
              beyond = 0, carried = 0;
};

// Q(k, x) = sum_{i<k} e^-x x^i / i!, term by term.
long double PoissonBelow(int k, long double x) {
  // Each term follows from the one before: for k = 2 and x = 1 the sum is e^-1 + e^-1 = 0.7358.
  // With k = 0 the result is 0.
  long double term = std::exp(-x), sum = 0;
  for (int i = 0; i < k; ++i) {
    sum += term;
    term = term * x / (i + 1);
  }
  return sum;
}

// Every state's weight a^j / j! (below n) or a^n / n! (a / n)^(j - n).
Reference DirectFiniteQueue(long double a, int n, int q, long double h,
                            long double t) {
  std::vector<long double> w(n + q + 1);
  w[0] = 1;
  // min(j, n) is the number of busy lines in state j, which sets how fast calls finish. For a = 2,
  // n = 1, q = 1 the weights are 1, 2, 4 and the blocking is 4/7.
  for (int j = 1; j <= n + q; ++j) w[j] = w[j - 1] * a / std::min(j, n);
  long double sum = 0;
  for (long double x : w) sum += x;
  Reference r;
  r.blocking = w[n + q] / sum;
  const long double accepted = 1 - r.blocking;
  // A call arriving in state j waits for j - n + 1 completions, which come at rate n / h while all
  // lines are busy. It waits longer than t if fewer than that many fall within t, a Poisson count
  // with mean n t / h. State n + q is left out because its arrivals are lost.
  for (int j = n; j < n + q; ++j) {
    r.waiting += w[j] / sum;
    r.beyond += w[j] / sum * PoissonBelow(j - n + 1, n * t / h);
  }
  // This sum does include state n + q: its arrivals are lost, but its q places are occupied.
  for (int j = n; j <= n + q; ++j) r.queueLength += (j - n) * w[j] / sum;
  // Up to here both sums are shares of offered calls; dividing by the accepted share turns them
  // into shares of accepted calls.
  r.waiting /= accepted;
  r.beyond /= accepted;
  // Little's law: the mean queue divided by the rate of accepted calls, a x accepted / h. It needs
  // a above zero.
  r.waitTime = r.queueLength * h / (a * accepted);
  r.carried = a * accepted;
  return r;
}

// The bound is relative to the expected value, with a floor of 1e-300 for expected values of zero,
// such as the waiting share with no places.
void ExpectClose(double got, long double expected, double relative,
                 const char* what) {
  EXPECT_LE(std::fabs(got - expected),
            std::max<long double>(relative * std::fabs(expected), 1e-300L))
      << what << ": " << got << " against " << static_cast<double>(expected);
}

// The grid has traffic both below and above the lines, queues from no places up to 40, and
// thresholds from zero to longer than the handle time of 180.
TEST(FiniteQueueTest, MatchesTheStateSumsInLongDouble) {
  for (double a : {0.5, 3.0, 10.0, 14.0, 40.0}) {
    for (int n : {1, 2, 5, 12}) {
      for (int q : {0, 1, 3, 10, 40}) {
        for (double t : {0.0, 20.0, 200.0}) {
          SCOPED_TRACE("a " + std::to_string(a) + ", n " + std::to_string(n) +
                       ", q " + std::to_string(q) + ", T " + std::to_string(t));
          const FiniteQueueFigures got = FiniteQueue(a, n, q, 180, t);
          const Reference want = DirectFiniteQueue(a, n, q, 180, t);
          ExpectClose(got.blocking, want.blocking, 1e-12, "blocking");
          ExpectClose(got.waiting, want.waiting, 1e-12, "waiting");
          ExpectClose(got.queueLength, want.queueLength, 1e-12, "Lq");
          ExpectClose(got.waitTime, want.waitTime, 1e-12, "Wq");
          ExpectClose(got.beyond, want.beyond, 1e-11, "beyond");
          ExpectClose(got.carried, want.carried, 1e-12, "carried");
          ExpectClose(got.occupancy, want.carried / n, 1e-12, "occupancy");
        }
      }
    }
  }
}

TEST(FiniteQueueTest, NoPlacesIsErlangB) {
  for (double a : {0.3, 2.0, 10.0, 25.0}) {
    for (double n : {1.0, 3.0, 12.0, 30.0}) {
      const FiniteQueueFigures f = FiniteQueue(a, n, 0, 180, 20);
      const double b = ErlangB(a, n);  // summed in single precision
      // The kernel stops once a term is below 1e-10 of the sum.
      EXPECT_NEAR(f.blocking, b, 1e-6 * b + 1e-10) << a << " " << n;
      // With no places no call can wait, so these figures must be exactly zero, not merely close
      // to it.
      EXPECT_EQ(f.waiting, 0);
      EXPECT_EQ(f.queueLength, 0);
      EXPECT_EQ(f.waitTime, 0);
      EXPECT_EQ(f.beyond, 0);
    }
  }
}

TEST(FiniteQueueTest, ManyPlacesBelowTheLinesIsErlangC) {
  struct Case {
    double a, n, h, t;
  } cases[] = {{10, 12, 180, 20},
               {10, 13, 180, 20},
               {1, 2, 60, 5},
               {45, 50, 240, 30},
               {8, 9, 100, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("a " + std::to_string(c.a) + ", n " + std::to_string(c.n));
    const FiniteQueueFigures f = FiniteQueue(c.a, c.n, 5000, c.h, c.t);
    EXPECT_NEAR(f.waiting, ErlangC(c.a, c.n), 1e-12);
    EXPECT_NEAR(f.queueLength, ErlangCQueueLength(c.a, c.n), 1e-10);
    EXPECT_NEAR(f.waitTime, ErlangCWaitTime(c.a, c.n, c.h), 1e-9);
    EXPECT_NEAR(f.beyond, ErlangCWaitBeyond(c.a, c.n, c.h, c.t), 1e-12);
    // Blocking shrinks about as (a / n)^q. The slowest case here is 45 on 50 lines, where 0.9^5000
    // is near 1e-229.
    EXPECT_LT(f.blocking, 1e-100);
  }
}

TEST(FiniteQueueTest, AboveTheLinesManyPlacesLoseOneMinusNOverA) {
  for (double a : {12.0, 20.0, 100.0}) {
    const double n = 10;
    const FiniteQueueFigures f = FiniteQueue(a, n, 20000, 180, 20);
    // With this many places the lines are practically never idle, so a (1 - blocking) = n. For 12
    // erlang on 10 lines the blocking tends to 1 - 10/12 = 0.1667.
    EXPECT_NEAR(f.blocking, FiniteQueueBlockingLimit(a, n), 1e-12) << a;
    EXPECT_NEAR(f.carried, n, 1e-9) << a;  // every line busy
    EXPECT_NEAR(f.occupancy, 1, 1e-12) << a;
  }
  EXPECT_EQ(FiniteQueueBlockingLimit(5, 10), 0);
}

TEST(FiniteQueueTest, NoTrafficAndLargeCountsStayFinite) {
  const FiniteQueueFigures idle = FiniteQueue(0, 5, 3, 180, 20);
  EXPECT_EQ(idle.blocking, 0);
  EXPECT_EQ(idle.carried, 0);
  // Sizes at which plain powers and factorials would overflow a double. No reference is computed
  // here; the test asks only for shares within range and finite figures.
  struct Case {
    double a, n, q, h, t;
  } cases[] = {{1, 1e6, 10, 180, 20},         {1e6, 1, 1e6, 180, 20},
               {1e6, 1e6, 1e6, 180, 20},      {5e5, 1e6, 0, 180, 1e9},
               {1e6, 999000, 1e6, 1, 3600},   {3, 2, 1e6, 180, 1e-9},
               {10, 12, 5, 1, 1e9},           {1e6, 1e6, 1e6, 1, 1e9},
               {1e6, 1e6 - 1, 1e6, 1e-9, 1e9}};
  for (const Case& c : cases) {
    const FiniteQueueFigures f = FiniteQueue(c.a, c.n, c.q, c.h, c.t);
    for (double share : {f.blocking, f.waiting, f.beyond, f.occupancy}) {
      // Written as a positive range test so that a NaN fails too, since comparisons with NaN are
      // false. The 1e-12 leaves room for rounding.
      EXPECT_TRUE(share >= 0 && share <= 1 + 1e-12)
          << c.a << " " << c.n << " " << c.q << ": " << share;
    }
    EXPECT_TRUE(std::isfinite(f.queueLength) && std::isfinite(f.waitTime) &&
                std::isfinite(f.carried))
        << c.a << " " << c.n << " " << c.q;
  }
}

TEST(FiniteQueueTest, SimulationAgreesWithinItsError) {
  const simulation::FiniteQueueCase cases[] = {
      {10, 12, 5, 180, 20},
      {10, 10, 3, 120, 10},
      {14, 10, 8, 60, 5},
  };
  constexpr int kReplications = 12;
  for (const simulation::FiniteQueueCase& c : cases) {
    SCOPED_TRACE("a " + std::to_string(c.traffic) + ", n " +
                 std::to_string(c.lines) + ", q " + std::to_string(c.places));
    const FiniteQueueFigures f =
        FiniteQueue(c.traffic, c.lines, c.places, c.holdTime, c.threshold);
    double sums[4] = {}, squares[4] = {};
    // The runs use seeds 2000 to 2011, so a result repeats exactly from one test run to the next.
    for (int i = 0; i < kReplications; ++i) {
      const simulation::FiniteQueueShares s =
          simulation::SimulateFiniteQueue(c, 60000, 2000 + i);
      const double values[4] = {s.blocking, s.waiting, s.beyond, s.waitTime};
      for (int k = 0; k < 4; ++k) {
        sums[k] += values[k];
        squares[k] += values[k] * values[k];
      }
    }
    const double model[4] = {f.blocking, f.waiting, f.beyond, f.waitTime};
    const char* names[4] = {"blocking", "waiting", "beyond", "wait time"};
    for (int k = 0; k < 4; ++k) {
      const double mean = sums[k] / kReplications;
      // Sample variance of the replications, with kReplications - 1 as divisor; dividing it by the
      // number of runs and taking the root gives the standard error of their mean.
      const double variance =
          (squares[k] - kReplications * mean * mean) / (kReplications - 1);
      const double error = std::sqrt(variance / kReplications);
      EXPECT_LE(std::fabs(mean - model[k]), 4 * error)
          << names[k] << ": simulated " << mean << " +- " << error << ", model "
          << model[k];
    }
  }
}

TEST(FiniteQueueTest, SearchesAnswerTheLeastCountMeetingEveryTarget) {
  // A target of -1 means that this measure sets no limit; meets skips negative targets.
  struct Case {
    double a, q, h, t, blocking, beyond;
  } cases[] = {{10, 5, 180, 20, 0.01, -1},
               {10, 5, 180, 20, -1, 0.1},
               {10, 5, 180, 20, 0.01, 0.05},
               {100, 0, 180, 20, 0.02, -1},
               {0.5, 2, 60, 10, 0.001, 0.001}};
  for (const Case& c : cases) {
    SCOPED_TRACE("a " + std::to_string(c.a) + ", q " + std::to_string(c.q));
    const double n = FiniteQueueLines(c.a, c.q, c.h, c.t, c.blocking, c.beyond);
    // Judges the answer by the direct state sums, not by the model, so an error in the model's
    // sums cannot confirm itself.
    const auto meets = [&](double lines) {
      const Reference r = DirectFiniteQueue(c.a, static_cast<int>(lines),
                                            static_cast<int>(c.q), c.h, c.t);
      return (c.blocking < 0 || r.blocking <= c.blocking) &&
             (c.beyond < 0 || r.beyond <= c.beyond);
    };
    EXPECT_TRUE(meets(n)) << n;
    // One line has no smaller count to compare with: with zero lines DirectFiniteQueue would
    // divide by min(j, 0) = 0.
    if (n > 1) {
      EXPECT_FALSE(meets(n - 1)) << n;
    }
  }
  struct PlacesCase {
    // Traffic above the lines appears only with targets over the limit 1 - n / a: 0.2 against
    // 0.167 for 12 on 10, and 0.7 against 0.667 for 3 on 1.
    double a, n, blocking;
  } places[] = {{10, 12, 0.01}, {10, 10, 0.05}, {12, 10, 0.2}, {3, 1, 0.7}};
  for (const PlacesCase& c : places) {
    const double q = FiniteQueuePlaces(c.a, c.n, c.blocking, 1e6);
    // A negative answer means no count of places is enough; stopping here keeps it from being used
    // as a queue size below.
    ASSERT_GE(q, 0) << c.a << " " << c.n;
    const int lines = static_cast<int>(c.n);
    EXPECT_LE(
        DirectFiniteQueue(c.a, lines, static_cast<int>(q), 180, 0).blocking,
        c.blocking);
    if (q > 0) {
      EXPECT_GT(DirectFiniteQueue(c.a, lines, static_cast<int>(q) - 1, 180, 0)
                    .blocking,
                c.blocking);
    }
  }
  struct TrafficCase {
    double n, q, blocking;
  } traffics[] = {{12, 5, 0.01}, {1, 0, 0.5}, {10, 40, 0.001}, {30, 2, 0.2}};
  for (const TrafficCase& c : traffics) {
    // The last argument sets the grid to 1000 steps per erlang. The checks below want a multiple
    // of 0.001 that meets the target while the next one misses it: one line without places blocks
    // a / (1 + a), so 0.5 gives 1 erlang, and 1.001 already blocks 0.50025.
    const double a = FiniteQueueTraffic(c.n, c.q, c.blocking, 1000);
    const int n = static_cast<int>(c.n), q = static_cast<int>(c.q);
    EXPECT_EQ(a * 1000, std::round(a * 1000)) << a;
    EXPECT_LE(DirectFiniteQueue(a, n, q, 1, 0).blocking, c.blocking) << a;
    EXPECT_GT(DirectFiniteQueue(a + 0.001, n, q, 1, 0).blocking, c.blocking)
        << a;
  }
  // Above the lines no count of places goes below 1 - n / a.
  EXPECT_EQ(FiniteQueuePlaces(20, 10, 0.5, 1e6), -1);
  // The limit for 20 erlang on 10 lines is 0.5. Finite queues stay above it, so a target equal to
  // the limit is as unreachable as 0.4.
  EXPECT_EQ(FiniteQueuePlaces(20, 10, 0.4, 1e6), -1);
  // Here the limit, 0.999999e-6, lies just under the target, so some queue would do, but not one
  // within the cap of 1e6. The answer cap + 1 tells this apart from -1.
  EXPECT_EQ(FiniteQueuePlaces(10.00001, 10, 1e-6, 1e6), 1e6 + 1);
  EXPECT_EQ(FiniteQueuePlaces(0, 10, 0.01, 1e6), 0);
}

}  // namespace
}  // namespace zandrel
