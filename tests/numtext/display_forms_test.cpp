/*
 * Checks the texts ResultText and WholeText give for a number, and the count IntegerDigitCount
 * gives around the powers of ten. The first two run tables of value and exact text, with NaN,
 * negatives and huge values among them. The power-of-ten tests step through 10^j, where a digit
 * count off by one would first show.
 */
#include "numtext/display_forms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zandrel {
namespace {

struct FormCase {
  double x;
  const char* text;
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(ResultText, WritesThreeDecimals) {
  // 9.9996 carries into a second integer digit while its text stays at four digits, so "10.00" is
  // expected; 0.9996 still gets "1.000".
  const FormCase cases[] = {
      {0.0004, "0.0"},
      {0.000999, "0.0"},
      {-3, "0.0"},
      {kNaN, "0.0"},
      {-kInf, "0.0"},
      {0.001, "0.001"},
      {0.0012, "0.001"},
      {0.0015, "0.002"},
      {0.5, "0.500"},
      {0.12345, "0.123"},
      {0.9996, "1.000"},
      {1, "1.000"},
      {12.3456, "12.346"},
      {100, "100.000"},
      {1000, "1000.000"},
      {1234567.8, "1234567.800"},
      {9.9996, "10.00"},
      {99.99951, "100.00"},
      {1234567890123.4, "1234567890123.4"},
      {123456789012345, "123456789012345"},
      {1e20, "1.00000000000000e+020"},
      {kInf, "Infinity"},
      {3.64969454, "3.650"},
      {9.9999999e30, "9.99999990000000e+030"},
  };
  for (const FormCase& c : cases) EXPECT_EQ(ResultText(c.x), c.text) << c.x;
}

TEST(WholeText, RoundsHalfUpToAWholeNumber) {
  // The closing point belongs to the expected text: 12.3 gives "12." but 12.5 gives "13".
  const FormCase cases[] = {
      {0.99, "0"},   {-1, "0"},
      {kNaN, "0"},   {1, "1."},
      {12.3, "12."}, {1234567.8, "1234568."},
      {12.5, "13"},  {9.7, "10"},
      {99.6, "100"}, {1e20, "1.00000000000000e+020"},
  };
  for (const FormCase& c : cases) EXPECT_EQ(WholeText(c.x), c.text) << c.x;
}

TEST(IntegerDigitCount, IsExactAtEveryPowerOfTen) {
  double power = 1;
  for (int j = 0; j <= 18; ++j) {
    EXPECT_EQ(IntegerDigitCount(power), j + 1) << "10^" << j;
    // The double just below 1000 must count 3, not 4. Powers of ten up to 10^22 are exact in
    // double, so power is 10^j itself.
    EXPECT_EQ(IntegerDigitCount(std::nextafter(power, 0)), j)
        << "below 10^" << j;
    power *= 10;
  }
  EXPECT_EQ(IntegerDigitCount(0.5), 0);
  // Below 1 the count runs on downwards: 0.001 is 10^-3 and gives -3 + 1 = -2.
  EXPECT_EQ(IntegerDigitCount(0.001), -2);
}

TEST(ResultText, DigitCountAtPowersOfTenKeepsThreeDecimals) {
  // A digit count one too low at 10^j would cut the last decimal. From
  // 10^10 on the fifteen digits run out before the third decimal.
  double power = 1;
  std::string integer = "1";
  for (int j = 0; j <= 9; ++j) {
    EXPECT_EQ(ResultText(power), integer + ".000") << "10^" << j;
    power *= 10;
    integer += "0";
  }
}

}  // namespace
}  // namespace zandrel
