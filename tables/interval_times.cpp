/*
 * Reads clock times from an interval column and checks that the rows advance by whole intervals.
 * Each text is split into an optional date and a clock, and IntervalClock compares the result with
 * the last accepted row, so rows must be given in table order. FindIntervalColumn supplies the
 * column and length to check against, and the mismatch functions word a difference between step
 * and length.
 */
#include "tables/interval_times.h"

#include <cmath>
#include <utility>

#include "numtext/number_to_text.h"
#include "numtext/text_to_number.h"
#include "tables/message_quote.h"
#include "tables/strict_reading.h"
#include "tables/table_header.h"
#include "tables/table_pages.h"

namespace zandrel {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// The digits at the front of text, at most max of them, taken off; -1 when
// there are fewer than min.
int TakeNumber(std::string_view& text, std::size_t min, std::size_t max) {
  std::size_t count = 0;
  int value = 0;
  while (count < text.size() && count < max && IsDigit(text[count])) {
    value = value * 10 + (text[count] - '0');
    ++count;
  }
  if (count < min) return -1;
  text.remove_prefix(count);
  return value;
}

// A date of three groups of digits split by one kind of '-', '/' or '.':
// "2026-03-02", "02/03/2026", "2.3.2026". Which group is the year does not
// matter here: only whether two rows share a date.
bool IsDate(std::string_view text) {
  const std::size_t split = text.find_first_of("-/.");
  if (split == std::string_view::npos) return false;
  const char separator = text[split];
  // Each pass takes one group and then the same separator, so "2026-03/02" and "1-2-3-4" both
  // fail.
  for (int groups = 1;; ++groups) {
    if (TakeNumber(text, 1, 4) < 0) return false;
    if (text.empty()) return groups == 3;
    if (text[0] != separator) return false;
    text.remove_prefix(1);
  }
}

// "8:15", "08:15:00", "0815", "8:15 PM" -> seconds after midnight, or -1.
int ReadClock(std::string_view text) {
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
  // Four digits in a row are a clock without a colon. "815" goes the other way, where "81" is
  // taken and the "5" that follows is no colon.
  if (text.size() >= 4 && IsDigit(text[0]) && IsDigit(text[1]) &&
      IsDigit(text[2]) && IsDigit(text[3])) {
    hours = TakeNumber(text, 2, 2);
    minutes = TakeNumber(text, 2, 2);
  } else {
    hours = TakeNumber(text, 1, 2);
    if (hours < 0 || text.empty() || text[0] != ':') return -1;
    text.remove_prefix(1);
    minutes = TakeNumber(text, 2, 2);
    if (minutes < 0) return -1;
    if (!text.empty() && text[0] == ':') {
      text.remove_prefix(1);
      seconds = TakeNumber(text, 2, 2);
      if (seconds < 0) return -1;
    }
  }
  if (!text.empty() && text[0] == ' ') text.remove_prefix(1);
  if (text.size() == 2 && (text[1] == 'M' || text[1] == 'm')) {
    const char half = text[0];
    const bool pm = half == 'P' || half == 'p';
    if (!pm && half != 'A' && half != 'a') return -1;
    if (hours < 1 || hours > 12) return -1;
    // The remainder makes 12 count as 0, so 12 AM is 0, 12 PM is 12 and 8 PM is 20.
    hours = hours % 12 + (pm ? 12 : 0);
    text = {};
  }
  // Text left over, as in "08:15-08:30", makes the whole reading fail.
  if (!text.empty() || hours > 23 || minutes > 59 || seconds > 59) return -1;
  return (hours * 60 + minutes) * 60 + seconds;
}

std::string MinutesText(double seconds) {
  const double minutes = seconds / 60;
  return NumberToText(minutes) + (minutes == 1 ? " minute" : " minutes");
}

}  // namespace

std::optional<IntervalTime> ReadIntervalTime(std::string_view text) {
  text = Trimmed(text);
  IntervalTime time;
  // A date is followed by a blank or ISO's 'T', and a clock never holds one
  // of the date's separators.
  const std::size_t split = text.find_first_of(" T");
  // "8:15 PM" also holds a blank, but "8:15" is no date, so the whole text goes to the clock.
  if (split != std::string_view::npos && IsDate(text.substr(0, split))) {
    time.day = std::string(text.substr(0, split));
    text = Trimmed(text.substr(split + 1));
  }
  const int seconds = ReadClock(text);
  if (seconds < 0) return std::nullopt;
  time.seconds = seconds;
  return time;
}

IntervalClock::IntervalClock(std::string column, double lengthMinutes)
    : column_(std::move(column)), lengthSeconds_(lengthMinutes * 60) {}

std::string IntervalClock::Row(std::string_view text) {
  std::optional<IntervalTime> time = ReadIntervalTime(text);
  if (!started_) {
    // The first row settles this for the whole column, even when its text is empty.
    started_ = true;
    timed_ = time.has_value();
  }
  if (!timed_) return {};
  if (!time) {
    return column_ + " " + QuotedForMessage(text) + " is not a time of day";
  }
  std::string problem;
  if (last_ && last_->day == time->day && time->seconds > last_->seconds) {
    const double step = time->seconds - last_->seconds;
    // Counted before the grid check, so a step that is then reported as an error still shapes
    // FirstStep.
    if (steps_ < 2) {
      firstStep_ = steps_ == 0 ? step / 60 : std::min(firstStep_, step / 60);
      ++steps_;
    }
    // With length 30, a step of 90 minutes is 3 intervals of 30 and fits. A step of 45 rounds to 2
    // intervals of 22.5 and does not. A step of 10 rounds to 0, which the test for at least 1
    // refuses before dividing by it. With length 0 the quotient is not used.
    const double intervals = std::round(step / lengthSeconds_);
    if (lengthSeconds_ > 0 &&
        !(intervals >= 1 &&
          StepIsLength(step / intervals / 60, lengthSeconds_ / 60))) {
      problem = column_ + " " + QuotedForMessage(text) + " is " +
                MinutesText(step) + " after " + QuotedForMessage(lastText_) +
                ", but intervals are " + MinutesText(lengthSeconds_) + " long";
    }
  }
  // A row off the intervals' grid is no start for the next step.
  if (problem.empty()) {
    // Must come after the message is built, which quotes the previous row's text.
    last_ = std::move(time);
    lastText_ = std::string(Trimmed(text));
  }
  return problem;
}

bool StepIsLength(double stepMinutes, double lengthMinutes) {
  // The tolerance grows with the length: for 30 minutes it is 3e-8 minutes.
  return std::fabs(stepMinutes - lengthMinutes) <= 1e-9 * lengthMinutes;
}

std::string MismatchFacts(const StepMismatch& mismatch) {
  return "the " + mismatch.column + " column steps by " +
         MinutesText(mismatch.stepMinutes * 60) + ", but intervals are " +
         MinutesText(mismatch.lengthMinutes * 60) + " long";
}

std::string MismatchReason(const StepMismatch& mismatch) {
  return MismatchFacts(mismatch) + ": give --interval-minutes " +
         NumberToText(mismatch.stepMinutes);
}

KeptIntervalColumn FindIntervalColumn(
    const TableJob& job, const std::vector<std::string>& header,
    const std::vector<const FieldEntry*>& inputs) {
  KeptIntervalColumn column;
  if (!IsStaffing(*job.page)) return column;
  bool lengthColumn = false;
  for (std::size_t i = 0; i < header.size() && i < inputs.size(); ++i) {
    // A header with no input field is a kept column. If several are named "interval", the last one
    // wins.
    if (inputs[i] == nullptr &&
        EqualsAnyCase(ColumnName(job, header[i]), "interval")) {
      column.index = static_cast<int>(i);
    }
    lengthColumn = lengthColumn || (inputs[i] != nullptr &&
                                    inputs[i]->name == "interval-minutes");
  }
  if (column.index < 0 || lengthColumn) return column;
  column.lengthMinutes = 30;
  for (const GivenField& given : job.fields) {
    if (given.field->name != "interval-minutes") continue;
    // As PrepareFields reads it.
    std::string text(job.rules.strict ? Trimmed(given.text) : given.text);
    if (job.rules.decimalComma) {
      // Under strict rules with a decimal comma, a point, blank or apostrophe makes the option no
      // length. Otherwise "7,5" becomes "7.5" for the number reader.
      if (job.rules.strict && text.find_first_of(". '") != std::string::npos) {
        return {column.index, 0};
      }
      for (char& c : text) {
        if (c == ',') c = '.';
      }
    }
    const bool mayGroup =
        job.rules.pointMayGroup && text.find('.') != std::string::npos;
    // An empty text passes this check and counts as the default of 30 below.
    if (job.rules.strict && !text.empty() &&
        (mayGroup || !ReadsWhole(FieldReader::kTextToNumber, text))) {
      return {column.index, 0};
    }
    const double length = text.empty() ? 30 : TextToNumber(text);
    // Zero, negative, NaN and huge values all fail the comparison and become 0, which turns off
    // the step check in IntervalClock.
    column.lengthMinutes = length > 0 && length < 1e300 ? length : 0;
  }
  return column;
}

}  // namespace zandrel
