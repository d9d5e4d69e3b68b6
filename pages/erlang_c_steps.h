// Steps that the commands of the Erlang C page share. A reader returns the
// value, or nothing after it has shown its message and moved the focus; the
// command then stops.
//
//   ClearErlangCOutputs(form)     Set 1028 "", 1029 "", 1030 "", 1034 "",
//                                 1031 "", 1032 ""
//   ReadErlangCTraffic(form, "500000000") -> 500000000 (the ceiling passes)
//   ReadErlangCTraffic(form, "1e9")  -> nothing; "Offerd Traffic Overflow.",
//                                       focus 1011
//   ReadErlangCLines(form, "5e8")    -> 500000000
//   ReadWaitingProbability(form, "20")    -> 0.2
//   ReadWaitingProbability(form, "0.009") -> nothing; "Probability of waiting
//       is out of range(0.01%-99.99%). > 0.009", focus 1019
//   RejectTrafficNotBelowLines(form, 10, 10) -> true; "Offerd Traffic greater
//       than Lines.", focus 1009
//   WriteWaitingOutputs(form, 10, 12)  Set 1030 "44.939", then 1031 "2.247"
#ifndef ZANDREL_PAGES_ERLANG_C_STEPS_H_
#define ZANDREL_PAGES_ERLANG_C_STEPS_H_

#include <optional>
#include <string>

#include "pages/page_form.h"

namespace zandrel {

// Traffic and lines above this are refused; the value itself passes.
constexpr double kDelayPageCeiling = 500000000;

inline const char kTrafficNotBelowLinesMessage[] =
    "Offerd Traffic greater than Lines.";
inline const char kLineIsZeroMessage[] = "Line is 0.";
inline const char kWaitingRangeMessage[] =
    "Probability of waiting is out of range(0.01%-99.99%). > ";

// Empties the six Output fields: 1028, 1029, 1030, 1034, 1031, 1032.
void ClearErlangCOutputs(PageForm& form);

// TextToNumber of the a (erl) text; refused above the ceiling (focus 1011).
std::optional<double> ReadErlangCTraffic(PageForm& form,
                                         const std::string& text);

// TextToNumber of the n text; refused above the ceiling (focus 1009).
std::optional<double> ReadErlangCLines(PageForm& form, const std::string& text);

// ParseValue of the P(>0) (%) text times 0.01, refused outside 0.0001 to
// 0.9999 (both ends pass) with the scaled value multiplied back in the
// message (focus 1019).
std::optional<double> ReadWaitingProbability(PageForm& form,
                                             const std::string& text);

// The order check: a traffic not below the lines is refused (focus 1009).
bool RejectTrafficNotBelowLines(PageForm& form, double a, double n);

// The P(>0) output, then the Lq output, at a and n.
void WriteWaitingOutputs(PageForm& form, double a, double n);

}  // namespace zandrel

#endif  // ZANDREL_PAGES_ERLANG_C_STEPS_H_
