// The Erlang A model as it was evaluated before its speed-up, kept as the
// yardstick of the faster evaluation in models/erlang_a: every integral by
// Gauss-Legendre panels down each side of its bump (the states below the
// agents too), with 20 points a panel. Same inputs, same figures to some 14
// digits. It keeps its own copy of the panels and their 20-point rule.
//
//   FormerErlangA(10, 12, 180, 120, 20) -> waiting 0.27981, abandoned
//     0.06160, within 0.82558, asa 6.3348 s (as ErlangA's header)
#ifndef ZANDREL_TESTS_ERLANG_A_FORMER_H_
#define ZANDREL_TESTS_ERLANG_A_FORMER_H_

#include "models/erlang_a.h"

namespace zandrel::former {

ErlangAFigures FormerErlangA(double a, double n, double h, double p, double t);

}  // namespace zandrel::former

#endif  // ZANDREL_TESTS_ERLANG_A_FORMER_H_
