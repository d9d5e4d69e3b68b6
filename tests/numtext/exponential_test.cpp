#include "numtext/exponential.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace zandrel {
namespace {

TEST(Exponential, ExactAndBoundaryValues) {
  EXPECT_EQ(Exponential(0), 1);
  EXPECT_EQ(Exponential(1), 2.718281828459045);
  EXPECT_EQ(Exponential(-1), 0.36787944117144233);
  EXPECT_EQ(Exponential(709.782712893384), 1.7976931348622732e308);
  EXPECT_EQ(Exponential(710), std::numeric_limits<double>::infinity());
  EXPECT_EQ(Exponential(-1000), 0);
  EXPECT_EQ(Exponential(-745.1), 4.9406564584124654e-324);
  EXPECT_TRUE(std::isnan(Exponential(std::nan(""))));
  EXPECT_EQ(Exponential(std::numeric_limits<double>::infinity()),
            std::numeric_limits<double>::infinity());
  EXPECT_EQ(Exponential(-std::numeric_limits<double>::infinity()), 0);
}

// The C runtime's exp is within one ulp of the true value nearly everywhere;
// ours must never be further than that from it.
TEST(Exponential, AgreesWithTheRuntimeToOneUlp) {
  std::mt19937_64 random(20261221);
  std::uniform_real_distribution<double> range(-700, 700);
  int differing = 0;
  for (int i = 0; i < 200000; ++i) {
    const double x = i % 2 ? range(random) : range(random) / 1e3;
    const double ours = Exponential(x);
    const double theirs = std::exp(x);
    if (ours != theirs) {
      ++differing;
      EXPECT_TRUE(ours == std::nextafter(theirs, 0) ||
                  ours == std::nextafter(theirs, INFINITY))
          << x;
    }
  }
  EXPECT_LT(differing, 1000);
}

// Arguments where a runtime exp rounds the wrong way; the values here are the
// correctly rounded ones (checked against a 60-digit decimal reference).
TEST(Exponential, RoundsCorrectlyWhereRuntimesMayNot) {
  struct Case {
    double x, expected;
  };
  const Case cases[] = {
      {0x1.620b8194da598p+6, 0x1.9e5ac3f7dac8ep+127},
      {-0x1.9256ec43751b8p-3, 0x1.a4adca9c2a7cep-1},
      {0x1.9372cdff35a04p-3, 0x1.37bdc78b5667ap+0},
  };
  for (const Case& c : cases) EXPECT_EQ(Exponential(c.x), c.expected) << c.x;
}

}  // namespace
}  // namespace zandrel
