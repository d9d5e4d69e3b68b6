/*
 * Turns a Problem from the table engine into text for the browser edition. ModuleWords phrases it
 * with the names zandrel.mjs uses, while LabelWords phrases it with the page's labels and hands
 * whatever it has no wording for to ModuleWords. ProblemJson wraps the LabelWords text together
 * with the kind, the field and the sweep part to mend. Each kind relies on its own members of the
 * Problem being set, so code that makes a Problem has to fill in those its case reads.
 */
#include "web/problem_words.h"

#include <cstddef>

#include "tables/classic_table_words.h"
#include "tables/json.h"
#include "tables/message_quote.h"
#include "tables/sweep.h"
#include "tables/table_pages.h"
#include "tables/windows_1252.h"

namespace zandrel {

namespace {

template <typename Entries>
std::string NameList(const Entries& entries) {
  std::string list;
  for (const auto& entry : entries) {
    if (!list.empty()) list += ", ";
    list += entry.name;
  }
  return list;
}

std::string PageName(const Problem& problem) {
  return std::string(problem.page->name);
}

// "a", "a and b", "a, b and c".
template <typename Name>
std::string Listed(const std::vector<const FieldEntry*>& fields, Name name) {
  std::string list;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) list += i + 1 == fields.size() ? " and " : ", ";
    list += name(*fields[i]);
  }
  return list;
}

// With withColumns set, a table column could supply the field too, so the words offer that: one
// missing field gives "erlang-b needs lines or a "lines" column", while several end in "or columns
// of those names".
std::string MissingFieldsWords(const Problem& problem) {
  const std::string reason =
      PageName(problem) + " needs " +
      Listed(problem.fields,
             [](const FieldEntry& field) { return std::string(field.name); });
  if (!problem.withColumns) return reason;
  if (problem.fields.size() == 1) {
    return reason + " or a \"" + std::string(problem.fields[0]->name) +
           "\" column";
  }
  return reason + ", or columns of those names";
}

// The table panel's names for the parts of a sweep.
std::string PartLabel(std::string_view part) {
  if (part == "FROM") return "From";
  if (part == "TO") return "To";
  return "Step";
}

std::string AsciiLower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// A field text's problem with the field named as given.
std::string FieldTextWords(const Problem& problem, const std::string& field) {
  // Works on a copy, so the caller's problem keeps its name and kind. A field that was not given
  // is worded as an empty one, so both cases read the same on the page.
  Problem named = problem;
  named.name = field;
  if (problem.kind == ProblemKind::kFieldNotGiven) {
    named.kind = ProblemKind::kFieldEmpty;
  }
  return FieldProblemText(named);
}

// The part of the table panel's sweep to mend: the number refused, else
// the step, which sets how the range is walked.
std::string SweepPart(const Problem& problem) {
  // Step problems and oversized ranges all point at the step. Any other kind gives an empty
  // string, which ProblemJson writes as null.
  switch (problem.kind) {
    case ProblemKind::kSweepNumber:
      return AsciiLower(problem.detail);
    case ProblemKind::kSweepStepZero:
    case ProblemKind::kSweepAway:
    case ProblemKind::kSweepTooWide:
    case ProblemKind::kSweepTooManyRows:
      return "step";
    default:
      return {};
  }
}

}  // namespace

// Gives one sentence per kind, and an empty string for kNone. A kind not listed falls to
// FieldProblemText, so a new kind needs a case here unless that function words it.
std::string ModuleWords(const Problem& problem) {
  switch (problem.kind) {
    case ProblemKind::kNone:
      return {};
    case ProblemKind::kUnknownPage: {
      std::string pages;
      for (const PageEntry* entry : AllPages()) {
        if (!pages.empty()) pages += ", ";
        pages += entry->name;
      }
      return "unknown page " + QuotedForMessage(problem.name) +
             "; the pages are " + pages;
    }
    case ProblemKind::kUnknownCommand: {
      const std::string reason = PageName(problem) + " has no command " +
                                 QuotedForMessage(problem.name);
      if (IsStaffing(*problem.page)) {
        return reason + "; its one command is " + PageName(problem) +
               ", or \"\"";
      }
      return reason + "; its commands are " + NameList(problem.page->commands);
    }
    case ProblemKind::kUnknownField: {
      const std::string reason =
          PageName(problem) + " has no field " + QuotedForMessage(problem.name);
      // A name that IsIntervalTime accepts for this page gets a pointer to interval-minutes in
      // place of the field list.
      if (IsIntervalTime(*problem.page, problem.name)) {
        return reason + "; an interval's length is interval-minutes";
      }
      return reason + "; its fields are " + NameList(problem.page->fields);
    }
    case ProblemKind::kFieldTwice:
      return problem.name + " is given twice";
    case ProblemKind::kMissingFields:
      return MissingFieldsWords(problem);
    case ProblemKind::kSweptAndGiven:
      return std::string(problem.field->name) + " is given and also swept";
    case ProblemKind::kSweepNotRead:
      return CommandWordsOf(problem) + " does not read \"" +
             std::string(problem.field->name) +
             "\"; sweeping it repeats one row";
    case ProblemKind::kSweepShape:
      return "sweep needs NAME=FROM:TO:STEP";
    case ProblemKind::kSweepNumber:
      return "sweep " + problem.detail + " " + QuotedForMessage(problem.text) +
             " is not a finite decimal number";
    case ProblemKind::kSweepStepZero:
      return "sweep STEP must not be 0";
    case ProblemKind::kSweepTooWide:
      return "sweep range is too wide for its STEP";
    case ProblemKind::kSweepAway:
      return "sweep STEP goes away from TO";
    case ProblemKind::kSweepTooManyRows:
      return "sweep would make more than " + problem.detail + " rows";
    case ProblemKind::kSweepUnknownField:
      return PageName(problem) + " has no field " +
             QuotedForMessage(problem.name) + " to sweep";
    // SweepNoValueReason takes the field's wording as an argument; here it is the bare name in
    // quotes, not an option with dashes.
    case ProblemKind::kSweepNoValueText:
      return "sweep " + problem.text + ": " +
             SweepNoValueReason(problem,
                                "\"" + std::string(problem.field->name) + "\"");
    case ProblemKind::kSweepWordField:
      return CommandWordsOf(problem) + " reads \"" +
             std::string(problem.field->name) +
             "\" as a word, not a number; it cannot be swept";
    case ProblemKind::kKeepShape:
      return "keep needs NAME[,NAME...]";
    case ProblemKind::kKeepTwice:
      return "keep names " + QuotedForMessage(problem.name) + " twice";
    case ProblemKind::kRenameShape:
      return "rename needs OLD=NEW";
    case ProblemKind::kRenameTwice:
      return "rename names " + QuotedForMessage(problem.name) + " twice";
    // name is the old side and detail the new one, so the words quote OLD=NEW as one text and then
    // blame only NEW.
    case ProblemKind::kRenameUnknownField:
      return "rename " + QuotedForMessage(problem.name + "=" + problem.detail) +
             ": " + PageName(problem) + " has no field " +
             QuotedForMessage(problem.detail) + " and keep does not name it";
    // An interval time column is told two ways out: keep it, or name its length interval-minutes.
    // Any other column gets the names the command reads, so the user can pick the target of a
    // rename.
    case ProblemKind::kColumnUnknown:
      return "CSV header: " + PageName(problem) + " has no field " +
             QuotedForMessage(problem.name) +
             (IsIntervalTime(*problem.page, problem.name)
                  ? "; keep it with keep " + problem.name +
                        ", or name its length interval-minutes"
                  : "; " + CommandWordsOf(problem) + " reads " +
                        ReadNames(problem) +
                        " (rename maps a column to one, keep carries it "
                        "unchanged)");
    case ProblemKind::kColumnComputed: {
      const std::string shown = NameForMessage(problem.name);
      return "CSV header: " + shown + " is what " + CommandWordsOf(problem) +
             " computes: rename the column, or keep it with keep " + shown;
    }
    case ProblemKind::kColumnTwice:
      return "CSV header: " + QuotedForMessage(problem.name) + " appears twice";
    case ProblemKind::kColumnAlsoGiven:
      return "CSV header: " + QuotedForMessage(problem.name) +
             " is also given as " + std::string(problem.field->name);
    case ProblemKind::kRenameNoColumn:
      return "rename " + QuotedForMessage(problem.name + "=" + problem.detail) +
             ": the CSV header has no such column";
    case ProblemKind::kKeepNoColumn:
      return "keep " + problem.name + ": the CSV header has no such column";
    // field may be null here, as PlanClassic reports kNoTable with only the kind and page filled
    // in; TableWords then gets an empty name.
    case ProblemKind::kNoTable:
    case ProblemKind::kTableRowsShape:
    case ProblemKind::kTableRowsBackward:
    case ProblemKind::kTableTooManyRows:
    case ProblemKind::kTableTargets:
      return TableWords(problem, problem.field == nullptr
                                     ? std::string_view()
                                     : problem.field->name);
    // The text can be read as two numbers, held in detail and more; the advice names the two
    // module options that settle which is meant.
    case ProblemKind::kMayBeThousands:
      return problem.name + " " + QuotedForMessage(problem.text) + " may be " +
             problem.detail + " or " + problem.more +
             ": give decimalPoint or decimalComma";
    default:
      return FieldProblemText(problem);
  }
}

// Tries a refused sweep number first, then the kinds with their own label wording, then field text
// problems named by their label. Whatever is left reaches ModuleWords at the bottom.
std::string LabelWords(const Problem& problem) {
  // detail names the sweep part and text holds what was given for it; empty text is tested first,
  // so the message never quotes nothing.
  if (problem.kind == ProblemKind::kSweepNumber) {
    const std::string part = PartLabel(problem.detail);
    if (problem.text.empty()) return part + " is empty";
    return part + " " + QuotedForMessage(problem.text) + " is not a number";
  }
  switch (problem.kind) {
    case ProblemKind::kSweepStepZero:
      return "Step must not be 0";
    case ProblemKind::kSweepAway:
      return "Step goes away from To";
    case ProblemKind::kSweepTooWide:
      return "From and To are too far apart for Step";
    case ProblemKind::kSweepTooManyRows:
      return "From, To and Step would make more than " + problem.detail +
             " rows";
    // The range quoted depends on how the command reads the swept field, so the least magnitude
    // comes from that field's reader; command and field must both be set.
    case ProblemKind::kSweepNoValueText:
      return std::string(problem.field->label) + " " + problem.detail +
             " has no text the field reads (it takes 0 and magnitudes " +
             std::string(LeastMagnitudeText(
                 SweptFieldReader(*problem.command, *problem.field))) +
             " to " + std::string(kLargestSweepText) + ")";
    case ProblemKind::kMissingFields: {
      const bool one = problem.fields.size() == 1;
      const std::string empty = Listed(problem.fields,
                                       [](const FieldEntry& field) {
                                         return std::string(field.label);
                                       }) +
                                (one ? " is empty" : " are empty");
      if (!problem.withColumns) return empty;
      return empty + ", and the table has no " +
             (one ? "\"" + std::string(problem.fields[0]->name) + "\" column"
                  : "columns of those names");
    }
    // more is the reading with a decimal comma, which is why the advice to tick the box ends with
    // it; detail is the other reading.
    case ProblemKind::kMayBeThousands:
      return std::string(problem.field->label) + " " +
             QuotedForMessage(problem.text) + " may be " + problem.detail +
             " or " + problem.more + ": tick Decimal comma for " + problem.more;
    // These need a field for its label. kNoTable is not listed with them, as PlanClassic gives it
    // no field, and it ends in the module's words.
    case ProblemKind::kTableRowsShape:
    case ProblemKind::kTableRowsBackward:
    case ProblemKind::kTableTooManyRows:
    case ProblemKind::kTableTargets:
      return TableWords(problem, problem.field->label);
    default:
      if (IsFieldTextProblem(problem.kind) && problem.field != nullptr) {
        return FieldTextWords(problem, std::string(problem.field->label));
      }
      break;
  }
  return ModuleWords(problem);
}

// kMissingFields keeps its fields in a list and not in field, so the list decides, and an empty
// list gives nullptr.
const FieldEntry* ProblemField(const Problem& problem) {
  if (problem.kind == ProblemKind::kMissingFields) {
    return problem.fields.empty() ? nullptr : problem.fields.front();
  }
  return problem.field;
}

// Appends the keys by hand in a fixed order. The texts go through AppendJsonString, as the words
// often hold quotes that would otherwise end the JSON string early.
std::string ProblemJson(const Problem& problem) {
  if (!problem) return "null";
  // An empty name stands for no field or no sweep part and becomes null, while "text" below stays
  // a string even when it is empty.
  const auto nameOrNull = [](std::string& out, std::string_view name) {
    if (name.empty()) {
      out += "null";
    } else {
      AppendJsonString(out, name);
    }
  };
  std::string out = "{\"kind\": ";
  AppendJsonString(out, ProblemKindName(problem.kind));
  out += ", \"field\": ";
  const FieldEntry* field = ProblemField(problem);
  nameOrNull(out, field != nullptr ? field->name : std::string_view());
  out += ", \"part\": ";
  nameOrNull(out, SweepPart(problem));
  out += ", \"text\": ";
  // PlanTable converts field texts to ANSI before they are checked, and JSON needs UTF-8, so the
  // text is converted back here.
  AppendJsonString(out, TextAsUtf8(problem.text));
  out += ", \"labelled\": ";
  AppendJsonString(out, LabelWords(problem));
  out += '}';
  return out;
}

}  // namespace zandrel
