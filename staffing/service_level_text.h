// The text of an achieved service level: the model's share answered within
// the time, rounded to three decimals, not 100 minus the rounded share beyond
// it (which would show 0.0013 % as "0.0" and read "99.999" back above
// 99.999). A level that rounds to 100 but is below it shows as 100 does,
// where the display form would drop a decimal.
//
//   0.0013 -> "0.001"   99.9994 -> "99.999"   99.9996 -> "100.000"
//   88.83459 -> "88.835"   0.0004 -> "0.0"   100 -> "100.000"
#ifndef ZANDREL_STAFFING_SERVICE_LEVEL_TEXT_H_
#define ZANDREL_STAFFING_SERVICE_LEVEL_TEXT_H_

#include <string>

namespace zandrel {

std::string ServiceLevelText(double percent);

}  // namespace zandrel

#endif  // ZANDREL_STAFFING_SERVICE_LEVEL_TEXT_H_
