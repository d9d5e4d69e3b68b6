// The command line of zandrel-cli:
//
//   zandrel-cli PAGE COMMAND [--FIELD TEXT]... [--as-typed]
//       [--decimal-comma] [--json | --csv | --sweep NAME=FROM:TO:STEP]
//       [--jsonl] [--keep NAME[,NAME...]] [--delimiter CHAR] [--crlf]
//   zandrel-cli staffing [--FIELD TEXT]... [the same options]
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
//   erlang-b blocking --traffic 10              -> error: erlang-b needs
//                                                  --lines (not with
//                                                  --as-typed, where it is "")
//   staffing --interval 30 ...                  -> error: no such field, with
//                                                  the hint to keep or rename
//   --version                                   -> version set
#ifndef ZANDREL_CLI_ARGUMENTS_H_
#define ZANDREL_CLI_ARGUMENTS_H_

#include <string>
#include <string_view>
#include <vector>

#include "cli/strict_reading.h"
#include "cli/sweep.h"
#include "pages/page_catalogue.h"

namespace zandrel {

enum class OutputMode { kText, kJson, kCsv, kSweep };

struct GivenField {
  const FieldEntry* field;
  std::string text;  // unchanged, as typed
};

struct Invocation {
  // Either may be null only when help or version is set.
  const PageEntry* page = nullptr;
  const CommandEntry* command = nullptr;
  bool help = false;
  bool version = false;  // --version anywhere; --help wins over it
  OutputMode mode = OutputMode::kText;
  std::vector<GivenField> fields;  // in the order given
  SweepRange sweep;                // for OutputMode::kSweep
  const FieldEntry* sweepField = nullptr;
  ReadingRules rules;             // --as-typed, --decimal-comma
  bool jsonLines = false;         // --jsonl: rows as JSON objects
  std::vector<std::string> keep;  // --keep: columns carried unchanged
  char delimiter = ',';           // --delimiter of CSV in and out
  bool crlf = false;              // --crlf: CSV lines end in CRLF, not LF
};

struct ArgumentParse {
  Invocation invocation;  // page and command as far as they were recognised
  std::string error;      // a usage error's one-line reason; empty when fine
};

// args excludes the program name.
ArgumentParse ParseArguments(const std::vector<std::string_view>& args);

// Whether --NAME gives the field.
bool GivenAsOption(const Invocation& invocation, const FieldEntry* field);

// The --keep name a CSV column name stands for (in any case), or -1.
//   --keep interval,Queue: "Interval" -> 0, "queue" -> 1, "calls" -> -1
int KeptIndex(const Invocation& invocation, std::string_view name);

// The first field the command needs that neither an option, the swept field
// nor one of the CSV columns gives; nullptr when none is missing. Read
// strictly, every field the command reads but staffing's optional ones;
// read as typed, staffing's required inputs only.
const FieldEntry* MissingRequiredField(
    const Invocation& invocation,
    const std::vector<const FieldEntry*>& columns);

// "zandrel-cli erlang-b lines --help", as far as page and command are known.
std::string HelpPointer(const Invocation& invocation);

// The reasons for names that are not in the catalogue:
//   UnknownPageReason("erlang")               -> unknown page "erlang"
//   UnknownCommandReason(erlangB, "wait")     -> erlang-b has no command "wait"
//   UnknownFieldReason(erlangB, "recall")     -> erlang-b has no field --recall
//   UnknownFieldReason(staffing, "interval")
//     -> staffing has no field --interval; keep it with --keep interval, or
//        name its length interval-minutes
std::string UnknownPageReason(std::string_view name);
std::string UnknownCommandReason(const PageEntry& page, std::string_view name);
std::string UnknownFieldReason(const PageEntry& page, std::string_view name);

// What a usage error prints on standard error, line break included:
//   UsageMessage("unknown page \"erlang\"", {})
//     -> "zandrel-cli: unknown page \"erlang\"\nTry 'zandrel-cli --help'.\n"
std::string UsageMessage(std::string_view reason, const Invocation& invocation);

}  // namespace zandrel

#endif  // ZANDREL_CLI_ARGUMENTS_H_
