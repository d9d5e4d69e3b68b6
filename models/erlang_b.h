// The Erlang B (loss) kernels.
//
// ErlangB(a, n): blocking of traffic a offered to n lines, summed term by term
// in single precision until 1/S stops moving.
//   ErlangB(10, 15)  -> 0.0364969454     ErlangB(1, 1)   -> 0.5
//   ErlangB(5, 2.5)  -> 0.60606061       ErlangB(3, 0)   -> 1
//   ErlangB(0, 5)    -> 0                ErlangB(-1, 1)  -> +infinity
//
// ErlangBLines(p, a): whole lines for target blocking p (a fraction); 0 when
// p is outside (0.00009, 0.99991). The upper start 10 a is never exceeded.
//   ErlangBLines(0.01, 10) -> 18     ErlangBLines(0.5, 1)    -> 2
//   ErlangBLines(0.01, 0.2) -> 2     ErlangBLines(0.01, 0.09) -> 0
//
// ErlangBTraffic(p, n): traffic (a single-precision value) at which n lines
// block with p; 0 when p is outside the range.
//   ErlangBTraffic(0.01, 18) -> 10.436877250671387
//   ErlangBTraffic(0.01, 0)  -> 0
#ifndef ZANDREL_MODELS_ERLANG_B_H_
#define ZANDREL_MODELS_ERLANG_B_H_

namespace zandrel {

double ErlangB(double a, double n);
double ErlangBLines(double p, double a);
double ErlangBTraffic(double p, double n);

}  // namespace zandrel

#endif  // ZANDREL_MODELS_ERLANG_B_H_
