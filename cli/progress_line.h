// The progress line zandrel-cli shows on a terminal while a table runs: the
// rows done and their rate, and, when the size of the work is known (a
// regular file on standard input, or a sweep's rows), how far it is and the
// time left at that rate. Nothing before `after` seconds, so a quick table
// shows none.
//
//   ProgressLine(5000, 0, 1.9, -1)                  -> ""  (before 2 s)
//   ProgressLine(120000, 4000000, 3, -1)
//     -> "zandrel-cli: 120000 rows, 40000 rows/s"
//   ProgressLine(120000, 4000000, 3, 10000000)
//     -> "zandrel-cli: 120000 rows, 40000 rows/s, 40%, 0:05 left"
//   ProgressLine(10, 1000, 2500, 3000)     -> "..., 33%, 1:23:20 left"
//   ProgressLine(0, 0, 4, 3000)            -> "zandrel-cli: 0 rows, 0 rows/s,
//                                              0%"  (no rate to go by yet)
//   ProgressLine(5, 5, 1, 10, 0.5)         -> "..., 50%, 0:01 left" (after
//                                              0.5 s)
// done and total count the same thing: bytes of input, or rows of a sweep;
// total is -1 when unknown.
#ifndef ZANDREL_CLI_PROGRESS_LINE_H_
#define ZANDREL_CLI_PROGRESS_LINE_H_

#include <cstdint>
#include <string>

namespace zandrel {

inline constexpr double kProgressAfterSeconds = 2;

std::string ProgressLine(std::int64_t rows, std::int64_t done, double seconds,
                         std::int64_t total,
                         double after = kProgressAfterSeconds);

// The line breaks of rows in a chunk of table output, each a row or the
// header: a CSV line break inside quotes is a field's, and JSON lines hold
// none in their strings. The chunks end with whole rows, so no quote stays
// open from one to the next.
//   "a,b\n1,2\n", csv  -> 2      "x,\"1\n2\"\n", csv  -> 1
std::int64_t LineBreaksOfRows(const char* data, std::size_t size, bool csv);

}  // namespace zandrel

#endif  // ZANDREL_CLI_PROGRESS_LINE_H_
