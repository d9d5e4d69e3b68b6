#include "numtext/text_to_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace zandrel {
namespace {

struct ReadCase {
  const char* text;
  double expected;
};

void ExpectReads(double (*reader)(std::string_view), const ReadCase& c) {
  const double got = reader(c.text);
  if (std::isnan(c.expected)) {
    EXPECT_TRUE(std::isnan(got)) << '"' << c.text << '"';
  } else {
    EXPECT_EQ(got, c.expected) << '"' << c.text << '"';
    EXPECT_EQ(std::signbit(got), std::signbit(c.expected))
        << '"' << c.text << '"';
  }
}

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(TextToNumber, ReadsQuantityTexts) {
  const ReadCase cases[] = {
      {"", 0},
      {"abc", 0},
      {"five", 0},
      {" \t12", 12},
      {"1E3", 1000},
      {"1e3", 1000},
      {"2.5e-3", 2.5 * (1 / 1000.0)},
      {"&h1f", 31},
      {"&HE", 0},
      {"--5", 5},
      {"- 5", -5},
      {"-+5", -5},
      {" -5", -5},
      {"1e", 1},
      {"e5", 0},
      {"1e400", kInf},
      {"1e-400", 0},
      {"-1e400", -kInf},
      {"10.5abc", 10.5},
      {"&H10", 16},
      {"1E1", 10},
      {"1e19", 1e19},
      {"1e18", 1e18},
      {"1e+3", 1000},
      {"1e--3", 1000},
      {"1e-0", 1},
  };
  for (const ReadCase& c : cases) ExpectReads(TextToNumber, c);
}

TEST(TextToNumber, PowersOfTenComeFromSquaring) {
  // 1e23 by squaring is 1e16 * 1e4 * 1e2 * 1e1 with each product rounded,
  // not the double nearest 10^23.
  double r = 1, b = 10;
  for (unsigned bits = 23; bits != 0; bits >>= 1) {
    if (bits & 1) r = b * r;
    b = b * b;
  }
  EXPECT_EQ(TextToNumber("1e23"), r);
  EXPECT_EQ(TextToNumber("3e-5"), 3 * (1 / 100000.0));
}

TEST(TextToNumber, NonWholeOrHugeExponentUsesExponential) {
  EXPECT_NEAR(TextToNumber("1e2.5"), 316.22776601683796, 1e-12);
  EXPECT_EQ(TextToNumber("1e2147483648"), kInf);
  EXPECT_EQ(TextToNumber("1e-2147483648"), 0);
  EXPECT_EQ(TextToNumber("1e999999999"), kInf);  // by squaring
  EXPECT_EQ(TextToNumber("1e-999999999"), 0);
  EXPECT_TRUE(std::isnan(TextToNumber("0e400")));  // 0 x infinity
}

TEST(ParseValue, ReadsPlainTexts) {
  const ReadCase cases[] = {
      {"1E3", 1},
      {"&HE", 14},
      {"- 5", -0.0},
      {"+5", 5},
      {"&O17", 15},
      {"12abc", 12},
      {"1,5", 1},
      {"1.5.3", 1.5},
      {"12 34", 12},
      {".5", 0.5},
      {"5.", 5},
      {"-", -0.0},
      {"&o8", 0},
      {"&X5", 0},
      {"&", 0},
      {"&H", 0},
      {"\t 7", 7},
      {"99.99", 99.99000000000001},
      {"&H8000000000000000", -9223372036854775808.0},
      // The per-digit products are summed in double from the last digit:
      // the low fifteen F's round up to 2^60, which the top digit's
      // -2^60 cancels.
      {"&HFFFFFFFFFFFFFFFF", 0},
      {"&H1FFFFFFFFFFFFFFFF", 0},  // the 17th digit adds nothing
      {"&HF000000000000000", -1152921504606846976.0},
      {"&O1777777777777777777777", 0},
      {"&O1000000000000000000000", -9223372036854775808.0},
  };
  for (const ReadCase& c : cases) ExpectReads(ParseValue, c);
}

TEST(ParseValue, DigitsBeyondTheDoubleRange) {
  std::string nines(400, '9');
  EXPECT_EQ(ParseValue(nines), kInf);
  EXPECT_EQ(ParseValue("-" + nines), -kInf);
  // From the 310th digit on the place value is infinite: a zero there
  // multiplies it into NaN.
  EXPECT_TRUE(std::isnan(ParseValue("0" + std::string(309, '1'))));
  std::string longFraction = "0." + std::string(100000, '3');
  EXPECT_NEAR(ParseValue(longFraction), 1.0 / 3, 1e-15);
  EXPECT_EQ(ParseValue("&H" + std::string(100, 'F')), 0);
  EXPECT_EQ(ParseValue("&H" + std::string(100, '0') + "1F"), 31);
}

TEST(Readers, SurviveArbitraryBytes) {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  for (std::size_t start = 0; start < bytes.size(); ++start) {
    const std::string_view tail = std::string_view(bytes).substr(start);
    (void)TextToNumber(tail);
    (void)ParseValue(tail);
    (void)SignedValue(tail);
  }
  // Bytes of the upper half are no letters: "\xC9" is not "e".
  EXPECT_EQ(TextToNumber("1\xC9"
                         "3"),
            1);
  EXPECT_EQ(ParseValue("&\xC8"
                       "1"),
            0);
}

}  // namespace
}  // namespace zandrel
