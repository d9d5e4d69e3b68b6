// The Engset model: S sources, each offering A / S erlang, on n lines; a
// call that finds every line busy is lost. With a = A / S and b = a / (1 - a)
// the traffic of an idle source, the share of time with i lines busy is
// p(i) = C(S, i) b^i / sum_{j <= min(n, S)} C(S, j) b^j. All in doubles:
//   timeCongestion     p(n), the share of time every line is busy (0 for
//                      n > S)
//   callCongestion     p(n) with S - 1 sources (the same b): the share of
//                      call attempts that find every line busy, 0 for n >= S
//   trafficCongestion  (A - carried) / A = B (1 - a) / (1 - a B), 0 when
//                      nothing is offered
//   carried            sum i p(i) = A (1 - trafficCongestion), in erlang
// p(n) comes from the states below n summed from the top down
// (models/weight_below_top.h), so no term overflows for any S and n.
//
//   Engset(40, 10, 12)  -> time 0.12879, call 0.11670, traffic 0.09015,
//                          carried 9.0985 (Erlang B at 10 erl: 0.11974)
//   Engset(10, 5, 10)   -> time 0.5^10 = 0.000977, call 0, traffic 0,
//                          carried 5
//   Engset(1e6, 10, 12) -> within 1e-5 of Erlang B: every figure 0.11974
//   Engset(40, 0, 12)   -> all 0
//   Engset(40, 10, 0)   -> time, call and traffic congestion 1, carried 0
//
// EngsetLines(S, A, p): the least n with call congestion at most p; at most
// S, as S lines block nothing.
//   EngsetLines(40, 10, 0.01) -> 17 (16 lines block 1.185 %)
//   EngsetLines(40, 10, 0)    -> 40
// EngsetTraffic(S, n, p, perErlang): the largest A = k / perErlang below S
// with call congestion at most p (perErlang 1000: to the three decimals a
// traffic shows); 0 when no such A is above 0.
//   EngsetTraffic(40, 17, 0.01, 1000) -> 10.696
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
double EngsetTraffic(double sources, double lines, double desired,
                     double perErlang);

}  // namespace zandrel

#endif  // ZANDREL_MODELS_ENGSET_H_
