/*
 * Looks for targets of exactly 0 that cannot be met, abandonment before ASA, so when both apply
 * the first is reported; an empty message means neither does.
 */
#include "staffing/unreachable_limits.h"

namespace zandrel {

UnreachableLimit FindUnreachableLimit(const LimitsGiven& l) {
  if (l.patient && l.lossCapped && l.maxAbandoned == 0) {
    return {
        "no number of agents brings abandonment to 0 %: give a target "
        "above 0",
        "max-abandoned"};
  }
  if (l.asaCapped && l.asaTarget == 0 && !(l.patient && l.patience == 0)) {
    return {"no number of agents brings the ASA to 0 s: give a target above 0",
            "asa-target"};
  }
  return {};
}

}  // namespace zandrel
