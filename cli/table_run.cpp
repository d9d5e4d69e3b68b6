/*
 * Runs one command once per row, the rows coming from CSV input or from a sweep, and writes the
 * results as CSV. MakeLayout fixes the columns once; AppendHeader and AppendRow both follow that
 * layout, which keeps names and values aligned. Rows gather in a ChunkedWriter, which is flushed
 * only between rows, so a chunk handed to the sink never ends inside a record. Bad input and a
 * failed sink are reported separately in the outcome, and a command that fails on one row only
 * fills that row's error column.
 */
#include "cli/table_run.h"

#include <cstddef>
#include <map>
#include <utility>
#include <vector>

#include "cli/run_command.h"
#include "numtext/number_to_text.h"

namespace zandrel {

namespace {

// A threshold, not a cap: it is tested after a row is appended, so a chunk may be larger.
constexpr std::size_t kFlushBytes = 1 << 16;

// Where each output column takes its text from.
struct TableLayout {
  // In the order of the header; the texts given to AppendRow and inputOutput are indexed the same
  // way.
  std::vector<const FieldEntry*> inputs;  // the input columns
  std::vector<const OutputEntry*> outputs;
  // For each input column, the output that takes it over, or -1.
  std::vector<int> inputOutput;
  // The outputs with a column of their own, by index into outputs.
  std::vector<std::size_t> extraOutputs;
};

// Matches inputs to outputs by name, so that no name heads two columns. If the input "lines" is
// also an output of the command, its column stays in place but shows the output's text, and the
// output gets no column at the end.
TableLayout MakeLayout(const Invocation& invocation,
                       std::vector<const FieldEntry*> inputs) {
  TableLayout layout;
  layout.inputs = std::move(inputs);
  layout.outputs = CommandOutputs(*invocation.page, *invocation.command);
  std::vector<bool> taken(layout.outputs.size(), false);
  for (const FieldEntry* input : layout.inputs) {
    int over = -1;
    for (std::size_t i = 0; i < layout.outputs.size(); ++i) {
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
  // Once the sink has returned false it is not called again; later text is dropped and the result
  // stays false. An empty buffer makes no call.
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

// The order (inputs, extra outputs, error) must stay that of the record built in AppendRow.
void AppendHeader(std::string& out, const TableLayout& layout,
                  const std::vector<std::string>& inputNames) {
  std::vector<std::string> header = inputNames;
  for (std::size_t i : layout.extraOutputs) {
    header.emplace_back(layout.outputs[i]->name);
  }
  header.emplace_back("error");
  AppendCsvRecord(out, header);
}

// Runs the command on the options plus one row of input texts and appends
// the row of results.
void AppendRow(std::string& out, const Invocation& invocation,
               const TableLayout& layout, std::vector<std::string>& texts,
               std::vector<std::string>& record) {
  // Built anew for each row, so no result of one row can reach the next as an input.
  std::map<int, std::string> fields;
  for (const GivenField& given : invocation.fields) {
    fields[given.field->controlId] = given.text;
  }
  // Set after the options, so a row's text would win over an option for the same control;
  // ReadHeader refuses that overlap for CSV.
  for (std::size_t i = 0; i < layout.inputs.size(); ++i) {
    fields[layout.inputs[i]->controlId] = texts[i];
  }
  const CommandRun run =
      RunCommand(*invocation.command, layout.outputs, std::move(fields));

  record.clear();
  for (std::size_t i = 0; i < layout.inputs.size(); ++i) {
    const int over = layout.inputOutput[i];
    // The text may be moved out of texts, so the caller has to fill it again before the next row,
    // as both loops below do.
    record.push_back(over < 0 ? std::move(texts[i]) : run.outputs[over]);
  }
  for (std::size_t i : layout.extraOutputs) record.push_back(run.outputs[i]);
  record.push_back(run.failed ? run.message : std::string());
  AppendCsvRecord(out, record);
}

TableOutcome InputError(std::string message) {
  TableOutcome outcome;
  outcome.inputError = true;
  outcome.message = std::move(message);
  return outcome;
}

// Fills inputs in header order and returns "", or returns the reason for the first bad name, with
// inputs then only partly filled. Fields are compared by address, so this relies on FindField
// giving the same entry for the same field.
std::string ReadHeader(const Invocation& invocation,
                       const std::vector<std::string>& names,
                       std::vector<const FieldEntry*>& inputs) {
  const PageEntry& page = *invocation.page;
  for (const std::string& name : names) {
    const FieldEntry* field = FindField(page, name);
    if (field == nullptr) {
      return "CSV header: " + std::string(page.name) + " has no field \"" +
             name + "\"";
    }
    for (const FieldEntry* seen : inputs) {
      if (seen == field) return "CSV header: \"" + name + "\" appears twice";
    }
    for (const GivenField& given : invocation.fields) {
      if (given.field == field) {
        return "CSV header: \"" + name + "\" is also given as --" + name;
      }
    }
    inputs.push_back(field);
  }
  return {};
}

}  // namespace

TableOutcome RunCsvTable(const Invocation& invocation, CsvSource source,
                         const TextSink& sink) {
  CsvReader reader(std::move(source));
  std::vector<std::string> record;
  switch (reader.Next(record)) {
    case CsvStatus::kEnd:
      return InputError("CSV input is empty; its first row must name fields");
    case CsvStatus::kError:
      return InputError("CSV input, " + reader.Error());
    case CsvStatus::kRecord:
      break;
  }
  std::vector<const FieldEntry*> inputs;
  const std::string headerError = ReadHeader(invocation, record, inputs);
  // Still ahead of the writer, so a bad header leaves the sink untouched.
  if (!headerError.empty()) return InputError(headerError);
  const TableLayout layout = MakeLayout(invocation, inputs);

  ChunkedWriter writer(sink);
  AppendHeader(writer.Buffer(), layout, record);
  std::vector<std::string> results;
  TableOutcome outcome;
  for (;;) {
    const CsvStatus status = reader.Next(record);
    if (status == CsvStatus::kEnd) break;
    // Breaks rather than returns: the good rows before the error are still in the buffer and are
    // flushed below.
    if (status == CsvStatus::kError) {
      outcome = InputError("CSV input, " + reader.Error());
      break;
    }
    // AppendRow indexes the record by input column, so a shorter record must not get that far.
    if (record.size() != layout.inputs.size()) {
      outcome = InputError(
          "CSV input, line " + std::to_string(reader.RecordLine()) + ": " +
          std::to_string(record.size()) + " fields where the header has " +
          std::to_string(layout.inputs.size()));
      break;
    }
    AppendRow(writer.Buffer(), invocation, layout, record, results);
    writer.FlushIfFull();
    if (!writer.Ok()) break;
  }
  // Set last, because InputError replaces the whole outcome; one run can thus report both errors.
  outcome.outputError = !writer.Flush();
  return outcome;
}

TableOutcome RunSweepTable(const Invocation& invocation, const TextSink& sink) {
  return RunSweepRows(invocation, 0, invocation.sweep.rows, sink);
}

// Writes the rows from first on, at most count of them. Only the piece that starts at 0 has the
// header, so with 200 rows the pieces (0, 100) and (100, 100) join to what RunSweepTable writes.
TableOutcome RunSweepRows(const Invocation& invocation, std::int64_t first,
                          std::int64_t count, const TextSink& sink) {
  const TableLayout layout = MakeLayout(invocation, {invocation.sweepField});
  ChunkedWriter writer(sink);
  if (first == 0) {
    AppendHeader(writer.Buffer(), layout,
                 {std::string(invocation.sweepField->name)});
  }
  std::vector<std::string> texts(1);
  std::vector<std::string> results;
  // Compares count with the rows left instead of adding first, so a huge count cannot overflow. Of
  // 200 rows, first 150 and count 100 give the end 200.
  const std::int64_t end = count < invocation.sweep.rows - first
                               ? first + count
                               : invocation.sweep.rows;
  for (std::int64_t i = first; i < end && writer.Ok(); ++i) {
    // The command reads the same text that the column shows, not the unrounded double.
    texts[0] = NumberToText(SweepValue(invocation.sweep, i));
    AppendRow(writer.Buffer(), invocation, layout, texts, results);
    writer.FlushIfFull();
  }
  TableOutcome outcome;
  outcome.outputError = !writer.Flush();
  return outcome;
}

}  // namespace zandrel
