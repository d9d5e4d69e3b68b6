// Rounding to IEEE 754 single precision, the "single" of the models.
//
//   ToSingle(0.1)    -> 0.100000001490116f
//   ToSingle(1e18)   -> 999999984306749440.0f
//   ToSingle(1e39)   -> +infinity   (beyond the single range)
//   ToSingle(NaN)    -> NaN
//
// Stores are spelled out with this function so that every rounding the
// digits depend on is visible where it happens.
#ifndef ZANDREL_MODELS_SINGLE_PRECISION_H_
#define ZANDREL_MODELS_SINGLE_PRECISION_H_

#include <cmath>
#include <limits>

namespace zandrel {

inline float ToSingle(double x) {
  // At or above the midpoint between FLT_MAX and 2^128, round-to-nearest gives
  // infinity; spelled out so that no out-of-range conversion is ever made.
  constexpr double kOverflow = 0x1.ffffffp127;
  if (x >= kOverflow) return std::numeric_limits<float>::infinity();
  if (x <= -kOverflow) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(x);
}

}  // namespace zandrel

#endif  // ZANDREL_MODELS_SINGLE_PRECISION_H_
