// The browser edition's words for the table engine's problems
// (tables/problem.h), never zandrel-cli's syntax ("--lines", "zandrel-cli:",
// "Try ... --help").
//
// ModuleWords, zandrel.mjs's: its names (pages, commands, fields as option
// keys, the sweep and keep of a table); an unknown name lists the known ones,
// as the module has no --help.
//   {kUnknownPage, "erlang-x"}  -> "unknown page \"erlang-x\"; the pages are
//                                   erlang-b, extended-erlang-b, erlang-c,
//                                   staffing"
//   {kUnknownField, erlang-b, "recall"}
//     -> "erlang-b has no field \"recall\"; its fields are traffic, lines,
//        desired"
//   {kMissingFields, erlang-b, {lines}}   -> "erlang-b needs lines"
//   {kSweepStepZero}                      -> "sweep STEP must not be 0"
//   {kKeepNoColumn, "queue"}  -> "keep queue: the CSV header has no such
//                                 column"
//   {kNotNumber, traffic, "10abc"}        -> "traffic \"10abc\" is not a
//                                           number"
//
// LabelWords, the browser page's: a field by the label the page shows, the
// table panel's sweep by its From, To and Step; a problem about nothing the
// page shows gets the module's words.
//   {kNotNumber, staffing aht, "3m"}  -> "AHT (sec) \"3m\" is not a number"
//   {kFieldEmpty, staffing aht}       -> "AHT (sec) is empty"
//   {kMissingFields, erlang-b, {desired}} -> "Desired Blocking(%) is empty"
//   {kSweepNumber, "FROM", ""}        -> "From is empty"
//   {kSweepNumber, "TO", "x"}         -> "To \"x\" is not a number"
//
// ProblemJson gives the problem to zandrel.mjs as a value:
//   {kNotNumber, staffing aht, "3m"}
//     -> {"kind": "not-a-number", "field": "aht", "part": null,
//         "text": "3m", "labelled": "AHT (sec) \"3m\" is not a number"}
//   {kSweepNumber, "FROM", ""}
//     -> {"kind": "sweep-number", "field": null, "part": "from", "text": "",
//         "labelled": "From is empty"}
//   {kSweepStepZero} -> {..., "part": "step", ...} (the step walks the range)
//   none -> null
#ifndef ZANDREL_WEB_PROBLEM_WORDS_H_
#define ZANDREL_WEB_PROBLEM_WORDS_H_

#include <string>

#include "tables/problem.h"

namespace zandrel {

std::string ModuleWords(const Problem& problem);
std::string LabelWords(const Problem& problem);

// The field a problem is about, the first of several missing ones; nullptr
// for none.
const FieldEntry* ProblemField(const Problem& problem);

std::string ProblemJson(const Problem& problem);

}  // namespace zandrel

#endif  // ZANDREL_WEB_PROBLEM_WORDS_H_
