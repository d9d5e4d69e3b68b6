/*
 * Feeds finished table rows into a day summary, either at once or by way of text records.
 * DaySumming adds a row as it is observed; DayRowWriting appends it to a string as a CSV record,
 * and SumDayRows later reads such records and adds them up. Both ways build the row with DayRowOf
 * and end in Add. DaySummaryJson turns the resulting figures into one JSON object.
 */
#include "tables/day_summary_rows.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "tables/csv.h"
#include "tables/json.h"
#include "tables/strict_reading.h"

namespace zandrel {

namespace {

// One row as AddDayRow takes it.
struct DayRow {
  StaffingInput input;
  StaffingRow row;
  // Unset when the row has no interval column, which is not the same as an interval whose text is
  // empty.
  std::optional<std::string> interval;
  long long line = 0;
};

// The kept column that names a row's interval, or -1.
int IntervalColumn(const TableJob& job) { return KeptIndex(job, "interval"); }

// A failed row keeps only its line, its interval and the message "failed"; its inputs and outputs
// stay at their defaults.
DayRow DayRowOf(const TableJob& job, int intervalColumn,
                const TableRowValues& values) {
  DayRow day;
  day.line = values.line;
  if (intervalColumn >= 0 &&
      static_cast<std::size_t>(intervalColumn) < values.kept.size()) {
    day.interval = values.kept[intervalColumn];
  }
  if (values.failed) {
    day.row.message = "failed";
    return day;
  }
  const PageEntry& page = *job.page;
  const std::map<int, std::string>& fields = values.fields;
  const std::vector<StaffingInputEntry>& inputs = StaffingInputs();
  // Inputs are matched by position: the page's field i supplies staffing input i, so the two lists
  // must keep the same order. An input whose control has no text is left as it was.
  for (std::size_t i = 0; i < inputs.size() && i < page.fields.size(); ++i) {
    const auto found = fields.find(page.fields[i].controlId);
    if (found != fields.end()) day.input.*inputs[i].text = found->second;
  }
  const std::vector<StaffingOutputEntry>& outputs = StaffingOutputs();
  for (std::size_t i = 0; i < outputs.size() && i < values.outputs.size();
       ++i) {
    std::string text = values.outputs[i];
    // With a decimal comma, an output "12,5" goes to the summary as "12.5".
    if (job.rules.decimalComma)
      std::replace(text.begin(), text.end(), ',', '.');
    day.row.*outputs[i].text = std::move(text);
  }
  return day;
}

void Add(DaySummary& summary, const DayRow& day) {
  AddDayRow(summary, day.input, day.row,
            day.interval ? &*day.interval : nullptr, day.line);
}

// A record: line, failed, has an interval, the interval, every input, every
// output.
constexpr std::size_t kHeadFields = 4;

std::size_t RecordFields() {
  return kHeadFields + StaffingInputs().size() + StaffingOutputs().size();
}

// The order written here must match the order ReadDayRecord reads. The caller's record vector is
// scratch space, reused from row to row.
void AppendDayRecord(std::string& out, const DayRow& day,
                     std::vector<std::string>& record) {
  record.clear();
  record.push_back(std::to_string(day.line));
  // The message is reduced to a flag, and reading a 1 back gives "failed".
  record.emplace_back(day.row.message.empty() ? "0" : "1");
  // An unset interval and an empty one both leave the next field empty, so this flag tells them
  // apart.
  record.emplace_back(day.interval ? "1" : "0");
  record.push_back(day.interval.value_or(std::string()));
  for (const StaffingInputEntry& entry : StaffingInputs()) {
    record.push_back(day.input.*entry.text);
  }
  for (const StaffingOutputEntry& entry : StaffingOutputs()) {
    record.push_back(day.row.*entry.text);
  }
  AppendCsvRecord(out, record);
}

bool ReadDayRecord(const std::vector<std::string>& record, DayRow& day) {
  // The exact count is checked first, so the indexes below cannot run past the record's end.
  if (record.size() != RecordFields()) return false;
  const std::string& line = record[0];
  const auto read =
      std::from_chars(line.data(), line.data() + line.size(), day.line);
  if (read.ec != std::errc() || read.ptr != line.data() + line.size()) {
    return false;
  }
  if (record[1] == "1") day.row.message = "failed";
  if (record[2] == "1") day.interval = record[3];
  std::size_t at = kHeadFields;
  for (const StaffingInputEntry& entry : StaffingInputs()) {
    day.input.*entry.text = record[at++];
  }
  for (const StaffingOutputEntry& entry : StaffingOutputs()) {
    day.row.*entry.text = record[at++];
  }
  return true;
}

void AppendFigure(std::string& out, const DaySummaryEntry& entry,
                  const std::optional<std::string>& text) {
  AppendJsonString(out, entry.name);
  out += ": ";
  if (!text) {
    out += "null";
  } else if (entry.count) {
    out += *text;
  } else {
    AppendJsonString(out, *text);
  }
}

}  // namespace

// The observer refers to job and summary without copying them, so both must outlive it. The
// interval column is looked up once, not for each row.
RowObserver DaySumming(const TableJob& job, DaySummary& summary) {
  const int interval = IntervalColumn(job);
  return [&job, interval, &summary](const TableRowValues& values) {
    Add(summary, DayRowOf(job, interval, values));
  };
}

// Records are added to the end of out, which must outlive the observer, as must job.
RowObserver DayRowWriting(const TableJob& job, std::string& out) {
  const int interval = IntervalColumn(job);
  return [&job, interval, &out, record = std::vector<std::string>()](
             const TableRowValues& values) mutable {
    AppendDayRecord(out, DayRowOf(job, interval, values), record);
  };
}

DaySummary SumDayRows(std::string_view records) {
  std::size_t at = 0;
  // Once the text is used up this returns 0, which the reader takes as the end of the input.
  CsvReader reader([records, &at](char* buffer, std::size_t size) -> long {
    const std::size_t count = std::min(size, records.size() - at);
    if (count > 0) std::memcpy(buffer, records.data() + at, count);
    at += count;
    return static_cast<long>(count);
  });
  DaySummary summary;
  std::vector<std::string> record;
  while (reader.Next(record) == CsvStatus::kRecord) {
    DayRow day;
    // A record that is spoiled or has the wrong number of fields adds nothing, and reading goes on
    // with the next.
    if (reader.RecordError().empty() && ReadDayRecord(record, day)) {
      Add(summary, day);
    }
  }
  return summary;
}

std::string DaySummaryJson(const DaySummary& summary) {
  const std::vector<DaySummaryEntry>& entries = DaySummaryEntries();
  const std::vector<std::optional<std::string>> texts =
      DaySummaryTexts(summary);
  std::string out = "{";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) out += ", ";
    // Name and text are paired by index, so DaySummaryTexts must give one text for each entry, in
    // the same order.
    AppendFigure(out, entries[i], texts[i]);
  }
  out += "}\n";
  return out;
}

}  // namespace zandrel
