// The risk figures of a staffing row: the spread of the interval's service
// level at the row's agents (staffing/interval_risk.h), the chance of
// meeting the target, and with a confidence the least agents, at or above
// those of every other limit, whose chance is at least that.
//
//   100 calls, AHT 180 s, 80 % within 20 s, risk on (10,000 replications,
//   seed 1)
//     -> agents 14, service-level-p5 "59.000", p50 "95.000", p95 "100.000",
//        chance-of-target "81.190", chance-of-target-error "0.391"
//   the same with confidence 90
//     -> agents 15 (14 make 81.190 %, 15 make 92.080 %), the figures at 15,
//        agents-set-by "confidence"
//   the same with confidence 80 -> agents 14, agents-set-by "service-level"
//   what-if agents 14 with confidence 90 -> meets target "no: chance of
//     target 81.190 % < 90 %"
//
// The search for a confidence steps up from the row's agents by 1, 2, 4,
// ... until a count meets it, then halves the bracket; every count runs
// the same replications (the same streams), so the chance grows with the
// agents as the calls' fates do.
#ifndef ZANDREL_STAFFING_STAFFING_RISK_H_
#define ZANDREL_STAFFING_STAFFING_RISK_H_

#include <functional>
#include <string_view>

#include "models/interval_simulation.h"
#include "staffing/staffing.h"

namespace zandrel {

struct RiskAsked {
  IntervalQueue queue;  // its agents are the row's
  double serviceLevel;  // %
  double replications;  // NaN: 10,000
  double seed;          // NaN: 1
  bool confident;
  double confidence;  // %
  bool whatIf;
  double ceiling;  // the most agents a row may have
};

// rowAt(n): the row's figures at n agents, as a what-if; missedAt(n): the
// first limit that n agents miss, by input name, or "".
StaffingRow AddRisk(StaffingRow row, const RiskAsked& asked,
                    const std::function<StaffingRow(double)>& rowAt,
                    const std::function<std::string_view(double)>& missedAt);

// The risk figures of an interval without calls: every interval meets.
void AddRiskOfNoCalls(StaffingRow& row);

}  // namespace zandrel

#endif  // ZANDREL_STAFFING_STAFFING_RISK_H_
