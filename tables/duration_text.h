// Durations as spreadsheets write them, for staffing's inputs in seconds
// (AHT, answer-within, patience, ASA target): "h:mm:ss" or "m:ss", minutes
// and seconds of two digits below 60, the seconds with a fraction or not.
// Strict reading gives the field the seconds as a decimal text, worked out
// on the digits so nothing is rounded:
//
//   DurationSeconds("0:03:00")    -> "180"
//   DurationSeconds("3:00")       -> "180"
//   DurationSeconds("1:02:03.5")  -> "3723.5"
//   DurationSeconds("75:00")      -> "4500"
//   DurationSeconds("180"), "3:0", "1:60", "-0:03:00", "1:02:03:04", "3:00 "
//                                 -> "" (no duration)
//
// DurationText writes whole seconds back as "h:mm:ss":
//   180 -> "0:03:00"   3723 -> "1:02:03"   90000 -> "25:00:00"
#ifndef ZANDREL_TABLES_DURATION_TEXT_H_
#define ZANDREL_TABLES_DURATION_TEXT_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "pages/page_catalogue.h"

namespace zandrel {

// Whether the page's field is a time in seconds that may be a duration.
bool IsDurationField(const PageEntry& page, std::string_view name);

std::string DurationSeconds(std::string_view text);

std::string DurationText(std::uint64_t seconds);

}  // namespace zandrel

#endif  // ZANDREL_TABLES_DURATION_TEXT_H_
