// Limits that no finite number of agents meets, refused before a search
// that would otherwise stop where a figure underflows to 0 in floating
// point (302 agents for 10 erlang at an abandonment of 0 %). With any
// traffic some callers find every agent busy, so with a patience some hang
// up, and without one, or with a patience above 0, some wait.
//
//   patience 120, max abandoned 0 -> "no number of agents brings
//     abandonment to 0 %: give a target above 0", field "max-abandoned"
//   patience 120 or none, ASA target 0 -> "no number of agents brings the
//     ASA to 0 s: give a target above 0", field "asa-target"
//   patience 0, ASA target 0 -> none: nobody waits, the ASA is 0
//   no patience, max abandoned 0 -> none: Erlang C's callers never hang up
#ifndef ZANDREL_STAFFING_UNREACHABLE_LIMITS_H_
#define ZANDREL_STAFFING_UNREACHABLE_LIMITS_H_

#include <string>
#include <string_view>

namespace zandrel {

struct LimitsGiven {
  bool patient;
  double patience;
  bool lossCapped;
  double maxAbandoned;
  bool asaCapped;
  double asaTarget;
};

struct UnreachableLimit {
  std::string message;  // "" when every limit given can be met
  std::string_view field;
};

UnreachableLimit FindUnreachableLimit(const LimitsGiven& limits);

}  // namespace zandrel

#endif  // ZANDREL_STAFFING_UNREACHABLE_LIMITS_H_
