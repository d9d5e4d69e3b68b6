#include "tables/table_run.h"

#include <algorithm>
#include <cstddef>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "tables/input_encoding.h"
#include "tables/json.h"
#include "tables/ordered_batches.h"
#include "tables/rows_in_flight.h"
#include "tables/run_command.h"
#include "tables/strict_reading.h"
#include "tables/table_header.h"
#include "tables/table_pages.h"

namespace zandrel {

namespace {

constexpr std::size_t kFlushBytes = 1 << 16;
constexpr std::size_t kCacheLine = 64;
constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";

// Where each output column takes its text from.
struct TableLayout {
  // The input columns; nullptr for a column kept unchanged.
  std::vector<const FieldEntry*> inputs;
  std::vector<const OutputEntry*> outputs;
  std::vector<FieldRead> reads;  // the command's, for the reading rules
  // For each input column, the output that takes it over, or -1.
  std::vector<int> inputOutput;
  // The outputs with a column of their own, by index into outputs.
  std::vector<std::size_t> extraOutputs;
  // The names of all columns: the input columns as given, then the extra
  // outputs, then "error".
  std::vector<std::string> columns;
};

TableLayout MakeLayout(const TableJob& job,
                       std::vector<const FieldEntry*> inputs,
                       const std::vector<std::string>& inputNames) {
  TableLayout layout;
  layout.inputs = std::move(inputs);
  layout.outputs = CommandOutputs(*job.page, *job.command);
  layout.reads = CommandReads(*job.page, *job.command);
  std::vector<bool> taken(layout.outputs.size(), false);
  for (const FieldEntry* input : layout.inputs) {
    int over = -1;
    for (std::size_t i = 0; input != nullptr && i < layout.outputs.size();
         ++i) {
      if (layout.outputs[i]->name == input->name) {
        over = static_cast<int>(i);
        taken[i] = true;
      }
    }
    layout.inputOutput.push_back(over);
  }
  for (std::size_t i = 0; i < layout.outputs.size(); ++i) {
    if (!taken[i]) layout.extraOutputs.push_back(i);
  }
  layout.columns = inputNames;
  for (std::size_t i : layout.extraOutputs) {
    layout.columns.emplace_back(layout.outputs[i]->name);
  }
  layout.columns.emplace_back("error");
  return layout;
}

// Collects output and hands it to the sink in chunks.
class ChunkedWriter {
 public:
  explicit ChunkedWriter(const TextSink& sink) : sink_(sink) {}
  std::string& Buffer() { return buffer_; }
  void FlushIfFull() {
    if (buffer_.size() >= kFlushBytes) Flush();
  }
  bool Flush() {
    if (!buffer_.empty() && ok_) ok_ = sink_(buffer_);
    buffer_.clear();
    return ok_;
  }
  bool Ok() const { return ok_; }

 private:
  const TextSink& sink_;
  std::string buffer_;
  bool ok_ = true;
};

// A CSV header; JSON lines have none, each object names its columns.
const char* LineEnd(const TableJob& job) { return job.crlf ? kCrLf : kLf; }

// A spreadsheet's file (one with a byte order mark) gets CSV that a
// spreadsheet opens as UTF-8: with a mark of its own.
void AppendHeader(std::string& out, const TableJob& job,
                  const TableLayout& layout, bool inputMarked = false) {
  if (!job.jsonLines) {
    if (job.bom || inputMarked) out += kUtf8Bom;
    AppendCsvRecord(out, layout.columns, job.delimiter, LineEnd(job));
  }
}

// One row as a CSV record, or as a JSON object on one line whose "error" is
// null when the row showed no message:
//   {"traffic": "10", "lines": "15", "blocking": "3.650", "error": null}
void AppendRecord(std::string& out, const TableJob& job,
                  const TableLayout& layout,
                  const std::vector<std::string>& record, bool failed) {
  if (!job.jsonLines) {
    AppendCsvRecord(out, record, job.delimiter, LineEnd(job));
    return;
  }
  out += '{';
  for (std::size_t i = 0; i < record.size(); ++i) {
    if (i > 0) out += ", ";
    AppendJsonString(out, layout.columns[i]);
    out += ": ";
    if (i + 1 == record.size() && !failed) {
      out += "null";
    } else {
      AppendJsonString(out, record[i]);
    }
  }
  out += "}\n";
}

// Appends a row that was not computed: its input texts as far as the
// header has columns for them, empty outputs and the reason.
void AppendFailedRow(std::string& out, const TableJob& job,
                     const TableLayout& layout, std::vector<std::string>& texts,
                     std::string reason, std::vector<std::string>& record) {
  record.clear();
  for (std::size_t i = 0; i < layout.inputs.size(); ++i) {
    const bool own = layout.inputOutput[i] < 0 && i < texts.size();
    record.push_back(own ? std::move(texts[i]) : std::string());
  }
  record.resize(record.size() + layout.extraOutputs.size());
  record.push_back(std::move(reason));
  AppendRecord(out, job, layout, record, true);
}

// The kept columns' texts of a record as written, in the order of job.keep.
void KeptTexts(const TableJob& job, const TableLayout& layout,
               const std::vector<std::string>& record,
               std::vector<std::string>& kept) {
  kept.assign(job.keep.size(), std::string());
  for (std::size_t i = 0; i < layout.inputs.size() && i < record.size(); ++i) {
    const int k =
        layout.inputs[i] == nullptr ? KeptIndex(job, layout.columns[i]) : -1;
    if (k >= 0) kept[k] = record[i];
  }
}

// Runs the command on the options plus one row of input texts and appends
// the row of results; true when the row shows a message. work is kept from
// row to row of the layout on one thread. With seen, the row's values go
// there too.
bool AppendRow(std::string& out, const TableJob& job, const TableLayout& layout,
               std::vector<std::string>& texts,
               std::vector<std::string>& record, RuledRows& work,
               TableRowValues* seen = nullptr) {
  // The same keys in every row, so the map's nodes stay.
  std::map<int, std::string>& fields = work.fields;
  for (const GivenField& given : job.fields) {
    fields[given.field->controlId] = given.text;
  }
  for (std::size_t i = 0; i < layout.inputs.size(); ++i) {
    if (layout.inputs[i] != nullptr) {
      fields[layout.inputs[i]->controlId] = texts[i];
    }
  }
  RunRowUnderRules(*job.page, *job.command, layout.reads, layout.outputs,
                   job.rules, work);
  // As the command got them: the reading rules have rewritten them in place.
  if (seen != nullptr) seen->fields = fields;
  const CommandRun& run = work.ruled.run;

  record.resize(layout.inputs.size() + layout.extraOutputs.size() + 1);
  std::size_t k = 0;
  for (std::size_t i = 0; i < layout.inputs.size(); ++i) {
    const int over = layout.inputOutput[i];
    if (over < 0) {
      record[k++] = std::move(texts[i]);
    } else {
      record[k++] = run.outputs[over];
    }
  }
  for (std::size_t i : layout.extraOutputs) record[k++] = run.outputs[i];
  if (run.failed) {
    record[k] = run.message;
  } else {
    record[k].clear();
  }
  AppendRecord(out, job, layout, record, run.failed);
  if (seen != nullptr) {
    seen->failed = run.failed;
    seen->outputs = run.outputs;
    KeptTexts(job, layout, record, seen->kept);
  }
  return run.failed;
}

// Sweep rows first .. end - 1, counting those with a message into failed.
void AppendSweepRows(std::string& out, const TableJob& job,
                     const TableLayout& layout, std::int64_t first,
                     std::int64_t end, std::int64_t& failed) {
  std::vector<std::string> texts(1);
  std::vector<std::string> results;
  RuledRows work;
  const FieldReader reader = SweptFieldReader(*job.command, *job.sweepField);
  for (std::int64_t i = first; i < end; ++i) {
    texts[0] = SweepValueText(reader, SweepValue(job.sweep, i));
    if (job.rules.decimalComma) UseDecimalComma(texts[0]);
    if (AppendRow(out, job, layout, texts, results, work)) ++failed;
  }
}

TableOutcome InputError(std::string message) {
  TableOutcome outcome;
  outcome.inputError = true;
  outcome.message = std::move(message);
  return outcome;
}

bool IsBlankText(const std::string& text) {
  return text.find_first_not_of(" \t") == std::string::npos;
}

// Why a record cannot be a row, or "": a field count other than the
// header's, or nothing but delimiters and blanks.
std::string RecordProblem(const std::vector<std::string>& record,
                          std::size_t columns, long long line) {
  const auto where = [line] { return "line " + std::to_string(line) + ": "; };
  if (record.size() != columns &&
      !(record.size() == 1 && IsBlankText(record[0]))) {
    return where() + std::to_string(record.size()) +
           (record.size() == 1 ? " field" : " fields") +
           " where the header has " + std::to_string(columns);
  }
  for (const std::string& text : record) {
    if (!IsBlankText(text)) return {};
  }
  return where() + "the row is empty";
}

// Blank records are held until a later one says whether data follows them;
// past this many bytes held, the rows follow as if it did, so that no input
// can make the table hold more.
constexpr std::size_t kMaxHeldBytes = kMaxCsvRecordBytes;

bool IsBlankRecord(const std::vector<std::string>& record) {
  return std::all_of(record.begin(), record.end(), IsBlankText);
}

// A record read, and why it cannot be a row ("" when it can).
struct ReadRow {
  std::vector<std::string> texts;
  std::string problem;
  long long line = 0;
};

// The memory a read row takes, its texts' buffers with their slack.
std::size_t HeldBytes(const ReadRow& row) {
  std::size_t bytes = sizeof row + row.problem.capacity();
  for (const std::string& text : row.texts) {
    bytes += sizeof text + text.capacity();
  }
  return bytes;
}

// What the next record is to the table: a row, no row (a repeated header,
// or a blank record after the last data), or the end of the input.
enum class Taken { kRow, kNoRow, kEnd };

struct RowBatch {
  std::vector<ReadRow> rows;   // CSV records
  std::size_t inputBytes = 0;  // held by rows
  std::int64_t first = 0;      // sweep rows first .. end - 1
  std::int64_t end = 0;
  std::string out;
  std::int64_t failed = 0;
  std::vector<TableRowValues> seen;  // with an observer, one per row
  RuledRows work;                    // kept from row to row of the batch
};

std::size_t BatchBytes(const RowBatch& batch) {
  return CountedBatchBytes(batch.inputBytes, batch.out.capacity());
}

// A batch's output, appended to the outcome once it is written.
bool WriteBatch(const RowBatch& batch, const TextSink& sink,
                TableOutcome& outcome) {
  outcome.rows +=
      static_cast<std::int64_t>(batch.rows.size()) + (batch.end - batch.first);
  outcome.failedRows += batch.failed;
  if (batch.out.empty() || sink(batch.out)) return true;
  outcome.outputError = true;
  return false;
}

}  // namespace

// Records read ahead for the interval's step, at most: enough for a few
// queues that share each time.
constexpr std::size_t kLookAheadRecords = 64;

struct CsvTable::State {
  State(const TableJob& given, CsvSource source, char inputDelimiter)
      : job(given),
        inputDelimiter(inputDelimiter),
        reader(DecodedInput(std::move(source), &marked), inputDelimiter) {
    UseInputDelimiter(inputDelimiter);
  }
  // The semicolon is the delimiter where the comma is the decimal sign.
  void UseInputDelimiter(char delimiter) {
    inputDelimiter = delimiter;
    job.rules.pointMayGroup =
        delimiter == ';' && !job.rules.decimalComma && !job.rules.decimalPoint;
  }
  TableJob job;
  char inputDelimiter;  // unless a first line "sep=X" names another
  bool marked = false;  // the input started with a byte order mark
  // Every thread reads the job and the layout for every row while the
  // reading thread writes the reader and the record: cache lines of their
  // own keep those writes from taking the job and the layout out of the
  // other cores' caches (seen as a table a third slower on 15 threads,
  // depending on where the allocation fell).
  alignas(kCacheLine) CsvReader reader;
  alignas(kCacheLine) TableLayout layout;
  alignas(kCacheLine) std::vector<std::string> record;  // as last read
  ReadRow row;                                          // the one Rows works on
  std::vector<std::string> results;
  RuledRows work;                   // kept from row to row
  std::vector<std::string> header;  // to know the header when it repeats
  bool done = false;
  RowObserver observer;

  // Records read ahead of the table: blank ones and repeated headers, each
  // run of equal ones on consecutive lines held once, then the first record
  // with data after them, or the end of the input.
  struct Held {
    std::vector<std::string> texts;
    long long line = 0;  // of the first of the run
    std::int64_t count = 0;
    bool header = false;
  };
  std::deque<Held> held;
  std::size_t heldBytes = 0;
  ReadRow after;  // the record with data after those held
  bool hasAfter = false;
  bool ended = false;
  std::string endError;  // why the input could not be read to its end
  bool readFailed = false;

  // The record last read: its line and why it is incomplete.
  long long recordLine = 0;
  std::string recordError;
  // Records read ahead for the interval's step, with their lines and errors.
  std::deque<std::vector<std::string>> ahead;
  std::deque<std::pair<long long, std::string>> aheadLines;
  // Staffing's kept interval column and its clock.
  int intervalColumn = -1;
  std::optional<IntervalClock> clock;

  // Why a record just read cannot be a row, or "".
  std::string Problem(const std::vector<std::string>& texts) const {
    if (recordError.empty()) {
      return RecordProblem(texts, layout.inputs.size(), recordLine);
    }
    return "line " + std::to_string(recordLine) + ": " + recordError;
  }

  // The next record into record: one read ahead, or the reader's.
  CsvStatus NextRecord() {
    if (!ahead.empty()) {
      record = std::move(ahead.front());
      recordLine = aheadLines.front().first;
      recordError = std::move(aheadLines.front().second);
      ahead.pop_front();
      aheadLines.pop_front();
      return CsvStatus::kRecord;
    }
    const CsvStatus status = reader.Next(record);
    recordLine = reader.RecordLine();
    recordError = reader.RecordError();
    return status;
  }

  // Reads ahead until the kept interval times' first steps are known; the
  // mismatch when they are not the interval's length.
  std::optional<StepMismatch> StartClock() {
    const KeptIntervalColumn column =
        FindIntervalColumn(job, header, layout.inputs);
    if (column.index < 0) return std::nullopt;
    intervalColumn = column.index;
    const std::string name(ColumnName(job, header[intervalColumn]));
    clock.emplace(name, column.lengthMinutes);
    if (column.lengthMinutes == 0) return std::nullopt;
    IntervalClock probe(name, column.lengthMinutes);
    while (ahead.size() < kLookAheadRecords && !probe.StepKnown() &&
           !(probe.Started() && !probe.Timed()) &&
           reader.Next(record) == CsvStatus::kRecord) {
      ahead.push_back(record);
      aheadLines.emplace_back(reader.RecordLine(), reader.RecordError());
      if (reader.RecordError().empty() && !IsRepeatedHeader(record, header) &&
          intervalColumn < static_cast<int>(record.size()) &&
          !IsBlankText(record[intervalColumn])) {
        probe.Row(record[intervalColumn]);
      }
    }
    if (probe.FirstStep() == 0 ||
        StepIsLength(probe.FirstStep(), column.lengthMinutes)) {
      return std::nullopt;
    }
    return StepMismatch{name, probe.FirstStep(), column.lengthMinutes};
  }

  // Reads one record into after or held, or notes the end.
  void ReadOn() {
    const CsvStatus status = NextRecord();
    if (status != CsvStatus::kRecord) {
      ended = true;
      if (status == CsvStatus::kError) {
        endError = "CSV input, " + reader.Error();
        readFailed = reader.ReadFailed();
      }
      return;
    }
    const bool isHeader = IsRepeatedHeader(record, header);
    if (!isHeader && !(recordError.empty() && IsBlankRecord(record))) {
      after.problem = Problem(record);
      after.line = recordLine;
      after.texts.swap(record);
      hasAfter = true;
      return;
    }
    const long long line = recordLine;
    if (!held.empty() && held.back().header == isHeader &&
        held.back().line + held.back().count == line &&
        held.back().texts == record) {
      ++held.back().count;
      return;
    }
    std::size_t bytes = 64;
    for (const std::string& text : record) bytes += 32 + text.size();
    heldBytes += bytes;
    held.push_back({std::move(record), line, 1, isHeader});
  }

  // The next record into row, its interval's time checked (a ragged row
  // still has its time, so the clock goes on through it).
  Taken Take(ReadRow& row, TableOutcome& outcome) {
    const Taken taken = TakeRecord(row, outcome);
    if (taken == Taken::kRow && clock &&
        intervalColumn < static_cast<int>(row.texts.size()) &&
        (row.problem.empty() || !IsBlankText(row.texts[intervalColumn]))) {
      std::string late = clock->Row(row.texts[intervalColumn]);
      if (row.problem.empty()) row.problem = std::move(late);
    }
    return taken;
  }

  // The next record into row. The end of the input, or input that cannot
  // be read (the outcome then says why), makes the table done.
  Taken TakeRecord(ReadRow& row, TableOutcome& outcome) {
    if (held.empty() && !hasAfter && !ended) ReadOn();
    if (!held.empty()) {
      if (!held.front().header) {
        while (!hasAfter && !ended && heldBytes <= kMaxHeldBytes) ReadOn();
      }
      Held& front = held.front();
      const bool header = front.header;
      const bool rowsFollow = hasAfter || heldBytes > kMaxHeldBytes;
      row.texts = front.texts;
      const long long line = front.line++;
      if (--front.count == 0) {
        std::size_t bytes = 64;
        for (const std::string& text : front.texts) bytes += 32 + text.size();
        heldBytes -= bytes;
        held.pop_front();
      }
      if (header) return Taken::kNoRow;
      if (!rowsFollow) {
        ++outcome.skippedRows;
        return Taken::kNoRow;
      }
      row.problem = RecordProblem(row.texts, layout.inputs.size(), line);
      row.line = line;
      return Taken::kRow;
    }
    if (hasAfter) {
      row.texts.swap(after.texts);
      row.problem = std::move(after.problem);
      row.line = after.line;
      hasAfter = false;
      return Taken::kRow;
    }
    if (!endError.empty()) {
      outcome.inputError = true;
      outcome.readFailed = readFailed;
      outcome.message = endError;
    }
    done = true;
    return Taken::kEnd;
  }

  // The next rows, up to count of them, into batch; false once there are
  // none. Input that cannot be read ends the table with its message.
  bool Fill(RowBatch& batch, std::size_t count, TableOutcome& outcome) {
    while (!done && batch.rows.size() < count &&
           batch.inputBytes < kBatchBytes) {
      ReadRow row;
      const Taken taken = Take(row, outcome);
      if (taken == Taken::kEnd) break;
      if (taken == Taken::kRow) {
        batch.rows.push_back(std::move(row));
        batch.inputBytes += HeldBytes(batch.rows.back());
      }
    }
    return !batch.rows.empty();
  }

  // Safe on any thread: it reads the job and the layout only.
  void Compute(RowBatch& batch) const {
    std::vector<std::string> results;
    if (observer) batch.seen.resize(batch.rows.size());
    for (std::size_t i = 0; i < batch.rows.size(); ++i) {
      ReadRow& row = batch.rows[i];
      TableRowValues* seen = observer ? &batch.seen[i] : nullptr;
      if (seen != nullptr) seen->line = row.line;
      if (!row.problem.empty()) {
        AppendFailedRow(batch.out, job, layout, row.texts,
                        std::move(row.problem), results);
        ++batch.failed;
        if (seen != nullptr) seen->failed = true;
      } else if (AppendRow(batch.out, job, layout, row.texts, results,
                           batch.work, seen)) {
        ++batch.failed;
      }
    }
  }
};

CsvTable::CsvTable(const TableJob& job, CsvSource source, char inputDelimiter)
    : state_(std::make_unique<State>(job, std::move(source), inputDelimiter)) {}

CsvTable::~CsvTable() = default;

bool CsvTable::Done() const { return state_->done; }

void CsvTable::Observe(RowObserver observer) {
  state_->observer = std::move(observer);
}

TableOutcome CsvTable::Start(const TextSink& sink) {
  State& state = *state_;
  state.done = true;
  switch (state.reader.Next(state.record)) {
    case CsvStatus::kEnd:
      return InputError("CSV input is empty; its first row must name fields");
    case CsvStatus::kError: {
      TableOutcome outcome = InputError("CSV input, " + state.reader.Error());
      outcome.readFailed = state.reader.ReadFailed();
      return outcome;
    }
    case CsvStatus::kRecord:
      break;
  }
  if (const char sep =
          state.reader.RecordError().empty()
              ? SepLineDelimiter(state.record, state.inputDelimiter)
              : 0) {
    state.reader.SetDelimiter(sep);
    state.UseInputDelimiter(sep);
    switch (state.reader.Next(state.record)) {
      case CsvStatus::kEnd:
        return InputError("CSV input has no header after its sep= line");
      case CsvStatus::kError:
        return InputError("CSV input, " + state.reader.Error());
      case CsvStatus::kRecord:
        break;
    }
  }
  if (!state.reader.RecordError().empty()) {
    return InputError("CSV header, " + state.reader.RecordError());
  }
  HeaderColumns columns;
  if (Problem problem = ReadHeader(state.job, state.record, columns)) {
    TableOutcome outcome = InputError({});
    outcome.problem = std::move(problem);
    return outcome;
  }
  state.layout = MakeLayout(state.job, columns.inputs, columns.names);
  state.header = state.record;
  if (std::optional<StepMismatch> mismatch = state.StartClock()) {
    TableOutcome outcome = InputError(MismatchReason(*mismatch));
    outcome.intervalStep = std::move(mismatch);
    return outcome;
  }

  ChunkedWriter writer(sink);
  AppendHeader(writer.Buffer(), state.job, state.layout, state.marked);
  TableOutcome outcome;
  outcome.outputError = !writer.Flush();
  state.done = outcome.outputError;
  return outcome;
}

TableOutcome CsvTable::Rows(std::int64_t count, const TextSink& sink) {
  State& state = *state_;
  ChunkedWriter writer(sink);
  TableOutcome outcome;
  ReadRow& row = state.row;
  for (std::int64_t i = 0; i < count && !state.done; ++i) {
    const Taken taken = state.Take(row, outcome);
    if (taken == Taken::kEnd) break;
    if (taken == Taken::kNoRow) continue;
    ++outcome.rows;
    TableRowValues seen;
    seen.line = row.line;
    TableRowValues* const seeing = state.observer ? &seen : nullptr;
    if (!row.problem.empty()) {
      AppendFailedRow(writer.Buffer(), state.job, state.layout, row.texts,
                      std::move(row.problem), state.results);
      ++outcome.failedRows;
      seen.failed = true;
    } else if (AppendRow(writer.Buffer(), state.job, state.layout, row.texts,
                         state.results, state.work, seeing)) {
      ++outcome.failedRows;
    }
    if (seeing != nullptr) state.observer(seen);
    writer.FlushIfFull();
    if (!writer.Ok()) state.done = true;
  }
  outcome.outputError = !writer.Flush();
  if (outcome.outputError) state.done = true;
  return outcome;
}

TableOutcome CsvTable::Skip(std::int64_t count) {
  State& state = *state_;
  TableOutcome outcome;
  for (std::int64_t i = 0; i < count && !state.done; ++i) {
    state.Take(state.row, outcome);
  }
  outcome.skippedRows = 0;  // the part that runs those records counts them
  return outcome;
}

TableOutcome CsvTable::RowsOnThreads(int threads, const TextSink& sink) {
  State& state = *state_;
  TableOutcome outcome;
  RunOrderedBatches<RowBatch>(
      threads, TableWindow(threads),
      [&](RowBatch& batch) {
        return state.Fill(batch, state.job.batchRows, outcome);
      },
      [&](RowBatch& batch) { state.Compute(batch); },
      [&](RowBatch& batch) {
        for (const TableRowValues& seen : batch.seen) state.observer(seen);
        return WriteBatch(batch, sink, outcome);
      },
      BatchBytes);
  state.done = true;
  return outcome;
}

TableOutcome RunCsvTable(const TableJob& job, CsvSource source,
                         const TextSink& sink, const RowObserver& observer) {
  CsvTable table(job, std::move(source), job.delimiter);
  table.Observe(observer);
  const TableOutcome outcome = table.Start(sink);
  if (table.Done()) return outcome;
  if (job.threads > 1) return table.RowsOnThreads(job.threads, sink);
  return table.Rows(std::numeric_limits<std::int64_t>::max(), sink);
}

TableOutcome RunSweepTable(const TableJob& job, const TextSink& sink) {
  if (job.threads <= 1) return RunSweepRows(job, 0, job.sweep.rows, sink);
  TableOutcome outcome;
  const TableLayout layout =
      MakeLayout(job, {job.sweepField}, {std::string(job.sweepField->name)});
  std::string header;
  AppendHeader(header, job, layout);
  if (!header.empty() && !sink(header)) {
    outcome.outputError = true;
    return outcome;
  }
  std::int64_t next = 0;
  RunOrderedBatches<RowBatch>(
      job.threads, TableWindow(job.threads),
      [&](RowBatch& batch) {
        batch.first = next;
        batch.end = std::min<std::int64_t>(
            next + static_cast<std::int64_t>(job.batchRows), job.sweep.rows);
        next = batch.end;
        return batch.first < batch.end;
      },
      [&](RowBatch& batch) {
        AppendSweepRows(batch.out, job, layout, batch.first, batch.end,
                        batch.failed);
      },
      [&](RowBatch& batch) { return WriteBatch(batch, sink, outcome); },
      BatchBytes);
  return outcome;
}

TableOutcome RunSweepRows(const TableJob& job, std::int64_t first,
                          std::int64_t count, const TextSink& sink) {
  const TableLayout layout =
      MakeLayout(job, {job.sweepField}, {std::string(job.sweepField->name)});
  ChunkedWriter writer(sink);
  if (first == 0) AppendHeader(writer.Buffer(), job, layout);
  const std::int64_t end =
      count < job.sweep.rows - first ? first + count : job.sweep.rows;
  TableOutcome outcome;
  for (std::int64_t i = first; i < end && writer.Ok();) {
    const std::int64_t piece =
        std::min<std::int64_t>(end, i + static_cast<std::int64_t>(kBatchRows));
    AppendSweepRows(writer.Buffer(), job, layout, i, piece, outcome.failedRows);
    outcome.rows += piece - i;
    i = piece;
    writer.FlushIfFull();
  }
  outcome.outputError = !writer.Flush();
  return outcome;
}

}  // namespace zandrel
