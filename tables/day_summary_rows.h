// The day summary of a staffing table (staffing/day_summary.h) from the
// rows the table engine shows its observer, for every front end alike.
//
// zandrel-cli adds each row as it comes (DaySumming). The browser's table
// runs in parts on several workers, so each part writes its rows' values as
// records (DayRowWriting: the line, the kept interval and the texts the
// command read and wrote) and the parts' records, joined in input order, are
// added up in one go (SumDayRows): the same additions in the same order as
// zandrel-cli's, so the same digits.
//
//   staffing --keep interval --aht 180 --service-level 80 --answer-within 20
//   --summary, input "interval,calls\n08:00,100\n08:30,200\n09:00,-5\n"
//     -> DaySummaryJson: {"rows": 3, "rows-with-errors": 1, "calls":
//        "300.000", "erlang-hours": "15.000", "agent-hours": "19.000",
//        "staff-hours": "19.000", "service-level": "83.537",
//        "abandoned-calls": null, "peak-agents": "24", "peak-interval":
//        "08:30", "peak-line": 3}                          (on one line)
//   the same without --keep interval -> "peak-interval": null
//
// The texts are read as the command read them: the blanks taken off, and
// with a decimal comma, "1,5" as 1.5 and an output "87,680" as 87.680.
#ifndef ZANDREL_TABLES_DAY_SUMMARY_ROWS_H_
#define ZANDREL_TABLES_DAY_SUMMARY_ROWS_H_

#include <string>
#include <string_view>

#include "staffing/day_summary.h"
#include "tables/table_job.h"
#include "tables/table_run.h"

namespace zandrel {

// Adds every row of a staffing job's table to summary, which must outlive
// the table's run.
RowObserver DaySumming(const TableJob& job, DaySummary& summary);

// Appends every row of a staffing job's table to out as one record.
RowObserver DayRowWriting(const TableJob& job, std::string& out);

// The summary of records that DayRowWriting wrote; a record of another shape
// is left out.
DaySummary SumDayRows(std::string_view records);

// The summary as one JSON object on one line, with its line break; the
// figures are strings as the rows' are, the counts numbers, a figure the day
// has not null.
std::string DaySummaryJson(const DaySummary& summary);

}  // namespace zandrel

#endif  // ZANDREL_TABLES_DAY_SUMMARY_ROWS_H_
