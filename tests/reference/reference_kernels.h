// The kernels written as plain loops, every iteration run as it stands: no
// early exit beyond the ones the loops themselves have. The differential test
// holds the shipped kernels to these bit for bit, and the benchmark times them
// beside the shipped ones.
//
//   reference::ErlangB(10, 15)                   -> 0.0364969454
//   reference::ErlangBLines(0.01, 10)            -> 18
//   reference::ErlangBTraffic(0.01, 18)          -> 10.436877250671387
//   reference::ExtendedErlangB(10, 15, 1)        -> 0.0440193777 (all 1001
//                                                   iterations)
//   reference::ExtendedErlangBTraffic(0.05f, 15, 0.5) -> 10.366905212402344
//   reference::ErlangC(10, 12)                   -> 0.449388224298...
//   reference::ErlangCLines(0.2, 10)             -> 14
//   reference::ErlangCTraffic(0.2, 15)           -> 11.0932225...
//
// RoundWhole and Exponential are the shipped ones: they have no search to
// shorten.
#ifndef ZANDREL_TESTS_REFERENCE_REFERENCE_KERNELS_H_
#define ZANDREL_TESTS_REFERENCE_REFERENCE_KERNELS_H_

namespace zandrel::reference {

double ErlangB(double a, double n);
double ErlangBLines(double p, double a);
double ErlangBTraffic(double p, double n);

double ExtendedErlangB(double a, double n, double r);
double ExtendedErlangBTraffic(double p, double n, double r);
double ExtendedErlangBLines(double p, double a, double r);

double ErlangC(double a, double n);
double ErlangCQueueLength(double a, double n);
double ErlangCWaitTime(double a, double n, double h);
double ErlangCWaitBeyond(double a, double n, double h, double t);

double ErlangCLines(double target, double a);
double ErlangCLinesForQueueLength(double target, double a);
double ErlangCLinesForWaitTime(double target, double a, double h);
double ErlangCLinesForWaitBeyond(double target, double a, double h, double t);
double ErlangCTraffic(double target, double n);

}  // namespace zandrel::reference

#endif  // ZANDREL_TESTS_REFERENCE_REFERENCE_KERNELS_H_
