// The Engset model: S sources, each offering traffic a = A / S when idle
// would mean b = a / (1 - a) per idle source, to n lines; a call that finds
// every line busy is lost. All in doubles. With p(i) the share of time with
// i lines busy, p(i) = C(S, i) b^i / sum_{j <= min(n, S)} C(S, j) b^j:
//   timeCongestion     p(n), the share of time every line is busy
//   callCongestion     p(n) with S - 1 sources: the share of call attempts
//                      that find every line busy
//   trafficCongestion  (A - carried) / A, 0 when nothing is offered
//   carried            sum i p(i), in erlang
// The sums run as the ratios of the Erlang B recursion,
// E(i) = t E(i-1) / (1 + t E(i-1)) with t = (S - i + 1) b / i, so no term
// overflows for any S and n.
//
//   Engset(40, 10, 12)  -> time 0.04176, call 0.03794, traffic 0.03063,
//                          carried 9.6937 (Erlang B at 10 erl gives 0.1197)
//   Engset(10, 5, 10)   -> time 0.000977 = 0.5^10, call 0, traffic 0
//   Engset(1e6, 10, 12) -> next to Erlang B: every figure 0.11974
//   Engset(40, 0, 12)   -> all 0;  Engset(40, 10, 0) -> time, call and
//                          traffic congestion 1, carried 0
//
// EngsetLines(S, A, p): the least n with call congestion at most p; S or
// fewer, as S lines block nothing.
//   EngsetLines(40, 10, 0.01) -> 16     EngsetLines(40, 10, 0) -> 40
// EngsetTraffic(S, n, p, step): the largest A below S with call congestion
// at most p, by bisection to within step; 0 when even a vanishing traffic
// blocks more (p below 0 or n 0), S when n >= S.
//   EngsetTraffic(40, 16, 0.01, 1e-6) -> 10.35 (about)
#ifndef ZANDREL_MODELS_ENGSET_H_
#define ZANDREL_MODELS_ENGSET_H_

namespace zandrel {

struct EngsetFigures {
  double timeCongestion = 0;
  double callCongestion = 0;
  double trafficCongestion = 0;
  double carried = 0;
};

// sources S >= 1 and lines n >= 0 whole, traffic 0 <= A < S.
EngsetFigures Engset(double sources, double traffic, double lines);
double EngsetCallCongestion(double sources, double traffic, double lines);
double EngsetLines(double sources, double traffic, double desired);
double EngsetTraffic(double sources, double lines, double desired, double step);

}  // namespace zandrel

#endif  // ZANDREL_MODELS_ENGSET_H_
