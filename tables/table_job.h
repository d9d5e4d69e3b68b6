// A job for the table engine: which command runs on which field texts, how
// they are read, and how the rows are written. Every front end (zandrel-cli's
// arguments, the browser's table panel and table of intervals) describes its
// table as a TableJob and hands it to tables/table_run.h.
//
//   page erlang-b, command lines, fields {desired "1"}, sweep traffic=1:3:1
//     -> rows "1,0.307,5,", "2,0.344,7,", "3,0.813,8," (CSV, LF)
//   the same with jsonLines     -> one JSON object per row, no header
//   the same with delimiter ';' and decimalComma
//                               -> "1;0,307;5;" ...
//
// CheckJob holds the rules between the parts of a job that no single part
// can hold, and gives what breaks them as a problem (tables/problem.h), which
// each front end words (zandrel-cli's words here):
//   sweep lines on erlang-b lines  -> kSweepNotRead: "erlang-b lines does not
//                                      read \"lines\"; sweeping it repeats
//                                      one row"
//   --traffic given and swept      -> kSweptAndGiven: "--traffic is given and
//                                      also swept"
//   erlang-b blocking, no lines    -> kMissingFields {lines}: "erlang-b needs
//                                      --lines" (a CSV's header may still
//                                      give it)
//   staffing --calls 100           -> kMissingFields {aht, service-level,
//                                      answer-within}
#ifndef ZANDREL_TABLES_TABLE_JOB_H_
#define ZANDREL_TABLES_TABLE_JOB_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "pages/page_catalogue.h"
#include "tables/problem.h"
#include "tables/rows_in_flight.h"
#include "tables/strict_reading.h"
#include "tables/sweep.h"

namespace zandrel {

struct GivenField {
  const FieldEntry* field;
  std::string text;  // unchanged, as typed
};

// A CSV column read, and written, under another name: --rename "AHT (s)=aht".
struct ColumnRename {
  std::string from;  // the header's name, matched in any case
  std::string to;    // a field's name or a kept name
};

struct TableJob {
  const PageEntry* page = nullptr;
  const CommandEntry* command = nullptr;
  std::vector<GivenField> fields;  // the same in every row, in the order given
  ReadingRules rules;              // strict or as typed, decimal comma
  // A sweep when sweepField is set; otherwise the rows are CSV records.
  SweepRange sweep;
  const FieldEntry* sweepField = nullptr;
  std::vector<std::string> keep;  // CSV columns carried unchanged
  std::vector<ColumnRename> renames;
  char delimiter = ',';    // of CSV in and out
  bool crlf = false;       // CSV lines end in CRLF, not LF
  bool jsonLines = false;  // rows as JSON objects, no header
  bool bom = false;        // CSV output starts with a UTF-8 byte order mark
  int threads = 1;         // rows computed side by side
  // Rows per batch on the threads: a front end that knows a short table's
  // length gives smaller batches, so that every thread has rows to compute.
  std::size_t batchRows = kBatchRows;
};

// Whether the job's fields give the field.
bool GivenAsOption(const TableJob& job, const FieldEntry* field);

// The kept name a CSV column name stands for (SameColumnName), or -1.
//   keep {interval, Queue}: "Interval" -> 0, "queue" -> 1, "calls" -> -1
//   keep {"P\xC3\xA9riode"}: "P\xE9riode" (Windows-1252) -> 0
int KeptIndex(const TableJob& job, std::string_view name);

// The fields the command needs that neither a given field, the swept field
// nor one of the CSV columns gives, in the order it reads them. Read
// strictly, every field the command reads but staffing's optional ones; read
// as typed, staffing's required inputs only.
std::vector<const FieldEntry*> MissingRequiredFields(
    const TableJob& job, const std::vector<const FieldEntry*>& columns);

// The problem of a job lacking those fields; withColumns where a CSV header
// could have given them.
Problem MissingFieldsProblem(const TableJob& job,
                             std::vector<const FieldEntry*> missing,
                             bool withColumns);

// "erlang-b lines", or "staffing" for staffing's one command.
std::string CommandWords(const TableJob& job);

// The rules above, for a job whose page and command are set; none when the
// job holds. With csvRows the header may still give a missing field.
Problem CheckJob(const TableJob& job, bool csvRows);

// The parts of a job as a front end is given them, each checked as it comes;
// none when the part is taken.
//   SetJobCommand(job, "erlang-x", "lines") -> kUnknownPage, name "erlang-x"
//   SetJobCommand(job, "erlang-b", "wait")  -> kUnknownCommand, name "wait"
//   SetJobCommand(job, "staffing", "")      -> none (its one command)
//   FindNewField(job, "recall", field)      -> kUnknownField, name "recall"
//   FindNewField(job, "traffic", field), traffic given already
//                                           -> kFieldTwice
//   SetJobSweep(job, "traffic=1:3:1")       -> none (3 rows)
//   SetJobSweep(job, "recall=1:2:1")        -> kSweepUnknownField
//   SetJobSweep(job, "service-level-of=1:2:1") on staffing
//                                           -> kSweepWordField (a field
//                                              it reads as a word)
//   SetJobKeep(job, "interval,queue")       -> none (two kept names)
//   SetJobKeep(job, "site,,date")           -> kKeepShape
//   SetJobRename(job, "AHT (s)=aht")        -> none (from "AHT (s)" to aht)
//   SetJobRename(job, "AHT (s)")            -> kRenameShape
// CheckJob then holds that each NEW is a field of the page or a kept name.
Problem SetJobCommand(TableJob& job, std::string_view page,
                      std::string_view command);
Problem FindNewField(const TableJob& job, std::string_view name,
                     const FieldEntry*& field);
Problem SetJobSweep(TableJob& job, std::string_view text);
Problem SetJobKeep(TableJob& job, std::string_view text);
Problem SetJobRename(TableJob& job, std::string_view text);

}  // namespace zandrel

#endif  // ZANDREL_TABLES_TABLE_JOB_H_
