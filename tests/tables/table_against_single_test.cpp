// Seeded random tables, numbers as planners type them with junk in random
// fields: each row of the table must be the one-calculation answer of the
// same texts, and every text that strict reading takes must be read as the
// number written, which a reading of its own here works out with strtod
// (percent sign, duration and "&H" digits included).
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "numtext/text_to_number.h"
#include "tables/csv.h"
#include "tables/duration_text.h"
#include "tables/percent_text.h"
#include "tables/strict_reading.h"
#include "tables/table_job.h"
#include "tables/table_pages.h"
#include "tables/table_run.h"
#include "tables/windows_1252.h"
#include "tests/reference/differential.h"

namespace zandrel {
namespace {

using differential::Draw;
using differential::Seed;

// Texts that have misled a reader, or might.
const char* const kJunk[] = {
    "&HFFFFFFFFFFFFFFFF",
    "&H10000000000000000",
    "&H1F",
    "&O17",
    "&H1E5",
    "1e2.5",
    "83e.897",
    "1e400",
    "-1e400",
    "0e400",
    "1e-310",
    "1e-300",
    "80%",
    "80 %",
    "0.8%",
    "%",
    "80%%",
    "0.8",
    "0.85",
    "0.3",
    "0:03:00",
    "3:00",
    "1:60",
    "0.00208333333333333",
    "1.234",
    "1.050",
    "1,234",
    "1,5",
    "10\xA0",
    "\xA0"
    "10",
    "-10",
    "--5",
    "+5",
    ".5",
    "5.",
    "1e",
    "e5",
    "#N/A",
    "TBD",
    "",
    " ",
    "10abc",
    "1 000",
    "&H",
    "99.99",
    "1e-7",
    "0",
    "00012",
    "1e3",
    "2.5E-3",
    "inf",
    "nan",
    "0x10",
};

// The escape \xA0 ends before the x, which is no hex digit, so the pool holds the byte 0xA0 and
// then a separate x.
const char kPool[] = "0123456789.,eE+-%:& \xA0xH";

// A number as typed, or now and then junk, or a number with one stray
// character.
std::string FieldText(Draw& draw, bool percent) {
  if (draw.OneIn(4)) return draw.Pick(kJunk);
  std::string text = percent && draw.OneIn(2)
                         ? draw.PercentText()
                         : draw.QuantityText(draw.LogUniform(0.01, 1e5));
  if (percent && draw.OneIn(3)) text += draw.OneIn(2) ? "%" : " %";
  if (draw.OneIn(6)) {
    // The + 1 lets the stray character land after the last one as well as before any other.
    text.insert(draw.Below(text.size() + 1), 1, kPool[draw.Below(22)]);
  }
  return text;
}

// The byte 0xA0 is deliberately no blank here: "10\xA0" keeps it, matches no pattern below and so
// has no meaning. If strict reading took such a text, Misread would report it.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The number a person means by a text, or false where there is none or it
// has no double.
bool MeantValue(const PageEntry& page, const FieldEntry& field,
                FieldReader reader, std::string text, double& value) {
  while (!text.empty() && IsBlank(text.front())) text.erase(0, 1);
  while (!text.empty() && IsBlank(text.back())) text.pop_back();
  // The sign is dropped without dividing, so "80%" and "80 %" both mean 80 and "0.8%" means 0.8.
  // Only one sign goes: "80%%" leaves "80%", which no pattern below matches.
  if (IsPercentField(field) && !text.empty() && text.back() == '%') {
    text.pop_back();
    while (!text.empty() && IsBlank(text.back())) text.pop_back();
  }
  std::smatch m;
  // Groups 1 and 2 are hours and minutes, group 3 is minutes standing alone and unbounded, group 4
  // is seconds below 60. "0:03:00" gives 0 * 3600 + 3 * 60 + 0 = 180 and "3:00" gives 3 * 60 + 0 =
  // 180, while "1:60" does not match and falls through to the number patterns, which refuse the
  // colon.
  static const std::regex kDuration(
      R"(^(?:(\d+):([0-5]\d)|(\d+)):([0-5]\d(?:\.\d+)?)$)");
  if (IsDurationField(page, field.name) &&
      std::regex_match(text, m, kDuration)) {
    const double seconds = std::strtod(m[4].str().c_str(), nullptr);
    value = m[3].matched ? std::strtod(m[3].str().c_str(), nullptr) * 60
                         : std::strtod(m[1].str().c_str(), nullptr) * 3600 +
                               std::strtod(m[2].str().c_str(), nullptr) * 60;
    value += seconds;
    return true;
  }
  static const std::regex kRadix(R"(^([+-]?)&([hHoO])([0-9a-fA-F]+)$)");
  if (std::regex_match(text, m, kRadix)) {
    // strtoull sets errno on overflow but never clears it, so an old ERANGE would look like a new
    // one. "&HFFFFFFFFFFFFFFFF" still fits 64 bits; "&H10000000000000000" does not and has no
    // value.
    errno = 0;
    const int base = (m[2] == "h" || m[2] == "H") ? 16 : 8;
    char* end = nullptr;
    // The digits need a named string because end points into it and is read after the call.
    const std::string digits = m[3].str();
    const unsigned long long whole = std::strtoull(digits.c_str(), &end, base);
    // The pattern admits hex digits after &O too. For "&O18" strtoull stops at the 8, so *end is
    // not the terminator and the text has no value. In "&H1E5" the E is a digit, giving 485 and no
    // exponent.
    if (errno == ERANGE || *end != '\0') return false;
    value = static_cast<double>(whole) * (m[1] == "-" ? -1 : 1);
    return true;
  }
  static const std::regex kTextToNumber(
      R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)");
  // The same grammar without an exponent: "1e3" means 1000 to a field read by TextToNumber and
  // nothing to one read by ParseValue.
  static const std::regex kParseValue(R"(^[+-]?(\d+\.?\d*|\.\d+)$)");
  if (!std::regex_match(text, reader == FieldReader::kParseValue
                                  ? kParseValue
                                  : kTextToNumber)) {
    return false;
  }
  // Cleared so that ERANGE below can only come from this strtod. "1e400" becomes infinite and is
  // refused; "0e400" is a true zero and passes; a nonzero text that underflows to 0 is refused,
  // while "1e-310" stays nonzero and passes.
  errno = 0;
  value = std::strtod(text.c_str(), nullptr);
  return std::isfinite(value) && !(value == 0 && errno == ERANGE);
}

// "" when every field the rules take is read as meant.
std::string Misread(const PageEntry& page, const CommandEntry& command,
                    const ReadingRules& rules,
                    const std::map<int, std::string>& typed) {
  // PrepareFields changes its map in place, so it gets a copy and typed keeps the texts as
  // written. A refused row has no reading to judge and counts as not misread.
  std::map<int, std::string> prepared = typed;
  if (PrepareFields(page, command, rules, prepared).refused) return {};
  for (std::size_t i = 0; i < command.reads.size(); ++i) {
    const auto found = typed.find(command.reads[i]);
    // Fields without a column, and those left empty after preparation, have no number to compare.
    if (found == typed.end() || prepared[found->first].empty()) continue;
    const FieldReader reader = command.readers[i];
    const FieldEntry& field = *FindField(page, FieldName(page, found->first));
    const std::string& text = prepared[found->first];
    // The value read comes from the prepared text and the value meant from the typed one, so an
    // error in either the preparation or the reading shows up.
    const double read = reader == FieldReader::kParseValue ? ParseValue(text)
                                                           : TextToNumber(text);
    double meant = 0;
    const bool hasMeaning =
        MeantValue(page, field, reader, found->second, meant);
    // Written as a negated <= so that a NaN also counts as misread. The tolerance is relative: for
    // a meant value of 0 it is 0, and the reading must be exactly 0.
    if (!hasMeaning || !(std::fabs(read - meant) <= 1e-12 * std::fabs(meant))) {
      return std::string(field.name) + " \"" + found->second + "\" read as " +
             std::to_string(read);
    }
  }
  return {};
}

// One table to generate: its header names in column order, and the delimiter that also decides the
// reading rules.
struct Shape {
  std::string page;
  std::string command;
  std::vector<std::string> columns;
  char delimiter;
};

TEST(TableAgainstSingleTest, EachRowIsItsOneCalculationAndNoTextIsMisread) {
  const Shape shapes[] = {
      {"erlang-b", "blocking", {"traffic", "lines"}, ','},
      {"erlang-b", "lines", {"traffic", "desired"}, ';'},
      {"erlang-c",
       "lines-for-wait-beyond",
       {"traffic", "hold-time", "threshold", "desired-beyond"},
       ','},
      {"staffing",
       "staffing",
       {"calls", "aht", "service-level", "answer-within", "max-occupancy",
        "shrinkage", "patience"},
       ','},
      {"staffing",
       "staffing",
       {"calls", "aht", "service-level", "answer-within", "shrinkage"},
       ';'},
  };
  constexpr std::size_t kRows = 2000;
  std::size_t accepted = 0;
  for (std::size_t s = 0; s < std::size(shapes); ++s) {
    const Shape& shape = shapes[s];
    SCOPED_TRACE(shape.page + " " + shape.command);
    TableJob job;
    ASSERT_FALSE(SetJobCommand(job, shape.page, shape.command));
    job.delimiter = shape.delimiter;
    const PageEntry& page = *job.page;
    std::vector<const FieldEntry*> fields;
    for (const std::string& name : shape.columns) {
      fields.push_back(FindField(page, name));
    }
    // The rows, written as CSV with every cell quoted.
    std::vector<std::vector<std::string>> rows;
    std::string csv;
    // Quoting keeps a delimiter inside a text from splitting it: "1,234" remains one cell in a ','
    // table. Quotes within a cell are doubled.
    const auto appendRecord = [&](const std::vector<std::string>& cells) {
      for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) csv += shape.delimiter;
        csv += '"';
        for (char c : cells[i])
          csv += c == '"' ? std::string("\"\"") : std::string(1, c);
        csv += '"';
      }
      csv += '\n';
    };
    appendRecord(shape.columns);
    for (std::size_t r = 0; r < kRows; ++r) {
      // Each row has its own generator, seeded from table and row number, so a failing row can be
      // drawn again without those before it.
      Draw draw(Seed(26 + s, r));
      std::vector<std::string> row;
      for (const FieldEntry* field : fields) {
        row.push_back(FieldText(draw, IsPercentField(*field)));
      }
      rows.push_back(row);
      appendRecord(row);
    }
    std::string out;
    std::size_t at = 0;
    // Once at reaches the end, n is 0, which tells the reader that the input is over.
    const CsvSource source = [&csv, &at](char* buffer, std::size_t size) {
      const std::size_t n = std::min(size, csv.size() - at);
      csv.copy(buffer, n, at);
      at += n;
      return static_cast<long>(n);
    };
    const TableOutcome outcome =
        RunCsvTable(job, source, [&out](std::string_view text) {
          out += text;
          return true;
        });
    // Junk in a field must not end the table: it makes an error row, so the row count below still
    // has to be the full kRows.
    ASSERT_FALSE(outcome.inputError) << outcome.message;
    ASSERT_EQ(outcome.rows, static_cast<std::int64_t>(kRows));

    std::size_t read = 0;
    CsvReader reader(
        [&out, &read](char* buffer, std::size_t size) {
          const std::size_t n = std::min(size, out.size() - read);
          out.copy(buffer, n, read);
          read += n;
          return static_cast<long>(n);
        },
        shape.delimiter);
    std::vector<std::string> header;
    // Takes the header off, so that record r of the loop below lines up with rows[r].
    ASSERT_EQ(reader.Next(header), CsvStatus::kRecord);
    const std::vector<const OutputEntry*> outputs =
        CommandOutputs(page, *job.command);
    // A ';' file is read as one from a decimal-comma locale.
    ReadingRules rules;
    // These rules have to agree with those the table run uses for the same delimiter, or texts
    // such as "1.234" could be read differently on the two sides.
    rules.pointMayGroup = shape.delimiter == ';';
    for (std::size_t r = 0; r < kRows; ++r) {
      std::vector<std::string> got;
      ASSERT_EQ(reader.Next(got), CsvStatus::kRecord);
      std::map<int, std::string> typed;
      for (std::size_t i = 0; i < fields.size(); ++i) {
        // Keyed by control id, the same key that command.reads holds and Misread looks up.
        typed[fields[i]->controlId] = rows[r][i];
      }
      const RuledRun single =
          RunUnderRules(page, *job.command, outputs, rules, typed);
      // The table writes its input texts back in UTF-8.
      std::vector<std::string> expected;
      for (const std::string& text : rows[r]) {
        expected.push_back(TextAsUtf8(text));
      }
      for (std::size_t o = 0; o < outputs.size(); ++o) {
        expected.push_back(single.run.outputs[o]);
      }
      // The error column comes last, after the inputs and outputs, and is empty for a row that did
      // not fail.
      expected.push_back(single.run.failed ? single.run.message : "");
      EXPECT_EQ(got, expected) << "row " << r;
      // Counted over all five tables, so more than 2000 of the 10000 rows must be taken. Misread
      // returns "" for a refused row, and without this bound the test could pass having checked
      // hardly any reading.
      if (!single.refused) ++accepted;
      EXPECT_EQ(Misread(page, *job.command, rules, typed), "") << "row " << r;
    }
  }
  // The tables hold taken rows as well as refused ones.
  EXPECT_GT(accepted, kRows);
}

}  // namespace
}  // namespace zandrel
