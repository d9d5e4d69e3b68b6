// How one calculation is printed: as lines of label and text, or as JSON.
//
// erlang-b lines, traffic "10", desired "1":
//   ResultLines -> "Blocking:B(%)  0.714\n"
//                  "Lines:n           18\n"
//   ResultJson  -> {"outputs": {"blocking": "0.714", "lines": "18"},
//                   "error": null, "focus": "traffic"}   (on one line)
// erlang-b blocking, traffic "1e19":
//   ResultLines -> ""
//   ResultJson  -> {"outputs": {}, "error": "Offerd Traffic Overflow.",
//                   "focus": "traffic"}
#ifndef ZANDREL_TABLES_RESULT_OUTPUT_H_
#define ZANDREL_TABLES_RESULT_OUTPUT_H_

#include <string>
#include <vector>

#include "pages/page_catalogue.h"
#include "tables/run_command.h"

namespace zandrel {

// One line for each output with a non-empty text, in the given order; labels
// padded to one width, texts right-aligned as in the page's fields; a text
// in words (staffing's "yes" or "no: ...") starts at the column's left:
//   "Occupancy (%)      82.350\n"
//   "Meets target       no: service level 74.221 % < 80 %\n"
std::string ResultLines(const std::vector<const OutputEntry*>& outputs,
                        const CommandRun& run);

// One JSON object and a line break. A focus on no named field gives null.
std::string ResultJson(const PageEntry& page,
                       const std::vector<const OutputEntry*>& outputs,
                       const CommandRun& run);

}  // namespace zandrel

#endif  // ZANDREL_TABLES_RESULT_OUTPUT_H_
