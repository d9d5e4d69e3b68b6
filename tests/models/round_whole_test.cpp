#include "models/round_whole.h"

#include <gtest/gtest.h>

#include <cmath>

#include "numtext/text_to_number.h"

namespace zandrel {
namespace {

TEST(RoundWhole, RoundsHalfUpThroughTheWholeText) {
  struct Case {
    double x, expected;
  };
  const Case cases[] = {
      {0.99, 0},
      {1.49, 1},
      {1.5, 2},
      {2.5, 3},
      {9.7, 10},
      {99.5, 100},
      {1234567.5, 1234568},
      {-3, 0},
      {std::nan(""), 0},
      {2.4999999999999996, 3},  // reduced to 15 digits before the cut
      {1e20, 1e20},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundWhole(c.x), c.expected) << c.x;
  // In the exponent form the text is read back digit by digit, not as the
  // nearest double.
  EXPECT_EQ(RoundWhole(123456789012345678.0),
            ParseValue("1.23456789012346") * 1e17);
}

}  // namespace
}  // namespace zandrel
