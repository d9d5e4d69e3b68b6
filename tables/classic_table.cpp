/*
 * Turns a job with a row range and a list of targets into a table, then computes it row by row and
 * hands the text to a sink in pieces. SetJobTable comes first: it swaps in the page's cell
 * command, takes the row and column fields out of the given ones, and fills the sweep and the
 * targets. The run puts those two fields back as text for each cell, so a cell is one ordinary run
 * of the command. No row uses another row's result, so a caller can compute the table in separate
 * ranges.
 */
#include "tables/classic_table.h"

#include <charconv>
#include <map>

#include "tables/csv.h"
#include "tables/json.h"
#include "tables/run_command.h"
#include "tables/strict_reading.h"

namespace zandrel {

namespace {

// A whole number from 0 written in digits only.
bool ReadCount(std::string_view text, double& value) {
  // Nine digits reach 999999999, which a double holds exactly, as it does the row count SetRows
  // derives from two such numbers.
  if (text.empty() || text.size() > 9) return false;
  long long n = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), n);
  // from_chars stops at the first character it cannot use, so "3x" reads as 3 and the end check is
  // what refuses it.
  if (error != std::errc() || end != text.data() + text.size() || n < 0) {
    return false;
  }
  value = static_cast<double>(n);
  return true;
}

// The problem keeps pointers to page and field, so both must outlive it.
Problem TableProblem(ProblemKind kind, const PageEntry& page,
                     const FieldEntry& field, std::string_view text,
                     std::string detail = {}) {
  Problem problem;
  problem.kind = kind;
  problem.page = &page;
  problem.field = &field;
  problem.text = std::string(text);
  problem.detail = std::move(detail);
  return problem;
}

Problem SetRows(const PageEntry& page, const FieldEntry& field,
                std::string_view text, SweepRange& rows) {
  // A text without a colon is read as both ends: "4" gives from 4 and to 4, a table of one row.
  // With two colons, as in "1:2:3", the second part is "2:3", which ReadCount refuses.
  const std::size_t colon = text.find(':');
  double from = 0, to = 0;
  const bool read = colon == std::string_view::npos
                        ? ReadCount(text, from) && ReadCount(text, to)
                        : ReadCount(text.substr(0, colon), from) &&
                              ReadCount(text.substr(colon + 1), to);
  if (!read) {
    return TableProblem(ProblemKind::kTableRowsShape, page, field, text);
  }
  if (from > to) {
    return TableProblem(ProblemKind::kTableRowsBackward, page, field, text);
  }
  // Both ends count as rows, hence the + 1: 1:1000000 is exactly the limit and passes, while
  // 0:1000000 has 1000001 rows and is refused.
  if (to - from + 1 > kMaxClassicRows) {
    return TableProblem(ProblemKind::kTableTooManyRows, page, field, text,
                        std::to_string(kMaxClassicRows));
  }
  // The sweep is written after the checks, so a refused text leaves it as it was. For 39:40 it
  // starts at 39 and has 2 rows.
  rows.name = std::string(field.name);
  rows.from = from;
  rows.to = to;
  rows.step = 1;
  rows.rows = static_cast<std::int64_t>(to - from + 1);
  return {};
}

Problem SetTargets(const PageEntry& page, const FieldEntry& field,
                   std::string_view text, std::vector<std::string>& targets) {
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    const std::string_view target = text.substr(
        start, comma == std::string_view::npos ? std::string_view::npos
                                               : comma - start);
    // Testing the size before appending lets the 100th target in and refuses the 101st. An empty
    // text or a trailing comma leaves an empty piece, so "1," is refused too.
    if (target.empty() || targets.size() == kMaxTableColumns) {
      return TableProblem(ProblemKind::kTableTargets, page, field, text,
                          std::to_string(kMaxTableColumns));
    }
    targets.emplace_back(target);
    if (comma == std::string_view::npos) return {};
    start = comma + 1;
  }
}

const OutputEntry* CellOutput(const PageEntry& page, const TableEntry& entry) {
  for (const OutputEntry& output : page.outputs) {
    if (output.name == entry.output) return &output;
  }
  return nullptr;
}

// One row's results: a cell for each target, in the order of the targets, and an empty error when
// no cell failed.
struct RowText {
  std::vector<std::string> cells;
  std::string error;  // the first cell's message, with its target
};

RowText ComputeRow(const ClassicTable& table, const std::string& rowText) {
  const TableJob& job = table.job;
  const TableEntry& entry = *job.page->table;
  const std::vector<const OutputEntry*> outputs = {
      CellOutput(*job.page, entry)};
  std::map<int, std::string> fields;
  for (const GivenField& given : job.fields) {
    fields[given.field->controlId] = given.text;
  }
  fields[job.sweepField->controlId] = rowText;
  RowText row;
  for (const std::string& target : table.targets) {
    fields[table.columnField->controlId] = target;
    const RuledRun ruled =
        RunUnderRules(*job.page, *job.command, outputs, job.rules, fields);
    // The cell is added even when its run failed, so that the cells stay in step with the targets.
    // One output was asked for, and front() is that one.
    row.cells.push_back(ruled.run.outputs.front());
    if (ruled.run.failed && row.error.empty()) {
      row.error = std::string(table.columnField->name) + " " + target + ": " +
                  ruled.run.message;
    }
  }
  return row;
}

void AppendJsonHeader(std::string& out, const ClassicTable& table) {
  const TableEntry& entry = *table.job.page->table;
  out += "{\"rows\": ";
  AppendJsonString(out, entry.rowField);
  out += ", \"columns\": ";
  AppendJsonString(out, entry.columnField);
  out += ", \"cells\": ";
  AppendJsonString(out, entry.output);
  out += ", \"targets\": [";
  for (std::size_t i = 0; i < table.targets.size(); ++i) {
    if (i > 0) out += ", ";
    AppendJsonString(out, table.targets[i]);
  }
  out += "], \"table\": [";
}

// Here first means row 0 of the whole table, not the first row of a piece: a piece that starts
// later must open with the comma that joins it to the row before.
void AppendJsonRow(std::string& out, const ClassicTable& table,
                   const std::string& rowText, const RowText& row, bool first) {
  out += first ? "\n{" : ",\n{";
  AppendJsonString(out, table.job.sweepField->name);
  out += ": ";
  AppendJsonString(out, rowText);
  out += ", ";
  AppendJsonString(out, table.job.page->table->output);
  out += ": [";
  for (std::size_t i = 0; i < row.cells.size(); ++i) {
    if (i > 0) out += ", ";
    AppendJsonString(out, row.cells[i]);
  }
  out += "], \"error\": ";
  if (row.error.empty()) {
    out += "null";
  } else {
    AppendJsonString(out, row.error);
  }
  out += '}';
}

}  // namespace

// Stops at the first field text that cannot be used and returns its problem, with table then only
// partly filled. The table points into the page, so the page must outlive it.
Problem SetJobTable(const TableJob& given, ClassicTable& table) {
  const PageEntry& page = *given.page;
  if (page.table == nullptr) {
    Problem problem;
    problem.kind = ProblemKind::kNoTable;
    problem.page = &page;
    return problem;
  }
  const TableEntry& entry = *page.table;
  // This clears json as well, so a caller sets json after this call. It also means given must not
  // be table.job itself, which would be emptied before it is copied.
  table = ClassicTable{};
  table.job = given;
  table.job.fields.clear();
  table.job.command = &entry.cell;
  table.job.sweepField = FindField(page, entry.rowField);
  table.columnField = FindField(page, entry.columnField);
  bool rowsGiven = false, targetsGiven = false;
  for (const GivenField& field : given.fields) {
    Problem problem;
    if (field.field == table.job.sweepField) {
      rowsGiven = true;
      problem = SetRows(page, *field.field, field.text, table.job.sweep);
    } else if (field.field == table.columnField) {
      targetsGiven = true;
      problem = SetTargets(page, *field.field, field.text, table.targets);
    } else {
      table.job.fields.push_back(field);
    }
    if (problem) return problem;
  }
  // The fields the cells read that nothing gives (strictly, every one).
  Problem missing;
  missing.kind = ProblemKind::kMissingFields;
  missing.page = &page;
  missing.command = &entry.cell;
  for (int id : entry.cell.reads) {
    for (const FieldEntry& field : page.fields) {
      if (field.controlId != id) continue;
      // The row and column fields never enter job.fields, so flags tell whether they were given.
      // They are required under any rules; another field counts as missing only when the rules are
      // strict.
      const bool given =
          field.name == entry.rowField ? rowsGiven
          : field.name == entry.columnField
              ? targetsGiven
              : GivenAsOption(table.job, &field) || !table.job.rules.strict;
      if (!given) missing.fields.push_back(&field);
    }
  }
  if (!missing.fields.empty()) return missing;
  return {};
}

TableOutcome RunClassicTableRows(const ClassicTable& table, std::int64_t first,
                                 std::int64_t count, const TextSink& sink) {
  const TableJob& job = table.job;
  TableOutcome outcome;
  std::string out;
  if (first == 0) {
    if (table.json) {
      AppendJsonHeader(out, table);
    } else {
      std::vector<std::string> header = {std::string(job.sweepField->name)};
      header.insert(header.end(), table.targets.begin(), table.targets.end());
      header.emplace_back("error");
      AppendCsvRecord(out, header, job.delimiter, job.crlf ? kCrLf : kLf);
    }
  }
  // Comparing count with the rows left, not adding it to first, keeps a very large count from
  // overflowing. With 3 rows, first 1 and count 10, the end is 3.
  const std::int64_t end =
      count < job.sweep.rows - first ? first + count : job.sweep.rows;
  for (std::int64_t i = first; i < end; ++i) {
    const std::string rowText =
        SweepValueText(FieldReader::kTextToNumber, SweepValue(job.sweep, i));
    const RowText row = ComputeRow(table, rowText);
    // A row counts as failed once, however many of its cells failed, and it is still written and
    // counted in rows.
    if (!row.error.empty()) ++outcome.failedRows;
    ++outcome.rows;
    if (table.json) {
      AppendJsonRow(out, table, rowText, row, i == 0);
    } else {
      std::vector<std::string> record = {rowText};
      record.insert(record.end(), row.cells.begin(), row.cells.end());
      record.push_back(row.error);
      AppendCsvRecord(out, record, job.delimiter, job.crlf ? kCrLf : kLf);
    }
    // Handing over the text once it reaches 65536 bytes keeps memory small for long tables. A sink
    // that returns false ends the run, and the rows counted by then include those in the refused
    // piece.
    if (out.size() >= (1 << 16)) {
      if (!sink(out)) {
        outcome.outputError = true;
        return outcome;
      }
      out.clear();
    }
  }
  // A range that stops before the last row leaves the JSON array open, for the next piece to
  // continue.
  if (table.json && end == job.sweep.rows) out += "\n]}\n";
  if (!out.empty() && !sink(out)) outcome.outputError = true;
  return outcome;
}

TableOutcome RunClassicTable(const ClassicTable& table, const TextSink& sink) {
  return RunClassicTableRows(table, 0, table.job.sweep.rows, sink);
}

}  // namespace zandrel
