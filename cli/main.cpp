// zandrel-cli: the page commands of Zandrel on the command line.
//
//   $ zandrel-cli erlang-b lines --traffic 10 --desired 1
//   Blocking:B(%)  0.714
//   Lines:n           18
//   $ zandrel-cli erlang-b blocking --traffic 1e19 --lines 5
//   Calculation Error: Offerd Traffic Overflow.        (stderr, exit status 1)
//   $ zandrel-cli --version
//   zandrel-cli 2.2
//
//   $ zandrel-cli erlang-b blocking --traffic 10abc --lines 5
//   Input Error: traffic "10abc" is not a number        (stderr, status 1)
//
// Every text is read strictly (a text the command's reader does not take
// whole is refused); --as-typed reads each as the window does.
//
// Exit status: 0 when the calculation ran (with --csv and --sweep: when
// every row computed without a message); 1 when a single calculation showed
// a "Calculation Error" message or a field was refused, or when any row of a
// table carries an error (every row is still written, and the count of rows
// with errors goes to standard error); 2 for a usage error, input that
// cannot be read at all or a failed write to standard output. A table that
// Ctrl+C, SIGTERM or a closed pipe ended, after its last whole row written,
// exits with 130, 143 or 141 (cli/whole_row_output.h).
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "cli/arguments.h"
#include "cli/help.h"
#include "cli/problem_words.h"
#include "cli/summary_output.h"
#include "cli/table_progress.h"
#include "cli/unicode_arguments.h"
#include "cli/whole_row_output.h"
#include "tables/classic_table.h"
#include "tables/day_summary_rows.h"
#include "tables/replication_threads.h"
#include "tables/result_output.h"
#include "tables/run_command.h"
#include "tables/strict_reading.h"
#include "tables/table_run.h"

namespace zandrel {
namespace {

constexpr int kExitRan = 0;
constexpr int kExitCalculationError = 1;
constexpr int kExitRowErrors = 1;
constexpr int kExitUsage = 2;

bool WriteOut(std::string_view text) {
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
}

bool FinishOutput() { return std::fflush(stdout) == 0 && !std::ferror(stdout); }

int UsageError(const std::string& reason, const Invocation& invocation) {
  // Written whole: nothing in a message may end it early.
  const std::string message = UsageMessage(reason, invocation.job);
  std::fwrite(message.data(), 1, message.size(), stderr);
  return kExitUsage;
}

int OutputError() {
  std::fprintf(stderr, "zandrel-cli: cannot write standard output\n");
  return kExitUsage;
}

int RunSingle(const Invocation& invocation) {
  std::map<int, std::string> fields;
  for (const GivenField& given : invocation.job.fields) {
    fields[given.field->controlId] = given.text;
  }
  const std::vector<const OutputEntry*> outputs =
      CommandOutputs(*invocation.job.page, *invocation.job.command);
  const RuledRun ruled =
      RunUnderRules(*invocation.job.page, *invocation.job.command, outputs,
                    invocation.job.rules, std::move(fields));
  const CommandRun& run = ruled.run;
  const std::string text = invocation.mode == OutputMode::kJson
                               ? ResultJson(*invocation.job.page, outputs, run)
                               : ResultLines(outputs, run);
  if (!WriteOut(text) || !FinishOutput()) return OutputError();
  if (run.failed) {
    const char* caption = ruled.refused ? "Input Error" : "Calculation Error";
    std::fprintf(stderr, "%s: %s\n", caption, run.message.c_str());
    return kExitCalculationError;
  }
  return kExitRan;
}

// Rows stream in as standard input brings them and out in whole chunks; the
// progress line (on a terminal) and the summary (with --summary) watch them
// pass.
int RunTable(const Invocation& invocation) {
  CatchInterrupts();
  SummaryOutput summaryOutput(invocation.summaryFile);
  if (!summaryOutput.Problem().empty()) {
    WriteWhole(2, summaryOutput.Problem());
    return kExitUsage;
  }
  DaySummary summary;
  const RowObserver observer =
      invocation.summary ? DaySumming(invocation.job, summary) : RowObserver();
  TableProgress progress(invocation.job, invocation.mode == OutputMode::kSweep,
                         StandardErrorIsTerminal());
  const bool csv = !invocation.job.jsonLines;
  const TextSink sink = progress.Counting([csv](std::string_view chunk) {
    return WriteRowsToStandardOutput(chunk, csv);
  });
  const TableOutcome outcome =
      invocation.mode == OutputMode::kCsv
          ? RunCsvTable(invocation.job,
                        progress.Counting(ReadStandardInputUntilInterrupted),
                        sink, observer)
          : RunSweepTable(invocation.job, sink);
  progress.Clear();
  if (const int interrupted = InterruptExitStatus()) return interrupted;
  const bool written = !outcome.outputError && FinishOutput();
  if (outcome.readFailed) {
    std::fprintf(stderr, "zandrel-cli: cannot read the input: %s\n",
                 std::strerror(ReadErrorNumber()));
    return kExitUsage;
  }
  if (outcome.inputError) {
    return UsageError(
        outcome.problem ? CliWords(outcome.problem) : outcome.message,
        invocation);
  }
  if (!written) return OutputError();
  if (invocation.summary && !summaryOutput.Write(DaySummaryJson(summary))) {
    WriteWhole(2, summaryOutput.Problem());
    return kExitUsage;
  }
  if (outcome.skippedRows > 0) {
    std::fprintf(stderr,
                 "zandrel-cli: skipped %lld empty %s at the end of the input\n",
                 static_cast<long long>(outcome.skippedRows),
                 outcome.skippedRows == 1 ? "row" : "rows");
  }
  if (outcome.failedRows > 0) {
    std::fprintf(stderr, "zandrel-cli: %lld of %lld rows have errors\n",
                 static_cast<long long>(outcome.failedRows),
                 static_cast<long long>(outcome.rows));
    return kExitRowErrors;
  }
  return kExitRan;
}

// The classic table: CSV, or one JSON object with --json.
int RunClassic(const Invocation& invocation) {
  ClassicTable table;
  if (const Problem problem = SetJobTable(invocation.job, table)) {
    return UsageError(CliWords(problem), invocation);
  }
  table.json = invocation.mode == OutputMode::kJson;
  CatchInterrupts();
  const bool csv = !table.json;
  const TableOutcome outcome =
      RunClassicTable(table, [csv](std::string_view chunk) {
        return WriteRowsToStandardOutput(chunk, csv);
      });
  if (const int interrupted = InterruptExitStatus()) return interrupted;
  if (outcome.outputError || !FinishOutput()) return OutputError();
  if (outcome.failedRows > 0) {
    std::fprintf(stderr, "zandrel-cli: %lld of %lld rows have errors\n",
                 static_cast<long long>(outcome.failedRows),
                 static_cast<long long>(outcome.rows));
    return kExitRowErrors;
  }
  return kExitRan;
}

int Main(int argc, char** argv) {
#ifdef _WIN32
  // CSV line breaks and field bytes pass through unchanged, and messages
  // end in LF as on every other system.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
  const std::vector<std::string> given = CommandLineArguments(argc, argv);
  const std::vector<std::string_view> args(given.begin(), given.end());
  const ArgumentParse parse = ParseArguments(args);
  const Invocation& invocation = parse.invocation;
  if (!parse.error.empty()) return UsageError(parse.error, invocation);
  if (invocation.help || invocation.version) {
    const std::string text =
        invocation.help ? HelpText(invocation.job.page, invocation.job.command)
                        : VersionText();
    if (!WriteOut(text) || !FinishOutput()) return OutputError();
    return kExitRan;
  }
  SetReplicationRunner(ReplicationThreads(invocation.job.threads));
  if (invocation.table) return RunClassic(invocation);
  if (invocation.mode == OutputMode::kCsv ||
      invocation.mode == OutputMode::kSweep) {
    return RunTable(invocation);
  }
  return RunSingle(invocation);
}

}  // namespace
}  // namespace zandrel

int main(int argc, char** argv) { return zandrel::Main(argc, argv); }
