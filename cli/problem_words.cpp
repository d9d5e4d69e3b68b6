/*
 * Turns a Problem from the table engine into the reason a command-line user reads, and wraps such
 * a reason into a full usage error. CliWords picks the wording by problem kind, with helpers above
 * it for pieces such as dashed options and the list of missing fields. HelpPointer works from a
 * TableJob instead, and UsageMessage puts its result on a second line after the reason. Nothing
 * here prints or keeps state.
 */
#include "cli/problem_words.h"

#include <cstddef>

#include "tables/classic_table_words.h"
#include "tables/message_quote.h"
#include "tables/sweep.h"
#include "tables/table_pages.h"

namespace zandrel {

namespace {

// Reads page unchecked, so it may serve only kinds whose problem carries a page.
std::string PageName(const Problem& problem) {
  return std::string(problem.page->name);
}

std::string Option(std::string_view name) { return "--" + std::string(name); }

std::string IntervalHint(const Problem& problem) {
  return "; keep it with --keep " + problem.name +
         ", or name its length interval-minutes";
}

// Lists the fields as options in the order the problem holds them, then adds the column
// alternative if withColumns is set. Expects at least one field, as otherwise no option would
// follow "needs".
std::string MissingFieldsWords(const Problem& problem) {
  const auto& missing = problem.fields;
  std::string reason = PageName(problem) + " needs ";
  for (std::size_t i = 0; i < missing.size(); ++i) {
    // The separator goes before each field but the first: fields a, b and c give "--a, --b and
    // --c", two give "--a and --b".
    if (i > 0) reason += i + 1 == missing.size() ? " and " : ", ";
    reason += Option(missing[i]->name);
  }
  if (!problem.withColumns) return reason;
  if (missing.size() == 1) {
    return reason + " or a \"" + std::string(missing[0]->name) + "\" column";
  }
  return reason + ", or columns of those names";
}

}  // namespace

// Which members are read depends on the kind, and the pointers followed here are not checked
// except in the table cases near the end. Whoever reports a kind must set what its case uses:
// kSweepNotRead, for instance, needs page, command and field.
std::string CliWords(const Problem& problem) {
  switch (problem.kind) {
    case ProblemKind::kNone:
      return {};
    case ProblemKind::kUnknownPage:
      return "unknown page " + QuotedForMessage(problem.name);
    case ProblemKind::kUnknownCommand:
      return PageName(problem) + " has no command " +
             QuotedForMessage(problem.name);
    case ProblemKind::kUnknownField:
      return PageName(problem) + " has no field " + Option(problem.name) +
             (IsIntervalTime(*problem.page, problem.name)
                  ? IntervalHint(problem)
                  : "");
    case ProblemKind::kFieldTwice:
      return Option(problem.name) + " is given twice";
    case ProblemKind::kMissingFields:
      return MissingFieldsWords(problem);
    case ProblemKind::kSweptAndGiven:
      return Option(problem.field->name) + " is given and also swept";
    case ProblemKind::kSweepNotRead:
      return PageName(problem) + " " + std::string(problem.command->name) +
             " does not read \"" + std::string(problem.field->name) +
             "\"; sweeping it repeats one row";
    case ProblemKind::kSweepShape:
      return "--sweep needs NAME=FROM:TO:STEP";
    case ProblemKind::kSweepNumber:
      return "--sweep " + problem.detail + " " +
             QuotedForMessage(problem.text) + " is not a finite decimal number";
    case ProblemKind::kSweepStepZero:
      return "--sweep STEP must not be 0";
    case ProblemKind::kSweepTooWide:
      return "--sweep range is too wide for its STEP";
    case ProblemKind::kSweepAway:
      return "--sweep STEP goes away from TO";
    case ProblemKind::kSweepTooManyRows:
      return "--sweep would make more than " + problem.detail + " rows";
    case ProblemKind::kSweepUnknownField:
      return PageName(problem) + " has no field " +
             QuotedForMessage(problem.name) + " to sweep";
    case ProblemKind::kSweepNoValueText:
      return "--sweep " + problem.text + ": " +
             SweepNoValueReason(problem,
                                "\"" + std::string(problem.field->name) + "\"");
    case ProblemKind::kSweepWordField:
      return CommandWordsOf(problem) + " reads \"" +
             std::string(problem.field->name) +
             "\" as a word, not a number; it cannot be swept";
    case ProblemKind::kKeepShape:
      return "--keep needs NAME[,NAME...]";
    case ProblemKind::kKeepTwice:
      return "--keep names " + QuotedForMessage(problem.name) + " twice";
    case ProblemKind::kRenameShape:
      return "--rename needs OLD=NEW";
    case ProblemKind::kRenameTwice:
      return "--rename names " + QuotedForMessage(problem.name) + " twice";
    case ProblemKind::kRenameUnknownField:
      // name is the OLD side and detail the NEW side. They are joined again so that the message
      // shows the whole pair, while the rest of it is about NEW alone.
      return "--rename " +
             QuotedForMessage(problem.name + "=" + problem.detail) + ": " +
             PageName(problem) + " has no field " +
             QuotedForMessage(problem.detail) + " and --keep does not name it";
    case ProblemKind::kColumnUnknown:
      return "CSV header: " + PageName(problem) + " has no field " +
             QuotedForMessage(problem.name) +
             (IsIntervalTime(*problem.page, problem.name)
                  ? IntervalHint(problem)
                  : "; " + CommandWordsOf(problem) + " reads " +
                        ReadNames(problem) +
                        " (--rename maps a column to one, --keep carries it "
                        "unchanged)");
    case ProblemKind::kColumnComputed: {
      // The braces around this case give shown its own scope; without them the later case labels
      // would jump past its initialization, which C++ rejects.
      const std::string shown = NameForMessage(problem.name);
      return "CSV header: " + shown + " is what " + CommandWordsOf(problem) +
             " computes: rename the column, or keep it with --keep " + shown;
    }
    case ProblemKind::kColumnTwice:
      return "CSV header: " + QuotedForMessage(problem.name) + " appears twice";
    case ProblemKind::kColumnAlsoGiven:
      return "CSV header: " + QuotedForMessage(problem.name) +
             " is also given as " + Option(problem.field->name);
    case ProblemKind::kRenameNoColumn:
      return "--rename " +
             QuotedForMessage(problem.name + "=" + problem.detail) +
             ": the CSV header has no such column";
    case ProblemKind::kKeepNoColumn:
      return "--keep " + problem.name + ": the CSV header has no such column";
    case ProblemKind::kNoTable:
    case ProblemKind::kTableRowsShape:
    case ProblemKind::kTableRowsBackward:
    case ProblemKind::kTableTooManyRows:
    case ProblemKind::kTableTargets:
      // field may be null for these kinds, so it is tested before its name is read, and TableWords
      // then gets an empty option.
      return TableWords(problem, problem.field == nullptr
                                     ? std::string()
                                     : Option(problem.field->name));
    default:
      // Kinds without a case of their own end up here, so one newly added to ProblemKind compiles
      // even if this switch has no words for it.
      return FieldProblemText(problem);
  }
}

// The command is looked at only under a known page: a job with a command but no page still gives
// "zandrel-cli --help".
std::string HelpPointer(const TableJob& job) {
  std::string pointer = "zandrel-cli";
  if (job.page != nullptr) {
    pointer += ' ';
    pointer += job.page->name;
    // For staffing the pointer stops at the page, even when the job has a command.
    if (job.command != nullptr && !IsStaffing(*job.page)) {
      pointer += ' ';
      pointer += job.command->name;
    }
  }
  return pointer + " --help";
}

std::string UsageMessage(std::string_view reason, const TableJob& job) {
  return "zandrel-cli: " + std::string(reason) + "\nTry '" + HelpPointer(job) +
         "'.\n";
}

}  // namespace zandrel
