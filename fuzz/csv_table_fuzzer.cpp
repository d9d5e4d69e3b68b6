// A planner's file, any bytes at all, through the table engine. The first
// byte chooses the job, the second the delimiter, the rest is the file:
//   "\x00,traffic,lines\n10,15\n"
//       -> erlang-b blocking --csv, read strictly, written as CSV
//   bits of byte 0: 0-1 the command (erlang-b blocking, erlang-c
//   wait-beyond with a threshold given, staffing with its targets given,
//   extended-erlang-b traffic), 2 as typed, 3 decimal comma, 4 JSON Lines,
//   5 keep "site", 6 CRLF.
//   byte 1: ';', '\t' or '|' as the delimiter, anything else ','.
//
// Whatever the bytes, the run ends (inputError or not) and:
//   - the same bytes come out whole, row by row in pieces (the browser's
//     table of intervals), split at a record into two tables (its workers)
//     and on three threads, with the same outcome;
//   - without an input error, the output is what it says: a header and
//     `rows` records of the header's field count in well-formed UTF-8
//     (CSV), or `rows` JSON
//     objects in well-formed UTF-8 (JSON Lines), the error of exactly
//     `failedRows` of them not empty.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "tables/csv.h"
#include "tables/table_job.h"
#include "tables/table_run.h"
#include "tables/utf8.h"

namespace zandrel::fuzz {
namespace {

struct JobChoice {
  const char* page;
  const char* command;
  std::vector<std::pair<const char*, const char*>> options;
};

const JobChoice kChoices[] = {
    {"erlang-b", "blocking", {}},
    {"erlang-c", "wait-beyond", {{"threshold", "20"}}},
    {"staffing",
     "",
     {{"service-level", "80"}, {"answer-within", "20"}, {"aht", "180"}}},
    {"extended-erlang-b", "traffic", {{"recall", "50"}}},
};

// The job of the first byte and the delimiter of the second; false where
// the options are a usage error (decimal comma with a comma delimiter).
bool MakeJob(std::uint8_t bits, std::uint8_t delimiter, TableJob& job) {
  const JobChoice& choice = kChoices[bits & 3];
  FuzzCheck(!SetJobCommand(job, choice.page, choice.command),
            "a command of the catalogue", choice.page);
  for (const auto& [name, text] : choice.options) {
    const FieldEntry* field = nullptr;
    FuzzCheck(!FindNewField(job, name, field) && field != nullptr,
              "a field of the catalogue", name);
    job.fields.push_back({field, text});
  }
  job.rules.strict = (bits & 4) == 0;
  job.rules.decimalComma = (bits & 8) != 0;
  job.jsonLines = (bits & 16) != 0;
  if ((bits & 32) != 0) FuzzCheck(!SetJobKeep(job, "site"), "keep");
  job.crlf = (bits & 64) != 0;
  job.delimiter = delimiter == ';' || delimiter == '\t' || delimiter == '|'
                      ? static_cast<char>(delimiter)
                      : ',';
  return !CheckJob(job, true) &&
         !(job.rules.decimalComma && job.delimiter == ',');
}

// A source over the bytes that hands out at most `most` at a time, so that
// records and UTF-16 code units are split between reads.
CsvSource BytesSource(std::string_view bytes, std::size_t most) {
  return [bytes, most](char* buffer, std::size_t size) mutable -> long {
    const std::size_t count = std::min({bytes.size(), size, most});
    std::memcpy(buffer, bytes.data(), count);
    bytes.remove_prefix(count);
    return static_cast<long>(count);
  };
}

struct Run {
  TableOutcome outcome;
  std::string text;
};

TextSink Into(std::string& text) {
  return [&text](std::string_view piece) {
    text.append(piece);
    return true;
  };
}

// Why the input ended the table: its message, or its header's problem.
std::string Why(const TableOutcome& outcome) {
  if (!outcome.problem) return outcome.message;
  return std::string(ProblemKindName(outcome.problem.kind)) + " " +
         outcome.problem.name;
}

std::string Summary(const TableOutcome& outcome) {
  return "rows " + std::to_string(outcome.rows) + ", failed " +
         std::to_string(outcome.failedRows) + ", input error " +
         std::to_string(outcome.inputError) + " \"" + Why(outcome) + "\"";
}

// Adds a later piece's rows and its input error to the outcome so far.
void Add(TableOutcome& all, const TableOutcome& piece) {
  all.rows += piece.rows;
  all.failedRows += piece.failedRows;
  if (piece.inputError) {
    all.inputError = true;
    all.message = piece.message;
    all.problem = piece.problem;
  }
}

void CheckSame(const Run& whole, const Run& other, std::string_view how,
               std::string_view input) {
  FuzzRequire(other.text == whole.text &&
                  Summary(other.outcome) == Summary(whole.outcome),
              how, [&] {
                return Printable(input) + " -> " + Summary(whole.outcome) +
                       " against " + Summary(other.outcome);
              });
}

bool WellFormedUtf8(std::string_view text) {
  while (!text.empty()) {
    const std::size_t length = Utf8SequenceLength(text);
    if (length == 0) return false;
    text.remove_prefix(length);
  }
  return true;
}

// JSON Lines end in LF, with --crlf too: CRLF is for CSV readers.
void CheckJsonLines(const Run& run, std::string_view input) {
  constexpr std::string_view eol = "\n";
  const auto detail = [&] {
    return Printable(input) + " -> " + Summary(run.outcome) + "\n" + run.text;
  };
  FuzzRequire(WellFormedUtf8(run.text), "JSON Lines are UTF-8", detail);
  std::int64_t lines = 0, clean = 0;
  std::string_view rest = run.text;
  while (!rest.empty()) {
    const std::size_t end = rest.find(eol);
    FuzzRequire(end != std::string_view::npos, "each row ends its line",
                detail);
    const std::string_view line = rest.substr(0, end);
    FuzzRequire(line.size() >= 2 && line.front() == '{' && line.back() == '}',
                "a row is one object", detail);
    clean += line.ends_with("\"error\": null}");
    ++lines;
    rest.remove_prefix(end + eol.size());
  }
  FuzzRequire(lines == run.outcome.rows, "one line a row", detail);
  FuzzRequire(lines - clean == run.outcome.failedRows,
              "the failed rows carry an error", detail);
}

void CheckCsv(const Run& run, char delimiter, std::string_view input) {
  const auto detail = [&] {
    return Printable(input) + " -> " + Summary(run.outcome) + "\n" + run.text;
  };
  FuzzRequire(WellFormedUtf8(run.text), "CSV output is UTF-8", detail);
  CsvReader reader(BytesSource(run.text, run.text.size()), delimiter);
  std::vector<std::string> fields;
  FuzzRequire(reader.Next(fields) == CsvStatus::kRecord, "a header", detail);
  FuzzRequire(!fields.empty() && fields.back() == "error",
              "the header ends in error", detail);
  const std::size_t width = fields.size();
  std::int64_t rows = 0, failed = 0;
  CsvStatus status;
  while ((status = reader.Next(fields)) == CsvStatus::kRecord) {
    FuzzRequire(fields.size() == width && reader.RecordError().empty(),
                "each row as wide as the header", detail);
    failed += !fields.back().empty();
    ++rows;
  }
  FuzzRequire(status == CsvStatus::kEnd, "the output reads to its end", detail);
  FuzzRequire(rows == run.outcome.rows, "the rows counted", detail);
  FuzzRequire(failed == run.outcome.failedRows,
              "the failed rows carry an error", detail);
}

void CheckTable(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return;
  TableJob job;
  if (!MakeJob(data[0], data[1], job)) return;
  const std::string_view input(reinterpret_cast<const char*>(data + 2),
                               size - 2);

  Run whole;
  whole.outcome = RunCsvTable(job, BytesSource(input, 7), Into(whole.text));

  // Row by row, as the browser runs its table of intervals.
  Run pieces;
  {
    CsvTable table(job, BytesSource(input, input.size()), job.delimiter);
    pieces.outcome = table.Start(Into(pieces.text));
    for (int call = 0; !table.Done() && call < 100000; ++call) {
      Add(pieces.outcome, table.Rows(1 + call % 3, Into(pieces.text)));
    }
    FuzzCheck(table.Done(), "the pieces end", Printable(input));
  }
  CheckSame(whole, pieces, "the pieces join to the whole", input);

  // Split at record k, as the browser's workers split a table: k records
  // on one table, then a second passes over them and runs the rest.
  Run split;
  {
    const std::int64_t k = static_cast<std::int64_t>(size % 5);
    CsvTable first(job, BytesSource(input, input.size()), job.delimiter);
    split.outcome = first.Start(Into(split.text));
    if (!first.Done()) {
      Add(split.outcome, first.Rows(k, Into(split.text)));
      if (!split.outcome.inputError) {
        CsvTable second(job, BytesSource(input, 3), job.delimiter);
        std::string header;
        second.Start(Into(header));
        Add(split.outcome, second.Skip(k));
        if (!second.Done()) {
          Add(split.outcome,
              second.Rows(std::numeric_limits<std::int64_t>::max(),
                          Into(split.text)));
        }
      }
    }
  }
  CheckSame(whole, split, "a table split at a record joins to the whole",
            input);

  Run threads;
  {
    CsvTable table(job, BytesSource(input, 5), job.delimiter);
    threads.outcome = table.Start(Into(threads.text));
    if (!table.Done()) {
      const TableOutcome rest = table.RowsOnThreads(3, Into(threads.text));
      threads.outcome.rows += rest.rows;
      threads.outcome.failedRows += rest.failedRows;
      threads.outcome.inputError = rest.inputError;
      threads.outcome.message = rest.message;
      threads.outcome.problem = rest.problem;
    }
  }
  CheckSame(whole, threads, "three threads write what one does", input);

  FuzzCheck(whole.outcome.inputError != Why(whole.outcome).empty(),
            "an input error says why", Summary(whole.outcome));
  if (whole.outcome.inputError) return;
  if (job.jsonLines) {
    CheckJsonLines(whole, input);
  } else {
    CheckCsv(whole, job.delimiter, input);
  }
}

}  // namespace
}  // namespace zandrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  zandrel::fuzz::CheckTable(data, size);
  return 0;
}
