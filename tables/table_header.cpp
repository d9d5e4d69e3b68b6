/*
 * Turns the cells of a CSV header into two parallel lists, the field behind each column and the
 * name it is written under, or into the first problem met. Each cell is cleaned and renamed, then
 * looked up among the kept names and only after that among the page's fields. Checks that need the
 * whole header follow the loop, and clashes between kept names and output names are settled last.
 * The job's page and command must be set beforehand, since both are dereferenced untested. Two
 * further tests recognise records that are neither header nor row.
 */
#include "tables/table_header.h"

#include <cstddef>
#include <utility>

#include "tables/table_pages.h"

namespace zandrel {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kSep = "sep=";
constexpr std::string_view kKeptSuffix = " (kept)";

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

Problem ColumnProblem(ProblemKind kind, const TableJob& job,
                      std::string_view name) {
  Problem problem;
  problem.kind = kind;
  problem.page = job.page;
  problem.command = job.command;
  problem.name = std::string(name);
  return problem;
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
  // Holds each name a new one must not repeat: the columns first, at their own indexes, then the
  // outputs and "error". As these last sit past the columns, the index NameTaken skips can only be
  // the column's own.
  std::vector<std::string> written = columns.names;
  for (const OutputEntry* output : CommandOutputs(*job.page, *job.command)) {
    written.emplace_back(output->name);
  }
  written.emplace_back("error");
  for (std::size_t i = 0; i < columns.inputs.size(); ++i) {
    if (columns.inputs[i] != nullptr) continue;
    std::string name(BlanksTrimmed(columns.names[i]));
    if (!IsOutputName(job, name)) continue;
    // The suffix goes on before the first test, since the bare name is known to clash. With kept
    // columns "error" and "error (kept)", the first becomes "error (kept) (kept)".
    do {
      name += kKeptSuffix;
    } while (NameTaken(written, i, name));
    // Both lists change together, so that later columns are compared with the new name.
    columns.names[i] = written[i] = name;
  }
}

// A header cell without a byte order mark (a file joined after the first
// keeps its own) and the blanks around it.
std::string_view CellName(std::string_view cell) {
  // The mark goes before the blanks, as it stands in front of them. A cell shorter than the mark
  // gives a shorter substr and simply compares unequal.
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

// The result is a view into the cell or into the job's renames, so it lasts only as long as both
// do.
std::string_view ColumnName(const TableJob& job, std::string_view cell) {
  const std::string_view name = CellName(cell);
  const int rename = RenameIndex(job, name);
  return rename < 0 ? name : std::string_view(job.renames[rename].to);
}

// Names are tried on the whole page before any label, so a label equal to another field's name
// cannot hide that field.
const FieldEntry* HeaderField(const PageEntry& page, std::string_view name) {
  if (const FieldEntry* field = FindFieldAnyCase(page, name)) return field;
  for (const FieldEntry& field : page.fields) {
    if (EqualsAnyCase(field.label, name)) return &field;
  }
  return nullptr;
}

// A kept name is never read as a field, so "interval" can carry the time of
// day past staffing's --interval.
Problem ReadHeader(const TableJob& job, const std::vector<std::string>& header,
                   HeaderColumns& columns) {
  const PageEntry& page = *job.page;
  std::vector<bool> keptFound(job.keep.size(), false);
  std::vector<bool> renameFound(job.renames.size(), false);
  for (const std::string& cell : header) {
    // Two cells that match one rename get the same new name, so the second is refused below as a
    // duplicate.
    const int rename = RenameIndex(job, CellName(cell));
    if (rename >= 0) renameFound[rename] = true;
    const std::string_view name = ColumnName(job, cell);
    // Without a rename the raw cell is stored, blanks included, so the output header repeats the
    // input's text.
    columns.names.emplace_back(rename >= 0 ? std::string(name) : cell);
    const int kept = KeptIndex(job, name);
    if (kept >= 0) {
      if (keptFound[kept]) {
        return ColumnProblem(ProblemKind::kColumnTwice, job, name);
      }
      keptFound[kept] = true;
      columns.inputs.push_back(nullptr);
      continue;
    }
    const FieldEntry* field = HeaderField(page, name);
    // A field the command computes is refused even though the page has it, as lines is under
    // erlang-b lines. The inner test then tells computed names, including "error", from unknown
    // ones.
    if (field == nullptr || IsOutputName(job, field->name)) {
      if (IsOutputName(job, name) ||
          (field != nullptr && IsOutputName(job, field->name))) {
        return ColumnProblem(ProblemKind::kColumnComputed, job, name);
      }
      return ColumnProblem(ProblemKind::kColumnUnknown, job, name);
    }
    // Fields are compared by address, so "aht" and "AHT (sec)" count as the same column. The
    // nullptr entries of kept columns cannot match, since field is set here.
    for (const FieldEntry* seen : columns.inputs) {
      if (seen == field) {
        return ColumnProblem(ProblemKind::kColumnTwice, job, name);
      }
    }
    if (GivenAsOption(job, field)) {
      Problem problem = ColumnProblem(ProblemKind::kColumnAlsoGiven, job, name);
      problem.field = field;
      return problem;
    }
    columns.inputs.push_back(field);
  }
  for (std::size_t r = 0; r < job.renames.size(); ++r) {
    if (!renameFound[r]) {
      Problem problem =
          ColumnProblem(ProblemKind::kRenameNoColumn, job, job.renames[r].from);
      problem.detail = job.renames[r].to;
      return problem;
    }
  }
  for (std::size_t k = 0; k < job.keep.size(); ++k) {
    if (!keptFound[k]) {
      return ColumnProblem(ProblemKind::kKeepNoColumn, job, job.keep[k]);
    }
  }
  // This has to wait until each column is placed. A kept column is nullptr in the list, so it does
  // not satisfy a needed field even if it bears that field's name.
  std::vector<const FieldEntry*> missing =
      MissingRequiredFields(job, columns.inputs);
  if (!missing.empty()) {
    return MissingFieldsProblem(job, std::move(missing), true);
  }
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
  // Read with ';' as delimiter, "sep=;" splits into "sep=" and an empty cell, so the delimiter in
  // use is the one named.
  if (record.size() == 2 && rest.empty() && record[1].empty()) {
    return delimiter;
  }
  // Read with another delimiter, the line stays one cell and the character is still in it: "sep=;"
  // read with ',' gives ';'. A bare "sep=" or a longer rest falls through to 0.
  if (record.size() == 1 && rest.size() == 1 &&
      std::string_view(",;|\t").find(rest[0]) != std::string_view::npos) {
    return rest[0];
  }
  return 0;
}

bool IsRepeatedHeader(const std::vector<std::string>& record,
                      const std::vector<std::string>& header) {
  // Tested before the sizes are compared, because such a line has two cells however wide the
  // header is.
  if (record.size() == 2 && record[1].empty() &&
      EqualsAnyCase(CellName(record[0]), kSep)) {
    return true;  // a later file's sep= line, of this delimiter
  }
  if (record.size() != header.size()) return false;
  for (std::size_t i = 0; i < record.size(); ++i) {
    // Renames are not applied here, so the header passed in has to be the cells as read, not the
    // names they are written under.
    if (!EqualsAnyCase(CellName(record[i]), CellName(header[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace zandrel
