// The traffic helper: erlangs from calls per hour and the average holding
// time in seconds, calls x seconds / 3600, written as the general number
// text of the fields (NumberToText). Each text is read as a quantity field is
// (TextToNumber), so text without a number counts as 0.
//
//   TrafficFromCalls("120", "180")  -> "6"
//   TrafficFromCalls("100", "200")  -> "5.55555555555556"
//   TrafficFromCalls("1e3", "36")   -> "10"
//   TrafficFromCalls("abc", "180")  -> "0"
#ifndef ZANDREL_WEB_TRAFFIC_FROM_CALLS_H_
#define ZANDREL_WEB_TRAFFIC_FROM_CALLS_H_

#include <string>
#include <string_view>

namespace zandrel {

std::string TrafficFromCalls(std::string_view callsPerHour,
                             std::string_view holdingSeconds);

}  // namespace zandrel

#endif  // ZANDREL_WEB_TRAFFIC_FROM_CALLS_H_
