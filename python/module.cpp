// zandrel._zandrel: the table engine behind the Python package (the package's
// __init__.py gives it its keyword arguments and frames).
//
//   catalogue()            -> the pages zandrel-cli runs, as lists and dicts
//   number_text(1e-7)      -> "0.0000001" ("" for a number without one)
//   calculate("erlang-b", "lines", [("traffic", "10"), ("desired", "1")],
//             False, False, False)
//     -> '{"outputs": {"blocking": "0.714", "lines": "18"}, "error": null,
//          "focus": "traffic"}\n'                      (zandrel-cli --json's)
//   run_table(...)         -> {"names", "columns", "numbers", "rows",
//                              "failed_rows", "skipped_rows", "summary"}
//
// A table runs on a thread of its own, and on the engine's threads below
// it, without the GIL; the calling thread takes the rows apart into Python
// objects as they come, and every 50 ms looks for a signal, so Ctrl+C stops
// the table (KeyboardInterrupt) while its last batches finish.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "python/output_columns.h"
#include "python/plain_number.h"
#include "python/python_job.h"
#include "staffing/day_summary.h"
#include "staffing/staffing.h"
#include "tables/available_cpus.h"
#include "tables/csv.h"
#include "tables/day_summary_rows.h"
#include "tables/input_encoding.h"
#include "tables/result_output.h"
#include "tables/table_header.h"
#include "tables/table_pages.h"
#include "tables/table_run.h"

namespace py = pybind11;

namespace zandrel {
namespace {

struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The hidden first column of a frame's table: each row's number, so that no
// row of a frame is ever read as a repeated header or a blank record (every
// row of a frame gives one row).
constexpr char kRowColumn[] = "zandrel-row";

ReadingRules Rules(bool asTyped, bool decimalComma, bool decimalPoint) {
  ReadingRules rules;
  rules.strict = !asTyped;
  rules.decimalComma = decimalComma;
  rules.decimalPoint = decimalPoint;
  return rules;
}

const char* ReaderName(FieldReader reader) {
  switch (reader) {
    case FieldReader::kParseValue:
      return "plain";
    case FieldReader::kWord:
      return "word";
    case FieldReader::kTextToNumber:
      break;
  }
  return "quantity";
}

// What staffing's definition says of an input, or None for a page's field,
// whose definition holds its unit and example instead.
//   service-level-of -> {..., "words": ["offered", "answered"]}
//   aht -> {"required": True, "about": "average handle time",
//           "range": {"low": 0.0, "low_included": False, "high": inf,
//                     "high_included": False, "whole": False,
//                     "text": "above 0"}}
void AddStaffingInput(py::dict& entry, std::string_view name) {
  entry["required"] = py::none();
  entry["about"] = py::none();
  entry["range"] = py::none();
  entry["words"] = py::none();
  for (const StaffingInputEntry& input : StaffingInputs()) {
    if (input.name != name) continue;
    py::dict range;
    range["low"] = input.range.low;
    range["low_included"] = input.range.lowIncluded;
    range["high"] = input.range.high;
    range["high_included"] = input.range.highIncluded;
    range["whole"] = input.range.whole;
    range["text"] = std::string(input.range.text);
    entry["required"] = input.required;
    entry["about"] = std::string(input.about);
    entry["range"] = range;
    py::list words;  // a word input's words; [] for a number
    for (const std::string_view word : input.words) words.append(word);
    entry["words"] = words;
  }
}

py::list Catalogue() {
  py::list pages;
  for (const PageEntry* page : AllPages()) {
    py::list fields;
    const std::vector<const FieldEntry*> required = RequiredFields(*page);
    for (const FieldEntry& field : page->fields) {
      py::dict entry;
      entry["name"] = std::string(field.name);
      entry["keyword"] = KeywordName(field.name);
      entry["label"] = std::string(field.label);
      entry["unit"] = std::string(field.unit);
      entry["example"] = std::string(field.example);
      entry["may_be_empty"] = FieldMayBeEmpty(*page, field.name);
      AddStaffingInput(entry, field.name);
      fields.append(entry);
    }
    py::list commands;
    for (const CommandEntry& command : page->commands) {
      py::dict entry;
      entry["name"] = std::string(command.name);
      entry["caption"] = std::string(BlanksTrimmed(command.caption));
      py::list reads;
      py::list readers;
      for (std::size_t i = 0; i < command.reads.size(); ++i) {
        reads.append(KeywordName(FieldName(*page, command.reads[i])));
        readers.append(i < command.readers.size()
                           ? ReaderName(command.readers[i])
                           : "quantity");
      }
      py::list writes;
      for (const OutputEntry* output : CommandOutputs(*page, command)) {
        writes.append(std::string(output->name));
      }
      entry["reads"] = reads;
      entry["readers"] = readers;
      entry["writes"] = writes;
      commands.append(entry);
    }
    py::list outputs;
    for (const OutputEntry& output : page->outputs) {
      py::dict entry;
      entry["name"] = std::string(output.name);
      entry["label"] = std::string(output.label);
      outputs.append(entry);
    }
    py::dict entry;
    entry["name"] = std::string(page->name);
    entry["title"] = std::string(page->title);
    entry["staffing"] = IsStaffing(*page);
    entry["fields"] = fields;
    entry["commands"] = commands;
    entry["outputs"] = outputs;
    pages.append(entry);
  }
  return pages;
}

// Four batches a thread, 64 to kBatchRows rows each.
//   10,000 rows, 15 threads -> 167;   1,000,000 rows -> 1,024
std::size_t BatchRowsFor(std::size_t rows, int threads) {
  const std::size_t batches =
      4 * static_cast<std::size_t>(std::max(threads, 1));
  return std::clamp<std::size_t>((rows + batches - 1) / batches, 64,
                                 kBatchRows);
}

using Pairs = std::vector<std::pair<std::string, std::string>>;

std::string Calculate(const std::string& page, const std::string& command,
                      const Pairs& fields, bool asTyped, bool decimalComma,
                      bool decimalPoint) {
  PythonCall call;
  call.page = page;
  call.command = command;
  call.fields = fields;
  call.rules = Rules(asTyped, decimalComma, decimalPoint);
  TableJob job;
  if (std::string error = MakePythonJob(call, job); !error.empty()) {
    throw UsageError(error);
  }
  std::map<int, std::string> texts;
  for (const GivenField& given : job.fields) {
    texts[given.field->controlId] = given.text;
  }
  const std::vector<const OutputEntry*> outputs =
      CommandOutputs(*job.page, *job.command);
  const RuledRun ruled =
      RunUnderRules(*job.page, *job.command, outputs, job.rules, texts);
  return ResultJson(*job.page, outputs, ruled.run);
}

// One cell of a frame's column as the text zandrel-cli would read.
void AppendObjectText(std::string& out, PyObject* item, PyObject* missing,
                      bool decimalComma) {
  if (item == Py_None) return;
  if (PyUnicode_Check(item)) {
    Py_ssize_t size = 0;
    const char* data = PyUnicode_AsUTF8AndSize(item, &size);
    if (data != nullptr) {
      out.append(data, static_cast<std::size_t>(size));
      return;
    }
    PyErr_Clear();  // a lone surrogate: its bytes as Python escapes them
    py::bytes bytes = py::reinterpret_borrow<py::str>(item).attr("encode")(
        "utf-8", "surrogateescape");
    out += std::string(bytes);
    return;
  }
  if (PyBytes_Check(item)) {
    out.append(PyBytes_AS_STRING(item),
               static_cast<std::size_t>(PyBytes_GET_SIZE(item)));
    return;
  }
  if (PyFloat_Check(item)) {
    const std::size_t from = out.size();
    AppendCellText(out, PyFloat_AS_DOUBLE(item));
    if (decimalComma) {
      for (std::size_t i = from; i < out.size(); ++i) {
        if (out[i] == '.') out[i] = ',';
      }
    }
    return;
  }
  const int isMissing = PySequence_Contains(missing, item);
  if (isMissing < 0) PyErr_Clear();
  if (isMissing == 1) return;
  out += std::string(py::str(py::handle(item)));
}

// A column as the package hands it over: a float64 or int64 buffer, or any
// sequence of objects.
struct Column {
  py::object object;
  py::buffer_info buffer;
  char kind = 'O';  // 'd' float64, 'q' int64, 'O' objects
  py::object fast;  // PySequence_Fast of the objects
};

Column ColumnOf(const py::handle& given) {
  Column column;
  column.object = py::reinterpret_borrow<py::object>(given);
  if (PyObject_CheckBuffer(given.ptr())) {
    py::buffer_info info = py::reinterpret_borrow<py::buffer>(given).request();
    if (info.ndim == 1 &&
        (info.format == "d" || info.format == "q" || info.format == "l")) {
      column.kind = info.format == "d" ? 'd' : 'q';
      column.buffer = std::move(info);
      return column;
    }
  }
  PyObject* fast = PySequence_Fast(given.ptr(), "a column is a sequence");
  if (fast == nullptr) throw py::error_already_set();
  column.fast = py::reinterpret_steal<py::object>(fast);
  return column;
}

std::size_t RowCount(const Column& column) {
  if (column.kind != 'O')
    return static_cast<std::size_t>(column.buffer.shape[0]);
  return static_cast<std::size_t>(PySequence_Fast_GET_SIZE(column.fast.ptr()));
}

void AppendCell(std::string& out, const Column& column, std::size_t row,
                PyObject* missing, bool decimalComma) {
  if (column.kind == 'd') {
    const auto* base = static_cast<const char*>(column.buffer.ptr);
    double value = 0;
    std::memcpy(&value, base + row * column.buffer.strides[0], sizeof value);
    const std::size_t from = out.size();
    AppendCellText(out, value);
    if (decimalComma) {
      for (std::size_t i = from; i < out.size(); ++i) {
        if (out[i] == '.') out[i] = ',';
      }
    }
    return;
  }
  if (column.kind == 'q') {
    const auto* base = static_cast<const char*>(column.buffer.ptr);
    long long value = 0;
    std::memcpy(&value, base + row * column.buffer.strides[0], sizeof value);
    out += std::to_string(value);
    return;
  }
  AppendObjectText(out, PySequence_Fast_ITEMS(column.fast.ptr())[row], missing,
                   decimalComma);
}

// The CSV zandrel-cli would read for the frame, the row numbers first.
std::string FrameCsv(const std::vector<std::string>& header,
                     const py::list& columns, char delimiter, bool decimalComma,
                     const py::handle& missing, std::size_t& rows) {
  std::vector<Column> held;
  for (const py::handle column : columns) held.push_back(ColumnOf(column));
  rows = held.empty() ? 0 : RowCount(held.front());
  for (const Column& column : held) {
    if (RowCount(column) != rows) {
      throw UsageError("the columns are not all of one length");
    }
  }
  std::string csv = kRowColumn;
  for (const std::string& name : header) {
    csv += delimiter;
    AppendCsvField(csv, name, delimiter);
  }
  csv += '\n';
  std::string cell;
  for (std::size_t row = 0; row < rows; ++row) {
    csv += std::to_string(row + 1);
    for (const Column& column : held) {
      csv += delimiter;
      cell.clear();
      AppendCell(cell, column, row, missing.ptr(), decimalComma);
      AppendCsvField(csv, cell, delimiter);
    }
    csv += '\n';
  }
  return csv;
}

CsvSource SourceOver(const std::string& bytes, std::size_t& at,
                     const std::atomic<bool>* cancel) {
  return [&bytes, &at, cancel](char* buffer, std::size_t size) -> long {
    if (cancel != nullptr && cancel->load()) return kCsvReadStopped;
    const std::size_t count = std::min(size, bytes.size() - at);
    std::memcpy(buffer, bytes.data() + at, count);
    at += count;
    return static_cast<long>(count);
  };
}

// The first record of the bytes after a sep= line; false when none reads.
bool HeaderOf(const std::string& bytes, char delimiter,
              std::vector<std::string>& header) {
  std::size_t at = 0;
  CsvReader reader(DecodedInput(SourceOver(bytes, at, nullptr)), delimiter);
  if (reader.Next(header) != CsvStatus::kRecord) return false;
  if (const char sep = SepLineDelimiter(header, delimiter)) {
    reader.SetDelimiter(sep);
    header.clear();
    if (reader.Next(header) != CsvStatus::kRecord) return false;
  }
  return reader.RecordError().empty();
}

// What the table's thread hands the calling thread.
struct Flow {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::string> chunks;
  bool done = false;
  std::atomic<bool> cancel{false};
  TableOutcome outcome;
};

// Joins the table's thread however the call ends, stopping it first unless
// it is done.
class TableThread {
 public:
  TableThread(Flow& flow, std::function<void()> run) : flow_(flow) {
    thread_ = std::thread(std::move(run));
  }
  ~TableThread() { Join(); }
  void Join() {
    if (!thread_.joinable()) return;
    {
      std::lock_guard<std::mutex> lock(flow_.mutex);
      if (!flow_.done) flow_.cancel = true;
    }
    py::gil_scoped_release release;
    thread_.join();
  }

 private:
  Flow& flow_;
  std::thread thread_;
};

// Texts in columns of Python strings; the outputs, with numbers, as doubles.
// A column's texts repeat (counts, "yes", the same figures for the same
// calls), so each column hands out one string object per text it has seen,
// up to kCachedTexts of them: a million rows then hold a few thousand
// strings, not twelve million.
constexpr std::size_t kCachedTexts = 4096;

// A column's cells: with the row count known (a frame), a NumPy array of
// objects of that length (a list where NumPy is not installed) filled in
// place, so that a million rows are neither copied as a list grows nor again
// into an array; otherwise a list appended to.
struct TextColumn {
  py::list cells;
  py::object array;            // the NumPy array, or None
  PyObject** items = nullptr;  // its objects, or the list's
  std::size_t size = 0;        // room for this many cells in place
  std::size_t filled = 0;
  std::unordered_map<std::string, py::str> seen;
};

// n cells to fill in place: NumPy's array of objects, or a list.
void SizeColumn(TextColumn& column, std::size_t n, bool withNumpy) {
  if (withNumpy) {
    py::object array = py::module_::import("numpy").attr("empty")(
        n, py::arg("dtype") = "object");  // None in every cell
    const py::tuple data = array.attr("__array_interface__")["data"];
    column.items = reinterpret_cast<PyObject**>(data[0].cast<std::uintptr_t>());
    column.array = std::move(array);
  } else {
    column.cells =
        py::reinterpret_steal<py::list>(PyList_New(static_cast<Py_ssize_t>(n)));
    if (!column.cells) throw py::error_already_set();
    column.items = PySequence_Fast_ITEMS(column.cells.ptr());
    for (std::size_t i = 0; i < n; ++i) {
      Py_INCREF(Py_None);
      column.items[i] = Py_None;
    }
  }
  column.size = n;
}

struct Collected {
  std::vector<TextColumn> texts;
  std::vector<std::string> doubles;  // packed float64s, for numbers columns
  std::vector<bool> isNumber;
  char decimalComma = false;
};

py::str NewText(std::string_view text) {
  PyObject* made = PyUnicode_DecodeUTF8(
      text.data(), static_cast<Py_ssize_t>(text.size()), "replace");
  if (made == nullptr) throw py::error_already_set();
  return py::reinterpret_steal<py::str>(made);
}

void PutCell(TextColumn& column, const py::str& text) {
  if (column.filled < column.size) {
    PyObject* old = column.items[column.filled];
    Py_INCREF(text.ptr());
    column.items[column.filled] = text.ptr();
    Py_XDECREF(old);
  } else {
    column.cells.append(text);
  }
  ++column.filled;
}

void AppendText(TextColumn& column, std::string_view text) {
  std::string key(text);  // short texts: no allocation
  const auto found = column.seen.find(key);
  if (found != column.seen.end()) {
    PutCell(column, found->second);
    return;
  }
  py::str made = NewText(text);
  if (column.seen.size() < kCachedTexts)
    column.seen.emplace(std::move(key), made);
  PutCell(column, made);
}

// An output's text as a double, NaN for a text that is not one number whole
// (as strtod reads it). from_chars, as correctly rounded as glibc's strtod,
// takes the engine's plain texts without a copy; strtod the rest (a comma,
// a sign or blanks in front).
double NumberOf(std::string_view text, bool decimalComma) {
  if (text.empty()) return std::numeric_limits<double>::quiet_NaN();
  double fast = 0;
  const auto [at, error] =
      std::from_chars(text.data(), text.data() + text.size(), fast);
  if (error == std::errc() && at == text.data() + text.size()) return fast;
  std::string copy(text);
  if (decimalComma) {
    for (char& c : copy) {
      if (c == ',') c = '.';
    }
  }
  char* end = nullptr;
  const double value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  return value;
}

py::dict RunTable(const std::string& page, const std::string& command,
                  const Pairs& fields, const std::vector<std::string>& keep,
                  const Pairs& renames, const std::string& sweep,
                  const std::string& delimiter, bool asTyped, bool decimalComma,
                  bool decimalPoint, int jobs, const py::object& header,
                  const py::object& columns, const py::object& csvBytes,
                  bool numbers, bool summary, const py::object& missing) {
  PythonCall call;
  call.page = page;
  call.command = command;
  call.fields = fields;
  call.rules = Rules(asTyped, decimalComma, decimalPoint);
  call.keep = keep;
  call.renames = renames;
  call.sweep = sweep;
  call.delimiter = delimiter.empty() ? ',' : delimiter[0];
  call.threads = jobs > 0 ? jobs : AvailableCpus();
  const bool frame = !columns.is_none();
  call.csvRows = frame || !csvBytes.is_none();
  if (frame) call.keep.insert(call.keep.begin(), kRowColumn);
  TableJob job;
  if (std::string error = MakePythonJob(call, job); !error.empty()) {
    throw UsageError(error);
  }
  if (summary && !IsStaffing(*job.page)) {
    throw UsageError("summary goes with staffing");
  }

  std::string input;
  std::size_t frameRows = 0;
  if (call.csvRows) {
    std::vector<std::string> names;
    if (frame) {
      names = header.cast<std::vector<std::string>>();
      input = FrameCsv(names, columns.cast<py::list>(), job.delimiter,
                       decimalComma, missing, frameRows);
      names.insert(names.begin(), kRowColumn);
    } else {
      input = csvBytes.cast<std::string>();
      if (!HeaderOf(input, job.delimiter, names)) names.clear();
    }
    if (!names.empty()) {
      if (std::string error = CheckPythonHeader(job, names); !error.empty()) {
        throw UsageError(error);
      }
    }
  }

  // A frame's or a sweep's length is known: batches small enough that each
  // thread has some (a batch costs a thread's start, not a row's compute).
  const std::size_t knownRows =
      frame ? frameRows
            : (call.csvRows ? 0 : static_cast<std::size_t>(job.sweep.rows));
  if (knownRows > 0) job.batchRows = BatchRowsFor(knownRows, job.threads);

  Flow flow;
  DaySummary day;
  std::size_t at = 0;
  const TextSink sink = [&flow](std::string_view text) {
    std::lock_guard<std::mutex> lock(flow.mutex);
    flow.chunks.emplace_back(text);
    flow.changed.notify_one();
    return !flow.cancel.load();
  };
  TableThread thread(flow, [&]() {
    TableOutcome outcome =
        call.csvRows
            ? RunCsvTable(job, SourceOver(input, at, &flow.cancel), sink,
                          summary ? DaySumming(job, day) : RowObserver())
            : RunSweepTable(job, sink);
    std::lock_guard<std::mutex> lock(flow.mutex);
    flow.outcome = std::move(outcome);
    flow.done = true;
    flow.changed.notify_one();
  });

  Collected collected;
  collected.decimalComma = decimalComma;
  bool withNumpy = false;
  if (frame) {
    try {
      py::module_::import("numpy");
      withNumpy = true;
    } catch (const py::error_already_set&) {  // lists, then
    }
  }
  const std::size_t outputCount =
      CommandOutputs(*job.page, *job.command).size();
  OutputColumns output(
      job.delimiter, frame ? 1 : 0,
      [&collected](std::size_t column, std::string_view text) {
        if (column >= collected.texts.size()) return;
        if (collected.isNumber[column]) {
          const double value = NumberOf(text, collected.decimalComma);
          collected.doubles[column].append(
              reinterpret_cast<const char*>(&value), sizeof value);
          return;
        }
        AppendText(collected.texts[column], text);
      });
  bool named = false;
  for (;;) {
    std::deque<std::string> chunks;
    bool finished = false;
    {
      py::gil_scoped_release release;
      std::unique_lock<std::mutex> lock(flow.mutex);
      flow.changed.wait_for(lock, std::chrono::milliseconds(50), [&flow] {
        return !flow.chunks.empty() || flow.done;
      });
      chunks.swap(flow.chunks);
      finished = flow.done;
    }
    for (const std::string& chunk : chunks) {
      output.Feed(chunk);
      if (!named && !output.Names().empty()) {
        named = true;
        const std::size_t count = output.Names().size();
        collected.texts.resize(count);
        collected.doubles.resize(count);
        collected.isNumber.assign(count, false);
        for (std::size_t i = 0; numbers && i < outputCount; ++i) {
          if (count >= outputCount + 1) {
            collected.isNumber[count - 1 - outputCount + i] = true;
          }
        }
        for (std::size_t i = 0; frame && i < count; ++i) {
          if (collected.isNumber[i]) {
            collected.doubles[i].reserve(frameRows * sizeof(double));
          } else {
            SizeColumn(collected.texts[i], frameRows, withNumpy);
          }
        }
      }
    }
    if (PyErr_CheckSignals() != 0) {
      thread.Join();
      throw py::error_already_set();
    }
    if (finished) break;
  }
  thread.Join();

  const TableOutcome& outcome = flow.outcome;
  if (outcome.inputError) throw UsageError(outcome.message);
  if (frame && static_cast<std::size_t>(output.Rows()) != frameRows) {
    throw std::runtime_error("the table has " + std::to_string(output.Rows()) +
                             " rows for a frame of " +
                             std::to_string(frameRows));
  }
  py::dict result;
  py::list names;
  py::list data;
  for (std::size_t i = 0; i < output.Names().size(); ++i) {
    names.append(py::str(output.Names()[i]));
    if (collected.isNumber[i]) {
      data.append(py::bytes(collected.doubles[i]));
    } else {
      const TextColumn& column = collected.texts[i];
      data.append(column.array ? column.array : py::object(column.cells));
    }
  }
  py::list numberColumns;
  for (std::size_t i = 0; i < collected.isNumber.size(); ++i) {
    if (collected.isNumber[i]) numberColumns.append(i);
  }
  result["names"] = names;
  result["columns"] = data;
  result["numbers"] = numberColumns;
  result["rows"] = outcome.rows;
  result["failed_rows"] = outcome.failedRows;
  result["skipped_rows"] = outcome.skippedRows;
  result["summary"] = summary ? py::object(py::str(DaySummaryJson(day)))
                              : py::object(py::none());
  return result;
}

}  // namespace
}  // namespace zandrel

PYBIND11_MODULE(_zandrel, m) {
  m.doc() = "The table engine of Zandrel; use the zandrel package.";
  m.attr("__version__") = ZANDREL_VERSION;
  py::register_exception<zandrel::UsageError>(m, "UsageError",
                                              PyExc_ValueError);
  m.def("catalogue", &zandrel::Catalogue);
  m.def("number_text", &zandrel::PlainNumberText);
  m.def("cpus", &zandrel::AvailableCpus);
  m.def("calculate", &zandrel::Calculate);
  m.def("run_table", &zandrel::RunTable);
}
