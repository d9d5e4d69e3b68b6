/*
 * Turns the arguments of a Python call into a TableJob, and words what stands in the way with
 * keyword names. MakePythonJob runs the Set steps in a fixed order, since each reads what the
 * earlier ones stored: page and command, fields, sweep, then kept and renamed columns. For a call
 * with CSV rows the required fields are left to CheckPythonHeader, which needs the finished job
 * and the table's header. In these steps an empty string means no error, and the first error ends
 * the work.
 */
#include "python/python_job.h"

#include <algorithm>
#include <cstddef>

#include "tables/message_quote.h"
#include "tables/problem.h"
#include "tables/sweep.h"
#include "tables/table_header.h"
#include "tables/table_pages.h"

namespace zandrel {

namespace {

std::string PythonWords(const TableJob& job, const Problem& problem);

// "a", "a and b", "a, b and c".
std::string Listed(const std::vector<std::string>& names) {
  std::string list;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) list += i + 1 == names.size() ? " and " : ", ";
    list += names[i];
  }
  return list;
}

std::string Joined(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) {
    if (!list.empty()) list += ", ";
    list += name;
  }
  return list;
}

std::string Keywords(const PageEntry& page) {
  std::vector<std::string> names;
  for (const FieldEntry& field : page.fields) {
    names.push_back(KeywordName(field.name));
  }
  return Joined(names);
}

// "erlang-b lines", or "staffing" for its one command.
std::string Words(const TableJob& job) { return CommandWords(job); }

// Sets job.page and job.command, which the later steps dereference without a test, so it has to
// run first. On a staffing page the command may be left out or repeat the page as the caller
// spelled it; both choose the first command.
std::string SetPage(TableJob& job, const PythonCall& call) {
  job.page = FindAnyPage(call.page);
  if (job.page == nullptr) {
    std::vector<std::string> pages;
    for (const PageEntry* page : AllPages()) {
      pages.emplace_back(page->name);
    }
    return "unknown page " + QuotedForMessage(call.page) + "; the pages are " +
           Joined(pages);
  }
  if (IsStaffing(*job.page) &&
      (call.command.empty() || call.command == call.page)) {
    job.command = &job.page->commands.front();
    return {};
  }
  job.command = FindCommand(*job.page, call.command);
  if (job.command != nullptr) return {};
  std::string reason = std::string(job.page->name) + " has no command " +
                       QuotedForMessage(call.command);
  if (IsStaffing(*job.page)) {
    return reason + "; its one command is \"" + std::string(job.page->name) +
           "\", or leave it out";
  }
  std::vector<std::string> commands;
  for (const CommandEntry& command : job.page->commands) {
    commands.emplace_back(command.name);
  }
  return reason + "; its commands are " + Joined(commands);
}

// Words a name that KeywordField did not find. SetSweep and PythonWords put "sweep: " before it.
// On a staffing page "interval" gets a hint of its own, as a list of keywords would not say that
// such a column belongs in keep.
std::string UnknownKeyword(const PageEntry& page, std::string_view keyword) {
  std::string reason =
      std::string(page.name) + " has no field " + QuotedForMessage(keyword);
  if (IsStaffing(page) && EqualsAnyCase(keyword, "interval")) {
    return reason +
           "; keep a column of intervals with keep=[\"interval\"], and give "
           "an interval's length as interval_minutes";
  }
  return reason + "; its keywords are " + Keywords(page);
}

// Two keywords can lead to one field, because KeywordField takes a name with hyphens or with
// underscores; the second is refused. The texts are stored as given, without being read as numbers
// here.
std::string SetFields(TableJob& job, const PythonCall& call) {
  for (const auto& [keyword, text] : call.fields) {
    const FieldEntry* field = KeywordField(*job.page, keyword);
    if (field == nullptr) return UnknownKeyword(*job.page, keyword);
    if (GivenAsOption(job, field)) {
      return KeywordName(field->name) + " is given twice";
    }
    job.fields.push_back({field, text});
  }
  return {};
}

// Checks the part before '=' here, so that errors about it speak of keywords, and leaves the range
// to SetJobSweep, whose problem PythonWords puts into words. It needs SetFields to have run, or a
// field both given and swept would slip past this check.
std::string SetSweep(TableJob& job, const PythonCall& call) {
  const std::size_t equals = call.sweep.find('=');
  const std::string keyword = call.sweep.substr(0, equals);
  const FieldEntry* field = KeywordField(*job.page, keyword);
  if (field == nullptr) {
    return "sweep: " + UnknownKeyword(*job.page, keyword);
  }
  if (GivenAsOption(job, field)) {
    return KeywordName(field->name) + " is given and also swept";
  }
  // The command lists what it reads as control ids, so the field is looked up by its controlId and
  // not by its name.
  const auto& reads = job.command->reads;
  if (std::find(reads.begin(), reads.end(), field->controlId) == reads.end()) {
    return Words(job) + " does not read " + KeywordName(field->name) +
           "; sweeping it repeats one row";
  }
  // The field's own name replaces the keyword: for a field a-b, "a_b=1:5:1" goes on as
  // "a-b=1:5:1". Without an '=' the name goes on alone, since substr(npos) would throw.
  const std::string text =
      std::string(field->name) +
      (equals == std::string::npos ? "" : call.sweep.substr(equals));
  return PythonWords(job, SetJobSweep(job, text));
}

// The kept names are stored before the renames are read, because a rename may aim at a kept column
// and KeptIndex looks for it in the job.
std::string SetTableParts(TableJob& job, const PythonCall& call) {
  for (const std::string& name : call.keep) {
    if (name.empty()) return "keep names an empty column";
    if (KeptIndex(job, name) >= 0) {
      return "keep names " + QuotedForMessage(name) + " twice";
    }
    job.keep.push_back(name);
  }
  for (const auto& [from, to] : call.renames) {
    const std::string shown = "rename " + QuotedForMessage(from) + ": ";
    if (BlanksTrimmed(from).empty()) return "rename maps an empty column";
    for (const ColumnRename& given : job.renames) {
      // given.from was trimmed when it was stored, so only the new name needs trimming: " Load"
      // and "load" count as one source column.
      if (EqualsAnyCase(given.from, BlanksTrimmed(from))) {
        return "rename names " + QuotedForMessage(from) + " twice";
      }
    }
    const FieldEntry* field = KeywordField(*job.page, BlanksTrimmed(to));
    // A target that is a field is stored under the field's own name, even if the caller wrote the
    // keyword; any other target must be a kept column.
    std::string name(field != nullptr ? field->name : BlanksTrimmed(to));
    if (field == nullptr && KeptIndex(job, name) < 0) {
      return shown + std::string(job.page->name) + " has no field " +
             QuotedForMessage(to) + " and keep does not name it";
    }
    job.renames.push_back({std::string(BlanksTrimmed(from)), std::move(name)});
  }
  return {};
}

// Names the missing fields by keyword. Where a column could supply them too, the column names
// follow in brackets, but only if the two lists differ: for a field a-b, "needs a_b, as a keyword
// or a column (a-b)".
std::string MissingReason(const TableJob& job,
                          const std::vector<const FieldEntry*>& missing,
                          bool withColumns) {
  std::vector<std::string> keywords;
  std::vector<std::string> columns;
  for (const FieldEntry* field : missing) {
    keywords.push_back(KeywordName(field->name));
    columns.emplace_back(field->name);
  }
  std::string reason = Words(job) + " needs " + Listed(keywords);
  if (!withColumns) return reason;
  reason += missing.size() == 1 ? ", as a keyword or a column"
                                : ", as keywords or columns";
  if (keywords != columns) reason += " (" + Joined(columns) + ")";
  return reason;
}

// Compares without regard to case, and with an output's label as well as its name, so a column
// headed by either one is recognised. "error" counts as an output of every command.
bool IsOutputName(const TableJob& job, std::string_view name) {
  if (EqualsAnyCase(name, "error")) return true;
  for (const OutputEntry* output : CommandOutputs(*job.page, *job.command)) {
    if (EqualsAnyCase(name, output->name) ||
        EqualsAnyCase(name, output->label)) {
      return true;
    }
  }
  return false;
}

// Gives field names and not keywords, because its caller speaks of the columns of a table.
std::string ReadNames(const TableJob& job) {
  std::vector<std::string> names;
  for (int id : job.command->reads) {
    names.emplace_back(FieldName(*job.page, id));
  }
  return Joined(names);
}

// The engine's problems that a job of this package can meet, in Python's
// words: keyword names for fields, the sweep by its keyword argument.
std::string PythonWords(const TableJob& job, const Problem& problem) {
  // A lambda, so that problem.field is dereferenced only in the cases that name a field.
  const auto keyword = [&problem] { return KeywordName(problem.field->name); };
  switch (problem.kind) {
    case ProblemKind::kNone:
      return {};
    case ProblemKind::kMissingFields:
      return MissingReason(job, problem.fields, problem.withColumns);
    case ProblemKind::kSweptAndGiven:
      return keyword() + " is given and also swept";
    case ProblemKind::kSweepNotRead:
      return Words(job) + " does not read " + keyword() +
             "; sweeping it repeats one row";
    case ProblemKind::kSweepShape:
      return "sweep needs 'NAME=FROM:TO:STEP'";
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
      return "sweep: " + UnknownKeyword(*job.page, problem.name);
    case ProblemKind::kSweepNoValueText:
      return "sweep " + problem.text + ": " +
             SweepNoValueReason(problem, keyword());
    case ProblemKind::kSweepWordField:
      return Words(job) + " reads " + keyword() +
             " as a word, not a number; it cannot be swept";
    default:
      break;
  }
  // Kinds without a case above end here: problems with a field's text have their own wording, and
  // the rest show the bare name of the kind.
  if (IsFieldTextProblem(problem.kind)) return FieldProblemText(problem);
  return std::string(ProblemKindName(problem.kind));
}

}  // namespace

// A Python keyword argument cannot contain a hyphen, so the field a-b is given as a_b.
std::string KeywordName(std::string_view fieldName) {
  std::string keyword(fieldName);
  std::replace(keyword.begin(), keyword.end(), '-', '_');
  return keyword;
}

// Takes either spelling of a name, with case counting, and returns null when no field fits. The
// result points into page.fields, so it is good only as long as the page is.
const FieldEntry* KeywordField(const PageEntry& page,
                               std::string_view keyword) {
  for (const FieldEntry& field : page.fields) {
    if (field.name == keyword || KeywordName(field.name) == keyword) {
      return &field;
    }
  }
  return nullptr;
}

// Fills job and returns the first error, or an empty string. Fields, kept names and renames are
// appended, so job should come in fresh; after an error it is left partly filled.
std::string MakePythonJob(const PythonCall& call, TableJob& job) {
  job.rules = call.rules;
  job.delimiter = call.delimiter;
  job.threads = call.threads;
  std::string error = SetPage(job, call);
  if (error.empty()) error = SetFields(job, call);
  if (error.empty() && !call.sweep.empty()) error = SetSweep(job, call);
  if (error.empty()) error = SetTableParts(job, call);
  // With CSV rows a column may still supply a required field, so nothing can be called missing
  // before the header is seen.
  if (!error.empty() || call.csvRows) return error;
  const std::vector<const FieldEntry*> missing = MissingRequiredFields(job, {});
  if (!missing.empty()) return MissingReason(job, missing, false);
  return PythonWords(job, CheckJob(job, false));
}

// Takes each header cell as a kept column or as an input field, and refuses one that is neither.
// Only after the whole header is read does it look for renames and kept names that matched no
// column, and for required fields still missing. It relies on the page and command that
// MakePythonJob set.
std::string CheckPythonHeader(const TableJob& job,
                              const std::vector<std::string>& header) {
  std::vector<const FieldEntry*> inputs;
  std::vector<bool> keptFound(job.keep.size(), false);
  std::vector<bool> renameFound(job.renames.size(), false);
  for (const std::string& cell : header) {
    const std::string_view name = ColumnName(job, cell);
    // Renames are matched against the cell as the table has it, while the checks below use the
    // name ColumnName returned.
    for (std::size_t r = 0; r < job.renames.size(); ++r) {
      if (SameColumnName(job.renames[r].from, BlanksTrimmed(cell))) {
        renameFound[r] = true;
      }
    }
    const std::string quoted = QuotedForMessage(name);
    // Kept names are tested first, so keep can carry a column that is named like an output or a
    // field. Such a column is not added to inputs and does not count towards the required fields.
    if (const int kept = KeptIndex(job, name); kept >= 0) {
      if (keptFound[kept]) return "column " + quoted + " appears twice";
      keptFound[kept] = true;
      continue;
    }
    const FieldEntry* field = HeaderField(*job.page, name);
    // The field's own name is tested too, since it may differ from the header's spelling.
    if (IsOutputName(job, name) ||
        (field != nullptr && IsOutputName(job, field->name))) {
      return "column " + quoted + " is what " + Words(job) +
             " computes: rename it, or keep it with keep=[" + quoted + "]";
    }
    if (field == nullptr) {
      std::string reason = std::string(job.page->name) +
                           " has no field for the column " + quoted;
      if (IsStaffing(*job.page) && EqualsAnyCase(name, "interval")) {
        return reason + "; keep it with keep=[" + quoted +
               "], and give an interval's length as interval_minutes";
      }
      return reason + "; " + Words(job) + " reads " + ReadNames(job) +
             " (rename= maps a column to one, keep= carries it unchanged)";
    }
    // Compares fields and not header texts, so two differently named columns that lead to one
    // field, say through a rename, are caught as well.
    if (std::find(inputs.begin(), inputs.end(), field) != inputs.end()) {
      return "column " + quoted + " appears twice";
    }
    if (GivenAsOption(job, field)) {
      return "column " + quoted + " is also given as " +
             KeywordName(field->name) + "=";
    }
    inputs.push_back(field);
  }
  for (std::size_t r = 0; r < job.renames.size(); ++r) {
    if (!renameFound[r]) {
      return "rename " + QuotedForMessage(job.renames[r].from) +
             ": the table has no such column";
    }
  }
  for (std::size_t k = 0; k < job.keep.size(); ++k) {
    if (!keptFound[k]) {
      return "keep " + QuotedForMessage(job.keep[k]) +
             ": the table has no such column";
    }
  }
  // Fields supplied by columns count here together with what the job already holds.
  const std::vector<const FieldEntry*> missing =
      MissingRequiredFields(job, inputs);
  if (!missing.empty()) return MissingReason(job, missing, true);
  return {};
}

}  // namespace zandrel
