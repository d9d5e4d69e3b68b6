#include "web/csv_table_calls.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

#include "numtext/number_to_text.h"
#include "tables/csv.h"
#include "tables/day_summary_rows.h"
#include "tables/input_encoding.h"
#include "tables/interval_times.h"
#include "tables/table_header.h"
#include "tables/table_job.h"
#include "tables/table_pages.h"
#include "tables/table_run.h"
#include "tables/windows_1252.h"
#include "web/ansi_text.h"
#include "web/problem_words.h"

namespace zandrel {

namespace {

// The held table and where its reader stands in it.
struct HeldTable {
  TableJob job;
  std::string bytes;
  std::size_t at = 0;
  std::unique_ptr<CsvTable> table;
  std::string header;   // written by Start, given with the first rows
  std::string summary;  // the day records of the rows since the last piece
};

std::unique_ptr<HeldTable> held;

// Reads bytes from at on, moving at.
CsvSource SourceOver(const std::string& bytes, std::size_t& at) {
  return [&bytes, &at](char* buffer, std::size_t size) -> long {
    const std::size_t count = std::min(size, bytes.size() - at);
    std::memcpy(buffer, bytes.data() + at, count);
    at += count;
    return static_cast<long>(count);
  };
}

// The column names and the number of records after them, as far as the
// records can be read.
struct TableShape {
  std::vector<std::string> header;
  std::int64_t rows = 0;
};

TableShape ShapeOf(const std::string& bytes, char delimiter) {
  std::size_t at = 0;
  CsvReader reader(DecodedInput(SourceOver(bytes, at)), delimiter);
  TableShape shape;
  if (reader.Next(shape.header) != CsvStatus::kRecord) return shape;
  if (const char sep = SepLineDelimiter(shape.header, delimiter)) {
    reader.SetDelimiter(sep);
    shape.header.clear();
    if (reader.Next(shape.header) != CsvStatus::kRecord) return shape;
  }
  std::vector<std::string> record;
  while (reader.Next(record) == CsvStatus::kRecord) ++shape.rows;
  return shape;
}

// Whether the header has a column read as the field (not a kept one).
bool HasFieldColumn(const TableJob& job, const std::vector<std::string>& header,
                    std::string_view field) {
  const FieldEntry* entry = FindField(*job.page, field);
  for (const std::string& cell : header) {
    const std::string_view name = ColumnName(job, cell);
    if (entry != nullptr && KeptIndex(job, name) < 0 &&
        HeaderField(*job.page, name) == entry) {
      return true;
    }
  }
  return false;
}

// The job the form and the table make, with zandrel-cli's checks; none when
// it holds.
Problem MakeJob(
    const CsvTableOf& of,
    const std::vector<std::pair<std::string, std::string>>& defaults,
    const TableShape& shape, TableJob& job) {
  job.rules = of.rules;
  job.delimiter = of.delimiter;
  Problem problem = SetJobCommand(job, of.page, of.command);
  if (!problem && !of.keep.empty()) problem = SetJobKeep(job, of.keep);
  for (const auto& [name, text] : defaults) {
    if (problem) break;
    if (text.empty() || HasFieldColumn(job, shape.header, name)) continue;
    const FieldEntry* field = nullptr;
    problem = FindNewField(job, name, field);
    if (!problem) job.fields.push_back({field, Utf8ToAnsi(text)});
  }
  return problem ? problem : CheckJob(job, true);
}

// An input error in the module's words.
std::string OutcomeWords(const TableOutcome& outcome) {
  return TextAsUtf8(outcome.problem ? ModuleWords(outcome.problem)
                                    : outcome.message);
}

// The kept times' step in the form's words: the length is its field.
std::string IntervalStepMessage(StepMismatch mismatch, const TableJob& job) {
  const FieldEntry* length = FindField(*job.page, "interval-minutes");
  std::string message = MismatchFacts(mismatch) + ": set " +
                        std::string(length->label) + " to " +
                        NumberToText(mismatch.stepMinutes) + ".";
  message[0] = 'T';
  return message;
}

}  // namespace

TablePlan PlanCsvTable(
    const CsvTableOf& of,
    const std::vector<std::pair<std::string, std::string>>& defaults,
    char inputDelimiter, std::string table) {
  held.reset();
  auto next = std::make_unique<HeldTable>();
  const TableShape shape = ShapeOf(table, inputDelimiter);
  const Problem problem = MakeJob(of, defaults, shape, next->job);
  TablePlan plan;
  if (problem) {
    plan.message = TextAsUtf8(ModuleWords(problem));
    plan.problem = ProblemJson(problem);
    return plan;
  }
  // As many rows as zandrel-cli takes: the page draws only those in view.
  plan.rows = shape.rows;
  next->bytes = std::move(table);
  next->table = std::make_unique<CsvTable>(
      next->job, SourceOver(next->bytes, next->at), inputDelimiter);
  const TableOutcome outcome =
      next->table->Start([&next](std::string_view text) {
        next->header += text;
        return true;
      });
  if (outcome.intervalStep) {
    plan.message = IntervalStepMessage(*outcome.intervalStep, next->job);
    return plan;
  }
  if (outcome.inputError) {
    plan.message = OutcomeWords(outcome);
    plan.problem = ProblemJson(outcome.problem);
    return plan;
  }
  if (IsStaffing(*next->job.page)) {
    next->table->Observe(DayRowWriting(next->job, next->summary));
  }
  plan.ok = true;
  held = std::move(next);
  return plan;
}

namespace {

// Whether the held table is done after a piece, and why it ended early; a
// done table is let go.
CsvTablePiece Ended(CsvTablePiece piece, const TableOutcome& outcome) {
  piece.done = held->table->Done();
  if (outcome.inputError) {
    piece.message = OutcomeWords(outcome);
  }
  if (piece.done) held.reset();
  return piece;
}

}  // namespace

CsvTablePiece CsvTableRows(std::int64_t count) {
  CsvTablePiece piece;
  if (!held) return piece;
  piece.csv = std::move(held->header);
  held->header.clear();
  const TableOutcome outcome =
      held->table->Rows(count, [&piece](std::string_view text) {
        piece.csv += text;
        return true;
      });
  piece.summary = std::move(held->summary);
  held->summary.clear();
  return Ended(std::move(piece), outcome);
}

CsvTablePiece CsvTableSkip(std::int64_t count) {
  if (!held) return {};
  if (count > 0) held->header.clear();
  return Ended({}, held->table->Skip(count));
}

}  // namespace zandrel
