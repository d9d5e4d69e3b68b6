/*
 * Turns a Problem into text: a fixed word for its kind, a sentence for a field's text, and the
 * command and field names that go into other messages. Nothing is kept between calls, so each
 * function depends on the parts of the Problem its caller has set. The page and command pointers
 * are followed without a check, whereas FieldProblemText uses only the strings and the kind.
 */
#include "tables/problem.h"

#include "tables/message_quote.h"
#include "tables/table_pages.h"

namespace zandrel {

namespace {

// Rows are found by comparing kinds, so their order is free. A new kind needs a row here, or its
// name comes back empty.
struct KindName {
  ProblemKind kind;
  std::string_view name;
};

// clang-format off
constexpr KindName kKindNames[] = {
    {ProblemKind::kNone, ""},
    {ProblemKind::kUnknownPage, "unknown-page"},
    {ProblemKind::kUnknownCommand, "unknown-command"},
    {ProblemKind::kUnknownField, "unknown-field"},
    {ProblemKind::kFieldTwice, "field-twice"},
    {ProblemKind::kMissingFields, "missing-fields"},
    {ProblemKind::kSweptAndGiven, "swept-and-given"},
    {ProblemKind::kSweepNotRead, "sweep-not-read"},
    {ProblemKind::kSweepShape, "sweep-shape"},
    {ProblemKind::kSweepNumber, "sweep-number"},
    {ProblemKind::kSweepStepZero, "sweep-step-zero"},
    {ProblemKind::kSweepTooWide, "sweep-too-wide"},
    {ProblemKind::kSweepAway, "sweep-away"},
    {ProblemKind::kSweepTooManyRows, "sweep-too-many-rows"},
    {ProblemKind::kSweepUnknownField, "sweep-unknown-field"},
    {ProblemKind::kSweepNoValueText, "sweep-no-value-text"},
    {ProblemKind::kSweepWordField, "sweep-word-field"},
    {ProblemKind::kKeepShape, "keep-shape"},
    {ProblemKind::kKeepTwice, "keep-twice"},
    {ProblemKind::kRenameShape, "rename-shape"},
    {ProblemKind::kRenameTwice, "rename-twice"},
    {ProblemKind::kRenameUnknownField, "rename-unknown-field"},
    {ProblemKind::kNoTable, "no-table"},
    {ProblemKind::kTableRowsShape, "table-rows-shape"},
    {ProblemKind::kTableRowsBackward, "table-rows-backward"},
    {ProblemKind::kTableTooManyRows, "table-too-many-rows"},
    {ProblemKind::kTableTargets, "table-targets"},
    {ProblemKind::kColumnUnknown, "column-unknown"},
    {ProblemKind::kColumnComputed, "column-computed"},
    {ProblemKind::kColumnTwice, "column-twice"},
    {ProblemKind::kColumnAlsoGiven, "column-also-given"},
    {ProblemKind::kRenameNoColumn, "rename-no-column"},
    {ProblemKind::kKeepNoColumn, "keep-no-column"},
    {ProblemKind::kFieldNotGiven, "field-not-given"},
    {ProblemKind::kFieldEmpty, "field-empty"},
    {ProblemKind::kNotNumber, "not-a-number"},
    {ProblemKind::kNotPlainNumber, "not-a-plain-number"},
    {ProblemKind::kNotDecimalCommaNumber, "not-a-decimal-comma-number"},
    {ProblemKind::kTooLarge, "too-large"},
    {ProblemKind::kTooSmall, "too-small"},
    {ProblemKind::kMayBeThousands, "may-be-thousands"},
    {ProblemKind::kBelowZero, "below-zero"},
    {ProblemKind::kPercentAsFraction, "percent-as-fraction"},
    {ProblemKind::kDurationInDays, "duration-in-days"},
    {ProblemKind::kBelowOneSecond, "below-one-second"},
};
// clang-format on

}  // namespace

// Compares positions in the enum, where the kinds from kFieldNotGiven on form the tail. A kind
// added at the end therefore counts as a field text's problem, and one moved across that point
// changes its answer: kKeepNoColumn, just before it, gives false.
bool IsFieldTextProblem(ProblemKind kind) {
  return kind >= ProblemKind::kFieldNotGiven;
}

std::string_view ProblemKindName(ProblemKind kind) {
  for (const KindName& entry : kKindNames) {
    if (entry.kind == kind) return entry.name;
  }
  // Reached by a kind without a row. kNone has a row with an empty name, so the two look alike to
  // the caller.
  return {};
}

// The field is named from problem.name, not through the field pointer, so name has to be filled
// even when field is set.
std::string FieldProblemText(const Problem& problem) {
  const std::string& field = problem.name;
  const std::string& typed = problem.text;
  switch (problem.kind) {
    case ProblemKind::kFieldNotGiven:
      return field + " is missing";
    case ProblemKind::kFieldEmpty:
      return field + " is empty";
    case ProblemKind::kNotNumber:
      // Text that did not read as the number wanted goes through QuotedForMessage, as it can hold
      // anything. The size, below-zero and unit problems further down put the text in bare.
      return field + " " + QuotedForMessage(typed) + " is not a number";
    case ProblemKind::kNotPlainNumber:
      return field + " " + QuotedForMessage(typed) +
             " is not a number without exponent";
    case ProblemKind::kNotDecimalCommaNumber:
      return field + " " + QuotedForMessage(typed) +
             " is not a number with a decimal comma (no points, blanks or "
             "apostrophes)";
    case ProblemKind::kTooLarge:
      return field + " " + typed + " is too large";
    case ProblemKind::kTooSmall:
      return field + " " + typed + " is too small";
    case ProblemKind::kMayBeThousands:
      return field + " " + QuotedForMessage(typed) + " may be " +
             problem.detail + " or " + problem.more +
             ": give --decimal-point or --decimal-comma";
    case ProblemKind::kBelowZero:
      return field + " " + typed + " is below 0";
    case ProblemKind::kPercentAsFraction:
      return field + " " + typed + " is " + typed + " %: write " +
             problem.detail + " for " + problem.detail + " %, or " + typed +
             "% for " + typed + " %";
    case ProblemKind::kDurationInDays:
      return field + " " + typed +
             " looks like a spreadsheet duration in days (" + problem.detail +
             " s): write " + problem.detail + " or " + problem.more;
    case ProblemKind::kBelowOneSecond:
      return field + " " + typed +
             " is below 1 s: write the handle time in seconds";
    // The kinds about jobs, sweeps, tables and headers have no sentence here and give an empty
    // text. Because of this default a compiler does not warn about a missing case, so a new field
    // text kind must be added above by hand.
    default:
      return {};
  }
}

// The page must be set. The command is followed only on pages other than staffing, so for staffing
// it may be null.
std::string CommandWordsOf(const Problem& problem) {
  std::string words(problem.page->name);
  if (!IsStaffing(*problem.page)) {
    words += " " + std::string(problem.command->name);
  }
  return words;
}

// Needs both page and command. The names come in the order of the command's reads list, and an
// empty list gives an empty text.
std::string ReadNames(const Problem& problem) {
  std::string names;
  for (int id : problem.command->reads) {
    if (!names.empty()) names += ", ";
    names += FieldName(*problem.page, id);
  }
  return names;
}

// The page is tested first, so on other pages this name gets no hint and stays an unknown field
// like the rest.
bool IsIntervalTime(const PageEntry& page, std::string_view name) {
  return IsStaffing(page) && EqualsAnyCase(name, "interval");
}

}  // namespace zandrel
