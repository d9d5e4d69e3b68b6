// Bit-for-bit equality of search ends, for the early exit of the bisections.
//
//   SameBits(1.5f, 1.5f)  -> true     SameBits(0.0f, -0.0f) -> false
//   SameBits(NaN, NaN)    -> true for the same NaN bits (== would say false)
//
// An iteration of a bisection is a function of its two ends alone, so once
// an iteration leaves both ends with the same bits, every later iteration
// repeats it to the cap. Comparing bits, not values, keeps the exit exact:
// +0 and -0 may lead to different midpoints, and a NaN end is still an end.
#ifndef ZANDREL_MODELS_SAME_BITS_H_
#define ZANDREL_MODELS_SAME_BITS_H_

#include <bit>
#include <cstdint>

namespace zandrel {

inline bool SameBits(float x, float y) {
  return std::bit_cast<std::uint32_t>(x) == std::bit_cast<std::uint32_t>(y);
}

inline bool SameBits(double x, double y) {
  return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y);
}

}  // namespace zandrel

#endif  // ZANDREL_MODELS_SAME_BITS_H_
