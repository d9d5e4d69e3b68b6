// --csv and --sweep: one calculation per row, streamed row by row.
//
// The output columns are the input columns, then each output of the
// command, then "error"; tables/table_header.h reads the header (and refuses
// a column named like an output unless it is kept).
// A row whose command shows a message gets it in "error" and empty outputs.
// The field options fill the fields that are not columns, the same in every
// row; a column may not repeat an option.
//
//   erlang-b lines --desired 1 --csv, input "traffic\n10\n0.2\n"
//     -> traffic,blocking,lines,error\n
//        10,0.714,18,\n
//        0.2,0.109,3,\n
//   erlang-b lines --sweep traffic=1:3:1 --desired 1
//     -> the same header, then 1,0.307,5,  2,0.344,7,  3,0.813,8,
//   erlang-b blocking --csv, input "traffic,lines\n1e19,5\n"
//     -> traffic,lines,blocking,error\n
//        1e19,5,,Offerd Traffic Overflow.\n
//
// Header names match fields (or their labels) without regard to case, the
// blanks around them aside, and a first line "sep=;" sets the delimiter
// read. A --keep column is carried through unchanged and never read as a
// field. Every record after the header is one row, so the rows stay beside
// their input lines: a text refused by the reading rules gives that row's
// "error", as does a record with another field count than the header (or
// more than 1,024 fields) and a blank record (an empty line, only
// delimiters or blanks) with data after it, and the table goes on. Only a
// line equal to the header (with or without a BOM) is no row, and so are
// blank records after the last data, counted in skippedRows:
//   erlang-b blocking --lines 15 --csv, input "traffic\n10\n\n20\n\n,\n"
//     -> traffic,blocking,error\n  10,3.650,\n
//        ,,line 3: the row is empty\n  20,33.000,\n        skippedRows 2
// --crlf ends lines in CRLF; --jsonl writes each row as a JSON object with
// the same names and no header;
// --delimiter replaces the comma in and out.
//   erlang-b blocking --csv --keep site --lines 15 --jsonl,
//   input "Traffic,site\n10,north\n"
//     -> {"Traffic": "10", "site": "north", "blocking": "3.650",
//         "error": null}                                      (on one line)
//
// Staffing's kept "interval" column of times of day is checked as
// tables/interval_times.h says: the first rows are read ahead, and when
// their step is not the interval's length the table is an input error
// before any row; a later row whose interval is no time, or steps by a part
// of an interval, gets that as its error.
//   staffing --keep interval ..., input "interval,calls\n08:00,50\n
//   08:15,50\n"  -> "the interval column steps by 15 minutes, but intervals
//                   are 30 minutes long: give --interval-minutes 15"
//
// Memory stays bounded in bytes, whatever the width of the rows: on one
// thread one input record and one output chunk are held at a time; on
// threads (RowsOnThreads, a sweep with job.threads > 1) batches of up to
// 1,024 rows or 256 KiB of input, no more than 4 per thread and none read
// while those in flight hold 64 MiB (tables/rows_in_flight.h).
//   300 rows of 512 KiB on 15 threads, the output stalled -> 36 MiB peak
//   10,000,000 staffing rows on 15 threads               -> 12.8 MiB peak
#ifndef ZANDREL_TABLES_TABLE_RUN_H_
#define ZANDREL_TABLES_TABLE_RUN_H_

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tables/csv.h"
#include "tables/interval_times.h"
#include "tables/table_job.h"

namespace zandrel {

// Writes text; false when writing failed.
using TextSink = std::function<bool(std::string_view text)>;

struct TableOutcome {
  bool inputError = false;       // a bad header or unreadable input; status 2
  bool readFailed = false;       // that error is a failed read of the source
  bool outputError = false;      // the sink failed
  std::string message;           // the reason of an input error, or
  Problem problem;               // the header's problem (tables/problem.h)
  std::int64_t rows = 0;         // rows written after the header
  std::int64_t failedRows = 0;   // of those, rows with a message
  std::int64_t skippedRows = 0;  // blank records after the last data, no rows
  // Staffing's kept interval times step otherwise than the interval is
  // long (with inputError, before any row): for a front end's own words.
  std::optional<StepMismatch> intervalStep;
};

// What an observer of a CSV table is shown of each row, in input order and
// on the calling thread whatever the threads: the line its record starts on,
// whether it shows a message, the field texts the command was given (the
// options and the row's columns, before the reading rules) and the texts it
// wrote, and the kept columns' texts in the order of job.keep. A record that
// could not be a row (ragged, empty) has no fields and no outputs.
//   staffing --keep interval --aht 180 ..., input "interval,calls\n08:00,100\n"
//     -> {line 2, failed false, fields {1: "100", 3: "180", ...},
//         outputs {"10.000", "14", ...}, kept {"08:00"}}
struct TableRowValues {
  long long line = 0;
  bool failed = false;
  // By control ID; in a computed row, as the command got them (after the
  // reading rules).
  std::map<int, std::string> fields;
  std::vector<std::string> outputs;  // CommandOutputs' order
  std::vector<std::string> kept;
};
using RowObserver = std::function<void(const TableRowValues& row)>;

TableOutcome RunCsvTable(const TableJob& job, CsvSource source,
                         const TextSink& sink,
                         const RowObserver& observer = {});

// RunCsvTable in pieces, for a caller that shows progress between them (the
// browser's table of intervals). Start reads the header and writes the CSV
// header; each Rows call runs up to count more records. The pieces joined in
// order are RunCsvTable's output, with its outcomes: input that cannot be
// read (an unclosed quote) ends the table. The input may have its own delimiter
// (a spreadsheet's tabs) while the output takes job.delimiter.
//   staffing --keep interval --aht 240 ..., input "interval\tcalls\n00:00\t12\n
//   00:30\t8\n", input delimiter '\t'
//     Start   -> "interval,calls,traffic,agents,...,error\n"
//     Rows(1) -> "00:00,12,1.600,4,...,6,\n"        Done() false
//     Rows(5) -> "00:30,8,1.067,3,...,5,\n"         Done() true
class CsvTable {
 public:
  CsvTable(const TableJob& job, CsvSource source, char inputDelimiter);
  ~CsvTable();
  CsvTable(const CsvTable&) = delete;
  CsvTable& operator=(const CsvTable&) = delete;

  TableOutcome Start(const TextSink& sink);
  TableOutcome Rows(std::int64_t count, const TextSink& sink);
  // Reads past up to count more records, computing and writing nothing, so
  // that a part of the table can start there; the outcome has no rows and
  // says where input cannot be read, as Rows would.
  //   input "calls\n5\n6\n7\n": Start, Skip(2), Rows(5) -> the row of 7
  TableOutcome Skip(std::int64_t count);
  // Every row left, computed on the threads and written in input order: the
  // same text as Rows, with the reading and writing on the calling thread.
  TableOutcome RowsOnThreads(int threads, const TextSink& sink);
  // True once the input ended, failed or could not be written.
  bool Done() const;
  // Shows every row from here on to observer as well (see TableRowValues).
  void Observe(RowObserver observer);

 private:
  struct State;
  std::unique_ptr<State> state_;
};
TableOutcome RunSweepTable(const TableJob& job, const TextSink& sink);

// Rows first .. first + count - 1 of the sweep (those that exist), the header
// before row 0: pieces that joined in order make RunSweepTable's output.
TableOutcome RunSweepRows(const TableJob& job, std::int64_t first,
                          std::int64_t count, const TextSink& sink);

}  // namespace zandrel

#endif  // ZANDREL_TABLES_TABLE_RUN_H_
