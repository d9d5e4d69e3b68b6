/*
 * Turns colon-separated times into a decimal text of seconds and back. The text is split at its
 * colons, each part is checked as digits, and only then are the parts added up in integers, so no
 * check is needed while adding. An empty result means the text is no duration.
 */
#include "tables/duration_text.h"

#include <cstddef>
#include <vector>

#include "tables/table_pages.h"

namespace zandrel {

namespace {

constexpr std::string_view kSecondsInputs[] = {"aht", "answer-within",
                                               "patience", "asa-target"};

// The leading part (hours, or minutes in "m:ss") may be long, but not so long
// that the seconds outgrow 64 bits.
constexpr std::size_t kMostLeadingDigits = 9;

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Expects text that AllDigits has passed, and checks neither digits nor overflow.
std::uint64_t DigitsValue(std::string_view digits) {
  std::uint64_t value = 0;
  for (char c : digits)
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  return value;
}

// "mm" or "ss": two digits, below 60.
bool Sexagesimal(std::string_view text) {
  return text.size() == 2 && AllDigits(text) && text[0] < '6';
}

// Right only for values below 100; the caller passes remainders of 60.
std::string TwoDigits(std::uint64_t value) {
  return std::string(1, static_cast<char>('0' + value / 10)) +
         static_cast<char>('0' + value % 10);
}

}  // namespace

bool IsDurationField(const PageEntry& page, std::string_view name) {
  if (!IsStaffing(page)) return false;
  for (std::string_view input : kSecondsInputs) {
    if (input == name) return true;
  }
  return false;
}

std::string DurationSeconds(std::string_view text) {
  std::vector<std::string_view> parts;
  for (std::size_t at = 0;;) {
    const std::size_t colon = text.find(':', at);
    // In the last part colon is npos, and substr cuts the huge count down to the end of the text.
    parts.push_back(text.substr(at, colon - at));
    if (colon == std::string_view::npos) break;
    at = colon + 1;
  }
  if (parts.size() < 2 || parts.size() > 3) return {};
  std::string_view seconds = parts.back();
  std::string_view fraction;
  if (const std::size_t point = seconds.find('.');
      point != std::string_view::npos) {
    fraction = seconds.substr(point + 1);
    seconds = seconds.substr(0, point);
    // Refuses "3:00." for its empty fraction and "3:00.5.1" for its second point.
    if (!AllDigits(fraction)) return {};
  }
  const std::string_view leading = parts.front();
  if (!AllDigits(leading) || leading.size() > kMostLeadingDigits) return {};
  if (!Sexagesimal(seconds)) return {};
  if (parts.size() == 3 && !Sexagesimal(parts[1])) return {};
  std::uint64_t total = 0;
  // For "1:02:03.5" total goes 1, 62, then 62 * 60 + 3 = 3723, and ".5" is put back as text.
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    total = total * 60 + DigitsValue(parts[i]);
  }
  total = total * 60 + DigitsValue(seconds);
  std::string out = std::to_string(total);
  if (!fraction.empty()) out += "." + std::string(fraction);
  return out;
}

std::string DurationText(std::uint64_t seconds) {
  return std::to_string(seconds / 3600) + ":" + TwoDigits(seconds / 60 % 60) +
         ":" + TwoDigits(seconds % 60);
}

}  // namespace zandrel
