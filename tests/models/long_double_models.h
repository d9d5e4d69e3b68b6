// The three traffic models computed afresh in long double from their
// textbook recurrences and closed forms, sharing no code with models/: the
// yardstick the searches' answers are held to.
//
//   ExactErlangB(10, 15)             -> 0.0364969...
//       B(k) = a B(k-1) / (k + a B(k-1))
//   ExactExtendedErlangB(10, 15, 1)  -> 0.0467824...
//       B(A, 15) at the root of A (1 - B(A, 15)) = 10
//   ExactExtendedErlangB(10, 10, 1)  -> 1 (no finite load exists)
//   ExactErlangC(3.7, 4)             -> 0.838954...
//       n B / (n - a (1 - B))
//   ExactWaitBeyond(10, 14, 180, 20) -> P(>0) exp(-(n - a) T / h)
#ifndef ZANDREL_TESTS_LONG_DOUBLE_MODELS_H_
#define ZANDREL_TESTS_LONG_DOUBLE_MODELS_H_

namespace zandrel::exact {

// Whole n >= 0, a >= 0.
long double ExactErlangB(long double a, long n);
// The blocking B(A, n) where A (1 - r B(A, n)) = a; 1 when r = 1 and a >= n.
long double ExactExtendedErlangB(long double a, long n, long double r);
// P(>0), Lq, Wq and P(>T); for a >= n, 1 and infinity.
long double ExactErlangC(long double a, long n);
long double ExactQueueLength(long double a, long n);
long double ExactWaitTime(long double a, long n, long double h);
long double ExactWaitBeyond(long double a, long n, long double h,
                            long double t);

}  // namespace zandrel::exact

#endif  // ZANDREL_TESTS_LONG_DOUBLE_MODELS_H_
