// The classic table: one row per lines n, one column per target, each cell
// the largest traffic whose blocking is at most the target (the page's
// TableEntry). A mode of the table engine: the rows are a sweep of the row
// field in steps of 1, each cell one run of the page's cell command under
// the job's reading rules, written as CSV or as one JSON object.
//
//   erlang-b table --lines 1:3 --desired 0.1,1
//     -> lines,0.1,1,error\n
//        1,0.001,0.010,\n
//        2,0.045,0.152,\n
//        3,0.193,0.455,\n
//   the same with --json
//     -> {"rows": "lines", "columns": "desired", "cells": "traffic",
//         "targets": ["0.1", "1"], "table": [
//        {"lines": "1", "traffic": ["0.001", "0.010"], "error": null},
//        ...]}
//   engset table --sources 40 --lines 39:40 --desired 1
//     -> 39,...   40,,"desired 1: Lines n is out of range (...). > 40"
//
// SetJobTable turns a job whose page has a table, with the row field given
// as FROM:TO (or one n) and the column field as a comma list, into that
// table; no problem when it is one (the words: tables/classic_table_words.h).
//   --lines 5:1     -> {kTableRowsBackward, lines, "5:1"}
//   --lines 1:x     -> {kTableRowsShape, lines, "1:x"}
//   no --desired    -> {kMissingFields, {desired}} ("erlang-b needs
//                      --desired")
//   --desired 1,,2  -> {kTableTargets, desired, "1,,2", "100"}
//   erlang-c table  -> {kNoTable, erlang-c}
#ifndef ZANDREL_TABLES_CLASSIC_TABLE_H_
#define ZANDREL_TABLES_CLASSIC_TABLE_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tables/problem.h"
#include "tables/table_job.h"
#include "tables/table_run.h"

namespace zandrel {

inline constexpr std::size_t kMaxTableColumns = 100;
inline constexpr std::int64_t kMaxClassicRows = 1'000'000;

struct ClassicTable {
  TableJob job;  // the cell command, the given fields and the rows' sweep
  const FieldEntry* columnField = nullptr;
  std::vector<std::string> targets;  // as given
  bool json = false;
};

// The job's page and the field texts as given (the row field's FROM:TO,
// the column field's list) into table.
Problem SetJobTable(const TableJob& given, ClassicTable& table);

// Rows first .. first + count - 1 of the table (those that exist), the CSV
// header (or the JSON object's start) before row 0, the JSON object's end
// after the last row: pieces joined in order make the whole table.
TableOutcome RunClassicTableRows(const ClassicTable& table, std::int64_t first,
                                 std::int64_t count, const TextSink& sink);
TableOutcome RunClassicTable(const ClassicTable& table, const TextSink& sink);

}  // namespace zandrel

#endif  // ZANDREL_TABLES_CLASSIC_TABLE_H_
