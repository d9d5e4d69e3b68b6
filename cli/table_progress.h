// zandrel-cli's progress line while a table runs, on standard error when it
// is a terminal (cli/progress_line.h says what the line holds). It goes
// around the table's input and output: the bytes read and the rows written
// are counted as they pass, and from 2 s on the line is rewritten in place
// (a carriage return, at most four times a second) and cleared at the end.
// The table's bytes pass unchanged, and nothing is written when standard
// error is a file or a pipe.
//
//   zandrel-cli staffing --csv ... < day.csv > out.csv   (on a terminal)
//     after 2 s  -> "\rzandrel-cli: 120000 rows, 40000 rows/s, 40%, 0:05 left"
//     at the end -> "\r" and blanks over the line, "\r"
//   ... 2> log.txt  -> log.txt holds no progress
#ifndef ZANDREL_CLI_TABLE_PROGRESS_H_
#define ZANDREL_CLI_TABLE_PROGRESS_H_

#include <chrono>
#include <cstdint>
#include <string>

#include "tables/csv.h"
#include "tables/table_job.h"
#include "tables/table_run.h"

namespace zandrel {

class TableProgress {
 public:
  // shown: whether to draw at all; for a sweep the rows count the work,
  // else the bytes of standard input when it is a regular file.
  TableProgress(const TableJob& job, bool sweep, bool shown);
  TableProgress(const TableProgress&) = delete;
  TableProgress& operator=(const TableProgress&) = delete;

  // The source and sink counted on the way.
  CsvSource Counting(CsvSource source);
  TextSink Counting(TextSink sink);
  // Takes the line off the terminal, if one was drawn.
  void Clear();

 private:
  void Tick();

  bool shown_;
  bool csv_;
  bool sweep_;
  std::int64_t total_ = -1;
  std::int64_t bytes_ = 0;
  std::int64_t lineBreaks_ = 0;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point drawn_;
  std::size_t width_ = 0;  // of the line on the terminal
};

// Whether standard error is a terminal.
bool StandardErrorIsTerminal();

}  // namespace zandrel

#endif  // ZANDREL_CLI_TABLE_PROGRESS_H_
