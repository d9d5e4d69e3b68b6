// The table of intervals: a table job over rows held in memory (a
// spreadsheet's paste or a loaded file), planned once and run in pieces, so
// a long table can show its progress. The names and texts are UTF-8; the
// table is the bytes zandrel-cli would read; the CSV comes out as zandrel-cli
// writes it for the same job: UTF-8, after a UTF-8 byte order mark when the
// table had a mark (a spreadsheet's file), so that its download opens in the
// spreadsheet as UTF-8. Kept names compare with the header as characters
// (SameColumnName), whatever encoding the table is in.
//
// The form's fields (defaults) fill the fields the table has no column for;
// an empty one is left out, as a field never typed. So a table with a
// "calls" column takes its calls from there whatever the form holds, where
// zandrel-cli would refuse "--calls" beside the column.
//
//   PlanCsvTable({"staffing", "", "interval", ','},
//                {{"calls", "100"}, {"aht", "240"}, {"service-level", "80"},
//                 {"answer-within", "20"}, {"shrinkage", ""}}, '\t',
//                "interval\tcalls\n00:00\t12\n00:30\t8\n")
//     -> {true, 2 rows, ""}, the table zandrel-cli staffing --csv
//        --keep=interval --aht=240 --service-level=80 --answer-within=20
//        makes of the same rows
//   CsvTableRows(1) -> {"interval,calls,traffic,...,error\n"
//                       "00:00,12,1.600,4,...,\n", false, ""}
//   CsvTableRows(9) -> {"00:30,8,1.067,3,...,\n", true, ""}
//   PlanCsvTable({"staffing"}, {{"aht", "240"}}, ',', "date,calls\n")
//     -> {false, 0, "CSV header: staffing has no field \"date\""}
//        (the messages in the module's words: web/problem_words.h)
// Staffing's kept interval times that step otherwise than the interval is
// long are refused in the form's words (tables/interval_times.h):
//   PlanCsvTable({"staffing", "", "interval", ','}, {... aht, service level,
//                answer within}, ',', "interval,calls\n08:00,50\n08:15,50\n")
//     -> {false, 0, "The interval column steps by 15 minutes, but intervals
//                    are 30 minutes long: set Interval (min) to 15."}
// A row that cannot be computed is written with its error and the table goes
// on, as in zandrel-cli; only a record that cannot be read at all ends the
// table, with zandrel-cli's reason for it (the rows before it stay):
//   "calls\n5\n6,7\n#N/A\n8\n" -> rows of 5; 6 with "line 3: 2 fields where
//                                the header has 1"; #N/A with "calls
//                                \"#N/A\" is not a number"; and 8
//   "calls\n5\n\n8\n\n"         -> rows of 5; "" with "line 3: the row is
//                                empty"; and 8 (the last empty line is none)
//   "calls\n5\n\"6\n"          -> rows of 5, then done, "CSV input, line 3:
//                                unclosed quote"
// The rules may read as typed or with a decimal comma, and the table may be
// written with another delimiter.
// A staffing table's pieces carry their rows' values for the day summary
// too (tables/day_summary_rows.h: DayRowWriting); the pieces' summary
// records joined in order give SumDayRows the day of the whole table.
#ifndef ZANDREL_WEB_CSV_TABLE_CALLS_H_
#define ZANDREL_WEB_CSV_TABLE_CALLS_H_

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "web/table_calls.h"

namespace zandrel {

// Which command runs over the rows, and how they are written.
struct CsvTableOf {
  std::string page;
  std::string command;   // "" or "staffing" for staffing's one command
  std::string keep;      // NAME[,NAME...] carried unchanged, or ""
  char delimiter = ',';  // written
  ReadingRules rules;
};

// Keeps the plan for CsvTableRows; rows counts the records after the header
// (empty lines among them).
TablePlan PlanCsvTable(
    const CsvTableOf& of,
    const std::vector<std::pair<std::string, std::string>>& defaults,
    char inputDelimiter, std::string table);

struct CsvTablePiece {
  std::string csv;      // the header first, then the rows
  bool done = true;     // no rows are left
  std::string message;  // why the table ended early, or ""
  std::string summary;  // the day summary records of a staffing table's rows
};

// The next count rows of the planned table; done without a plan.
CsvTablePiece CsvTableRows(std::int64_t count);

// Passes over the next count records, for a part of the table that starts
// there (the header goes with the part from the first record); the piece
// has no CSV, and says why the table ended where a record cannot be read.
//   PlanCsvTable(... "calls\n5\n6\n7\n"), CsvTableSkip(2),
//   CsvTableRows(1) -> {"7,...,\n", false, ""}
CsvTablePiece CsvTableSkip(std::int64_t count);

}  // namespace zandrel

#endif  // ZANDREL_WEB_CSV_TABLE_CALLS_H_
