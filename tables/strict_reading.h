// How a batch front end reads the texts of the fields a command reads.
//
// Strict, the default: the blanks around a text are taken off, and a text
// the command's reader would not take whole, a field left out or empty, and
// a negative value on a page (where none has a meaning) are refused, where
// the window would read what it can ("10abc" as 10, "" as 0, "-10" as -10).
// As typed (--as-typed): every text goes to the command as the window gets
// it.
//
// ReadsWhole follows the readers' grammar (numtext/text_to_number.h) with one
// sign at most and no blanks:
//   kTextToNumber: "10", "1e3", "-2.5E-3", "&H1F", "-&H10"  -> whole
//              "10abc", "1,5", "", "e5", "1e", "&HE", "12 ", "--5", "- 5"
//                                                        -> not whole
//   kParseValue:    "10", "&O17", ".5", "5."                  -> whole
//              "1e3" (no exponent here), "- 5", "+-5"    -> not whole
//
// PrepareFields looks at the fields a command reads, in the order it reads
// them, and gives the first refusal; staffing's optional inputs may be empty
// (it gives them a meaning), and staffing checks its own ranges.
//   erlang-b blocking, {traffic "10abc", lines "5"}
//     -> "traffic \"10abc\" is not a number", focus traffic
//   erlang-b blocking, {traffic " 10 ", lines "5"}  -> traffic becomes "10"
//   erlang-b blocking, {traffic "-10", lines "5"}   -> "traffic -10 is below 0"
//   erlang-c lines-for-wait-beyond, threshold "1e2"
//     -> "threshold \"1e2\" is not a number without exponent"
//   erlang-b blocking, lines "&HFFFFFFFFFFFFFFFF"
//     -> "lines &HFFFFFFFFFFFFFFFF is too large" (tables/strict_number.h)
//   erlang-b blocking, traffic "1e2.5" -> "traffic \"1e2.5\" is not a number"
//   erlang-b blocking, traffic "1e400" -> "traffic 1e400 is too large"
//   erlang-b lines, desired "1%" (a percent field: tables/percent_text.h)
//     -> desired becomes "1"
//   staffing, aht "0:03:00" (tables/duration_text.h) -> aht becomes "180"
//   staffing, service-level "0.8" -> "service-level 0.8 is 0.8 %: write 80
//     for 80 %, or 0.8% for 0.8 %" (tables/staffing_slips.h)
//   erlang-b blocking, lines not given -> "lines is missing"
//   erlang-b blocking, lines ""        -> "lines is empty"
// With a decimal comma, "1,5" becomes "1.5"; under strict a point, blank or
// apostrophe in a number is refused, as "1.234" may mean 1234 there:
//   traffic "1.234" -> "traffic \"1.234\" is not a number with a decimal
//                       comma (no points, blanks or apostrophes)"
//   traffic "\xE9" (é in the ANSI code page) -> "traffic \"\xC3\xA9\" is
//   not a number" (the text quoted whole by tables/message_quote.h)
// In a ';' file (pointMayGroup) with neither a decimal comma nor point:
//   traffic "1.234" -> "traffic \"1.234\" may be 1.234 or 1234: give
//                       --decimal-point or --decimal-comma"
#ifndef ZANDREL_TABLES_STRICT_READING_H_
#define ZANDREL_TABLES_STRICT_READING_H_

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "pages/memory_page_form.h"
#include "pages/page_catalogue.h"
#include "tables/problem.h"
#include "tables/run_command.h"

namespace zandrel {

struct ReadingRules {
  bool strict = true;         // false: --as-typed
  bool decimalComma = false;  // "1,5" is 1.5 in, "3,650" out
  bool decimalPoint = false;  // "1.234" is 1.234, said outright
  // A file of a decimal-comma locale (';' between fields) read with neither
  // of the two: "1.234" may be a thousand and is refused.
  bool pointMayGroup = false;
};

bool ReadsWhole(FieldReader reader, std::string_view text);

struct StrictOutcome {
  bool refused = false;
  std::string message;  // the problem in the file's words
  Problem problem;      // a field text's problem (tables/problem.h)
  int focus = 0;        // the control ID of the refused field
};

// What the reading rules need to know of each field a command reads, in the
// order it reads them: found by name once per table, not in every row.
//   staffing -> {1 calls, may not be empty}, {2 interval-minutes, may be
//               empty}, {3 aht, a duration}, ...
struct FieldRead {
  int id = 0;
  FieldReader reader = FieldReader::kTextToNumber;
  std::string_view name;
  bool mayBeEmpty = false;  // FieldMayBeEmpty
  bool percent = false;     // IsPercentField
  bool duration = false;    // IsDurationField
};
std::vector<FieldRead> CommandReads(const PageEntry& page,
                                    const CommandEntry& command);

// Refuses, or rewrites the texts of the fields read into what the command
// is to get (blanks taken off, a decimal comma made a point).
StrictOutcome PrepareFields(const PageEntry& page, const CommandEntry& command,
                            const ReadingRules& rules,
                            std::map<int, std::string>& fields);
// The same with the command's reads found already.
StrictOutcome PrepareFields(const PageEntry& page,
                            const std::vector<FieldRead>& reads,
                            const ReadingRules& rules,
                            std::map<int, std::string>& fields);

// The run a refusal stands for: every output "", failed with the refusal's
// message and focus.
CommandRun RefusedRun(StrictOutcome refusal, std::size_t outputCount);

// PrepareFields, then the command, then (with a decimal comma) every output
// written with a comma for its point. refused tells a refusal from a
// message of the command itself.
struct RuledRun {
  CommandRun run;
  bool refused = false;
  Problem problem;  // the refusal's
};
RuledRun RunUnderRules(const PageEntry& page, const CommandEntry& command,
                       const std::vector<const OutputEntry*>& outputs,
                       const ReadingRules& rules,
                       std::map<int, std::string> fields);

// RunUnderRules for a table's rows on one thread: the fields' texts (their
// keys the same in every row), the form and the run are kept from row to row,
// so that a row allocates no more than its texts outgrow.
struct RuledRows {
  std::map<int, std::string> fields;  // the row's texts, set by the caller
  MemoryPageForm form;
  RuledRun ruled;
};
void RunRowUnderRules(const PageEntry& page, const CommandEntry& command,
                      const std::vector<FieldRead>& reads,
                      const std::vector<const OutputEntry*>& outputs,
                      const ReadingRules& rules, RuledRows& rows);

// A number text written with a comma for its point: "3.650" -> "3,650".
void UseDecimalComma(std::string& text);

}  // namespace zandrel

#endif  // ZANDREL_TABLES_STRICT_READING_H_
