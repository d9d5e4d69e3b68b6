// zandrel.mjs's own words for a call it cannot make: its names (pages,
// commands, fields as option keys, the sweep and keep of a table), never
// zandrel-cli's syntax ("--lines", "zandrel-cli:", "Try ... --help"). An
// unknown name lists the known ones, as the module has no --help.
//
//   SetModuleCommand(job, "erlang-x", "lines")
//     -> "unknown page \"erlang-x\"; the pages are erlang-b,
//         extended-erlang-b, erlang-c, staffing"
//   SetModuleCommand(job, "erlang-b", "wait")
//     -> "erlang-b has no command \"wait\"; its commands are blocking,
//         lines, traffic"
//   SetModuleCommand(job, "staffing", "") and (job, "staffing", "staffing")
//     -> "" (its one command)
//   FindModuleField(job, "recall", field)
//     -> "erlang-b has no field \"recall\"; its fields are traffic, lines,
//         desired"
//
// ModuleWords rewords a reason the table engine gives in zandrel-cli's
// words: an option (after a blank or "(") outside a quoted text loses its
// dashes.
//   "erlang-b needs --lines"            -> "erlang-b needs lines"
//   "--sweep STEP must not be 0"        -> "sweep STEP must not be 0"
//   "--traffic is given and also swept" -> "traffic is given and also swept"
//   "--keep queue: the CSV header has no such column"
//                                       -> "keep queue: the CSV header has no
//                                           such column"
//   "CSV header: \"--x\" appears twice" -> unchanged
#ifndef ZANDREL_WEB_MODULE_WORDS_H_
#define ZANDREL_WEB_MODULE_WORDS_H_

#include <string>
#include <string_view>

#include "tables/table_job.h"

namespace zandrel {

// SetJobCommand and FindNewField (tables/table_job.h) in the module's words;
// "" when the part is taken.
std::string SetModuleCommand(TableJob& job, std::string_view page,
                             std::string_view command);
std::string FindModuleField(const TableJob& job, std::string_view name,
                            const FieldEntry*& field);

std::string ModuleWords(std::string_view reason);

}  // namespace zandrel

#endif  // ZANDREL_WEB_MODULE_WORDS_H_
