#include "staffing/staffing.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

#include "numtext/display_forms.h"
#include "numtext/number_to_text.h"
#include "numtext/text_to_number.h"
#include "pages/control_ids.h"
#include "pages/erlang_c_page.h"
#include "pages/memory_page_form.h"

namespace zandrel {

namespace {

using namespace delay_page;

constexpr double kDefaultIntervalMinutes = 30;
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// From here on a double no longer holds every whole number, so counting up
// or down by one would stand still.
constexpr double kExactWholeLimit = 9007199254740992.0;  // 2^53

const std::vector<StaffingInputEntry> kInputs = {
    {"calls", "Calls", &StaffingInput::calls, true,
     "calls offered in the interval"},
    {"interval-minutes", "Interval (min)", &StaffingInput::intervalMinutes,
     false, "length of the interval; empty: 30"},
    {"aht", "AHT (sec)", &StaffingInput::aht, true, "average handle time"},
    {"service-level", "Service level (%)", &StaffingInput::serviceLevel, true,
     "share of calls to answer within the time below"},
    {"answer-within", "Answer within (sec)", &StaffingInput::answerWithin, true,
     "the time of the service level"},
    {"max-occupancy", "Max occupancy (%)", &StaffingInput::maxOccupancy, false,
     "least agents busy at most this much; empty: no cap"},
    {"shrinkage", "Shrinkage (%)", &StaffingInput::shrinkage, false,
     "share of staff away from the phones; empty: none"},
};

const std::vector<StaffingOutputEntry> kOutputs = {
    {"traffic", "Traffic (erl)", &StaffingRow::traffic,
     "calls x AHT / (interval-minutes x 60)"},
    {"agents", "Agents", &StaffingRow::agents,
     "Erlang C page's n at P(>T) = 100 - service level"},
    {"achieved-service-level", "Service level (%)", &StaffingRow::serviceLevel,
     "100 - the page's P(>T) at those agents"},
    {"waiting", "P(wait) (%)", &StaffingRow::waiting,
     "the page's P(>0): share of calls that wait"},
    {"asa", "ASA (sec)", &StaffingRow::asa,
     "the page's Wq: average speed of answer"},
    {"queue-length", "Lq", &StaffingRow::queueLength,
     "the page's Lq: callers waiting, on average"},
    {"occupancy", "Occupancy (%)", &StaffingRow::occupancy,
     "100 x traffic / agents"},
    {"staff", "Staff", &StaffingRow::staff,
     "agents / (1 - shrinkage) rounded up, with a shrinkage"},
};

// The allowed range of each input, in the order of kInputs.
struct Range {
  double low;
  bool lowIncluded;
  double high;
  bool highIncluded;
  std::string_view text;
};

constexpr Range kRanges[] = {
    {0, true, kInfinity, false, "0 or more"},
    {0, false, kInfinity, false, "above 0"},
    {0, false, kInfinity, false, "above 0"},
    {0, true, 100, false, "0 to below 100"},
    {0, true, kInfinity, false, "0 or more"},
    {0, false, 100, true, "above 0 to 100"},
    {0, true, 100, false, "0 to below 100"},
};

bool InRange(const Range& range, double value) {
  const bool aboveLow =
      range.lowIncluded ? value >= range.low : value > range.low;
  const bool belowHigh =
      range.highIncluded ? value <= range.high : value < range.high;
  return aboveLow && belowHigh;  // NaN fails both
}

StaffingRow Refused(std::string message, std::string_view field) {
  StaffingRow row;
  row.message = std::move(message);
  row.field = field;
  return row;
}

// The staffing input a page message is about: the page refuses the traffic
// (from the calls) or the lines (raised to the occupancy cap).
std::string_view InputOfPageField(int controlId) {
  if (controlId == kTraffic) return "calls";
  if (controlId == kLines) return "max-occupancy";
  return {};
}

// No traffic needs no agents. Its queue figures would be the page's
// unbounded-queue value, so there are none.
StaffingRow NoAgents(bool shrunk) {
  StaffingRow row;
  row.traffic = ResultText(0);
  row.agents = NumberToText(0);
  if (shrunk) row.staff = NumberToText(0);
  return row;
}

double Occupancy(double traffic, double agents) {
  return 100 * traffic / agents;
}

// Decimal inputs are rarely exact in binary: 100 - 99.9 is 0.0999999999999943,
// and 14 agents at 99.9 % shrinkage would need 14000.0000000008 staff. A
// billionth of slack keeps such rounding from costing a whole person.
constexpr double kSlack = 1e-9;

bool WithinCap(double traffic, double agents, double cap) {
  return Occupancy(traffic, agents) <= cap * (1 + kSlack);
}

// The least whole number of agents whose occupancy is within the cap.
double LeastAgentsWithin(double traffic, double cap) {
  double agents = std::ceil(100 * traffic / cap * (1 - kSlack));
  if (!(agents < kExactWholeLimit)) return agents;
  while (agents > 1 && WithinCap(traffic, agents - 1, cap)) agents -= 1;
  while (!WithinCap(traffic, agents, cap)) agents += 1;
  return agents;
}

// The least whole staff of whom agents remain after shrinkage: agents /
// (1 - shrinkage), taken in hundredths (agents x 100 / (100 - shrinkage)),
// so 14 agents at 30 % give 1400 / 70 = 20 where ceil(14 / (1 - 0.3)) would
// give 21.
double StaffToRoster(double agents, double shrinkage) {
  return std::ceil(100 * agents / (100 - shrinkage) * (1 - kSlack));
}

}  // namespace

const std::vector<StaffingInputEntry>& StaffingInputs() { return kInputs; }
const std::vector<StaffingOutputEntry>& StaffingOutputs() { return kOutputs; }

std::string FieldTextOf(double value) {
  if (std::isinf(value)) return value > 0 ? "1e400" : "-1e400";
  // The longest fixed text of a double is a subnormal: "0.", 323 zeros and
  // up to 17 digits.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                    std::chars_format::fixed);
  return std::string(buffer, result.ptr);
}

StaffingRow ComputeStaffing(const StaffingInput& input) {
  // Read and check every input in table order; an empty optional text
  // keeps its meaning of none (or 30 minutes).
  double values[std::size(kRanges)];
  static_assert(std::size(kRanges) == 7, "one range for each input");
  for (std::size_t i = 0; i < kInputs.size(); ++i) {
    const StaffingInputEntry& entry = kInputs[i];
    const std::string& text = input.*entry.text;
    if (!entry.required && text.empty()) {
      values[i] = entry.text == &StaffingInput::intervalMinutes
                      ? kDefaultIntervalMinutes
                      : std::nan("");
      continue;
    }
    values[i] = TextToNumber(text);
    if (!InRange(kRanges[i], values[i])) {
      return Refused(std::string(entry.label) + " is out of range (" +
                         std::string(kRanges[i].text) + "). > " +
                         NumberToText(values[i]),
                     entry.name);
    }
  }
  const double calls = values[0];
  const double interval = values[1];
  const double aht = values[2];
  const double serviceLevel = values[3];
  const double answerWithin = values[4];
  const bool capped = !input.maxOccupancy.empty();
  const double cap = values[5];
  const bool shrunk = !input.shrinkage.empty();
  const double shrinkage = values[6];

  double traffic = calls * aht / (interval * 60);
  // Only infinity over infinity gives NaN here; it is a traffic too large.
  if (std::isnan(traffic)) traffic = kInfinity;

  // Below about 1e-308 erlang the decimals go past what the page's reader can
  // place, and it reads the traffic as 0.
  const std::string trafficText = FieldTextOf(traffic);
  if (traffic == 0 || TextToNumber(trafficText) == 0) return NoAgents(shrunk);

  MemoryPageForm form({{kTraffic, trafficText},
                       {kHoldTime, FieldTextOf(aht)},
                       {kThreshold, FieldTextOf(answerWithin)},
                       {kDesiredBeyond, FieldTextOf(100 - serviceLevel)}});
  form.SetRecording(false);
  ErlangCLinesForWaitBeyondCommand(form);
  if (!form.Messages().empty()) {
    return Refused(form.Messages().front(), InputOfPageField(form.Focus()));
  }
  std::string agentsText = form.Text(kLinesOut);
  double agents = TextToNumber(agentsText);
  if (agents == 0) return NoAgents(shrunk);  // its queue would be unbounded

  if (capped) {
    const double least = LeastAgentsWithin(traffic, cap);
    if (least > agents) {
      // The figures again at the raised count, from the page's own command.
      form.SetFieldText(kLines, FieldTextOf(least));
      ErlangCWaitBeyondCommand(form);
      if (!form.Messages().empty()) {
        return Refused(form.Messages().front(), InputOfPageField(form.Focus()));
      }
      agents = least;
      agentsText = NumberToText(least);
    }
  }

  StaffingRow row;
  row.traffic = ResultText(traffic);
  row.agents = std::move(agentsText);
  // The complement of the P(>T) shown, so the two add up to 100.
  row.serviceLevel = ResultText(100 - TextToNumber(form.Text(kBeyondOut)));
  row.waiting = form.Text(kWaitingOut);
  row.asa = form.Text(kWaitTimeOut);
  row.queueLength = form.Text(kQueueLengthOut);
  row.occupancy = ResultText(Occupancy(traffic, agents));
  if (shrunk) row.staff = NumberToText(StaffToRoster(agents, shrinkage));
  return row;
}

}  // namespace zandrel
