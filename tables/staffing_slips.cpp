/*
 * Tests a value already read as a number for two mistakes of unit, and returns a Problem of kind
 * kNone when neither fits. The name decides which test applies, and the suggested texts are
 * computed from value, not from the text shown.
 */
#include "tables/staffing_slips.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "tables/duration_text.h"

namespace zandrel {

namespace {

constexpr double kSecondsPerDay = 86400;

// The value with at most `digits` significant digits: 85.00000000000001 with
// 12 is "85", 179.99999999999997 with 6 is "180".
std::string Rounded(double value, int digits, bool decimalComma) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
  std::string text(buffer);
  // Whatever decimal sign the C locale has.
  for (char& c : text) {
    // The %g format writes no grouping, so for a finite value what remains is the decimal sign.
    const bool kept =
        (c >= '0' && c <= '9') || c == 'e' || c == '-' || c == '+';
    if (!kept) c = decimalComma ? ',' : '.';
  }
  return text;
}

}  // namespace

Problem StaffingSlip(std::string_view name, double value,
                     std::string_view shown, bool decimalComma) {
  Problem slip;
  // Negated so that NaN, which fails both comparisons, also leaves here.
  if (!(value > 0 && value < 1)) return slip;
  slip.name = std::string(name);
  slip.text = std::string(shown);
  if (name == "service-level" || name == "max-occupancy") {
    slip.kind = ProblemKind::kPercentAsFraction;
    slip.detail = Rounded(100 * value, 12, decimalComma);
    return slip;
  }
  if (name == "aht") {
    const double seconds = value * kSecondsPerDay;
    const double whole = std::round(seconds);
    slip.text = Rounded(value, 6, decimalComma);
    // Tests the rounded seconds: 0.000005 days is 0.432 s and stops here, while 0.00001 days is
    // 0.864 s, rounds to 1 and goes on.
    if (whole < 1) {
      slip.kind = ProblemKind::kBelowOneSecond;
      return slip;
    }
    slip.kind = ProblemKind::kDurationInDays;
    slip.detail = Rounded(seconds, 6, decimalComma);
    slip.more = DurationText(static_cast<std::uint64_t>(whole));
    return slip;
  }
  // A fresh Problem, since slip already holds the name and text.
  return {};
}

}  // namespace zandrel
