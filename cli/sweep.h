// The --sweep range NAME=FROM:TO:STEP.
//
// Value i of the sweep is FROM + i * STEP, one product and one sum in double,
// so no rounding error builds up from row to row. TO is included when it lies
// on the grid up to a billionth of a step, since a decimal STEP is rarely exact
// in binary:
//
//   "traffic=1:200:1"   -> name "traffic", 200 rows: 1, 2, ..., 200
//   "traffic=0:0.3:0.1" -> 4 rows: 0, 0.1, 0.2, 0.30000000000000004
//                          (written by NumberToText as "0.3")
//   "lines=20:10:-2"    -> 6 rows: 20, 18, ..., 10
//   "lines=5:5:1"       -> 1 row: 5
//   "traffic=1:200:0", "traffic=1:200:-1", "traffic=nan:2:1",
//   "traffic=0:1e9:1e-9" (beyond kMaxSweepRows) -> an error reason
#ifndef ZANDREL_CLI_SWEEP_H_
#define ZANDREL_CLI_SWEEP_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace zandrel {

inline constexpr std::int64_t kMaxSweepRows = 10'000'000;

struct SweepRange {
  std::string name;
  double from = 0;
  double to = 0;
  double step = 0;
  std::int64_t rows = 0;
};

struct SweepParse {
  SweepRange range;
  std::string error;  // empty when the range is good
};

// Reads NAME=FROM:TO:STEP; the numbers are plain decimal ("1", "-0.5",
// "2.5e3"), finite, with nothing around them.
SweepParse ParseSweep(std::string_view text);

// FROM + i * STEP.
double SweepValue(const SweepRange& range, std::int64_t i);

}  // namespace zandrel

#endif  // ZANDREL_CLI_SWEEP_H_
