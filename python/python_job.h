// The job a call of the Python module describes, built from the catalogue and
// checked in the module's own words: fields are keyword arguments (the
// field's name with "_" for "-"), options are keyword arguments too, and an
// unknown name lists the known ones.
//
//   KeywordName("hold-time")                       -> "hold_time"
//   MakePythonJob({"erlang-b", "lines", {{"traffic", "10"}, {"desired", "1"}}})
//     -> "" (the job of zandrel-cli erlang-b lines --traffic 10 --desired 1)
//   MakePythonJob({"erlang-x", "lines"})
//     -> "unknown page \"erlang-x\"; the pages are erlang-b,
//         extended-erlang-b, erlang-c, engset, finite-queue, staffing"
//   MakePythonJob({"erlang-c", "waiting", {{"hold-time", "1"}}})
//     -> "erlang-c has no field hold-time; its keywords are traffic, lines,
//         hold_time, ..."
//   MakePythonJob({"erlang-b", "blocking", {{"traffic", "10"}}})
//     -> "erlang-b blocking needs lines"
//   MakePythonJob({"erlang-b", "lines", {{"desired", "1"}}, sweep
//                  "lines=1:9:1"})
//     -> "erlang-b lines does not read lines; sweeping it repeats one row"
//   MakePythonJob({"staffing", "", {...}, sweep "service_level_of=1:2:1"})
//     -> "staffing reads service_level_of as a word, not a number; it cannot
//         be swept"
//
// CheckPythonHeader holds a table's column names to the job, as the table
// engine does, in the same words:
//   erlang-b lines, header {"traffic", "lines"}
//     -> "column \"lines\" is what erlang-b lines computes: rename it, or
//         keep it with keep=[\"lines\"]"
//   staffing, header {"calls"}, no keywords
//     -> "staffing needs aht, service_level and answer_within, as keywords
//         or columns (aht, service-level, answer-within)"
#ifndef ZANDREL_PYTHON_PYTHON_JOB_H_
#define ZANDREL_PYTHON_PYTHON_JOB_H_

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tables/table_job.h"

namespace zandrel {

struct PythonCall {
  std::string page;
  std::string command;  // "" or the page's name for staffing's one command
  // (keyword, text) in the order given; a keyword may also be the field's
  // own name.
  std::vector<std::pair<std::string, std::string>> fields;
  ReadingRules rules;
  std::vector<std::string> keep;  // columns carried unchanged
  std::vector<std::pair<std::string, std::string>> renames;  // column, name
  std::string sweep;  // "" or NAME=FROM:TO:STEP, NAME a keyword
  char delimiter = ',';
  int threads = 1;
  bool csvRows = false;  // a header is still to give fields
};

std::string KeywordName(std::string_view fieldName);

// The field a keyword names, or nullptr.
const FieldEntry* KeywordField(const PageEntry& page, std::string_view keyword);

// "" when the job holds.
std::string MakePythonJob(const PythonCall& call, TableJob& job);

// "" when the header holds.
std::string CheckPythonHeader(const TableJob& job,
                              const std::vector<std::string>& header);

}  // namespace zandrel

#endif  // ZANDREL_PYTHON_PYTHON_JOB_H_
