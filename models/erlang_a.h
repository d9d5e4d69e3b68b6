// The Erlang A model (M/M/n+M): Poisson calls, exponential handle times of
// mean h, n agents, an unbounded queue served first come first served, and
// callers who hang up after an exponential patience of mean p unless an
// agent has answered them. All in doubles, from the stationary law of the
// birth-death chain (arrivals at rate lambda; departures k mu up to n busy
// agents, n mu + (k - n) theta above, mu = 1 / h, theta = 1 / p) and the
// waiting time of a caller who finds k - n callers ahead.
//
// For traffic a = lambda h, the figures are shares of the offered calls:
//   waiting     finds every agent busy
//   abandoned   hangs up before an agent answers
//   within      is answered within t; a caller who hangs up is not answered
//   beyond      1 - within, computed on its own so that it keeps its digits
//               when within is close to 1
//   asa         the mean wait of the answered calls, those answered at once
//               among them, in seconds; NaN when no call is answered
//   queueLength the mean number of callers waiting
//   occupancy   the carried traffic a (1 - abandoned) over n
//   abandonedWithin  hangs up within s seconds of waiting (0 unless s is
//               given; with no patience every caller who hangs up does so
//               at once, so it is then abandoned for any s)
//
//   ErlangA(10, 12, 180, 120, 20) -> waiting 0.27981, abandoned 0.06160,
//     within 0.82558, asa 6.3348 s, queueLength 0.41065, occupancy 0.78200
//   ErlangA(10, 12, 180, 1e9, 20) -> next to Erlang C: waiting 0.4493881
//     (Erlang C 0.4493882), asa 40.44489 (40.44494)
//   ErlangA(10, 12, 180, 0, 20)   -> Erlang B: waiting = abandoned =
//     beyond = 0.11974, within 0.88026; asa 0, queueLength 0
//   ErlangA(10, 12, 180, 180, 20) -> waiting 0.30322 = P(Poisson(10) >= 12),
//     as patience equal to the handle time makes the callers in the system
//     Poisson
//   ErlangA(10, 8, 180, 120, 20)  -> fewer agents than the traffic, held by
//     the callers who hang up: waiting 0.72263, abandoned 0.25798
//   ErlangA(0, 5, 180, 120, 20)   -> nobody waits: within 1, the rest 0
//   ErlangA(10, 0, 180, 120, 20)  -> every caller waits and hangs up; asa
//     NaN, queueLength 6.6667 (lambda / theta)
//
// The sums of the chain are integrals over the offered wait u (in units of
// h) of n exp(-n u + a (1 - e^-ru) / r), r = h / p, and the Erlang B share
// of the agents is the integral a exp(-a s) (1 + s)^n; each is log-concave,
// integrated around its top in log form (models/log_concave_nodes.h), so
// nothing overflows for any n, a, h and p, and the sums keep their digits
// at n and a up to 100,000 and p from 0.001 s to 1e9 s. A queue of up to
// some 1,000 states ((a - n) p / h to the top of its terms and a few times
// sqrt(a p / h) past it) takes the sums from the chain state by state
// instead, and a whole count near the traffic its Erlang B share from the
// states below n: sums of positive terms that keep their digits, at a tenth
// of the integrals' cost or less.
#ifndef ZANDREL_MODELS_ERLANG_A_H_
#define ZANDREL_MODELS_ERLANG_A_H_

namespace zandrel {

struct ErlangAFigures {
  double waiting = 0;
  double abandoned = 0;
  double within = 0;
  double beyond = 0;
  double asa = 0;
  double queueLength = 0;
  double occupancy = 0;
  double abandonedWithin = 0;
};

// a, n, h and t at least 0 and p at least 0 (0: callers who would wait hang
// up at once; +infinity: they wait as long as it takes, Erlang C).
ErlangAFigures ErlangA(double a, double n, double h, double p, double t);
// The same with abandonedWithin for a short wait of s >= 0 seconds.
//   ErlangA(10, 12, 180, 120, 20, 5) -> abandonedWithin 0.0106, of the
//     0.0616 abandoned
ErlangAFigures ErlangA(double a, double n, double h, double p, double t,
                       double s);

// The same figures from coarser sums, to some 1e-7 relative at a quarter
// to a half of the cost: a search's guesses, which ErlangA then confirms.
// A short queue's sums from the chain are the same as ErlangA's.
//   ErlangAEstimate(10, 12, 180, 120, 20) -> within 0.82558, as ErlangA
ErlangAFigures ErlangAEstimate(double a, double n, double h, double p, double t,
                               double s = 0);

}  // namespace zandrel

#endif  // ZANDREL_MODELS_ERLANG_A_H_
