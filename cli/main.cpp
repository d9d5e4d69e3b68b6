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
//   $ zandrel-cli erlang-b blocking --traffic 10abc --lines 5 --strict
//   Input Error: traffic "10abc" is not a number        (stderr, status 1)
//
// Exit status: 0 when the calculation ran (with --csv and --sweep: when every
// row ran, whatever it showed); 1 when a single calculation showed a
// "Calculation Error" message or --strict refused a field; 2 for a usage
// error, a bad CSV input or a failed write to standard output. A table that
// Ctrl+C, SIGTERM or a closed pipe ended, after its last whole row written,
// exits with 130, 143 or 141 (cli/whole_row_output.h).
#include <cstdio>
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
#include "cli/result_output.h"
#include "cli/run_command.h"
#include "cli/strict_reading.h"
#include "cli/table_run.h"
#include "cli/whole_row_output.h"

namespace zandrel {
namespace {

constexpr int kExitRan = 0;
constexpr int kExitCalculationError = 1;
constexpr int kExitUsage = 2;

bool WriteOut(std::string_view text) {
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
}

bool FinishOutput() { return std::fflush(stdout) == 0 && !std::ferror(stdout); }

int UsageError(const std::string& reason, const Invocation& invocation) {
  // A reason read from CSV may hold a NUL byte; it ends the reason there, as
  // printf's %s always did.
  std::fputs(UsageMessage(reason.c_str(), invocation).c_str(), stderr);
  return kExitUsage;
}

int OutputError() {
  std::fprintf(stderr, "zandrel-cli: cannot write standard output\n");
  return kExitUsage;
}

int RunSingle(const Invocation& invocation) {
  std::map<int, std::string> fields;
  for (const GivenField& given : invocation.fields) {
    fields[given.field->controlId] = given.text;
  }
  const std::vector<const OutputEntry*> outputs =
      CommandOutputs(*invocation.page, *invocation.command);
  StrictOutcome strict =
      invocation.strict
          ? StrictRefusal(*invocation.page, *invocation.command, fields)
          : StrictOutcome();
  const char* caption = strict.refused ? "Input Error" : "Calculation Error";
  const CommandRun run =
      strict.refused
          ? RefusedRun(std::move(strict), outputs.size())
          : RunCommand(*invocation.command, outputs, std::move(fields));
  const std::string text = invocation.mode == OutputMode::kJson
                               ? ResultJson(*invocation.page, outputs, run)
                               : ResultLines(outputs, run);
  if (!WriteOut(text) || !FinishOutput()) return OutputError();
  if (run.failed) {
    std::fprintf(stderr, "%s: %s\n", caption, run.message.c_str());
    return kExitCalculationError;
  }
  return kExitRan;
}

// Rows stream in as standard input brings them and out in whole chunks.
int RunTable(const Invocation& invocation) {
  CatchInterrupts();
  const TableOutcome outcome =
      invocation.mode == OutputMode::kCsv
          ? RunCsvTable(invocation, ReadStandardInputUntilInterrupted,
                        WriteRowsToStandardOutput)
          : RunSweepTable(invocation, WriteRowsToStandardOutput);
  if (const int interrupted = InterruptExitStatus()) return interrupted;
  const bool written = !outcome.outputError && FinishOutput();
  if (outcome.inputError) return UsageError(outcome.message, invocation);
  if (!written) return OutputError();
  return kExitRan;
}

int Main(int argc, char** argv) {
#ifdef _WIN32
  // CSV line breaks and field bytes pass through unchanged.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0),
                                           argv + argc);
  const ArgumentParse parse = ParseArguments(args);
  const Invocation& invocation = parse.invocation;
  if (!parse.error.empty()) return UsageError(parse.error, invocation);
  if (invocation.help || invocation.version) {
    const std::string text = invocation.help
                                 ? HelpText(invocation.page, invocation.command)
                                 : VersionText();
    if (!WriteOut(text) || !FinishOutput()) return OutputError();
    return kExitRan;
  }
  if (invocation.mode == OutputMode::kCsv ||
      invocation.mode == OutputMode::kSweep) {
    return RunTable(invocation);
  }
  return RunSingle(invocation);
}

}  // namespace
}  // namespace zandrel

int main(int argc, char** argv) { return zandrel::Main(argc, argv); }
