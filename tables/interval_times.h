// The times of day in staffing's kept "interval" column, and what they say
// about the interval's length. A planner's file names each row by its start
// ("08:15"); the calls of a row are turned into traffic over the interval's
// length, so a 15-minute file staffed as 30-minute intervals halves every
// traffic without a word. The steps between the kept times tell.
//
// ReadIntervalTime reads a time of day, with a date before it or not:
//   "08:15", "8:15", "0815", "08:15:00"  -> 08:15 (29700 s), day ""
//   "8:15 PM", "12:00 am"                -> 20:15, 00:00
//   "2026-03-02 08:15", "2026-03-02T08:15", "02/03/2026 08:15"
//                                        -> 08:15, day "2026-03-02" (or
//                                           "02/03/2026"), as written
//   "Total", "", "24:00", "8:60", "815", "08:15-08:30", "2026-03-02"
//                                        -> none
//
// IntervalClock reads the column row by row, in order. The first row says
// whether the column holds times: when it does not, nothing is checked.
// When it does, a later row whose interval is no time is that row's error;
// and with a length known, each step forward within a day (the time after
// the row before, on the same date) must be a whole number of intervals:
// a gap of closed hours is 2 or more, a row at the same time (another queue)
// or an earlier one (past midnight, a new day) starts over. A row off the
// grid is no start for the next step.
//   length 30: "08:00", "08:30", "10:00", "09:00", "Total", "09:45", "10:00"
//     -> "", "", "" (3 intervals), "" (earlier: a new day),
//        "interval \"Total\" is not a time of day",
//        "interval \"09:45\" is 45 minutes after \"09:00\", but intervals
//        are 30 minutes long", "" (2 intervals after 09:00)
//   "Date", "08:00", "Total"  -> "", "", "" (not times: nothing checked)
//
// FirstStep is the step of a file, the smaller of its first two steps
// forward within a day (either may span a gap), in minutes; 0 until one is
// seen. MismatchReason words a step other than the length for zandrel-cli:
//   {"interval", step 15, length 30}
//     -> "the interval column steps by 15 minutes, but intervals are 30
//        minutes long: give --interval-minutes 15"
#ifndef ZANDREL_TABLES_INTERVAL_TIMES_H_
#define ZANDREL_TABLES_INTERVAL_TIMES_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tables/table_job.h"

namespace zandrel {

struct IntervalTime {
  std::string day;  // the date before the time, as written; "" when none
  int seconds = 0;  // after midnight
};

std::optional<IntervalTime> ReadIntervalTime(std::string_view text);

class IntervalClock {
 public:
  // lengthMinutes 0: the length is not known, only the times are checked.
  IntervalClock(std::string column, double lengthMinutes);

  // The next row's interval text; "" when it fits, else the row's error.
  std::string Row(std::string_view text);

  // Whether the first row held a time; false before any row.
  bool Timed() const { return timed_; }
  // The smaller of the first two steps forward, in minutes; 0 when none yet.
  double FirstStep() const { return firstStep_; }
  // Whether the first two steps forward have been seen.
  bool StepKnown() const { return steps_ >= 2; }
  bool Started() const { return started_; }

 private:
  std::string column_;
  double lengthSeconds_;
  bool started_ = false;
  bool timed_ = false;
  std::optional<IntervalTime> last_;
  std::string lastText_;
  double firstStep_ = 0;
  int steps_ = 0;
};

// Whether a step equals the length, within the rounding of the minutes'
// decimals (7.5 minutes is 450 s).
bool StepIsLength(double stepMinutes, double lengthMinutes);

// A file whose first steps are not the interval's length: the column's name
// as in the header and the two lengths.
struct StepMismatch {
  std::string column;
  double stepMinutes = 0;
  double lengthMinutes = 0;
};

// MismatchFacts is the reason without the option, for a front end that
// names the length its own way:
//   {"interval", 15, 30} -> "the interval column steps by 15 minutes, but
//                            intervals are 30 minutes long"
std::string MismatchFacts(const StepMismatch& mismatch);
std::string MismatchReason(const StepMismatch& mismatch);

// Staffing's kept "interval" column (in any case, blanks and a byte order
// mark aside, after --rename) of a CSV header, by index
// into it (-1 when there is none, or the page is not staffing), and the
// length its times step by: --interval-minutes as the job's rules read it,
// 30 when it is not given; 0 when the length is a column (each row has its
// own) or the option is no length (every row then says so).
//   staffing --keep interval, header interval,calls      -> 0, 30
//   the same with --interval-minutes 15                  -> 0, 15
//   header interval,calls,interval-minutes               -> 0, 0
//   staffing --keep slot, header slot,calls              -> -1
struct KeptIntervalColumn {
  int index = -1;
  double lengthMinutes = 0;
};

KeptIntervalColumn FindIntervalColumn(
    const TableJob& job, const std::vector<std::string>& header,
    const std::vector<const FieldEntry*>& inputs);

}  // namespace zandrel

#endif  // ZANDREL_TABLES_INTERVAL_TIMES_H_
