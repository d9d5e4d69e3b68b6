/*
 * Turns both texts into numbers and multiplies them; dividing by 3600 turns call-seconds per hour
 * into erlangs, so 90 x 120 gives 3.
 */
#include "web/traffic_from_calls.h"

#include "numtext/number_to_text.h"
#include "numtext/text_to_number.h"
#include "web/ansi_text.h"

namespace zandrel {

std::string TrafficFromCalls(std::string_view callsPerHour,
                             std::string_view holdingSeconds) {
  const double calls = TextToNumber(Utf8ToAnsi(callsPerHour));
  const double seconds = TextToNumber(Utf8ToAnsi(holdingSeconds));
  return NumberToText(calls * seconds / 3600.0);
}

}  // namespace zandrel
