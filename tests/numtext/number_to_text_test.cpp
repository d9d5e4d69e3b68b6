/*
 * Checks how a double becomes text at fifteen significant digits. MakeDigits yields the digits, a
 * decimal exponent and a sign, and PlainDigitsText lays these out without an exponent form.
 * NumberToText is held to a table of exact texts, then its output is read back through
 * TextToNumber over many magnitudes.
 */
#include "numtext/number_to_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "numtext/text_to_number.h"

namespace zandrel {
namespace {

struct WriteCase {
  double x;
  const char* text;
};

TEST(NumberToText, WritesFifteenSignificantDigits) {
  // The form changes between 0.0001 and 0.00001, and at 10^15 after rounding: 999999999999998
  // stays plain, while 999999999999999 is expected to round up and take the exponent form. That
  // form keeps trailing zeros; the plain one drops them.
  const WriteCase cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {18, "18"},
      {0.5, "0.5"},
      {1234.5678, "1234.5678"},
      {-0.25, "-0.25"},
      {150, "150"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {100.0 / 7, "14.2857142857143"},
      {0.0001, "0.0001"},
      {0.00001, "1.00000000000000e-05"},
      {1.5e-5, "1.50000000000000e-05"},
      {1e-100, "1.00000000000000e-100"},
      {999999999999998, "999999999999998"},
      {1e15, "1.00000000000000e+015"},
      {123456789012345678.0, "1.23456789012346e+017"},
      {static_cast<float>(0.1), "0.100000001490116"},
      {0.999999999999999, "1"},
      {9.99999999999999, "10"},
      {99999999999999.9, "100000000000000"},
      {999999999999999, "1.00000000000000e+015"},
      {1e20, "1.00000000000000e+020"},
      {1e308, "1.00000000000000e+308"},
      {4.9e-324, "4.94065645841247e-324"},
      {std::numeric_limits<double>::quiet_NaN(), "0"},
      {std::numeric_limits<double>::infinity(), "Infinity"},
      {-std::numeric_limits<double>::infinity(), "-Infinity"},
  };
  for (const WriteCase& c : cases) EXPECT_EQ(NumberToText(c.x), c.text) << c.x;
}

TEST(MakeDigits, GivesDigitsExponentAndSign) {
  const DigitString d = MakeDigits(-0.25);
  EXPECT_EQ(std::string(d.digits, 15), "250000000000000");
  // The point stands before the first digit: 0.25 is 0.250... x 10^0, hence exponent 0.
  EXPECT_EQ(d.exponent, 0);
  EXPECT_TRUE(d.negative);
  const DigitString zero = MakeDigits(std::nan(""));
  EXPECT_EQ(std::string(zero.digits, 15), "000000000000000");
  EXPECT_EQ(zero.exponent, 0);
  EXPECT_FALSE(zero.negative);
}

// NumberToText's plain texts, carried on where it writes an exponent.
TEST(PlainDigitsText, PlacesTheFifteenDigitsAtAnyExponent) {
  // Places past the fifteenth digit are filled with zeros: 123456789012345678 becomes
  // 123456789012346 and three zeros.
  const WriteCase cases[] = {
      {0, "0"},
      {-0.25, "-0.25"},
      {1234.5678, "1234.5678"},
      {0.0001, "0.0001"},
      {999999999999998, "999999999999998"},
      {2e-7, "0.0000002"},
      {-1.5e-5, "-0.000015"},
      {0.999999999999999e-5, "0.00001"},
      {1e15, "1000000000000000"},
      {3.1e15, "3100000000000000"},
      {123456789012345678.0, "123456789012346000"},
      {1e20, "100000000000000000000"},
  };
  for (const WriteCase& c : cases) {
    EXPECT_EQ(PlainDigitsText(MakeDigits(c.x)), c.text) << c.x;
  }
  // The 1 of 1e-100 stands in the hundredth decimal place, after 99 zeros.
  EXPECT_EQ(PlainDigitsText(MakeDigits(1e-100)),
            "0." + std::string(99, '0') + "1");
}

TEST(NumberToText, ReadsBackToThirteenDigitsOverTheRange) {
  // A written number read back by the quantity reader stays within the
  // 15-digit rounding; scan many magnitudes and mantissas.
  for (int e = -300; e <= 300; e += 7) {
    for (double m : {1.0, 1.2345678901234, 3.3333333333333, 9.87654321}) {
      const double x = m * std::pow(10.0, e);
      const double back = TextToNumber(NumberToText(x));
      // Dividing by x makes the bound relative, so one tolerance serves every magnitude. Rounding
      // to fifteen digits alone can shift x by 5 parts in 10^15; the rest of 1e-13 is room for the
      // reader's own rounding.
      EXPECT_NEAR(back / x, 1, 1e-13) << x << " " << NumberToText(x);
    }
  }
}

}  // namespace
}  // namespace zandrel
