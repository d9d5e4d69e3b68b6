#include "models/random_stream.h"

#include <cmath>

#include "models/elementary.h"

namespace zandrel {

namespace {

constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15ull;
constexpr double kLn2 = 0.693147180559945309417;

// The ziggurat of e^-x in 256 layers of equal area kArea: layer 0 is the
// base (its rectangle of width kEdge[0] = kArea / e^-kTail and the tail
// beyond kTail), layer i >= 1 the rectangle of width kEdge[i] between the
// heights e^-kEdge[i] and e^-kEdge[i + 1], with kEdge[256] = 0.
constexpr int kLayers = 256;
constexpr double kTail = 7.69711747013104972;
constexpr double kArea = 3.949659822581572e-3;

struct Ziggurat {
  double edge[kLayers + 1];
  double height[kLayers + 1];  // e^-edge
  Ziggurat() {
    height[1] = ExpOf(-kTail);
    edge[0] = kArea / height[1];
    height[0] = 0;  // unused: the base layer's tail has a step of its own
    edge[1] = kTail;
    for (int i = 2; i < kLayers; ++i) {
      height[i] = kArea / edge[i - 1] + height[i - 1];
      edge[i] = -SameBitsLog(height[i]);
    }
    edge[kLayers] = 0;
    height[kLayers] = 1;
  }
};

const Ziggurat& Layers() {
  static const Ziggurat ziggurat;
  return ziggurat;
}

}  // namespace

std::uint64_t SplitMix64Mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

StreamState ReplicationStream(std::uint64_t seed, std::uint64_t index) {
  const std::uint64_t start = SplitMix64Mix(seed);
  StreamState state;
  for (int j = 0; j < 4; ++j) {
    state.word[j] = SplitMix64Mix(start + kGolden * (4 * index + j + 1));
  }
  // xoshiro's one forbidden state, all zero, has a chance of 2^-256.
  if ((state.word[0] | state.word[1] | state.word[2] | state.word[3]) == 0) {
    state.word[0] = kGolden;
  }
  return state;
}

double SameBitsLog(double x) {
  if (!(x > 0)) return x == 0 ? -HUGE_VAL : std::nan("");
  if (std::isinf(x)) return x;
  int e = 0;
  const double m = std::frexp(x, &e);  // x = m 2^e, m in [0.5, 1)
  return LogOnePlus(2 * m - 1) + (e - 1) * kLn2;
}

double RandomStream::Exponential() {
  const Ziggurat& z = Layers();
  for (;;) {
    const std::uint64_t bits = Next();
    const int i = static_cast<int>(bits & 0xFF);
    const double x = static_cast<double>(bits >> 11) * 0x1p-53 * z.edge[i];
    if (x < z.edge[i + 1]) return x;  // inside the rectangle under the curve
    if (i == 0) {
      // Beyond the tail's start the exponential starts over (it has no
      // memory): kTail plus an Exp(1) of its own, from 1 - U in (0, 1].
      return kTail - SameBitsLog(1 - Unit());
    }
    // The wedge between the curve and the rectangle: a height uniform in
    // the layer, kept when it is under the curve.
    const double y = z.height[i] + Unit() * (z.height[i + 1] - z.height[i]);
    if (y < ExpOf(-x)) return x;
  }
}

}  // namespace zandrel
