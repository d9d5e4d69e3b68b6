// Table output that an interruption leaves holding whole rows.
//
// Ctrl+C (SIGINT) and SIGTERM only note the signal. Reading stops at once:
// the input ends at its last whole record, so no row is computed from a
// record still arriving. Writing stops at the end of the last whole row
// written, at once even when the output pipe is full (rows go out in pieces
// of whole rows that a pipe takes whole or not at all; only a row longer
// than that is finished first); the rows not written are dropped. So the
// output is a prefix of the uninterrupted run's, ending at a whole row. A
// closed pipe is a failed write (SIGPIPE is ignored) rather than a death
// mid-row.
//
//   zandrel-cli erlang-b blocking --lines 15 --sweep traffic=0.001:1000:0.001
//   Ctrl+C after 1 MB  -> rows up to the end of a chunk, each ending in its
//                         line break; exit status 130
//   kill -TERM          -> the same, exit status 143
//   ... | head -3       -> head's three lines; exit status 141
//
// A signal that was ignored when the program started (nohup, a background
// job of a script) stays ignored. A second Ctrl+C ends the program at once,
// as it did before the first, for an output that no reader takes any more.
// On Windows the console's Ctrl+C stands for SIGINT, and Ctrl+Break or
// closing the console for SIGTERM (cli/windows_interrupts.h); a closed pipe
// gives 141 there too.
#ifndef ZANDREL_CLI_WHOLE_ROW_OUTPUT_H_
#define ZANDREL_CLI_WHOLE_ROW_OUTPUT_H_

#include <cstddef>
#include <string_view>

#include "tables/csv.h"

namespace zandrel {

// The status of a closed pipe, as if SIGPIPE had ended the program.
inline constexpr int kExitPipeClosed = 128 + 13;

// Installs the handlers of SIGINT and SIGTERM (without SA_RESTART, so a
// blocked read returns) and ignores SIGPIPE.
void CatchInterrupts();

// SIGINT or SIGTERM once one arrived after CatchInterrupts; else 0.
int CaughtSignal();

// A CsvSource over standard input that stops once a signal arrived (a
// blocked read returns then): the byte count, 0 at the end, kCsvReadStopped
// after a signal, or -1 when reading failed (ReadErrorNumber says why).
long ReadStandardInputUntilInterrupted(char* buffer, std::size_t size);

// The errno of the read that failed, or 0.
int ReadErrorNumber();

// Writes all of text to fd, over partial writes and EINTR; false when a write
// failed (a closed pipe is noted for InterruptExitStatus).
bool WriteWhole(int fd, std::string_view text);

// A TextSink to standard output over a chunk of whole rows (CSV, whose
// quoted fields may hold line breaks, or JSON Lines): writes it, and is
// false when a write failed or a signal arrived, once the rows begun are
// written.
bool WriteRowsToStandardOutput(std::string_view chunk, bool csv);

// 128 + the signal (130 for SIGINT, 143 for SIGTERM), else kExitPipeClosed
// once a write found the pipe closed, else 0.
int InterruptExitStatus();

}  // namespace zandrel

#endif  // ZANDREL_CLI_WHOLE_ROW_OUTPUT_H_
