// The states below the top of a birth-death chain, in units of the top
// state's weight: sum over i < top of w(i) / w(top), where
// ratio(i) = w(i - 1) / w(i) falls as i falls (Erlang B: i / a; Engset:
// i / ((S - i + 1) b)). Summed from the top down in doubles, stopping once
// what is left cannot move the sum in its 60th bit, so a search near a
// large n adds a few thousand terms, not n. The top state's share is then
// 1 / (1 + sum). Past 1e300 the sum is +infinity: the top's share is below
// any digit shown, and nothing overflows.
//
//   WeightBelowTop(0, ...)                   -> 0 (no state below)
//   WeightBelowTop(1, i / 1)  (Erlang B a 1) -> 1: E(1, 1) = 1 / 2
//   WeightBelowTop(2, i / 2)  (a 2)          -> 1 + 1/2: E(2, 2) = 0.4
//   WeightBelowTop(1000, i / 1)              -> +infinity (E below 1e-300)
#ifndef ZANDREL_MODELS_WEIGHT_BELOW_TOP_H_
#define ZANDREL_MODELS_WEIGHT_BELOW_TOP_H_

#include <limits>

namespace zandrel {

template <typename Ratio>
double WeightBelowTop(double top, const Ratio& ratio) {
  constexpr double kUnseen = 0x1p-60;
  double sum = 0;
  double term = 1;
  for (double i = top; i >= 1; --i) {
    const double r = ratio(i);
    term *= r;
    sum += term;
    if (!(sum <= 1e300)) return std::numeric_limits<double>::infinity();
    // The ratios below are smaller still, so the rest is below
    // term r / (1 - r).
    if (r < 1 && term * r <= (1 - r) * (1 + sum) * kUnseen) break;
  }
  return sum;
}

}  // namespace zandrel

#endif  // ZANDREL_MODELS_WEIGHT_BELOW_TOP_H_
