/*
 * Turns a text such as "lines=20:10:-2" into a start, an end, a step and a row count, or into one
 * error reason. ParseSweep cuts the text at its separators, has ReadNumber take each number, and
 * only then checks the three against each other. SweepValue needs a range whose parse left the
 * error empty: after an error the range may be half filled, with rows still 0.
 */
#include "cli/sweep.h"

#include <charconv>
#include <cmath>

#include "cli/message_quote.h"

namespace zandrel {

namespace {

// How far below a whole number of steps TO may lie and still be reached.
constexpr double kGridTolerance = 1e-9;

bool ReadNumber(std::string_view text, double& value) {
  // One sign at most: from_chars takes "-" but not "+".
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return false;
  }
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Text left over, as in "1x", fails at ptr == end. from_chars itself accepts "inf" and "nan", so
  // isfinite has to turn them away.
  return ec == std::errc() && ptr == end && std::isfinite(value);
}

}  // namespace

SweepParse ParseSweep(std::string_view text) {
  SweepParse parse;
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos || equals == 0) {
    parse.error = "--sweep needs NAME=FROM:TO:STEP";
    return parse;
  }
  parse.range.name = std::string(text.substr(0, equals));
  std::string_view numbers = text.substr(equals + 1);

  double* const targets[] = {&parse.range.from, &parse.range.to,
                             &parse.range.step};
  const char* const names[] = {"FROM", "TO", "STEP"};
  for (int i = 0; i < 3; ++i) {
    // STEP takes all that is left, so a fourth part, as in "1:2:3:4", makes it "3:4", which
    // ReadNumber refuses.
    const std::size_t colon = i < 2 ? numbers.find(':') : numbers.size();
    if (colon == std::string_view::npos) {
      parse.error = "--sweep needs NAME=FROM:TO:STEP";
      return parse;
    }
    if (!ReadNumber(numbers.substr(0, colon), *targets[i])) {
      parse.error = std::string("--sweep ") + names[i] + " " +
                    QuotedForMessage(numbers.substr(0, colon)) +
                    " is not a finite decimal number";
      return parse;
    }
    numbers.remove_prefix(i < 2 ? colon + 1 : colon);
  }

  const SweepRange& range = parse.range;
  if (range.step == 0) {
    parse.error = "--sweep STEP must not be 0";
    return parse;
  }
  // The number of steps from FROM to TO; checked as a double before it
  // becomes an integer.
  const double steps = (range.to - range.from) / range.step;
  if (!std::isfinite(steps)) {
    parse.error = "--sweep range is too wide for its STEP";
    return parse;
  }
  if (steps < -kGridTolerance) {
    parse.error = "--sweep STEP goes away from TO";
    return parse;
  }
  // What passes is below the limit even with the tolerance added, so the floor below is at most
  // kMaxSweepRows - 1 and rows at most kMaxSweepRows.
  if (steps + kGridTolerance >= static_cast<double>(kMaxSweepRows)) {
    parse.error = "--sweep would make more than " +
                  std::to_string(kMaxSweepRows) + " rows";
    return parse;
  }
  // 0:0.3:0.1 divides to 2.9999999999999996; without the tolerance the floor would be 2 and the
  // row for TO would be lost.
  const double wholeSteps = std::floor(steps + kGridTolerance);
  parse.range.rows = static_cast<std::int64_t>(wholeSteps) + 1;
  return parse;
}

double SweepValue(const SweepRange& range, std::int64_t i) {
  return range.from + static_cast<double>(i) * range.step;
}

}  // namespace zandrel
