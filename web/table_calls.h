// The table panel: zandrel-cli's --sweep, planned once and run in pieces, so
// a long table can show its progress. Field texts in UTF-8; the CSV comes out
// as zandrel-cli writes it (UTF-8 bytes), read under rules as
// zandrel-cli reads them: strictly, or with --as-typed and --decimal-comma.
//
//   PlanTable("erlang-b", "lines", "traffic=1:3:1", {{"desired", "1"}})
//     -> {true, 3 rows, ""}
//   TableRows(0, 2) -> "traffic,blocking,lines,error\n1,0.307,5,\n"
//                      "2,0.344,7,\n"
//   TableRows(2, 50) -> "3,0.813,8,\n"
//   PlanTable("erlang-b", "lines", "traffic=-1:1:1", {{"desired", "1"}})
//     -> 3 rows; row 0 "-1,,,traffic -1 is below 0\n"
//   PlanTable("erlang-b", "lines", "traffic=1:3:1", {{"desired", "1,5"}},
//             {.decimalComma = true})
//     -> rows read at 1.5 %, written with commas: "1,\"0,307\",5,\n"...
//   PlanTable("erlang-b", "lines", "traffic=1:3:1", {})
//     -> {false, 0, "erlang-b needs desired"}  (web/problem_words.h)
//   PlanTable("erlang-b", "lines", "traffic=1:20000:1", {{"desired", "1"}})
//     -> {false, 0, "A table has at most 10000 rows."}
//   PlanTable("erlang-b", "table", "", {{"lines", "1:2"}, {"desired", "1"}})
//     -> {true, 2 rows, ""}; TableRows(0, 5) -> "lines,1,error\n1,0.010,\n"
//        "2,0.152,\n" (the classic table, tables/classic_table.h)
//   PlanTable(..., "traffic=1:3:0", ...)
//     -> {false, 0, "sweep STEP must not be 0"}
//   PlanTable(..., "traffic=::1", ...)
//     -> {false, 0, "sweep FROM \"\" is not a finite decimal number"},
//        problem {"kind": "sweep-number", "part": "from", ..., "labelled":
//        "From is empty"}
#ifndef ZANDREL_WEB_TABLE_CALLS_H_
#define ZANDREL_WEB_TABLE_CALLS_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tables/strict_reading.h"

namespace zandrel {

inline constexpr std::int64_t kMaxTableRows = 10'000;

struct TablePlan {
  bool ok = false;
  std::int64_t rows = 0;
  std::string message;           // why there is no table, when !ok
  std::string problem = "null";  // the same as a value (ProblemJson)
};

// Keeps the plan for TableRows.
TablePlan PlanTable(
    std::string_view page, std::string_view command, std::string_view sweep,
    const std::vector<std::pair<std::string, std::string>>& fields,
    const ReadingRules& rules = {});

// Rows first .. first + count - 1 of the planned table, the header before
// row 0; "" without a plan.
std::string TableRows(std::int64_t first, std::int64_t count);

}  // namespace zandrel

#endif  // ZANDREL_WEB_TABLE_CALLS_H_
