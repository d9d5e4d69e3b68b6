// The words of a classic table's problems (tables/problem.h), the same in
// every front end but for how a field is named: zandrel-cli as its option,
// zandrel.mjs by its key, the browser page by its label.
//
//   {kNoTable, erlang-c}                        -> "erlang-c has no table"
//   {kTableRowsShape, lines, "1:x"}, "--lines"
//     -> "--lines \"1:x\" is not FROM:TO with whole FROM and TO from 0"
//   {kTableRowsBackward, lines, "5:1"}, "lines" -> "lines 5:1: FROM is above
//                                                  TO"
//   {kTableTooManyRows, lines, "1:2000000", "1000000"}
//     -> "... 1:2000000: a table has at most 1000000 rows"
//   {kTableTargets, desired, "1,,2", "100"}
//     -> "... \"1,,2\" is not a list of up to 100 targets"
#ifndef ZANDREL_TABLES_CLASSIC_TABLE_WORDS_H_
#define ZANDREL_TABLES_CLASSIC_TABLE_WORDS_H_

#include <string>
#include <string_view>

#include "tables/problem.h"

namespace zandrel {

std::string TableWords(const Problem& problem, std::string_view field);

}  // namespace zandrel

#endif  // ZANDREL_TABLES_CLASSIC_TABLE_WORDS_H_
