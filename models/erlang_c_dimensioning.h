// The Erlang C dimensioning searches. The target always comes first.
//
//   ErlangCLines(0.2, 10) -> 14          ErlangCLines(0.9999, 3.7) -> 5
//   ErlangCLines(0.0001, 0.3) -> 3       ErlangCLines(0.00009, 10) -> 0
//   ErlangCLinesForQueueLength(0.5, 10) -> 14
//   ErlangCLinesForWaitTime(20, 10, 180) -> 13
//   ErlangCLinesForWaitBeyond(0.2, 10, 180, 20) -> 14
//   ErlangCTraffic(0.2, 15) -> 11.0932225...
#ifndef ZANDREL_MODELS_ERLANG_C_DIMENSIONING_H_
#define ZANDREL_MODELS_ERLANG_C_DIMENSIONING_H_

namespace zandrel {

double ErlangCLines(double target, double a);
double ErlangCLinesForQueueLength(double target, double a);
double ErlangCLinesForWaitTime(double target, double a, double h);
double ErlangCLinesForWaitBeyond(double target, double a, double h, double t);
double ErlangCTraffic(double target, double n);

}  // namespace zandrel

#endif  // ZANDREL_MODELS_ERLANG_C_DIMENSIONING_H_
