// Elementary functions for the Erlang A model, built from the four basic
// operations alone, so that the Linux, Windows and browser builds give the
// same bits (their C runtimes' exp and log differ in the last bit). Each is
// within about 2 units in the last place; none overflows in its middle.
//
// ExpOf(x): e^x.
//   ExpOf(0) -> 1   ExpOf(1) -> 2.718281828459045   ExpOf(-800) -> 0
//   ExpOf(710) -> +infinity
// LogOnePlus(x): log(1 + x) for x > -1, exact near 0.
//   LogOnePlus(1e-20) -> 1e-20   LogOnePlus(1) -> 0.6931471805599453
//   LogOnePlus(-1) -> -infinity
// ExpMinusOne(x): e^x - 1, exact near 0.
//   ExpMinusOne(1e-20) -> 1e-20   ExpMinusOne(-1000) -> -1
// ExpRemainder(x): e^-x - 1 + x, what e^-x lies above its tangent at 0;
// 0 or more, about x^2 / 2 near 0.
//   ExpRemainder(1e-10) -> 5e-21   ExpRemainder(1) -> 0.36787944117144233
//   ExpRemainder(-1) -> 0.7182818284590451
// ExpParts(x): e^-x, e^-x - 1 and ExpRemainder(x) from one evaluation (one
// exp past |x| = 1, one series inside), for a sum that needs all three at
// the same point; each within a few units in the last place.
//   ExpParts(2) -> {0.1353352832366127, -0.8646647167633873,
//                   1.1353352832366128}
//   ExpParts(1e-10) -> {0.9999999999, -9.9999999995e-11, 5e-21}
// LogRemainder(x): x - log(1 + x), what log(1 + x) lies below its tangent at
// 0; 0 or more, about x^2 / 2 near 0.
//   LogRemainder(1e-10) -> 5e-21   LogRemainder(1) -> 0.3068528194400547
#ifndef ZANDREL_MODELS_ELEMENTARY_H_
#define ZANDREL_MODELS_ELEMENTARY_H_

namespace zandrel {

double ExpOf(double x);
double LogOnePlus(double x);
double ExpMinusOne(double x);
double ExpRemainder(double x);
double LogRemainder(double x);

struct ExpPartsOf {
  double exp;        // e^-x
  double change;     // e^-x - 1
  double remainder;  // e^-x - 1 + x
};
ExpPartsOf ExpParts(double x);

}  // namespace zandrel

#endif  // ZANDREL_MODELS_ELEMENTARY_H_
