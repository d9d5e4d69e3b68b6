#include "web/csv_table_calls.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

#include "cli/arguments.h"
#include "tables/table_pages.h"
#include "tables/csv.h"
#include "tables/input_encoding.h"
#include "tables/table_run.h"
#include "tables/windows_1252.h"
#include "web/ansi_text.h"

namespace zandrel {

namespace {

// The held table and where its reader stands in it.
struct HeldTable {
  Invocation invocation;
  std::string bytes;
  std::size_t at = 0;
  std::unique_ptr<CsvTable> table;
  std::string header;  // written by Start, given with the first rows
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
  std::vector<std::string> record;
  while (reader.Next(record) == CsvStatus::kRecord) ++shape.rows;
  return shape;
}

// Whether the header has a column read as the field (not a kept one).
bool HasFieldColumn(const Invocation& invocation,
                    const std::vector<std::string>& header,
                    std::string_view field) {
  for (const std::string& name : header) {
    if (KeptIndex(invocation.job, name) < 0 && EqualsAnyCase(name, field)) {
      return true;
    }
  }
  return false;
}

ArgumentParse Parse(const std::vector<std::string>& args) {
  const std::vector<std::string_view> views(args.begin(), args.end());
  return ParseArguments(views);
}

}  // namespace

TablePlan PlanCsvTable(
    std::vector<std::string> args,
    const std::vector<std::pair<std::string, std::string>>& defaults,
    char inputDelimiter, std::string table) {
  held.reset();
  for (std::string& arg : args) arg = Utf8ToAnsi(arg);
  ArgumentParse parse = Parse(args);
  TableShape shape;
  if (parse.error.empty()) {
    shape = ShapeOf(table, inputDelimiter);
    for (const auto& [name, text] : defaults) {
      if (text.empty() ||
          HasFieldColumn(parse.invocation, shape.header, name)) {
        continue;
      }
      args.push_back("--" + name + "=" + Utf8ToAnsi(text));
    }
    parse = Parse(args);
  }
  TablePlan plan;
  if (parse.error.empty() && parse.invocation.mode != OutputMode::kCsv) {
    parse.error = "a table of rows needs --csv";
  }
  if (!parse.error.empty()) {
    plan.message = TextAsUtf8(UsageMessage(parse.error, parse.invocation.job));
    return plan;
  }
  plan.rows = shape.rows;
  if (plan.rows > kMaxTableRows) {
    plan.message =
        "A table has at most " + std::to_string(kMaxTableRows) + " rows.";
    return plan;
  }
  auto next = std::make_unique<HeldTable>();
  next->invocation = std::move(parse.invocation);
  next->bytes = std::move(table);
  next->table = std::make_unique<CsvTable>(
      next->invocation.job, SourceOver(next->bytes, next->at), inputDelimiter);
  const TableOutcome outcome =
      next->table->Start([&next](std::string_view text) {
        next->header += text;
        return true;
      });
  if (outcome.inputError) {
    plan.message = TextAsUtf8(UsageMessage(outcome.message, next->invocation.job));
    return plan;
  }
  plan.ok = true;
  held = std::move(next);
  return plan;
}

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
  piece.done = held->table->Done();
  if (outcome.inputError) {
    piece.message = TextAsUtf8(UsageMessage(outcome.message, held->invocation.job));
  }
  if (piece.done) held.reset();
  return piece;
}

}  // namespace zandrel
