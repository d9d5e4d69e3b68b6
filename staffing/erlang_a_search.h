// The least whole number of agents that meets every limit of an Erlang A
// staffing row: the share beyond the service level's time, and when given
// the occupancy cap, the abandoned share and the ASA target. Each limit is
// met by more agents once it is met by fewer, so the answer is the count that
// meets them all where one fewer misses one.
//
// The search runs on whole counts in a bracket [fails, meets] and guesses
// each next count from the last two by the secant of the worst limit's log
// excess, log(value / limit), whose roots lie between whole counts; a guess
// at an end of the bracket tries its neighbour instead, and a bracket that
// has not halved in two tries is halved. Near the answer the guesses are
// within a count, so a row costs some 3 to 5 runs of the model, from 10 to
// 100,000 agents, where a bisection from the traffic cost 5 to 25.
//
//   10 erl, AHT 180 s, patience 120 s, 80 % within 20 s (beyond at most 20)
//     -> agents 12, the figures at 12 (within 0.82558); 11 misses it
//   the same with an abandoned share of at most 5 % -> agents 13
//   a limit missed even at the ceiling of 500,000,000 agents -> agents NaN,
//     missed the limit's input name
#ifndef ZANDREL_STAFFING_ERLANG_A_SEARCH_H_
#define ZANDREL_STAFFING_ERLANG_A_SEARCH_H_

#include <limits>
#include <string_view>

#include "models/erlang_a.h"

namespace zandrel {

struct ErlangALimits {
  double traffic;
  double aht;
  double patience;
  double answerWithin;
  double beyondLimit;  // %: 100 - the service level
  bool capped;
  double cap;  // %
  bool lossCapped;
  double maxAbandoned;  // %
  bool asaCapped;
  double asaTarget;         // s
  bool ofAnswered = false;  // the service level over the answered calls
  // s: who hangs up within it is not counted; NaN: everyone is
  double shortAbandon = std::numeric_limits<double>::quiet_NaN();
};

// The service level and the abandoned share as reported. The callers who
// hang up within the short wait are left out of the offered calls and the
// abandoned share: within / (1 - short), (abandoned - short) / (1 - short).
// Over the answered calls the level is within / (1 - abandoned), whoever is
// left out. beyond is 1 - within, taken from the model's beyond so that it
// keeps its digits.
struct ErlangAReported {
  double within;
  double beyond;
  double abandoned;
};
ErlangAReported ReportErlangA(const ErlangALimits& limits,
                              const ErlangAFigures& figures);

struct ErlangAStaffed {
  double agents;  // NaN when even the ceiling misses a limit
  ErlangAFigures figures;
  std::string_view missed;  // the input whose limit the ceiling misses
};

ErlangAFigures ErlangAAtAgents(const ErlangALimits& limits, double agents);

// The input name of the first limit that the figures miss, or "".
std::string_view MissedErlangALimit(const ErlangALimits& limits,
                                    const ErlangAFigures& figures);

// The least count, at least 1, from 1 to ceiling.
ErlangAStaffed LeastErlangAAgents(const ErlangALimits& limits, double ceiling);

}  // namespace zandrel

#endif  // ZANDREL_STAFFING_ERLANG_A_SEARCH_H_
