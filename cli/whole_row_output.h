// Table output that an interruption leaves holding whole rows.
//
// Ctrl+C (SIGINT) and SIGTERM only note the signal; the chunk being written
// is written to its end, and the table stops there, at a row boundary, since
// every chunk the table runner hands over ends with a whole row. A closed
// pipe is a failed write (SIGPIPE is ignored) rather than a death mid-row.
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
// Windows sends Ctrl+C alone (as SIGINT); a closed pipe gives 141 there too.
#ifndef ZANDREL_CLI_WHOLE_ROW_OUTPUT_H_
#define ZANDREL_CLI_WHOLE_ROW_OUTPUT_H_

#include <cstddef>
#include <string_view>

namespace zandrel {

// The status of a closed pipe, as if SIGPIPE had ended the program.
inline constexpr int kExitPipeClosed = 128 + 13;

// Installs the handlers of SIGINT and SIGTERM (without SA_RESTART, so a
// blocked read returns) and ignores SIGPIPE.
void CatchInterrupts();

// SIGINT or SIGTERM once one arrived after CatchInterrupts; else 0.
int CaughtSignal();

// A CsvSource over standard input that ends, as at the end of the input,
// once a signal arrived (a blocked read returns then): 0 at the end, the
// byte count, or -1 when reading failed.
long ReadStandardInputUntilInterrupted(char* buffer, std::size_t size);

// Writes all of text to fd, over partial writes and EINTR; false when a write
// failed (a closed pipe is noted for InterruptExitStatus).
bool WriteWhole(int fd, std::string_view text);

// A TextSink to standard output: writes the chunk whole, then is false when
// the write failed or a signal arrived, so the table ends after the chunk.
bool WriteRowsToStandardOutput(std::string_view chunk);

// 128 + the signal (130 for SIGINT, 143 for SIGTERM), else kExitPipeClosed
// once a write found the pipe closed, else 0.
int InterruptExitStatus();

}  // namespace zandrel

#endif  // ZANDREL_CLI_WHOLE_ROW_OUTPUT_H_
