// The simulations' generator: xoshiro256** and splitmix64 as published, the
// replication streams apart, and exponential variates with the right law.
#include "models/random_stream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>

#include "models/elementary.h"

namespace zandrel {
namespace {

TEST(RandomStreamTest, XoshiroAndSplitMixAsPublished) {
  RandomStream s(StreamState{{1, 2, 3, 4}});
  const std::uint64_t expected[] = {11520u, 0u, 1509978240u,
                                    1215971899390074240u};
  for (std::uint64_t word : expected) EXPECT_EQ(s.Next(), word);
  // splitmix64's first output from the seed 0.
  EXPECT_EQ(SplitMix64Mix(0x9E3779B97F4A7C15ull), 0xE220A8397B1DCDAFull);
}

TEST(RandomStreamTest, ReplicationStreamsDiffer) {
  std::set<std::uint64_t> firsts;
  for (std::uint64_t seed : {0u, 1u, 2u}) {
    for (std::uint64_t index = 0; index < 1000; ++index) {
      RandomStream s(ReplicationStream(seed, index));
      firsts.insert(s.Next());
    }
  }
  EXPECT_EQ(firsts.size(), 3000u);
}

// The same bits on every platform: the first variates of one stream, as
// their bits (the Windows build runs this test under Wine).
TEST(RandomStreamTest, FirstVariatesBitForBit) {
  RandomStream s(ReplicationStream(1, 0));
  std::uint64_t hash = 0;
  for (int i = 0; i < 100000; ++i) {
    const double e = s.Exponential();
    std::uint64_t bits;
    static_assert(sizeof bits == sizeof e);
    std::memcpy(&bits, &e, sizeof bits);
    hash = SplitMix64Mix(hash ^ bits);
  }
  EXPECT_EQ(hash, 0xF4955561E550E9C2ull) << std::hex << hash;
}

TEST(RandomStreamTest, ExponentialHasItsLaw) {
  // P(X > x) = e^-x, in the rectangles, the wedges and the tail beyond
  // 7.697.
  const double points[] = {0.001, 0.05, 0.3, 1, 2, 4, 7, 7.8, 9};
  constexpr int kDraws = 4000000;
  int above[9] = {};
  double sum = 0;
  RandomStream s(ReplicationStream(5, 3));
  for (int i = 0; i < kDraws; ++i) {
    const double e = s.Exponential();
    ASSERT_GT(e, 0);
    sum += e;
    for (int j = 0; j < 9; ++j) above[j] += e > points[j];
  }
  for (int j = 0; j < 9; ++j) {
    const double p = ExpOf(-points[j]);
    const double error = std::sqrt(p * (1 - p) / kDraws);
    EXPECT_NEAR(above[j] / double(kDraws), p, 4 * error) << points[j];
  }
  EXPECT_NEAR(sum / kDraws, 1, 4 / std::sqrt(double(kDraws)));
}

TEST(RandomStreamTest, SameBitsLog) {
  EXPECT_EQ(SameBitsLog(1), 0);
  EXPECT_NEAR(SameBitsLog(0.5), -0.6931471805599453, 1e-16);
  EXPECT_NEAR(SameBitsLog(1e-300), std::log(1e-300), 1e-12);
  EXPECT_EQ(SameBitsLog(0), -HUGE_VAL);
}

}  // namespace
}  // namespace zandrel
