// The Erlang A model (M/M/n+M) computed a second way, in long double and
// sharing nothing with models/erlang_a: the stationary law of the
// birth-death chain summed state by state, and the fate of a caller who
// finds j callers ahead followed through the chain of its place in the queue
// (models/erlang_a.h integrates over the offered wait instead).
//
// Time is in units of the handle time h; r = h / patience. A caller with i
// ahead moves up at rate n + i r (to an agent from i = 0 at rate n) and hangs
// up at rate r:
//   P(answered | i ahead) s_i = (n + i r) / (n + (i + 1) r) s_(i-1),
//     s_-1 = 1
//   E[wait; answered | i] w_i = (n + i r) / (n + (i + 1) r)
//                               (s_(i-1) / (n + (i + 1) r) + w_(i-1))
//   P(answered within tau) by uniformization of that chain, started from
//   the stationary law of the callers ahead.
//
//   ReferenceErlangA(10, 12, 180, 120, 20).waiting -> 0.27980701864544...
//
// For whole n >= 1, a > 0, patience > 0; the queue is summed to where its
// states fall below 1e-40 of the largest.
#ifndef ZANDREL_TESTS_ERLANG_A_REFERENCE_H_
#define ZANDREL_TESTS_ERLANG_A_REFERENCE_H_

namespace zandrel::exact {

struct ReferenceFigures {
  long double waiting = 0;
  long double abandoned = 0;
  long double within = 0;
  long double asa = 0;  // seconds
  long double queueLength = 0;
  long double abandonedWithin = 0;  // hung up within the short wait s
};

// Hang-ups within s: the same uniformization, counting the callers who leave
// the queue by their patience up to s.
ReferenceFigures ReferenceErlangA(long double a, long n, long double h,
                                  long double patience, long double t,
                                  long double s = 0);

}  // namespace zandrel::exact

#endif  // ZANDREL_TESTS_ERLANG_A_REFERENCE_H_
