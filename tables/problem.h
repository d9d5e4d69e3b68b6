// What is wrong with a job, a CSV header or a field text, as a value: which
// page and command, which field, the name or text as given, and what the
// words need besides. The engine gives problems; each front end words them
// its own way (zandrel-cli: cli/problem_words.h, the browser and
// zandrel.mjs: web/problem_words.h), and a row's "error" cell is the file's
// words (FieldProblemText). The same problem in each:
//
//   {kNotNumber, erlang-b, field traffic, text "10abc"}
//     row, zandrel-cli, zandrel.mjs -> "traffic \"10abc\" is not a number"
//     the browser page              -> "Traffic:a \"10abc\" is not a number"
//   {kMissingFields, erlang-b, fields {lines}}
//     zandrel-cli -> "erlang-b needs --lines"
//     zandrel.mjs -> "erlang-b needs lines"
//     the page    -> "Lines:n is empty"
//   {kSweepNumber, detail "FROM", text ""}
//     zandrel-cli -> "--sweep FROM \"\" is not a finite decimal number"
//     zandrel.mjs -> "sweep FROM \"\" is not a finite decimal number"
//     the page    -> "From is empty"
#ifndef ZANDREL_TABLES_PROBLEM_H_
#define ZANDREL_TABLES_PROBLEM_H_

#include <string>
#include <string_view>
#include <vector>

#include "pages/page_catalogue.h"

namespace zandrel {

// What is wrong; the comment says which parts of a Problem it sets.
enum class ProblemKind {
  kNone,
  // The names of a job.
  kUnknownPage,     // name
  kUnknownCommand,  // page, name
  kUnknownField,    // page, name (an interval hint when IsIntervalTime)
  kFieldTwice,      // page, field, name
  kMissingFields,   // page, command, fields; withColumns: a header may give
  kSweptAndGiven,   // page, field
  kSweepNotRead,    // page, command, field
  // The sweep NAME=FROM:TO:STEP.
  kSweepShape,         // nothing
  kSweepNumber,        // detail "FROM", "TO" or "STEP", text
  kSweepStepZero,      // nothing
  kSweepTooWide,       // nothing
  kSweepAway,          // nothing
  kSweepTooManyRows,   // detail: the most rows
  kSweepUnknownField,  // page, name
  kSweepNoValueText,   // page, command, field, text (the sweep as given),
                       // detail (the value without a text)
  kSweepWordField,     // page, command, field (one it reads as a word)
  // Kept and renamed columns.
  kKeepShape,           // nothing
  kKeepTwice,           // name
  kRenameShape,         // nothing
  kRenameTwice,         // name (OLD)
  kRenameUnknownField,  // page, name (OLD), detail (NEW)
  // A page's classic table (tables/classic_table.h).
  kNoTable,            // page
  kTableRowsShape,     // page, field (the rows'), text
  kTableRowsBackward,  // page, field (the rows'), text
  kTableTooManyRows,   // page, field (the rows'), text, detail: the most rows
  kTableTargets,       // page, field (the columns'), text, detail: the most
  // A CSV header.
  kColumnUnknown,    // page, command, name
  kColumnComputed,   // page, command, name
  kColumnTwice,      // name
  kColumnAlsoGiven,  // field, name
  kRenameNoColumn,   // name (OLD), detail (NEW)
  kKeepNoColumn,     // name
  // A field's text, strictly read; the field, and text as typed.
  kFieldNotGiven,          // field
  kFieldEmpty,             // field
  kNotNumber,              // field, text
  kNotPlainNumber,         // field, text (its reader takes no exponent)
  kNotDecimalCommaNumber,  // field, text
  kTooLarge,               // field, text
  kTooSmall,               // field, text
  kMayBeThousands,         // field, text, detail (the number read with a
                           // point), more (the number read as thousands)
  kBelowZero,              // field, text
  kPercentAsFraction,      // field, text, detail (the percentage meant)
  kDurationInDays,         // field, text (the value shown), detail (seconds),
                           // more (h:mm:ss)
  kBelowOneSecond,         // field, text (the value shown)
};

struct Problem {
  ProblemKind kind = ProblemKind::kNone;
  const PageEntry* page = nullptr;
  const CommandEntry* command = nullptr;
  const FieldEntry* field = nullptr;
  std::vector<const FieldEntry*> fields;  // kMissingFields
  bool withColumns = false;               // kMissingFields
  std::string name;                       // as given
  std::string text;                       // as given
  std::string detail;
  std::string more;

  explicit operator bool() const { return kind != ProblemKind::kNone; }
};

// Whether the problem is about one field's text (kFieldNotGiven on).
bool IsFieldTextProblem(ProblemKind kind);

// The problem's kind as zandrel.mjs names it: kNotNumber -> "not-a-number",
// kSweepNumber -> "sweep-number".
std::string_view ProblemKindName(ProblemKind kind);

// A field text's problem in the file's words, the field by its name (its
// column's): the "error" cell of a row, and the message of a single run.
//   {kEmpty, lines}                       -> "lines is empty"
//   {kNotPlainNumber, threshold, "1e2"}
//     -> "threshold \"1e2\" is not a number without exponent"
//   {kMayBeThousands, traffic, "1.234", "1.234", "1234"}
//     -> "traffic \"1.234\" may be 1.234 or 1234: give --decimal-point or
//        --decimal-comma"
std::string FieldProblemText(const Problem& problem);

// The page and command a problem names, as every front end writes them
// (staffing's one command has no word of its own), and the fields that
// command reads, by name:
//   {erlang-b, lines} -> "erlang-b lines", "desired, traffic"
//   {staffing}        -> "staffing", "calls, interval-minutes, ..."
std::string CommandWordsOf(const Problem& problem);
std::string ReadNames(const Problem& problem);

// Whether a name that is no field of the page is the time slot planners call
// "interval" (staffing's interval-minutes is its length).
bool IsIntervalTime(const PageEntry& page, std::string_view name);

}  // namespace zandrel

#endif  // ZANDREL_TABLES_PROBLEM_H_
