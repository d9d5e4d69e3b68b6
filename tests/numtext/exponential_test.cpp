#include "numtext/exponential.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include "numtext/double_double.h"
#include "numtext/exponential_series.h"
#include "numtext/exponential_table.h"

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

std::uint64_t Bits(double d) {
  std::uint64_t b;
  std::memcpy(&b, &d, sizeof b);
  return b;
}

// The quick estimate decides only where it can prove the rounding; a bound
// taken too small shows here as a few differing bits per million.
TEST(Exponential, SameBitsAsTheSeries) {
  std::mt19937_64 random(20270102);
  std::uniform_real_distribution<double> whole(-746, 711);
  std::uniform_real_distribution<double> unit(-1, 1);
  const double step = std::log(2.0) / 256;  // where the table's entry changes
  for (int i = 0; i < 500000; ++i) {
    double x = 0;
    switch (i % 5) {
      case 0:
        x = whole(random);
        break;
      case 1:
        x = unit(random);
        break;
      case 2:
        x = std::ldexp(unit(random), -static_cast<int>(random() % 1100));
        break;
      case 3:
        x = (std::floor(whole(random) / step) + 1) * step;
        break;
      case 4: {  // any bits at all
        const std::uint64_t b = random();
        std::memcpy(&x, &b, sizeof x);
        break;
      }
    }
    const double series = ExponentialBySeries(x);
    if (std::isnan(series)) {
      EXPECT_TRUE(std::isnan(Exponential(x))) << std::hexfloat << x;
    } else {
      ASSERT_EQ(Bits(Exponential(x)), Bits(series)) << std::hexfloat << x;
    }
  }
  for (const double x : {-708.0, std::nextafter(-708.0, 0.0), 709.7,
                         std::nextafter(709.7, 0.0), -0.0, 0x1p-1074}) {
    EXPECT_EQ(Bits(Exponential(x)), Bits(ExponentialBySeries(x))) << x;
  }
}

// Each entry hi + lo, raised to the 128th power by squaring in double-double,
// gives 2^j within what seven squarings of a 2^-105 error allow.
TEST(Exponential, TableHoldsThePowersOfTwo) {
  using exponential_table::kPowersOfTwo;
  for (int j = 0; j < exponential_table::kSteps; ++j) {
    const auto& t = kPowersOfTwo[j];
    EXPECT_LE(std::fabs(t.lo), std::ldexp(1.0, -53) * t.hi) << j;
    DoubleDouble p = {t.hi, t.lo};
    for (int i = 0; i < 7; ++i) p = Multiply(p, p);
    const DoubleDouble rest = Add(p, {-std::ldexp(1.0, j), 0});
    EXPECT_LT(std::fabs(rest.hi + rest.lo), std::ldexp(1.0, j - 96)) << j;
  }
  // ln2/128 = kStepHi + kStepLo, kStepHi 35 bits long, so that its product
  // with a whole number below 2^18 is exact.
  EXPECT_NEAR(exponential_table::kStepHi + exponential_table::kStepLo,
              std::log(2.0) / 128, 1e-18);
  EXPECT_EQ(Bits(exponential_table::kStepHi) & ((std::uint64_t{1} << 18) - 1),
            0u);
}

}  // namespace
}  // namespace zandrel
