/*
 * Builds the text of the progress line from counts and seconds passed in, and counts the line
 * breaks from which a caller can work out the rows. Neither function keeps state between calls.
 */
#include "cli/progress_line.h"

#include <cmath>
#include <cstdio>

namespace zandrel {

namespace {

// m:ss, or h:mm:ss from an hour on, to the nearest second.
std::string Duration(double seconds) {
  // Rounding comes before the split, so 59.6 becomes 60 and prints as 1:00, not 0:60.
  const long long whole = std::llround(seconds);
  char text[48];
  if (whole >= 3600) {
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600,
                  whole / 60 % 60, whole % 60);
  } else {
    std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
  }
  return text;
}

}  // namespace

std::string ProgressLine(std::int64_t rows, std::int64_t done, double seconds,
                         std::int64_t total, double after) {
  // The negated test also turns away a NaN time; the second test keeps the division below from
  // meeting zero when after is 0.
  if (!(seconds >= after) || seconds <= 0) return {};
  std::string line = "zandrel-cli: " + std::to_string(rows) + " rows, " +
                     std::to_string(static_cast<long long>(
                         std::floor(static_cast<double>(rows) / seconds))) +
                     " rows/s";
  if (total <= 0) return line;
  const double part =
      std::fmin(1.0, static_cast<double>(done) / static_cast<double>(total));
  line += ", " + std::to_string(static_cast<int>(std::floor(100 * part))) + "%";
  if (done <= 0) return line;
  // Work done beyond total leaves 0 seconds, just as fmin above holds the share at 100%.
  const std::int64_t rest = total > done ? total - done : 0;
  const double left =
      seconds * static_cast<double>(rest) / static_cast<double>(done);
  // Days of time left are no estimate worth showing.
  if (left < 360000) line += ", " + Duration(left) + " left";
  return line;
}

std::int64_t LineBreaksOfRows(const char* data, std::size_t size, bool csv) {
  std::int64_t breaks = 0;
  bool quoted = false;
  for (std::size_t i = 0; i < size; ++i) {
    // A doubled quote inside a field flips the state twice and so leaves it unchanged.
    if (csv && data[i] == '"') quoted = !quoted;
    if (data[i] == '\n' && !quoted) ++breaks;
  }
  return breaks;
}

}  // namespace zandrel
