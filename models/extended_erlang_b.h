// The Extended Erlang B (loss with recall) kernels.
//
// ExtendedErlangB(a, n, r): blocking for fresh traffic a, n lines, recall r.
//   (10, 15, 0) -> 0.0364969454   (10, 15, 0.5) -> 0.0406855916
//   (10, 15, 1) -> 0.0440193777   (0, 5, 0.5) -> 0   (10, 0, 0.5) -> 1
// ExtendedErlangBTraffic(p, n, r): fresh traffic (single) for target p;
// 0 when p is outside [0.0001, 0.9999].
//   (0.01f, 18, 0.5) -> 10.384695053100586
// ExtendedErlangBLines(p, a, r): whole lines (single) for target p;
// 0 when p is outside [0.0001, 0.9999].
//   (0.05f, 100, 0.5) -> 107   (0.05f, 100, 1) -> 109
#ifndef ZANDREL_MODELS_EXTENDED_ERLANG_B_H_
#define ZANDREL_MODELS_EXTENDED_ERLANG_B_H_

namespace zandrel {

double ExtendedErlangB(double a, double n, double r);
double ExtendedErlangBTraffic(double p, double n, double r);
double ExtendedErlangBLines(double p, double a, double r);

}  // namespace zandrel

#endif  // ZANDREL_MODELS_EXTENDED_ERLANG_B_H_
