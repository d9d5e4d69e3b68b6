// Powers of two built from their bits, for the project's own exponentials.
//   PowerOfTwo(3)            -> 8        (k from -1022 to 1023)
//   ScaleByPowerOfTwo(1.5, -1074) -> 4.9406564584124654e-324 (one rounding)
#ifndef ZANDREL_NUMTEXT_POWER_OF_TWO_H_
#define ZANDREL_NUMTEXT_POWER_OF_TWO_H_

#include <cstdint>
#include <cstring>

namespace zandrel {

inline double PowerOfTwo(int k) {
  const std::uint64_t bits = static_cast<std::uint64_t>(k + 1023) << 52;
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

// v x 2^k with one rounding: the exact steps first, the possibly inexact
// (subnormal) step last.
inline double ScaleByPowerOfTwo(double v, int k) {
  if (k > 1023) return v * PowerOfTwo(1023) * PowerOfTwo(k - 1023);
  if (k < -1022) return v * PowerOfTwo(k + 1000) * PowerOfTwo(-1000);
  return v * PowerOfTwo(k);
}

}  // namespace zandrel

#endif  // ZANDREL_NUMTEXT_POWER_OF_TWO_H_
