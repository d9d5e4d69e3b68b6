#include "tests/models/erlang_a_reference.h"

#include <cmath>
#include <vector>

namespace zandrel::exact {

namespace {

// The probabilities of 0, 1, ... steps of a Poisson count of mean m, each
// from the mode outwards so that none underflows on the way.
std::vector<long double> PoissonWeights(long double m, long count) {
  std::vector<long double> w(count, 0);
  const long mode = static_cast<long>(std::floor(m));
  if (mode >= count) return w;
  w[mode] = std::exp(-m + mode * std::log(m) - std::lgamma(mode + 1.0L));
  if (m == 0) w[0] = 1;
  for (long k = mode + 1; k < count; ++k) w[k] = w[k - 1] * m / k;
  for (long k = mode - 1; k >= 0; --k) w[k] = w[k + 1] * (k + 1) / m;
  return w;
}

// Uniformization of the place in the queue over a time, with absorbing
// "answered" and "hung up": the shares of the waiting callers (as q) that
// each has absorbed by then.
struct Absorbed {
  long double answered = 0;
  long double hungUp = 0;
};

Absorbed Uniformize(const std::vector<long double>& q, long n, long double r,
                    long double duration) {
  const long count = static_cast<long>(q.size());
  const long double rate = n + (count + 1) * r;
  const long double m = rate * duration;
  const long steps = static_cast<long>(m + 12 * std::sqrt(m) + 60);
  const std::vector<long double> poisson = PoissonWeights(m, steps + 1);
  std::vector<long double> place = q;
  Absorbed done;
  Absorbed by{poisson[0] * done.answered, poisson[0] * done.hungUp};
  for (long k = 1; k <= steps; ++k) {
    done.answered += place[0] * n / rate;
    for (long i = 0; i < count; ++i) {
      done.hungUp += place[i] * r / rate;
      const long double stay = 1 - (n + (i + 1) * r) / rate;
      const long double fromAbove =
          i + 1 < count ? place[i + 1] * (n + (i + 1) * r) / rate : 0;
      place[i] = place[i] * stay + fromAbove;
    }
    by.answered += poisson[k] * done.answered;
    by.hungUp += poisson[k] * done.hungUp;
  }
  return by;
}

}  // namespace

ReferenceFigures ReferenceErlangA(long double a, long n, long double h,
                                  long double patience, long double t,
                                  long double shortWait) {
  const long double r = h / patience;
  const long double tau = t / h;

  // The states below n relative to state n: 1/B - 1, with
  // 1/B(k) = 1 + (k / a) / B(k - 1).
  long double inverseB = 1;
  for (long k = 1; k <= n; ++k) inverseB = 1 + k / a * inverseB;
  const long double below = inverseB - 1;

  // The queue: q_j = P(n + j) / P(n), to where it is negligible.
  std::vector<long double> q = {1};
  long double largest = 1;
  for (long j = 1;; ++j) {
    const long double next = q.back() * a / (n + j * r);
    if (next < largest * 1e-40L && next < q.back()) break;
    q.push_back(next);
    if (next > largest) largest = next;
  }
  const long count = static_cast<long>(q.size());

  long double waited = 0;
  long double queued = 0;
  long double answered = 0;
  long double answeredWait = 0;
  long double s = 1;  // s_(j-1)
  long double w = 0;  // w_(j-1)
  for (long j = 0; j < count; ++j) {
    const long double out = n + (j + 1) * r;
    const long double up = (n + j * r) / out;
    w = up * (s / out + w);
    s = up * s;
    waited += q[j];
    queued += j * q[j];
    answered += q[j] * s;
    answeredWait += q[j] * w;
  }
  const long double offered = below + waited;

  // Uniformization of the place in the queue, with an absorbing "answered".
  const long double rate = n + (count + 1) * r;
  const long double m = rate * tau;
  const long steps = static_cast<long>(m + 12 * std::sqrt(m) + 60);
  const std::vector<long double> poisson = PoissonWeights(m, steps + 1);
  std::vector<long double> place = q;
  long double done = 0;  // answered so far
  long double soon = poisson[0] * done;
  for (long k = 1; k <= steps; ++k) {
    done += place[0] * n / rate;
    for (long i = 0; i < count; ++i) {
      const long double stay = 1 - (n + (i + 1) * r) / rate;
      const long double fromAbove =
          i + 1 < count ? place[i + 1] * (n + (i + 1) * r) / rate : 0;
      place[i] = place[i] * stay + fromAbove;
    }
    soon += poisson[k] * done;
  }

  ReferenceFigures f;
  f.waiting = waited / offered;
  f.abandoned = (waited - answered) / offered;
  f.within = (below + soon) / offered;
  f.asa = h * answeredWait / (below + answered);
  f.queueLength = queued / offered;
  if (shortWait > 0) {
    f.abandonedWithin = Uniformize(q, n, r, shortWait / h).hungUp / offered;
  }
  return f;
}

}  // namespace zandrel::exact
