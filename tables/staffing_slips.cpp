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
    const bool kept =
        (c >= '0' && c <= '9') || c == 'e' || c == '-' || c == '+';
    if (!kept) c = decimalComma ? ',' : '.';
  }
  return text;
}

}  // namespace

std::string StaffingSlip(std::string_view name, double value,
                         std::string_view shown, bool decimalComma) {
  if (!(value > 0 && value < 1)) return {};
  const std::string field(name);
  const std::string typed(shown);
  if (name == "service-level" || name == "max-occupancy") {
    const std::string percent = Rounded(100 * value, 12, decimalComma);
    return field + " " + typed + " is " + typed + " %: write " + percent +
           " for " + percent + " %, or " + typed + "% for " + typed + " %";
  }
  if (name == "aht") {
    const double seconds = value * kSecondsPerDay;
    const double whole = std::round(seconds);
    const std::string shownValue = Rounded(value, 6, decimalComma);
    if (whole < 1) {
      return field + " " + shownValue +
             " is below 1 s: write the handle time in seconds";
    }
    const std::string secondsText = Rounded(seconds, 6, decimalComma);
    return field + " " + shownValue +
           " looks like a spreadsheet duration in days (" + secondsText +
           " s): write " + secondsText + " or " +
           DurationText(static_cast<std::uint64_t>(whole));
  }
  return {};
}

}  // namespace zandrel
