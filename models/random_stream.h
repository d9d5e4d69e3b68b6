// The random numbers of the project's simulations: xoshiro256** (Blackman
// and Vigna, 2018), seeded by splitmix64, with exponential variates by the
// ziggurat method (Marsaglia and Tsang, 2000; 256 layers) whose tables and
// rare exact steps use models/elementary.h. Integer steps and the four basic
// operations only, so Linux, Windows and the browser draw the same bits.
//
// A simulation of many replications gives replication i its own stream,
// ReplicationStream(seed, i): the four state words are outputs 4i + 1 to
// 4i + 4 of splitmix64 started at splitmix64's mix of the seed. A
// replication's numbers depend on the seed and i alone, never on which
// thread runs it or in what order.
//
//   RandomStream s(ReplicationStream(1, 0));
//   s.Next()          -> a 64-bit word, the same on every platform
//   s.Unit()          -> (Next() >> 11) x 2^-53, in [0, 1)
//   s.Exponential()   -> an Exp(1) variate (mean 1), above 0
//   SplitMix64Mix(0)  -> 0 (its finaliser of a word; mixes 1 to
//                        0x5692161d100b05e5)
#ifndef ZANDREL_MODELS_RANDOM_STREAM_H_
#define ZANDREL_MODELS_RANDOM_STREAM_H_

#include <cstdint>

namespace zandrel {

std::uint64_t SplitMix64Mix(std::uint64_t z);

struct StreamState {
  std::uint64_t word[4];
};

StreamState ReplicationStream(std::uint64_t seed, std::uint64_t index);

class RandomStream {
 public:
  explicit RandomStream(const StreamState& state) : s_(state) {}

  std::uint64_t Next() {
    const std::uint64_t result = Rotate(s_.word[1] * 5, 7) * 9;
    const std::uint64_t t = s_.word[1] << 17;
    s_.word[2] ^= s_.word[0];
    s_.word[3] ^= s_.word[1];
    s_.word[1] ^= s_.word[2];
    s_.word[0] ^= s_.word[3];
    s_.word[2] ^= t;
    s_.word[3] = Rotate(s_.word[3], 45);
    return result;
  }

  double Unit() { return static_cast<double>(Next() >> 11) * 0x1p-53; }

  double Exponential();

 private:
  static std::uint64_t Rotate(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
  }
  StreamState s_;
};

// log(x) for x > 0 from LogOnePlus of the mantissa: the same bits on every
// platform.  SameBitsLog(1) -> 0   SameBitsLog(0.5) -> -0.6931471805599453
double SameBitsLog(double x);

}  // namespace zandrel

#endif  // ZANDREL_MODELS_RANDOM_STREAM_H_
