#include "tables/sweep.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "numtext/number_to_text.h"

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
  return ec == std::errc() && ptr == end && std::isfinite(value);
}

// The least exponent of MakeDigits (value 0.d0d1...d14 x 10^exponent) whose
// digits a reader all takes: ParseValue's last digit at most at the 308th
// place, TextToNumber's exponent at least -308.
int LeastExponent(FieldReader reader) {
  return reader == FieldReader::kParseValue ? -293 : -307;
}

// The greatest 15 digits at exponent 309 that name a finite double.
constexpr std::string_view kLargestDigits = "179769313486231";

// A value as the shortest text that names its double: "1e-301",
// "-6.116236450222695e-297".
std::string ValueName(double value) {
  if (std::isinf(value)) return NumberToText(value);
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// The first row in [0, rows) at which pred holds, or rows; pred is false and
// then true along the rows.
template <typename Pred>
std::int64_t FirstRow(std::int64_t rows, Pred pred) {
  std::int64_t low = 0;  // pred false before low
  std::int64_t high = rows;
  while (low < high) {
    const std::int64_t middle = low + (high - low) / 2;
    if (pred(middle)) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return low;
}

}  // namespace

std::string_view LeastMagnitudeText(FieldReader reader) {
  return reader == FieldReader::kParseValue ? "1e-294" : "1e-308";
}

SweepParse ParseSweep(std::string_view text) {
  SweepParse parse;
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos || equals == 0) {
    parse.problem.kind = ProblemKind::kSweepShape;
    return parse;
  }
  parse.range.name = std::string(text.substr(0, equals));
  std::string_view numbers = text.substr(equals + 1);

  double* const targets[] = {&parse.range.from, &parse.range.to,
                             &parse.range.step};
  const char* const names[] = {"FROM", "TO", "STEP"};
  for (int i = 0; i < 3; ++i) {
    const std::size_t colon = i < 2 ? numbers.find(':') : numbers.size();
    if (colon == std::string_view::npos) {
      parse.problem.kind = ProblemKind::kSweepShape;
      return parse;
    }
    if (!ReadNumber(numbers.substr(0, colon), *targets[i])) {
      parse.problem.kind = ProblemKind::kSweepNumber;
      parse.problem.detail = names[i];
      parse.problem.text = std::string(numbers.substr(0, colon));
      return parse;
    }
    numbers.remove_prefix(i < 2 ? colon + 1 : colon);
  }

  const SweepRange& range = parse.range;
  if (range.step == 0) {
    parse.problem.kind = ProblemKind::kSweepStepZero;
    return parse;
  }
  // The number of steps from FROM to TO; checked as a double before it
  // becomes an integer.
  const double steps = (range.to - range.from) / range.step;
  if (!std::isfinite(steps)) {
    parse.problem.kind = ProblemKind::kSweepTooWide;
    return parse;
  }
  if (steps < -kGridTolerance) {
    parse.problem.kind = ProblemKind::kSweepAway;
    return parse;
  }
  if (steps + kGridTolerance >= static_cast<double>(kMaxSweepRows)) {
    parse.problem.kind = ProblemKind::kSweepTooManyRows;
    parse.problem.detail = std::to_string(kMaxSweepRows);
    return parse;
  }
  const double wholeSteps = std::floor(steps + kGridTolerance);
  parse.range.rows = static_cast<std::int64_t>(wholeSteps) + 1;
  return parse;
}

double SweepValue(const SweepRange& range, std::int64_t i) {
  return range.from + static_cast<double>(i) * range.step;
}

bool ReadsAsWord(const CommandEntry& command, const FieldEntry& field) {
  for (std::size_t i = 0; i < command.reads.size(); ++i) {
    if (command.reads[i] == field.controlId && i < command.readers.size() &&
        command.readers[i] == FieldReader::kWord) {
      return true;
    }
  }
  return false;
}

FieldReader SweptFieldReader(const CommandEntry& command,
                             const FieldEntry& field) {
  for (std::size_t i = 0; i < command.reads.size(); ++i) {
    if (command.reads[i] == field.controlId &&
        command.readers[i] != FieldReader::kWord) {
      return command.readers[i];
    }
  }
  return FieldReader::kTextToNumber;
}

bool HasSweepValueText(FieldReader reader, double value) {
  if (value == 0) return true;
  if (!std::isfinite(value)) return false;
  const DigitString digits = MakeDigits(value);
  if (digits.exponent < LeastExponent(reader)) return false;
  return digits.exponent < 309 ||
         (digits.exponent == 309 &&
          std::string_view(digits.digits, 15) <= kLargestDigits);
}

std::string SweepValueText(FieldReader reader, double value) {
  if (reader == FieldReader::kTextToNumber ||
      !HasSweepValueText(reader, value)) {
    return NumberToText(value);
  }
  return PlainDigitsText(MakeDigits(value));
}

Problem SweepTextsProblem(std::string_view sweepText, const SweepRange& range,
                          const CommandEntry& command,
                          const FieldEntry& field) {
  if (range.rows <= 0) return {};
  const FieldReader reader = SweptFieldReader(command, field);
  const auto value = [&range](std::int64_t i) { return SweepValue(range, i); };
  const std::int64_t last = range.rows - 1;
  // With a STEP below 0 the values fall; flipping the sign makes them rise.
  const double sign = range.step < 0 ? -1 : 1;
  const std::int64_t firstNotBelow = FirstRow(
      range.rows, [&](std::int64_t i) { return sign * value(i) >= 0; });
  const std::int64_t firstAbove =
      FirstRow(range.rows, [&](std::int64_t i) { return sign * value(i) > 0; });
  // The ends, the last row before 0 and the first one past it: on each side
  // of 0 the least and greatest magnitudes.
  std::vector<std::int64_t> rows = {0, last};
  if (firstNotBelow > 0) rows.push_back(firstNotBelow - 1);
  if (firstAbove <= last) rows.push_back(firstAbove);
  std::sort(rows.begin(), rows.end());
  for (const std::int64_t i : rows) {
    if (HasSweepValueText(reader, value(i))) continue;
    Problem problem;
    problem.kind = ProblemKind::kSweepNoValueText;
    problem.command = &command;
    problem.field = &field;
    problem.text = std::string(sweepText);
    problem.detail = ValueName(value(i));
    return problem;
  }
  return {};
}

std::string SweepNoValueReason(const Problem& problem,
                               std::string_view fieldWords) {
  const FieldReader reader = SweptFieldReader(*problem.command, *problem.field);
  return problem.detail + " has no " +
         (reader == FieldReader::kParseValue ? "plain decimal text" : "text") +
         " that " + std::string(fieldWords) +
         " reads (it takes 0 and magnitudes " +
         std::string(LeastMagnitudeText(reader)) + " to " +
         std::string(kLargestSweepText) + ")";
}

}  // namespace zandrel
