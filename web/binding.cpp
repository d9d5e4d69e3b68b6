// The WebAssembly exports behind zandrel.mjs. JavaScript writes its
// arguments into the input buffer as a list of UTF-8 strings, each a 4-byte
// little-endian length and its bytes, calls one function and reads the UTF-8
// result from the result buffer:
//
//   zw_input(n)            -> where to write n bytes of arguments
//   zw_run_command(rules)  [page, command, name, text, name, text, ...]
//                          -> 0, result the --json object; 1, result why
//                             the call cannot be made
//                          rules: 0 strict, kAsTyped, kDecimalComma and
//                          kDecimalPoint added for --as-typed,
//                          --decimal-comma and --decimal-point
//   zw_press(page, button) [id, text, id, text, ...] (ids in decimal)
//                          -> 0, result the page's calls (web/web_calls.h)
//   zw_tables()            -> 0, result the page tables (web/site_tables.h)
//   zw_to_ansi()           [text] -> 0, result the Windows-1252 bytes
//   zw_from_ansi()         [bytes] -> 0, result their UTF-8
//   zw_plan_table(rules)   [page, command, NAME=FROM:TO:STEP, name, text, ...]
//                          -> the number of rows, or -1 and result the
//                             message (web/table_calls.h)
//   zw_table_rows(first, count) -> 0, result those CSV rows (UTF-8)
//   zw_traffic_from_calls() [calls per hour, seconds] -> 0, result erlangs
//   zw_read_text()         [reader ("quantity", "plain" or "word"), text]
//                          -> 1 when the reader takes the text whole, 0 when
//                          in part,
//                          -1 for an unknown reader; result the value read
//                          (web/field_reading.h)
//   zw_plan_csv_table(rules) [page, command, keep, written delimiter, read
//                          delimiter, table bytes, name, text, ...] -> the
//                          number of rows, or -1 and result the message
//                          (web/csv_table_calls.h)
//   zw_csv_table_rows(count) -> 0, or 1 when the table is done; result those
//                          CSV rows
//   zw_csv_table_skip(count) -> 0, or 1 when the table is done; passes over
//                          count records
//   zw_csv_table_message() -> 0, result why the last rows ended the table
//   zw_csv_table_summary() -> 0, result the day summary records of the last
//                          rows (a staffing table's; tables/day_summary_rows.h)
//   zw_day_summary()       [records] -> 0, result the day summary's JSON
//   zw_problem()           -> 0, result the problem of the last run_command,
//                          plan_table or plan_csv_table as a value, or null
//                          (web/problem_words.h: ProblemJson)
//   zw_result_data(), zw_result_size()
#include <emscripten/emscripten.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tables/day_summary_rows.h"
#include "web/ansi_text.h"
#include "web/csv_table_calls.h"
#include "web/field_reading.h"
#include "web/site_tables.h"
#include "web/table_calls.h"
#include "web/traffic_from_calls.h"
#include "web/web_calls.h"

namespace zandrel {
namespace {

constexpr int kAsTyped = 1;
constexpr int kDecimalComma = 2;
constexpr int kDecimalPoint = 4;

ReadingRules RulesOf(int rules) {
  ReadingRules read;
  read.strict = (rules & kAsTyped) == 0;
  read.decimalComma = (rules & kDecimalComma) != 0;
  read.decimalPoint = (rules & kDecimalPoint) != 0;
  return read;
}

std::string input;
std::string result;
std::string tableMessage;
std::string tableSummary;
std::string lastProblem = "null";

std::vector<std::string> InputStrings() {
  std::vector<std::string> strings;
  std::size_t at = 0;
  while (at + 4 <= input.size()) {
    std::uint32_t length = 0;
    for (int i = 3; i >= 0; --i) {
      length = (length << 8) | static_cast<unsigned char>(input[at + i]);
    }
    at += 4;
    if (length > input.size() - at) break;
    strings.emplace_back(input, at, length);
    at += length;
  }
  return strings;
}

// (name, text) pairs from strings[first] on; an odd last string is left out.
std::vector<std::pair<std::string, std::string>> NamePairs(
    std::vector<std::string>& strings, std::size_t first) {
  std::vector<std::pair<std::string, std::string>> pairs;
  for (std::size_t i = first; i + 1 < strings.size(); i += 2) {
    pairs.emplace_back(std::move(strings[i]), std::move(strings[i + 1]));
  }
  return pairs;
}

}  // namespace
}  // namespace zandrel

using zandrel::input;
using zandrel::InputStrings;
using zandrel::NamePairs;
using zandrel::result;
using zandrel::RulesOf;

extern "C" {

EMSCRIPTEN_KEEPALIVE char* zw_input(int size) {
  input.assign(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
  return input.data();
}

EMSCRIPTEN_KEEPALIVE const char* zw_result_data() { return result.data(); }

EMSCRIPTEN_KEEPALIVE int zw_result_size() {
  return static_cast<int>(result.size());
}

EMSCRIPTEN_KEEPALIVE int zw_run_command(int rules) {
  std::vector<std::string> strings = InputStrings();
  strings.resize(std::max<std::size_t>(strings.size(), 2));
  const auto fields = NamePairs(strings, 2);
  zandrel::NamedCall call =
      zandrel::RunNamedCommand(strings[0], strings[1], fields, RulesOf(rules));
  result = std::move(call.text);
  zandrel::lastProblem = std::move(call.problem);
  return call.usageError ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int zw_press(int page, int button) {
  std::vector<std::string> strings = InputStrings();
  std::map<int, std::string> fields;
  for (std::size_t i = 0; i + 1 < strings.size(); i += 2) {
    int id = 0;
    const std::string& name = strings[i];
    std::from_chars(name.data(), name.data() + name.size(), id);
    fields[id] = std::move(strings[i + 1]);
  }
  result = zandrel::PressButton(page, button, fields);
  return 0;
}

EMSCRIPTEN_KEEPALIVE int zw_tables() {
  result = zandrel::SiteTablesJson();
  return 0;
}

EMSCRIPTEN_KEEPALIVE int zw_to_ansi() {
  const std::vector<std::string> strings = InputStrings();
  result = zandrel::Utf8ToAnsi(strings.empty() ? std::string() : strings[0]);
  return 0;
}

EMSCRIPTEN_KEEPALIVE int zw_from_ansi() {
  const std::vector<std::string> strings = InputStrings();
  result = zandrel::AnsiToUtf8(strings.empty() ? std::string() : strings[0]);
  return 0;
}

EMSCRIPTEN_KEEPALIVE int zw_plan_table(int rules) {
  std::vector<std::string> strings = InputStrings();
  strings.resize(std::max<std::size_t>(strings.size(), 3));
  const auto fields = NamePairs(strings, 3);
  const zandrel::TablePlan plan = zandrel::PlanTable(
      strings[0], strings[1], strings[2], fields, RulesOf(rules));
  result = plan.message;
  zandrel::lastProblem = plan.problem;
  return plan.ok ? static_cast<int>(plan.rows) : -1;
}

EMSCRIPTEN_KEEPALIVE int zw_table_rows(int first, int count) {
  result = zandrel::TableRows(first, count);
  return 0;
}

EMSCRIPTEN_KEEPALIVE int zw_traffic_from_calls() {
  std::vector<std::string> strings = InputStrings();
  strings.resize(std::max<std::size_t>(strings.size(), 2));
  result = zandrel::TrafficFromCalls(strings[0], strings[1]);
  return 0;
}

EMSCRIPTEN_KEEPALIVE int zw_read_text() {
  std::vector<std::string> strings = InputStrings();
  strings.resize(std::max<std::size_t>(strings.size(), 2));
  zandrel::FieldReader reader = zandrel::FieldReader::kTextToNumber;
  if (strings[0] == zandrel::ReaderName(zandrel::FieldReader::kParseValue)) {
    reader = zandrel::FieldReader::kParseValue;
  } else if (strings[0] == zandrel::ReaderName(zandrel::FieldReader::kWord)) {
    reader = zandrel::FieldReader::kWord;
  } else if (strings[0] != zandrel::ReaderName(reader)) {
    result.clear();
    return -1;
  }
  const zandrel::FieldReading reading =
      zandrel::ReadFieldText(reader, zandrel::Utf8ToAnsi(strings[1]));
  result = zandrel::ReadingValueText(reading.value);
  return reading.whole ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int zw_plan_csv_table(int rules) {
  std::vector<std::string> strings = InputStrings();
  strings.resize(std::max<std::size_t>(strings.size(), 6));
  const auto delimiterOf = [](const std::string& text) {
    return text.size() == 1 ? text[0] : ',';
  };
  zandrel::CsvTableOf of;
  of.page = strings[0];
  of.command = strings[1];
  of.keep = strings[2];
  of.delimiter = delimiterOf(strings[3]);
  of.rules = RulesOf(rules);
  const auto defaults = NamePairs(strings, 6);
  const zandrel::TablePlan plan = zandrel::PlanCsvTable(
      of, defaults, delimiterOf(strings[4]), std::move(strings[5]));
  result = plan.message;
  zandrel::lastProblem = plan.problem;
  return plan.ok ? static_cast<int>(plan.rows) : -1;
}

EMSCRIPTEN_KEEPALIVE int zw_csv_table_rows(int count) {
  zandrel::CsvTablePiece piece = zandrel::CsvTableRows(count);
  result = std::move(piece.csv);
  zandrel::tableMessage = std::move(piece.message);
  zandrel::tableSummary = std::move(piece.summary);
  return piece.done ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int zw_csv_table_summary() {
  result = zandrel::tableSummary;
  return 0;
}

EMSCRIPTEN_KEEPALIVE int zw_day_summary() {
  const std::vector<std::string> strings = InputStrings();
  result = zandrel::DaySummaryJson(
      zandrel::SumDayRows(strings.empty() ? std::string() : strings[0]));
  return 0;
}

EMSCRIPTEN_KEEPALIVE int zw_csv_table_skip(int count) {
  zandrel::CsvTablePiece piece = zandrel::CsvTableSkip(count);
  result.clear();
  zandrel::tableMessage = std::move(piece.message);
  return piece.done ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int zw_problem() {
  result = zandrel::lastProblem;
  return 0;
}

EMSCRIPTEN_KEEPALIVE int zw_csv_table_message() {
  result = zandrel::tableMessage;
  return 0;
}

}  // extern "C"
