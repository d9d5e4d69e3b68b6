// RoundWhole(x): x rounded half up to a whole number through its integer
// display text, TextToNumber(WholeText(x)).
//   0.99 -> 0   1.49 -> 1   1.5 -> 2   99.5 -> 100   1234567.5 -> 1234568
//   -3 -> 0     NaN -> 0    2.4999999999999996 -> 3 (15-digit reduction)
#ifndef ZANDREL_MODELS_ROUND_WHOLE_H_
#define ZANDREL_MODELS_ROUND_WHOLE_H_

namespace zandrel {

double RoundWhole(double x);

}  // namespace zandrel

#endif  // ZANDREL_MODELS_ROUND_WHOLE_H_
