// The command line of zandrel-cli:
//
//   zandrel-cli PAGE COMMAND [--FIELD TEXT]... [--as-typed]
//       [--decimal-comma] [--json | --csv | --sweep NAME=FROM:TO:STEP]
//       [--jsonl] [--keep NAME[,NAME...]] [--rename OLD=NEW]...
//       [--delimiter CHAR|tab] [--crlf] [--bom]
//   zandrel-cli staffing [--FIELD TEXT]... [the same options]
//       [--summary | --summary=FILE]
//   zandrel-cli [PAGE [COMMAND]] --help
//   zandrel-cli --version
//
//   erlang-b lines --traffic 10 --desired=1
//       -> erlang-b, lines, fields {traffic "10", desired "1"}, plain text
//   erlang-b blocking --traffic=-5 --lines 3    -> traffic "-5"
//   erlang-b blocking --traffic -5              -> error: a separate value may
//                                                  not start with "-"
//   erlang-b blocking --recall 50               -> error: no such field here
//   erlang-c --help                             -> help for erlang-c
//   staffing --calls 100 --aht 180 ...          -> staffing, its one command
//   erlang-b lines --sweep lines=1:9:1          -> error: lines is not read
//   erlang-b lines --jsonl                      -> error: --jsonl goes with
//                                                  --csv or --sweep
//   erlang-b lines --csv --jsonl --bom          -> error: JSON Lines get no
//                                                  byte order mark
//   erlang-b blocking --traffic 10              -> error: erlang-b needs
//                                                  --lines (not with
//                                                  --as-typed, where it is "")
//   staffing --interval 30 ...                  -> error: no such field, with
//                                                  the hint to keep or rename
//   staffing --csv --summary                    -> the day summary to
//                                                  standard error
//   staffing --csv --summary=day.json           -> ... to day.json
//   staffing --csv --summary day.json           -> error: a file is given
//                                                  as --summary=FILE
//   erlang-b lines --csv --summary              -> error: --summary goes
//                                                  with staffing --csv
//   erlang-b table --lines 1:200 --desired 0.1,1
//       -> the classic table, job.command the page's table cell
//   erlang-c table                              -> error: no table
//   --version                                   -> version set
#ifndef ZANDREL_CLI_ARGUMENTS_H_
#define ZANDREL_CLI_ARGUMENTS_H_

#include <string>
#include <string_view>
#include <vector>

#include "tables/table_job.h"

namespace zandrel {

enum class OutputMode { kText, kJson, kCsv, kSweep };

struct Invocation {
  bool help = false;
  bool version = false;  // --version anywhere; --help wins over it
  OutputMode mode = OutputMode::kText;
  bool summary = false;     // --summary: the day summary of a staffing table
  std::string summaryFile;  // its file, or "" for standard error
  // COMMAND "table": the page's classic table (tables/classic_table.h), as
  // CSV, or with --json as one JSON object; job.command is its cell.
  bool table = false;
  // Its page and command may be null only when help or version is set.
  TableJob job;
};

struct ArgumentParse {
  Invocation invocation;  // page and command as far as they were recognised
  std::string error;      // a usage error's one-line reason; empty when fine
};

// args excludes the program name.
ArgumentParse ParseArguments(const std::vector<std::string_view>& args);

}  // namespace zandrel

#endif  // ZANDREL_CLI_ARGUMENTS_H_
