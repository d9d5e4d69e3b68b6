#include "tables/table_header.h"

#include <cstddef>

#include "tables/message_quote.h"
#include "tables/table_pages.h"

namespace zandrel {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kSep = "sep=";
constexpr std::string_view kKeptSuffix = " (kept)";

// A name as a message shows it: bare when it is a plain word, as a command
// line takes it, else quoted whole.
std::string NameForMessage(std::string_view name) {
  bool plain = !name.empty();
  for (char c : name) {
    plain =
        plain && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                  (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.');
  }
  return plain ? std::string(name) : QuotedForMessage(name);
}

// Whether the name is one of the columns the command writes: an output by
// its name or label, or "error".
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

// The fields the command reads, by name: "traffic, lines".
std::string ReadNames(const TableJob& job) {
  std::string names;
  for (int id : job.command->reads) {
    if (!names.empty()) names += ", ";
    names += FieldName(*job.page, id);
  }
  return names;
}

std::string UnknownColumnReason(const TableJob& job, std::string_view name) {
  const std::string hint = UnknownFieldHint(*job.page, name);
  return "CSV header: " + std::string(job.page->name) + " has no field " +
         QuotedForMessage(name) +
         (hint.empty() ? "; " + CommandWords(job) + " reads " + ReadNames(job) +
                             " (--rename maps a column to one, --keep "
                             "carries it unchanged)"
                       : hint);
}

std::string ComputedColumnReason(const TableJob& job, std::string_view name) {
  const std::string shown = NameForMessage(name);
  return "CSV header: " + shown + " is what " + CommandWords(job) +
         " computes: rename the column, or keep it with --keep " + shown;
}

bool NameTaken(const std::vector<std::string>& names, std::size_t except,
               std::string_view name) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i != except && EqualsAnyCase(BlanksTrimmed(names[i]), name)) {
      return true;
    }
  }
  return false;
}

// A kept column named like an output gets " (kept)" after its name, as
// often as it takes to be unlike every other column.
void NameKeptColumns(const TableJob& job, HeaderColumns& columns) {
  std::vector<std::string> written = columns.names;
  for (const OutputEntry* output : CommandOutputs(*job.page, *job.command)) {
    written.emplace_back(output->name);
  }
  written.emplace_back("error");
  for (std::size_t i = 0; i < columns.inputs.size(); ++i) {
    if (columns.inputs[i] != nullptr) continue;
    std::string name(BlanksTrimmed(columns.names[i]));
    if (!IsOutputName(job, name)) continue;
    do {
      name += kKeptSuffix;
    } while (NameTaken(written, i, name));
    columns.names[i] = written[i] = name;
  }
}

// A header cell without a byte order mark (a file joined after the first
// keeps its own) and the blanks around it.
std::string_view CellName(std::string_view cell) {
  if (cell.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    cell.remove_prefix(kByteOrderMark.size());
  }
  return BlanksTrimmed(cell);
}

int RenameIndex(const TableJob& job, std::string_view name) {
  for (std::size_t r = 0; r < job.renames.size(); ++r) {
    if (SameColumnName(job.renames[r].from, name)) return static_cast<int>(r);
  }
  return -1;
}

}  // namespace

std::string_view ColumnName(const TableJob& job, std::string_view cell) {
  const std::string_view name = CellName(cell);
  const int rename = RenameIndex(job, name);
  return rename < 0 ? name : std::string_view(job.renames[rename].to);
}

const FieldEntry* HeaderField(const PageEntry& page, std::string_view name) {
  if (const FieldEntry* field = FindFieldAnyCase(page, name)) return field;
  for (const FieldEntry& field : page.fields) {
    if (EqualsAnyCase(field.label, name)) return &field;
  }
  return nullptr;
}

// A kept name is never read as a field, so "interval" can carry the time of
// day past staffing's --interval.
std::string ReadHeader(const TableJob& job,
                       const std::vector<std::string>& header,
                       HeaderColumns& columns) {
  const PageEntry& page = *job.page;
  std::vector<bool> keptFound(job.keep.size(), false);
  std::vector<bool> renameFound(job.renames.size(), false);
  for (const std::string& cell : header) {
    const int rename = RenameIndex(job, CellName(cell));
    if (rename >= 0) renameFound[rename] = true;
    const std::string_view name = ColumnName(job, cell);
    columns.names.emplace_back(rename >= 0 ? std::string(name) : cell);
    const int kept = KeptIndex(job, name);
    if (kept >= 0) {
      if (keptFound[kept]) {
        return "CSV header: " + QuotedForMessage(name) + " appears twice";
      }
      keptFound[kept] = true;
      columns.inputs.push_back(nullptr);
      continue;
    }
    const FieldEntry* field = HeaderField(page, name);
    if (field == nullptr || IsOutputName(job, field->name)) {
      if (IsOutputName(job, name) ||
          (field != nullptr && IsOutputName(job, field->name))) {
        return ComputedColumnReason(job, name);
      }
      return UnknownColumnReason(job, name);
    }
    for (const FieldEntry* seen : columns.inputs) {
      if (seen == field) {
        return "CSV header: " + QuotedForMessage(name) + " appears twice";
      }
    }
    if (GivenAsOption(job, field)) {
      return "CSV header: " + QuotedForMessage(name) + " is also given as --" +
             std::string(field->name);
    }
    columns.inputs.push_back(field);
  }
  for (std::size_t r = 0; r < job.renames.size(); ++r) {
    if (!renameFound[r]) {
      return "--rename " +
             QuotedForMessage(job.renames[r].from + "=" + job.renames[r].to) +
             ": the CSV header has no such column";
    }
  }
  for (std::size_t k = 0; k < job.keep.size(); ++k) {
    if (!keptFound[k]) {
      return "--keep " + job.keep[k] + ": the CSV header has no such column";
    }
  }
  const std::vector<const FieldEntry*> missing =
      MissingRequiredFields(job, columns.inputs);
  if (!missing.empty()) return MissingFieldsReason(job, missing, true);
  NameKeptColumns(job, columns);
  return {};
}

char SepLineDelimiter(const std::vector<std::string>& record, char delimiter) {
  if (record.empty() || record[0].size() < kSep.size() ||
      !EqualsAnyCase(std::string_view(record[0]).substr(0, kSep.size()),
                     kSep)) {
    return 0;
  }
  const std::string_view rest = std::string_view(record[0]).substr(kSep.size());
  if (record.size() == 2 && rest.empty() && record[1].empty()) {
    return delimiter;
  }
  if (record.size() == 1 && rest.size() == 1 &&
      std::string_view(",;|\t").find(rest[0]) != std::string_view::npos) {
    return rest[0];
  }
  return 0;
}

bool IsRepeatedHeader(const std::vector<std::string>& record,
                      const std::vector<std::string>& header) {
  if (record.size() == 2 && record[1].empty() &&
      EqualsAnyCase(CellName(record[0]), kSep)) {
    return true;  // a later file's sep= line, of this delimiter
  }
  if (record.size() != header.size()) return false;
  for (std::size_t i = 0; i < record.size(); ++i) {
    if (!EqualsAnyCase(CellName(record[i]), CellName(header[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace zandrel
