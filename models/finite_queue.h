// Erlang C with a finite queue (M/M/n/n+q): Poisson calls of traffic a,
// exponential handle times of mean h, n lines and q waiting places; a call
// that finds every line and place taken is lost. All in doubles. The states
// j = 0..n+q have p(j) proportional to a^j / j! up to n and a^n / n!
// (a / n)^(j - n) above, so p(n + k) = r^k / W with r = a / n and
// W = 1 / E + r + ... + r^q, E the Erlang B blocking of a on n lines; for
// r above 1 every term is scaled by r^-q, so nothing overflows.
//   blocking     p(n + q), the share of offered calls lost
//   waiting      the share of accepted calls that wait
//   queueLength  the mean number of callers waiting, Lq
//   waitTime     the mean wait of accepted calls, Lq h / (a (1 - blocking)),
//                in seconds
//   beyond       the share of accepted calls that wait longer than T: a call
//                that finds k callers ahead waits the sum of k + 1
//                exponential gaps of mean h / n, so beyond sums
//                p(n + k) P(Poisson(n T / h) <= k) over k < q
//   carried      a (1 - blocking), in erlang
//   occupancy    carried / n
//
//   FiniteQueue(10, 12, 5, 180, 20) -> blocking 0.03543, waiting 0.3280,
//     queueLength 0.6962, waitTime 12.99 s, beyond 0.2189,
//     carried 9.6457, occupancy 0.8038
//   FiniteQueue(10, 12, 0, 180, 20) -> blocking = Erlang B 0.11974, no wait
//   FiniteQueue(10, 12, 1000, 180, 20) -> Erlang C: waiting 0.44939,
//     queueLength 2.2469, waitTime 40.445 s, beyond 0.35984
//   FiniteQueue(20, 10, 50, 180, 20) -> above n: blocking 0.5, next to
//     1 - n / a, the limit of many places; carried 10
//   FiniteQueue(0, 5, 3, 180, 20)   -> all 0
//
// FiniteQueueLines(a, q, h, T, blocking, beyond): the least n >= 1 whose
// blocking is at most the blocking target and whose beyond is at most the
// beyond target (a target below 0 is not set).
//   FiniteQueueLines(10, 5, 180, 20, 0.01, -1) -> 14
// FiniteQueuePlaces(a, n, blocking, most): the least q with blocking at most
// the target; -1 when no q can reach it (a > n and the target at most
// 1 - n / a, the limit of many places); most + 1 when more than most
// places are needed (a just above n and a target just above the limit).
//   FiniteQueuePlaces(10, 12, 0.01, 1e6) -> 12   (20, 10, 0.5, 1e6) -> -1
#ifndef ZANDREL_MODELS_FINITE_QUEUE_H_
#define ZANDREL_MODELS_FINITE_QUEUE_H_

namespace zandrel {

struct FiniteQueueFigures {
  double blocking = 0;
  double waiting = 0;
  double queueLength = 0;
  double waitTime = 0;
  double beyond = 0;
  double carried = 0;
  double occupancy = 0;
};

// a >= 0, n >= 1 and q >= 0 whole, h > 0, T >= 0.
FiniteQueueFigures FiniteQueue(double traffic, double lines, double places,
                               double holdTime, double threshold);
double FiniteQueueLines(double traffic, double places, double holdTime,
                        double threshold, double blocking, double beyond);
double FiniteQueuePlaces(double traffic, double lines, double blocking,
                         double mostPlaces);
// FiniteQueueTraffic(n, q, blocking, perErlang): the largest traffic
// k / perErlang whose blocking is at most the target, by bisection over k;
// never above n / (1 - target), where even many places block more.
//   FiniteQueueTraffic(12, 5, 0.01, 1000) -> 8.453
double FiniteQueueTraffic(double lines, double places, double blocking,
                          double perErlang);
// 1 - n / a for a above n, else 0: the blocking no count of places goes
// below.
double FiniteQueueBlockingLimit(double traffic, double lines);

}  // namespace zandrel

#endif  // ZANDREL_MODELS_FINITE_QUEUE_H_
