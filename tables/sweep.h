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
//   "traffic=0:1e9:1e-9" (beyond kMaxSweepRows) -> a problem
//   (tables/problem.h: kSweepStepZero, kSweepAway, kSweepNumber with detail
//   "FROM" and text "nan", kSweepTooManyRows)
//
// Each row's value is written as a text the swept field's reader takes back
// to that value (SweepValueText). A field read by TextToNumber
// (FieldReader::kTextToNumber) gets NumberToText's text; a field read by
// ParseValue (kParseValue), which knows no exponent, gets the same 15
// significant digits as a plain decimal (PlainDigitsText), which is
// NumberToText's text from 0.0001 to below 1e15:
//   kTextToNumber: 2e-7   -> "2.00000000000000e-07"   1234.5678 -> "1234.5678"
//              3.1e15 -> "3.10000000000000e+015"
//   kParseValue:    2e-7   -> "0.0000002"              1234.5678 -> "1234.5678"
//              3.1e15 -> "3100000000000000"       -0.25     -> "-0.25"
//              6.000000000000001e-7 -> "0.0000006" (its 15 digits)
//
// Each reader takes such texts only so far (HasSweepValueText). ParseValue
// adds fraction digits up to the 308th place, where its place value 10^309
// overflows, so the 15 digits of a value below 1e-294 no longer all count
// ("0.000...0001234..." loses its tail, and below 1e-308 reads as 0).
// TextToNumber's power of ten is 0 from "e-309" on. Neither reads digits that
// round past the largest double ("1.79769313486232e+308" is infinity). So a
// value has a text when it is 0, or when its 15 digits lie from 1e-294
// (kParseValue) or 1e-308 (kTextToNumber) up to 1.79769313486231e+308 on either
// side of 0. Within those limits ParseValue lands within 2.5e-15 of the value
// the digits name: at most 15 digits count, each place value it builds by
// multiplying by 10 is within 7.1e-16 of its power of ten (10^105 is the
// worst), and each digit's term and each sum is rounded once.
//
// SweepTextsProblem checks a whole range without visiting its rows: the values
// are monotone in i (a product and a sum, each monotone in i), and whether a
// value has a text depends only on its magnitude (MakeDigits is monotone),
// within the limits above. So the rows of least and greatest magnitude on each
// side of 0 decide: the two ends and the rows next to 0, found by halving.
//   "threshold=0:0.000001:0.0000002", kParseValue -> ""
//     (rows "0", "0.0000002", "0.0000004", "0.0000006", "0.0000008",
//     "0.000001")
//   "threshold=0:1e-300:1e-301", kParseValue
//     -> kSweepNoValueText, detail "1e-301"; zandrel-cli says
//        "--sweep threshold=0:1e-300:1e-301: 1e-301 has no plain decimal text
//        that \"threshold\" reads (it takes 0 and magnitudes 1e-294 to
//        1.79769313486231e+308)"
//   "traffic=0:1e-300:1e-301", kTextToNumber
//     -> "" ("1.00000000000000e-301", ...)
//   "threshold=-3e-281:3e-281:1e-281", kParseValue: the ends are readable,
//     but the row next to 0 is -3e-281 + 3 x 1e-281 = 6.116236450222695e-297
//     -> detail "6.116236450222695e-297"
#ifndef ZANDREL_TABLES_SWEEP_H_
#define ZANDREL_TABLES_SWEEP_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "pages/page_catalogue.h"
#include "tables/problem.h"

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
  Problem problem;  // none when the range is good
};

// Reads NAME=FROM:TO:STEP; the numbers are plain decimal ("1", "-0.5",
// "2.5e3"), finite, with nothing around them.
SweepParse ParseSweep(std::string_view text);

// FROM + i * STEP.
double SweepValue(const SweepRange& range, std::int64_t i);

// Whether command reads field as a word (FieldReader::kWord: staffing's
// service-level-of reads "offered" or "answered"), which no value of a sweep
// can be; SetJobSweep (tables/table_job.h) refuses such a sweep.
bool ReadsAsWord(const CommandEntry& command, const FieldEntry& field);

// The reader command reads field with; kTextToNumber when it does not read it
// or reads it as a word.
FieldReader SweptFieldReader(const CommandEntry& command,
                             const FieldEntry& field);

// Whether value has a text reader takes back to it (within the limits above).
bool HasSweepValueText(FieldReader reader, double value);

// The text of value for a field of reader. A value without one keeps
// NumberToText's text, which SweepTextsProblem keeps from being run.
std::string SweepValueText(FieldReader reader, double value);

// None when every row of range has a text that command's reader of field
// takes back; otherwise kSweepNoValueText, with sweepText (NAME=FROM:TO:STEP
// as given) and the first row checked that has none.
Problem SweepTextsProblem(std::string_view sweepText, const SweepRange& range,
                          const CommandEntry& command, const FieldEntry& field);

// Why a kSweepNoValueText problem's value cannot be swept, the field named
// as the front end names it:
//   {threshold=0:1e-300:1e-301, detail "1e-301"}, "\"threshold\"" ->
//   "1e-301 has no plain decimal text that \"threshold\" reads (it takes 0
//   and magnitudes 1e-294 to 1.79769313486231e+308)"
std::string SweepNoValueReason(const Problem& problem,
                               std::string_view fieldWords);

// The least magnitude other than 0 that reader takes back from a sweep's
// text ("1e-294", "1e-308"); the greatest is kLargestSweepText.
std::string_view LeastMagnitudeText(FieldReader reader);
inline constexpr std::string_view kLargestSweepText = "1.79769313486231e+308";

}  // namespace zandrel

#endif  // ZANDREL_TABLES_SWEEP_H_
