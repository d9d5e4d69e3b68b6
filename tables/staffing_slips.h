// The unit slips a planner's file makes in staffing's inputs, which strict
// reading refuses with the text to write instead: a percentage written as a
// fraction, and an AHT that is a spreadsheet's duration in days. In the
// file's words (tables/problem.h: FieldProblemText):
//
//   ("service-level", 0.8, "0.8")  -> kPercentAsFraction, detail "80":
//     "service-level 0.8 is 0.8 %: write 80 for 80 %, or 0.8% for 0.8 %"
//   ("max-occupancy", 0.85, "0,85") (decimal comma) -> detail "85":
//     "max-occupancy 0,85 is 0,85 %: write 85 for 85 %, or 0,85% for 0,85 %"
//   ("aht", 0.00208333333333333, "0.00208333333333333")
//     -> kDurationInDays, text "0.00208333", detail "180", more "0:03:00":
//        "aht 0.00208333 looks like a spreadsheet duration in days (180 s):
//        write 180 or 0:03:00"
//   ("aht", 1e-9, "1e-9")          -> kBelowOneSecond, text "1e-09": "aht
//                                     1e-09 is below 1 s: write the handle
//                                     time in seconds"
//   ("service-level", 80, ...), ("service-level", 0, ...), ("aht", 180, ...),
//   ("shrinkage", 0.3, ...)        -> none (shrinkage, abandonment and the
//                                      pages' targets below 1 % are real)
// A percentage written with its sign ("0.8%") or an AHT written as a duration
// is never a slip: the caller asks only for texts without them.
#ifndef ZANDREL_TABLES_STAFFING_SLIPS_H_
#define ZANDREL_TABLES_STAFFING_SLIPS_H_

#include <string_view>

#include "tables/problem.h"

namespace zandrel {

// shown is the text as typed; decimalComma writes the suggested numbers
// with a comma. The problem has no field: the caller sets it.
Problem StaffingSlip(std::string_view name, double value,
                     std::string_view shown, bool decimalComma);

}  // namespace zandrel

#endif  // ZANDREL_TABLES_STAFFING_SLIPS_H_
