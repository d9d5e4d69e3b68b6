/*
 * Turns the texts given for a command's fields into texts its readers take whole, or stops at the
 * first one that cannot be. The field list is worked out from the page and command, then
 * PrepareFields walks it in order, rewriting the map of texts in place; under strict rules it also
 * checks grammar, size, sign and likely slips. RunRowUnderRules puts this step before the command
 * and the comma rewriting of outputs after it. A refusal becomes a failed run with empty outputs,
 * and the command is not run.
 */
#include "tables/strict_reading.h"

#include <cstddef>
#include <utility>

#include "numtext/text_to_number.h"
#include "tables/duration_text.h"
#include "tables/percent_text.h"
#include "tables/staffing_slips.h"
#include "tables/strict_number.h"
#include "tables/table_pages.h"

namespace zandrel {

namespace {

// A carriage return or line feed is not a blank here, so one left at the end of a number makes the
// number not whole.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

bool IsRadixDigit(char c, int radix) {
  // Decimal digits are settled here for both radices: '8' under radix 8 gives false at once and
  // never reaches the letter test.
  if (IsDecimalDigit(c)) return c - '0' < radix;
  if (radix != 16) return false;
  return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool IsSign(char c) { return c == '-' || c == '+'; }

// "&O" or "&H" and at least one digit of its radix, and nothing more.
bool RadixWhole(std::string_view text) {
  if (text.size() < 3 || text[0] != '&') return false;
  const char kind = text[1];
  const int radix = (kind == 'o' || kind == 'O')   ? 8
                    : (kind == 'h' || kind == 'H') ? 16
                                                   : 0;
  if (radix == 0) return false;
  for (std::size_t i = 2; i < text.size(); ++i) {
    if (!IsRadixDigit(text[i], radix)) return false;
  }
  return true;
}

// One sign at most, then a decimal with at least one digit.
bool DecimalWhole(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && IsSign(text[i])) ++i;
  std::size_t digits = 0;
  while (i < text.size() && IsDecimalDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDecimalDigit(text[i])) ++i, ++digits;
  }
  // Digits on both sides of the point are counted together, so "5." and ".5" pass while "." and
  // "-" fail. The index must also have reached the end: "10abc" stops at 2 of 5.
  return digits > 0 && i == text.size();
}

// ParseValue: a signed decimal, or "&O"/"&H" and its digits.
bool PlainWhole(std::string_view text) {
  return RadixWhole(text) || DecimalWhole(text);
}

// TextToNumber takes one sign off before ParseValue, so a sign may stand
// before "&H" there. It splits at the first "e" or "E" before any other
// reading, so a hexadecimal E splits "&HE" too.
bool QuantityWhole(std::string_view text) {
  const std::size_t e = text.find_first_of("eE");
  // Without an exponent e is npos and substr gives the whole text. For "&HE" the mantissa is "&H",
  // too short for RadixWhole.
  const std::string_view mantissa = text.substr(0, e);
  const bool mantissaWhole =
      DecimalWhole(mantissa) ||
      RadixWhole(!mantissa.empty() && IsSign(mantissa[0]) ? mantissa.substr(1)
                                                          : mantissa);
  if (e == std::string_view::npos) return mantissaWhole;
  // The exponent may have a point here, so "1e2.5" counts as whole; StrictNumberFault is what
  // turns it down afterwards.
  return mantissaWhole && DecimalWhole(text.substr(e + 1));
}

// PrepareFields passes the text as typed, so kFieldEmpty means nothing was given, not that a later
// step left nothing over.
ProblemKind NotNumberKind(FieldReader reader, std::string_view text) {
  if (text.empty()) return ProblemKind::kFieldEmpty;
  return reader == FieldReader::kParseValue ? ProblemKind::kNotPlainNumber
                                            : ProblemKind::kNotNumber;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

void CommaToPoint(std::string& text) {
  for (char& c : text) {
    if (c == ',') c = '.';
  }
}

// Must be asked before CommaToPoint: once commas are points, a typed "1.234" and a typed "1,234"
// look the same.
bool HasGroupingMark(std::string_view text) {
  return text.find_first_of(". '") != std::string_view::npos;
}

double ValueOf(FieldReader reader, std::string_view text) {
  return reader == FieldReader::kParseValue ? ParseValue(text)
                                            : TextToNumber(text);
}

// The outcome of a refusal: the problem, worded for the file, and the field
// that gets the focus.
StrictOutcome Refused(Problem problem, const PageEntry& page, int id) {
  StrictOutcome outcome;
  outcome.refused = true;
  // The outcome keeps this address, so page must outlive it.
  problem.page = &page;
  problem.name = std::string(FieldName(page, id));
  problem.field = FindField(page, problem.name);
  // The wording needs page, name and field filled in, and has to be made before problem is moved
  // from.
  outcome.message = FieldProblemText(problem);
  outcome.problem = std::move(problem);
  outcome.focus = id;
  return outcome;
}

StrictOutcome Refused(ProblemKind kind, std::string text, const PageEntry& page,
                      int id) {
  Problem problem;
  problem.kind = kind;
  problem.text = std::move(text);
  return Refused(std::move(problem), page, id);
}

}  // namespace

bool ReadsWhole(FieldReader reader, std::string_view text) {
  return reader == FieldReader::kParseValue ? PlainWhole(text)
                                            : QuantityWhole(text);
}

void UseDecimalComma(std::string& text) {
  for (char& c : text) {
    if (c == '.') c = ',';
  }
}

std::vector<FieldRead> CommandReads(const PageEntry& page,
                                    const CommandEntry& command) {
  std::vector<FieldRead> reads;
  // reads and readers run in parallel, so readers must be at least as long as reads. Each name is
  // kept as a view, so the list must not outlive the names behind it.
  for (std::size_t i = 0; i < command.reads.size(); ++i) {
    FieldRead read;
    read.id = command.reads[i];
    read.reader = command.readers[i];
    read.name = FieldName(page, read.id);
    read.mayBeEmpty = FieldMayBeEmpty(page, read.name);
    const FieldEntry* field = FindField(page, read.name);
    read.percent = field != nullptr && IsPercentField(*field);
    read.duration = IsDurationField(page, read.name);
    reads.push_back(read);
  }
  return reads;
}

StrictOutcome PrepareFields(const PageEntry& page, const CommandEntry& command,
                            const ReadingRules& rules,
                            std::map<int, std::string>& fields) {
  return PrepareFields(page, CommandReads(page, command), rules, fields);
}

// On a refusal the fields before the refused one are already rewritten, and those after it are
// untouched.
StrictOutcome PrepareFields(const PageEntry& page,
                            const std::vector<FieldRead>& reads,
                            const ReadingRules& rules,
                            std::map<int, std::string>& fields) {
  for (const FieldRead& read : reads) {
    const int id = read.id;
    const FieldReader reader = read.reader;
    const std::string_view name = read.name;
    const auto found = fields.find(id);
    if (!rules.strict) {
      // As typed, only the comma is changed, in word fields too; a field not in the map is passed
      // over.
      if (rules.decimalComma && found != fields.end()) {
        CommaToPoint(found->second);
      }
      continue;
    }
    const bool mayBeEmpty = read.mayBeEmpty;
    if (found == fields.end()) {
      if (mayBeEmpty) continue;
      return Refused(ProblemKind::kFieldNotGiven, {}, page, id);
    }
    std::string& text = found->second;
    const std::string_view trimmed = TrimBlanks(text);
    // trimmed views text's own characters, so a new string is built first and then assigned;
    // trimmed is not to be used after this.
    if (trimmed.size() != text.size()) text = std::string(trimmed);
    if (text.empty() && mayBeEmpty) continue;
    // A word gets its blanks taken off but must leave before the comma and number steps, which
    // would alter or refuse it.
    if (reader == FieldReader::kWord) continue;
    const std::string typed = text;  // for the messages
    // sign stays false for a field that is not a percent field, so the slip check below still
    // applies to it.
    PercentText percent{typed, false};
    if (read.percent) {
      percent = TakePercentSign(typed);
      if (percent.sign) text = std::string(percent.number);
    }
    if (rules.decimalComma && !text.empty()) {
      if (HasGroupingMark(text)) {
        return Refused(ProblemKind::kNotDecimalCommaNumber, typed, page, id);
      }
      CommaToPoint(text);
    }
    bool duration = false;
    if (read.duration) {
      std::string seconds = DurationSeconds(text);
      // An empty result leaves text as it was, to be judged as an ordinary number.
      duration = !seconds.empty();
      if (duration) text = std::move(seconds);
    }
    // Has to come before StrictNumberFault, which counts on a whole text: its radix sum takes each
    // character after "&H" as a digit.
    if (!ReadsWhole(reader, text)) {
      return Refused(NotNumberKind(reader, typed), typed, page, id);
    }
    switch (StrictNumberFault(reader, text)) {
      case NumberFault::kNone:
        break;
      case NumberFault::kNotNumber:
        return Refused(NotNumberKind(reader, typed), typed, page, id);
      case NumberFault::kTooLarge:
        return Refused(ProblemKind::kTooLarge, typed, page, id);
      case NumberFault::kTooSmall:
        return Refused(ProblemKind::kTooSmall, typed, page, id);
    }
    // Either decimal rule settles what the point means. With neither, "1.234" is refused with
    // detail "1.234" and more "1234", while "0.234" goes on, since a grouped thousand does not
    // start with 0.
    if (rules.pointMayGroup && !rules.decimalComma && !rules.decimalPoint &&
        MayGroupThousands(text)) {
      std::string thousands = text;
      thousands.erase(thousands.find('.'), 1);
      Problem problem;
      problem.kind = ProblemKind::kMayBeThousands;
      problem.text = typed;
      problem.detail = text;
      problem.more = std::move(thousands);
      return Refused(std::move(problem), page, id);
    }
    // Staffing checks the ranges of its inputs itself, with its own words.
    const double value = ValueOf(reader, text);
    const bool staffing = IsStaffing(page);
    // "-0" passes, as negative zero is not less than 0.
    if (!staffing && value < 0) {
      return Refused(ProblemKind::kBelowZero, typed, page, id);
    }
    // A percent sign or a duration states the unit outright, so "0.8%" skips the slip check that a
    // bare "0.8" goes through.
    if (staffing && !percent.sign && !duration) {
      Problem slip = StaffingSlip(name, value, typed, rules.decimalComma);
      if (slip) return Refused(std::move(slip), page, id);
    }
  }
  return {};
}

CommandRun RefusedRun(StrictOutcome refusal, std::size_t outputCount) {
  CommandRun run;
  run.outputs.assign(outputCount, std::string());
  run.failed = true;
  run.message = std::move(refusal.message);
  run.focus = refusal.focus;
  return run;
}

RuledRun RunUnderRules(const PageEntry& page, const CommandEntry& command,
                       const std::vector<const OutputEntry*>& outputs,
                       const ReadingRules& rules,
                       std::map<int, std::string> fields) {
  // Starts from fresh rows and finds the reads on each call; for many rows RunRowUnderRules avoids
  // both.
  RuledRows rows;
  rows.fields = std::move(fields);
  RunRowUnderRules(page, command, CommandReads(page, command), outputs, rules,
                   rows);
  return std::move(rows.ruled);
}

void RunRowUnderRules(const PageEntry& page, const CommandEntry& command,
                      const std::vector<FieldRead>& reads,
                      const std::vector<const OutputEntry*>& outputs,
                      const ReadingRules& rules, RuledRows& rows) {
  RuledRun& ruled = rows.ruled;
  // The caller must set the texts anew for each row. Under strict with a decimal comma, "1,5" is
  // left as "1.5", and a second pass would refuse that for its point.
  StrictOutcome refusal = PrepareFields(page, reads, rules, rows.fields);
  if (refusal.refused) {
    ruled.refused = true;
    // Copied before refusal is moved from on the next line.
    ruled.problem = refusal.problem;
    ruled.run = RefusedRun(std::move(refusal), outputs.size());
    return;
  }
  // ruled is kept from row to row, so a refusal of the row before has to be cleared or this row
  // would still count as refused.
  if (ruled.refused) {
    ruled.refused = false;
    ruled.problem = Problem();
  }
  RunCommandOn(rows.form, command, outputs, rows.fields, ruled.run);
  // Applies as typed as well as under strict, and changes each point in an output, whatever the
  // output's text is.
  if (rules.decimalComma) {
    for (std::string& output : ruled.run.outputs) UseDecimalComma(output);
  }
}

}  // namespace zandrel
