// Seeded draws for the Erlang A tests: SplitMix64, with log-uniform draws
// through the model's own exp so that every platform draws the same inputs.
//   Draw d(7); d.LogUniform(1, 100) -> the same value on Linux, Windows and
//   the browser; d.OneIn(10) -> true about one time in ten
#ifndef ZANDREL_TESTS_MODELS_SEEDED_DRAW_H_
#define ZANDREL_TESTS_MODELS_SEEDED_DRAW_H_

#include <cstdint>

#include "models/elementary.h"

namespace zandrel {

class Draw {
 public:
  explicit Draw(std::uint64_t seed) : state_(seed) {}
  double Unit() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * 0x1p-53;
  }
  // lo x (hi / lo)^u, from the logs of the ends.
  double LogUniform(double lo, double hi) {
    const double span = LogOnePlus(hi / lo - 1);
    return lo * ExpOf(Unit() * span);
  }
  bool OneIn(int k) { return Unit() * k < 1; }

 private:
  std::uint64_t state_;
};

}  // namespace zandrel

#endif  // ZANDREL_TESTS_MODELS_SEEDED_DRAW_H_
