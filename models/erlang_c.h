// The Erlang C (delay) model, all in doubles.
//
//   ErlangC(1, 2) -> 1/3            ErlangC(10, 12) -> 0.449388224298...
//   ErlangC(5, 5) -> 1              ErlangC(0, 5)   -> 0
//   ErlangC(1, 13) -> 0             (the sum ceiling 1e10 is reached)
//   ErlangCQueueLength(10, 12) -> 2.246941121...
//   ErlangCWaitTime(10, 12, 180) -> 40.44494018...
//   ErlangCWaitBeyond(10, 13, 180, 20) -> 0.2044052115...
//   ErlangCQueueLength(a, n) and ErlangCWaitTime(a, n, h) -> QueueUnbounded
//   for a >= n.
#ifndef ZANDREL_MODELS_ERLANG_C_H_
#define ZANDREL_MODELS_ERLANG_C_H_

namespace zandrel {

// The double nearest 9.9999999e30 (not 1e31).
inline constexpr double QueueUnbounded = 9.9999999e30;

double ErlangC(double a, double n);
double ErlangCQueueLength(double a, double n);
double ErlangCWaitTime(double a, double n, double h);
double ErlangCWaitBeyond(double a, double n, double h, double t);

}  // namespace zandrel

#endif  // ZANDREL_MODELS_ERLANG_C_H_
