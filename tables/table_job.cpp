#include "tables/table_job.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "tables/message_quote.h"
#include "tables/table_pages.h"

namespace zandrel {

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

std::string MissingFieldsReason(const TableJob& job,
                                const std::vector<const FieldEntry*>& missing,
                                bool withColumns) {
  std::string reason = std::string(job.page->name) + " needs ";
  for (std::size_t i = 0; i < missing.size(); ++i) {
    if (i > 0) reason += i + 1 == missing.size() ? " and " : ", ";
    reason += "--" + std::string(missing[i]->name);
  }
  if (!withColumns) return reason;
  if (missing.size() == 1) {
    return reason + " or a \"" + std::string(missing[0]->name) + "\" column";
  }
  return reason + ", or columns of those names";
}

std::string CommandWords(const TableJob& job) {
  std::string words(job.page->name);
  if (!IsStaffing(*job.page)) words += " " + std::string(job.command->name);
  return words;
}

std::string CheckJob(const TableJob& job, bool csvRows) {
  if (const FieldEntry* swept = job.sweepField) {
    if (GivenAsOption(job, swept)) {
      return "--" + std::string(swept->name) + " is given and also swept";
    }
    const std::vector<int>& reads = job.command->reads;
    if (std::find(reads.begin(), reads.end(), swept->controlId) ==
        reads.end()) {
      return std::string(job.page->name) + " " +
             std::string(job.command->name) + " does not read \"" +
             std::string(swept->name) + "\"; sweeping it repeats one row";
    }
  }
  for (const ColumnRename& rename : job.renames) {
    if (FindField(*job.page, rename.to) == nullptr &&
        KeptIndex(job, rename.to) < 0) {
      return "--rename " + QuotedForMessage(rename.from + "=" + rename.to) +
             ": " + std::string(job.page->name) + " has no field " +
             QuotedForMessage(rename.to) + " and --keep does not name it";
    }
  }
  if (csvRows) return {};
  const std::vector<const FieldEntry*> missing = MissingRequiredFields(job, {});
  if (!missing.empty()) return MissingFieldsReason(job, missing, false);
  return {};
}

std::string SetJobCommand(TableJob& job, std::string_view page,
                          std::string_view command) {
  job.page = FindAnyPage(page);
  if (job.page == nullptr) return UnknownPageReason(page);
  if (IsStaffing(*job.page) && (command.empty() || command == page)) {
    job.command = &job.page->commands.front();
    return {};
  }
  job.command = FindCommand(*job.page, command);
  if (job.command == nullptr) return UnknownCommandReason(*job.page, command);
  return {};
}

std::string FindNewField(const TableJob& job, std::string_view name,
                         const FieldEntry*& field) {
  field = FindField(*job.page, name);
  if (field == nullptr) return UnknownFieldReason(*job.page, name);
  if (GivenAsOption(job, field)) {
    return "--" + std::string(name) + " is given twice";
  }
  return {};
}

std::string SetJobSweep(TableJob& job, std::string_view text) {
  SweepParse sweep = ParseSweep(text);
  if (!sweep.error.empty()) return sweep.error;
  job.sweep = sweep.range;
  job.sweepField = FindField(*job.page, sweep.range.name);
  if (job.sweepField == nullptr) {
    return std::string(job.page->name) + " has no field " +
           QuotedForMessage(sweep.range.name) + " to sweep";
  }
  return SweepTextsError(text, job.sweep, *job.command, *job.sweepField);
}

std::string SetJobKeep(TableJob& job, std::string_view text) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    const std::string name(text.substr(start, comma - start));
    if (name.empty()) return "--keep needs NAME[,NAME...]";
    if (KeptIndex(job, name) >= 0) {
      return "--keep names " + QuotedForMessage(name) + " twice";
    }
    job.keep.push_back(name);
    if (comma == text.size()) return {};
    start = comma + 1;
  }
}

std::string SetJobRename(TableJob& job, std::string_view text) {
  // NEW is a name without "=", so the last one splits; OLD may hold one.
  const std::size_t equals = text.rfind('=');
  if (equals == std::string_view::npos || equals == 0 ||
      equals + 1 == text.size()) {
    return "--rename needs OLD=NEW";
  }
  ColumnRename rename{std::string(BlanksTrimmed(text.substr(0, equals))),
                      std::string(BlanksTrimmed(text.substr(equals + 1)))};
  if (rename.from.empty() || rename.to.empty()) return "--rename needs OLD=NEW";
  for (const ColumnRename& given : job.renames) {
    if (EqualsAnyCase(given.from, rename.from)) {
      return "--rename names " + QuotedForMessage(rename.from) + " twice";
    }
  }
  job.renames.push_back(std::move(rename));
  return {};
}

std::string HelpPointer(const TableJob& job) {
  std::string pointer = "zandrel-cli";
  if (job.page != nullptr) {
    pointer += ' ';
    pointer += job.page->name;
    if (job.command != nullptr && !IsStaffing(*job.page)) {
      pointer += ' ';
      pointer += job.command->name;
    }
  }
  return pointer + " --help";
}

std::string UnknownPageReason(std::string_view name) {
  return "unknown page " + QuotedForMessage(name);
}

std::string UnknownCommandReason(const PageEntry& page, std::string_view name) {
  return std::string(page.name) + " has no command " + QuotedForMessage(name);
}

std::string UnknownFieldReason(const PageEntry& page, std::string_view name) {
  return std::string(page.name) + " has no field --" + std::string(name) +
         UnknownFieldHint(page, name);
}

std::string UsageMessage(std::string_view reason, const TableJob& job) {
  return "zandrel-cli: " + std::string(reason) + "\nTry '" + HelpPointer(job) +
         "'.\n";
}

}  // namespace zandrel
