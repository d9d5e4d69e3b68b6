/*
 * Builds a table job from the texts a front end is given and checks that its parts fit together.
 * SetJobCommand comes first, because fields and sweeps are looked up on the page it sets; CheckJob
 * comes last, once the kept names, renames and sweep are all in. Each step returns an empty
 * Problem on success. The search for missing fields serves both CheckJob, which passes no columns,
 * and the reading of a CSV header, which passes the columns it found.
 */
#include "tables/table_job.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "tables/table_pages.h"

namespace zandrel {

// Compares addresses, so the field must be the page's own entry and not a copy of it.
bool GivenAsOption(const TableJob& job, const FieldEntry* field) {
  for (const GivenField& given : job.fields) {
    if (given.field == field) return true;
  }
  return false;
}

int KeptIndex(const TableJob& job, std::string_view name) {
  for (std::size_t k = 0; k < job.keep.size(); ++k) {
    if (SameColumnName(job.keep[k], name)) return static_cast<int>(k);
  }
  return -1;
}

std::vector<const FieldEntry*> MissingRequiredFields(
    const TableJob& job, const std::vector<const FieldEntry*>& columns) {
  // Read as typed, a page other than staffing needs nothing, as RequiredFields is empty for it.
  // Read strictly, erlang-b blocking needs traffic and lines, so a job that sweeps traffic and
  // gives nothing else is missing lines.
  const std::vector<const FieldEntry*> needed =
      job.rules.strict ? ReadFields(*job.page, *job.command)
                       : RequiredFields(*job.page);
  std::vector<const FieldEntry*> missing;
  for (const FieldEntry* field : needed) {
    const bool given =
        field == job.sweepField || GivenAsOption(job, field) ||
        std::find(columns.begin(), columns.end(), field) != columns.end();
    if (!given) missing.push_back(field);
  }
  return missing;
}

Problem MissingFieldsProblem(const TableJob& job,
                             std::vector<const FieldEntry*> missing,
                             bool withColumns) {
  Problem problem;
  problem.kind = ProblemKind::kMissingFields;
  problem.page = job.page;
  problem.command = job.command;
  problem.fields = std::move(missing);
  problem.withColumns = withColumns;
  return problem;
}

std::string CommandWords(const TableJob& job) {
  std::string words(job.page->name);
  if (!IsStaffing(*job.page)) words += " " + std::string(job.command->name);
  return words;
}

namespace {

Problem PageProblem(ProblemKind kind, const TableJob& job,
                    const FieldEntry* field = nullptr,
                    std::string_view name = {}) {
  Problem problem;
  problem.kind = kind;
  problem.page = job.page;
  problem.command = job.command;
  problem.field = field;
  problem.name = std::string(name);
  return problem;
}

// For problems of the text alone: page and command stay unset, which also suits a page that was
// not found.
Problem NameProblem(ProblemKind kind, std::string_view name) {
  Problem problem;
  problem.kind = kind;
  problem.name = std::string(name);
  return problem;
}

}  // namespace

Problem CheckJob(const TableJob& job, bool csvRows) {
  if (const FieldEntry* swept = job.sweepField) {
    if (GivenAsOption(job, swept)) {
      return PageProblem(ProblemKind::kSweptAndGiven, job, swept);
    }
    // A command lists what it reads by control id, so the swept field is matched by its id and not
    // by its name.
    const std::vector<int>& reads = job.command->reads;
    if (std::find(reads.begin(), reads.end(), swept->controlId) ==
        reads.end()) {
      return PageProblem(ProblemKind::kSweepNotRead, job, swept);
    }
  }
  // Checked here and not in SetJobRename, because a kept name may be given after the rename that
  // leads to it. "Time=interval" holds only if interval is kept or is a field of the page.
  for (const ColumnRename& rename : job.renames) {
    if (FindField(*job.page, rename.to) == nullptr &&
        KeptIndex(job, rename.to) < 0) {
      Problem problem = PageProblem(ProblemKind::kRenameUnknownField, job,
                                    nullptr, rename.from);
      problem.detail = rename.to;
      return problem;
    }
  }
  if (csvRows) return {};
  // With no columns to count, only the given fields and the swept one can fill a need.
  std::vector<const FieldEntry*> missing = MissingRequiredFields(job, {});
  if (!missing.empty()) {
    return MissingFieldsProblem(job, std::move(missing), false);
  }
  return {};
}

Problem SetJobCommand(TableJob& job, std::string_view page,
                      std::string_view command) {
  job.page = FindAnyPage(page);
  if (job.page == nullptr) return NameProblem(ProblemKind::kUnknownPage, page);
  // Staffing takes an empty command or its own name repeated; any other word goes through the
  // lookup below and can fail there.
  if (IsStaffing(*job.page) && (command.empty() || command == page)) {
    job.command = &job.page->commands.front();
    return {};
  }
  job.command = FindCommand(*job.page, command);
  // The page stays set in the job while the command is null, so the problem can carry the page.
  // CheckJob must not be run on such a job.
  if (job.command == nullptr) {
    return PageProblem(ProblemKind::kUnknownCommand, job, nullptr, command);
  }
  return {};
}

// Only looks the field up; adding it to job.fields is left to the caller. On kFieldTwice the field
// is set all the same, and it is null only when the name is unknown.
Problem FindNewField(const TableJob& job, std::string_view name,
                     const FieldEntry*& field) {
  field = FindField(*job.page, name);
  if (field == nullptr) {
    return PageProblem(ProblemKind::kUnknownField, job, nullptr, name);
  }
  if (GivenAsOption(job, field)) {
    return PageProblem(ProblemKind::kFieldTwice, job, field, name);
  }
  return {};
}

Problem SetJobSweep(TableJob& job, std::string_view text) {
  SweepParse sweep = ParseSweep(text);
  // A text that does not parse leaves the job untouched; the later refusals come after sweep and
  // sweepField have been assigned.
  if (sweep.problem) return sweep.problem;
  job.sweep = sweep.range;
  job.sweepField = FindField(*job.page, sweep.range.name);
  if (job.sweepField == nullptr) {
    return PageProblem(ProblemKind::kSweepUnknownField, job, nullptr,
                       sweep.range.name);
  }
  // Every row would be refused: its value is a number, the field takes words.
  if (ReadsAsWord(*job.command, *job.sweepField)) {
    return PageProblem(ProblemKind::kSweepWordField, job, job.sweepField);
  }
  Problem problem =
      SweepTextsProblem(text, job.sweep, *job.command, *job.sweepField);
  // The page is filled in here because the call above is not given it.
  problem.page = job.page;
  return problem;
}

Problem SetJobKeep(TableJob& job, std::string_view text) {
  std::size_t start = 0;
  for (;;) {
    // With no comma left, the end of the text closes the last name. A trailing comma, as in
    // "site,", leaves start at the end, so the next name is empty and the text is refused. Names
    // taken before a refusal stay in job.keep.
    const std::size_t comma = std::min(text.find(',', start), text.size());
    const std::string name(text.substr(start, comma - start));
    if (name.empty()) return NameProblem(ProblemKind::kKeepShape, {});
    // Also catches a name kept by an earlier call, since the names add up in job.keep.
    if (KeptIndex(job, name) >= 0) {
      return NameProblem(ProblemKind::kKeepTwice, name);
    }
    job.keep.push_back(name);
    if (comma == text.size()) return {};
    start = comma + 1;
  }
}

Problem SetJobRename(TableJob& job, std::string_view text) {
  // NEW is a name without "=", so the last one splits; OLD may hold one.
  const std::size_t equals = text.rfind('=');
  // Refuses a text with no "=" or with nothing on one side of it. "a=b=aht" passes, as from "a=b"
  // to "aht".
  if (equals == std::string_view::npos || equals == 0 ||
      equals + 1 == text.size()) {
    return NameProblem(ProblemKind::kRenameShape, {});
  }
  ColumnRename rename{std::string(BlanksTrimmed(text.substr(0, equals))),
                      std::string(BlanksTrimmed(text.substr(equals + 1)))};
  // Tested again after trimming, for a side made of blanks only, as in " =aht".
  if (rename.from.empty() || rename.to.empty()) {
    return NameProblem(ProblemKind::kRenameShape, {});
  }
  // Only OLD must be new. Two renames may share one NEW, which works as long as the header has
  // just one of the two columns.
  for (const ColumnRename& given : job.renames) {
    if (EqualsAnyCase(given.from, rename.from)) {
      return NameProblem(ProblemKind::kRenameTwice, rename.from);
    }
  }
  job.renames.push_back(std::move(rename));
  return {};
}

}  // namespace zandrel
