#include "staffing/staffing.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <map>
#include <utility>

#include "models/erlang_a.h"
#include "models/erlang_c.h"
#include "numtext/display_forms.h"
#include "numtext/number_to_text.h"
#include "numtext/text_to_number.h"
#include "pages/control_ids.h"
#include "pages/erlang_c_page.h"
#include "pages/erlang_c_steps.h"
#include "pages/memory_page_form.h"
#include "pages/page_steps.h"
#include "staffing/erlang_a_search.h"
#include "staffing/service_level_text.h"
#include "staffing/staffing_risk.h"
#include "staffing/unreachable_limits.h"

namespace zandrel {

namespace {

using namespace delay_page;

constexpr double kDefaultIntervalMinutes = 30;
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// From here on a double no longer holds every whole number, so counting up
// or down by one would stand still.
constexpr double kExactWholeLimit = 9007199254740992.0;  // 2^53

const std::vector<StaffingInputEntry> kInputs = {
    {"calls",
     "Calls",
     &StaffingInput::calls,
     true,
     "calls offered in the interval",
     {0, true, kInfinity, false, "0 or more"},
     &StaffingValues::calls},
    {"interval-minutes",
     "Interval (min)",
     &StaffingInput::intervalMinutes,
     false,
     "length of the interval; empty: 30",
     {0, false, kInfinity, false, "above 0"},
     &StaffingValues::intervalMinutes},
    {"aht",
     "AHT (sec)",
     &StaffingInput::aht,
     true,
     "average handle time",
     {0, false, kInfinity, false, "above 0"},
     &StaffingValues::aht},
    {"service-level",
     "Service level (%)",
     &StaffingInput::serviceLevel,
     true,
     "share of calls to answer within the time below",
     {0, true, 100, false, "0 to below 100"},
     &StaffingValues::serviceLevel},
    {"answer-within",
     "Answer within (sec)",
     &StaffingInput::answerWithin,
     true,
     "the time of the service level",
     {0, true, kInfinity, false, "0 or more"},
     &StaffingValues::answerWithin},
    {"max-occupancy",
     "Max occupancy (%)",
     &StaffingInput::maxOccupancy,
     false,
     "least agents busy at most this much; empty: no cap",
     {0, false, 100, true, "above 0 to 100"},
     &StaffingValues::maxOccupancy},
    {"shrinkage",
     "Shrinkage (%)",
     &StaffingInput::shrinkage,
     false,
     "share of staff away from the phones; empty: none",
     {0, true, 100, false, "0 to below 100"},
     &StaffingValues::shrinkage},
    {"patience",
     "Patience (s)",
     &StaffingInput::patience,
     false,
     "callers' mean patience: Erlang A; empty: Erlang C",
     {0, true, kInfinity, false, "0 or more"},
     &StaffingValues::patience},
    {"max-abandoned",
     "Max abandoned (%)",
     &StaffingInput::maxAbandoned,
     false,
     "least agents losing at most this; empty: no limit",
     {0, true, 100, true, "0 to 100"},
     &StaffingValues::maxAbandoned},
    {"asa-target",
     "ASA target (s)",
     &StaffingInput::asaTarget,
     false,
     "least agents with ASA at most this; empty: none",
     {0, true, kInfinity, false, "0 or more"},
     &StaffingValues::asaTarget},
    {"what-if-agents",
     "Agents (what-if)",
     &StaffingInput::agents,
     false,
     "figures at this many agents; empty: a search",
     {0, true, kInfinity, false, "a whole number, 0 or more", true},
     &StaffingValues::agents},
    {"service-level-of",
     "Service level of",
     &StaffingInput::serviceLevelOf,
     false,
     "offered or answered calls; empty: offered",
     {0, true, 1, true, "offered or answered"},
     &StaffingValues::serviceLevelOf,
     false,
     {"offered", "answered"}},
    {"short-abandon",
     "Short abandon (s)",
     &StaffingInput::shortAbandon,
     false,
     "hang-ups within this not counted; empty: all",
     {0, true, kInfinity, false, "0 or more"},
     &StaffingValues::shortAbandon},
    {"risk",
     "Risk (1: on)",
     &StaffingInput::risk,
     false,
     "1: the spread of the interval's service level, simulated",
     {0, true, 1, true, "0 or 1", true},
     &StaffingValues::risk,
     true},
    {"replications",
     "Replications",
     &StaffingInput::replications,
     false,
     "intervals simulated for the risk; empty: 10,000",
     {1, true, 1000000, true, "a whole number, 1 to 1000000", true},
     &StaffingValues::replications},
    {"seed",
     "Seed",
     &StaffingInput::seed,
     false,
     "of the risk's random numbers; empty: 1",
     {0, true, kExactWholeLimit, false, "a whole number, 0 to 9007199254740991",
      true},
     &StaffingValues::seed},
    {"confidence",
     "Confidence (%)",
     &StaffingInput::confidence,
     false,
     "least agents meeting the target this often; empty: none",
     {0, false, 100, false, "above 0 to below 100"},
     &StaffingValues::confidence},
};

const std::vector<StaffingOutputEntry> kOutputs = {
    {"traffic", "Traffic (erl)", &StaffingRow::traffic,
     "calls x AHT / (interval-minutes x 60)"},
    {"agents", "Agents", &StaffingRow::agents,
     "least meeting every limit (Erlang C: the page's n)"},
    {"achieved-service-level", "Service level (%)", &StaffingRow::serviceLevel,
     "answered within the time (Erlang C: 100 - the page's P(>T))"},
    {"waiting", "P(wait) (%)", &StaffingRow::waiting,
     "share of calls that wait (Erlang C: the page's P(>0))"},
    {"abandoned", "Abandoned (%)", &StaffingRow::abandoned,
     "Erlang A: share of calls that hang up unanswered"},
    {"asa", "ASA (sec)", &StaffingRow::asa,
     "mean wait of answered calls (Erlang C: the page's Wq)"},
    {"queue-length", "Lq", &StaffingRow::queueLength,
     "callers waiting, on average (Erlang C: the page's Lq)"},
    {"occupancy", "Occupancy (%)", &StaffingRow::occupancy,
     "100 x carried traffic / agents"},
    {"staff", "Staff", &StaffingRow::staff,
     "agents / (1 - shrinkage) rounded up, with a shrinkage"},
    {"meets-target", "Meets target", &StaffingRow::meetsTarget,
     "what-if: yes, or the limits its agents miss"},
    {"service-level-p5", "SL P5 (%)", &StaffingRow::levelP5,
     "risk: 1 interval in 20 has a service level below this"},
    {"service-level-p50", "SL P50 (%)", &StaffingRow::levelP50,
     "risk: the median interval's service level"},
    {"service-level-p95", "SL P95 (%)", &StaffingRow::levelP95,
     "risk: 1 interval in 20 has a service level above this"},
    {"chance-of-target", "Chance of target (%)", &StaffingRow::chanceOfTarget,
     "risk: share of intervals meeting the service level"},
    {"chance-of-target-error", "Chance error (%)", &StaffingRow::chanceError,
     "risk: the standard error of that share, points"},
    {"agents-set-by", "Agents set by", &StaffingRow::agentsSetBy,
     "confidence: the limit that set the agents"},
};

bool InRange(const StaffingRange& range, double value) {
  const bool aboveLow =
      range.lowIncluded ? value >= range.low : value > range.low;
  const bool belowHigh =
      range.highIncluded ? value <= range.high : value < range.high;
  if (range.whole && value != std::floor(value)) return false;
  return aboveLow && belowHigh;  // NaN fails both
}

// The place of text among a word input's words, NaN (out of range) for none.
double WordPlace(const std::vector<std::string_view>& words,
                 const std::string& text) {
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (text == words[i]) return static_cast<double>(i);
  }
  return std::nan("");
}

StaffingRow Refused(std::string message, std::string_view field) {
  StaffingRow row;
  row.message = std::move(message);
  row.field = field;
  return row;
}

// The staffing input a page message is about: the page refuses the traffic
// (from the calls) or the lines (the agents asked for, or raised to meet a
// limit: linesInput).
std::string_view InputOfPageField(int controlId, std::string_view linesInput) {
  if (controlId == kTraffic) return "calls";
  if (controlId == kLines) return linesInput;
  return {};
}

// The least staff of whom agents remain after shrinkage; defined below.
double StaffToRoster(double agents, double shrinkage);

// No traffic needs no agents (or has the agents asked for). Its queue
// figures would be the page's unbounded-queue value, so there are none.
StaffingRow NoAgents(bool shrunk, double agents = 0, double shrinkage = 0) {
  StaffingRow row;
  row.traffic = ResultText(0);
  row.agents = NumberToText(agents);
  if (shrunk) row.staff = NumberToText(StaffToRoster(agents, shrinkage));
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

namespace {

// The checked values of a row's inputs; an empty optional text is NaN (or
// 30 minutes), and its flag says whether it was given.
struct Values {
  double traffic;
  double aht;
  double serviceLevel;
  double answerWithin;
  bool capped;
  double cap;
  bool shrunk;
  double shrinkage;
  bool patient;  // Erlang A
  double patience;
  bool lossCapped;
  double maxAbandoned;
  bool asaCapped;
  double asaTarget;
  bool whatIf;
  double agents;
  bool ofAnswered;
  double shortAbandon;  // NaN: none
};

StaffingRow Finish(StaffingRow row, const Values& v, double agents) {
  row.traffic = ResultText(v.traffic);
  row.agents = NumberToText(agents);
  if (v.shrunk) row.staff = NumberToText(StaffToRoster(agents, v.shrinkage));
  return row;
}

// The limits a what-if count misses, by input name, in the order of the
// inputs.
using Misses = std::vector<std::string_view>;

// A what-if's verdict: "yes", or the first limit it misses in the row's own
// figures (one, so the text stays short; the search's agents meet them all).
std::string Verdict(const Misses& misses, const Values& v,
                    const StaffingRow& row) {
  if (misses.empty()) return "yes";
  const std::string_view missed = misses.front();
  if (missed == "service-level") {
    return "no: service level " + row.serviceLevel + " % < " +
           NumberToText(v.serviceLevel) + " %";
  }
  if (missed == "max-occupancy") {
    return "no: occupancy " + row.occupancy + " % > " + NumberToText(v.cap) +
           " %";
  }
  if (missed == "max-abandoned") {
    return "no: abandoned " + row.abandoned + " % > " +
           NumberToText(v.maxAbandoned) + " %";
  }
  if (row.asa.empty()) return "no: ASA, none answered";
  return "no: ASA " + row.asa + " s > " + NumberToText(v.asaTarget) + " s";
}

// Erlang C: the first limit a what-if count misses, as the search decides:
// fewer agents than the page's n for the service level (or for the ASA
// target), or an occupancy above the cap. A search the page refuses finds no
// count within its lines, so the what-if's misses that limit.
Misses ErlangCMisses(const Values& v, const std::string& trafficText) {
  Misses misses;
  MemoryPageForm level({{kTraffic, trafficText},
                        {kHoldTime, FieldTextOf(v.aht)},
                        {kThreshold, FieldTextOf(v.answerWithin)},
                        {kDesiredBeyond, FieldTextOf(100 - v.serviceLevel)}});
  level.SetRecording(false);
  ErlangCLinesForWaitBeyondCommand(level);
  if (!level.Messages().empty() ||
      v.agents < TextToNumber(level.Text(kLinesOut))) {
    return {"service-level"};
  }
  if (v.capped && !WithinCap(v.traffic, v.agents, v.cap)) {
    return {"max-occupancy"};
  }
  if (v.asaCapped) {
    MemoryPageForm asa({{kTraffic, trafficText},
                        {kHoldTime, FieldTextOf(v.aht)},
                        {kDesiredWaitTime, FieldTextOf(v.asaTarget)}});
    asa.SetRecording(false);
    ErlangCLinesForWaitTimeCommand(asa);
    if (!asa.Messages().empty() ||
        v.agents < TextToNumber(asa.Text(kLinesOut))) {
      misses.push_back("asa-target");
    }
  }
  return misses;
}

// 100 - P(>T) at the page's own values of a, h and T: the level the page's
// P(>T) text rounds, rounded once.
std::string ErlangCServiceLevel(const std::string& trafficText, const Values& v,
                                double agents, double t) {
  const double beyond = ErlangCWaitBeyond(TextToNumber(trafficText), agents,
                                          TextToNumber(FieldTextOf(v.aht)), t);
  return ServiceLevelText(100 - 100 * beyond);
}

// An Erlang C row at n agents from the figures a page command wrote into
// form ("a,n,h,T -> P(>T)" or "P(>T),a,h,T -> n"), with the agents shown as
// agentsText: the one place such a row is filled. t is T as that command
// read it.
StaffingRow ErlangCRow(const Values& v, const std::string& trafficText,
                       const MemoryPageForm& form, double agents,
                       std::string agentsText, double t) {
  StaffingRow row = Finish({}, v, agents);
  row.agents = std::move(agentsText);
  row.serviceLevel = ErlangCServiceLevel(trafficText, v, agents, t);
  row.waiting = form.Text(kWaitingOut);
  row.asa = form.Text(kWaitTimeOut);
  row.queueLength = form.Text(kQueueLengthOut);
  row.occupancy = ResultText(Occupancy(v.traffic, agents));
  return row;
}

// Erlang C: the agents and figures are the page's texts. The agents are the
// page's n for P(>T); a cap or an ASA target raises them to the least
// count that meets it too (the ASA's from "Wq,a,h -> n"), and the figures
// then come from "a,n,h,T -> P(>T)" at that count, as they do for the
// agents of a what-if.
StaffingRow ErlangCStaffing(const Values& v, const std::string& trafficText) {
  MemoryPageForm form({{kTraffic, trafficText},
                       {kHoldTime, FieldTextOf(v.aht)},
                       {kThreshold, FieldTextOf(v.answerWithin)},
                       {kDesiredBeyond, FieldTextOf(100 - v.serviceLevel)}});
  form.SetRecording(false);
  const auto refused = [&form](std::string_view linesInput) {
    return Refused(form.Messages().front(),
                   InputOfPageField(form.Focus(), linesInput));
  };
  if (v.whatIf) {
    form.SetFieldText(kLines, FieldTextOf(v.agents));
    ErlangCWaitBeyondCommand(form);
    if (!form.Messages().empty()) return refused("what-if-agents");
  } else {
    ErlangCLinesForWaitBeyondCommand(form);
    if (!form.Messages().empty()) return refused({});
    std::string agentsText = form.Text(kLinesOut);
    double agents = TextToNumber(agentsText);
    if (agents == 0) return NoAgents(v.shrunk);  // its queue would be unbounded

    double raised = agents;
    std::string_view raisedFor;
    if (v.asaCapped) {
      MemoryPageForm asa({{kTraffic, trafficText},
                          {kHoldTime, FieldTextOf(v.aht)},
                          {kDesiredWaitTime, FieldTextOf(v.asaTarget)}});
      asa.SetRecording(false);
      ErlangCLinesForWaitTimeCommand(asa);
      if (!asa.Messages().empty()) {
        return Refused(asa.Messages().front(),
                       InputOfPageField(asa.Focus(), "asa-target"));
      }
      const double forAsa = TextToNumber(asa.Text(kLinesOut));
      if (forAsa > raised) {
        raised = forAsa;
        raisedFor = "asa-target";
      }
    }
    if (v.capped) {
      const double least = LeastAgentsWithin(v.traffic, v.cap);
      if (least > raised) {
        raised = least;
        raisedFor = "max-occupancy";
      }
    }
    const bool atRaised = raised > agents;
    if (atRaised) {
      // The figures again at the raised count, from the page's own command.
      form.SetFieldText(kLines, FieldTextOf(raised));
      ErlangCWaitBeyondCommand(form);
      if (!form.Messages().empty()) return refused(raisedFor);
      agents = raised;
      agentsText = NumberToText(raised);
    }
    // The page reads T by ParseValue for the lines, by TextToNumber for the
    // figures at a raised count.
    const std::string tText = FieldTextOf(v.answerWithin);
    return ErlangCRow(v, trafficText, form, agents, std::move(agentsText),
                      atRaised ? TextToNumber(tText) : ParseValue(tText));
  }
  StaffingRow row =
      ErlangCRow(v, trafficText, form, v.agents, NumberToText(v.agents),
                 TextToNumber(FieldTextOf(v.answerWithin)));
  row.meetsTarget = Verdict(ErlangCMisses(v, trafficText), v, row);
  return row;
}

ErlangALimits LimitsOf(const Values& v) {
  return {v.traffic,
          v.aht,
          v.patience,
          v.answerWithin,
          100 - v.serviceLevel,
          v.capped,
          v.cap,
          v.lossCapped,
          v.maxAbandoned,
          v.asaCapped,
          v.asaTarget,
          v.ofAnswered,
          v.shortAbandon};
}

bool AtMost(double value, double limit) {
  return value <= limit * (1 + kSlack);
}

// The limits that n agents miss, all of them or the first only.
Misses MissedLimits(const Values& v, double agents, bool all = true) {
  const ErlangALimits limits = LimitsOf(v);
  const ErlangAFigures figures = ErlangAAtAgents(limits, agents);
  const ErlangAReported reported = ReportErlangA(limits, figures);
  struct {
    double beyond, occupancy, abandoned, asa;
  } f{reported.beyond, figures.occupancy, reported.abandoned, figures.asa};
  Misses misses;
  const auto miss = [&](bool missed, std::string_view name) {
    if (missed && (all || misses.empty())) misses.push_back(name);
  };
  miss(!AtMost(100 * f.beyond, 100 - v.serviceLevel), "service-level");
  miss(v.capped && !AtMost(100 * f.occupancy, v.cap), "max-occupancy");
  miss(v.lossCapped && !AtMost(100 * f.abandoned, v.maxAbandoned),
       "max-abandoned");
  miss(v.asaCapped && !AtMost(f.asa, v.asaTarget), "asa-target");
  return misses;
}

// Erlang A: the figures of models/erlang_a.h at the least agents that meet
// every limit, or at the agents of a what-if.
StaffingRow ErlangAStaffing(const Values& v) {
  if (v.traffic > kDelayPageCeiling) {
    return Refused(kTrafficOverflowMessage, "calls");
  }
  const ErlangALimits limits = LimitsOf(v);
  double agents = v.agents;
  ErlangAFigures f;
  if (v.whatIf) {
    if (agents > kDelayPageCeiling) {
      return Refused(kLinesOverflowMessage, "what-if-agents");
    }
    f = ErlangAAtAgents(limits, agents);
  } else {
    const ErlangAStaffed staffed =
        LeastErlangAAgents(limits, kDelayPageCeiling);
    if (std::isnan(staffed.agents)) {
      return Refused(kLinesOverflowMessage, staffed.missed);
    }
    agents = staffed.agents;
    f = staffed.figures;
  }
  StaffingRow row = Finish({}, v, agents);
  const ErlangAReported reported = ReportErlangA(limits, f);
  row.serviceLevel = ServiceLevelText(100 * reported.within);
  row.waiting = ResultText(100 * f.waiting);
  row.abandoned = ResultText(100 * reported.abandoned);
  if (!std::isnan(f.asa)) row.asa = ResultText(f.asa);  // none answered
  row.queueLength = ResultText(f.queueLength);
  row.occupancy = ResultText(100 * f.occupancy);
  if (v.whatIf) {
    row.meetsTarget = Verdict(MissedLimits(v, agents, false), v, row);
  }
  return row;
}

}  // namespace

StaffingRow ComputeStaffing(const StaffingInput& input) {
  // Read and check every input in table order; an empty optional text
  // keeps its meaning of none (or 30 minutes).
  StaffingValues values;
  for (const StaffingInputEntry& entry : kInputs) {
    const std::string& text = input.*entry.text;
    double& value = values.*entry.value;
    if (!entry.required && text.empty()) {
      value = entry.value == &StaffingValues::intervalMinutes
                  ? kDefaultIntervalMinutes
                  : std::nan("");
      continue;
    }
    const bool word = !entry.words.empty();
    value = word ? WordPlace(entry.words, text) : TextToNumber(text);
    if (!InRange(entry.range, value)) {
      return Refused(std::string(entry.label) + " is out of range (" +
                         std::string(entry.range.text) + "). > " +
                         (word ? text : NumberToText(value)),
                     entry.name);
    }
  }
  Values v;
  v.aht = values.aht;
  v.serviceLevel = values.serviceLevel;
  v.answerWithin = values.answerWithin;
  v.capped = !input.maxOccupancy.empty();
  v.cap = values.maxOccupancy;
  v.shrunk = !input.shrinkage.empty();
  v.shrinkage = values.shrinkage;
  v.patient = !input.patience.empty();
  v.patience = values.patience;
  v.lossCapped = !input.maxAbandoned.empty();
  v.maxAbandoned = values.maxAbandoned;
  v.asaCapped = !input.asaTarget.empty();
  v.asaTarget = values.asaTarget;
  v.whatIf = !input.agents.empty();
  v.agents = values.agents;
  v.ofAnswered = values.serviceLevelOf == 1;
  v.shortAbandon = values.shortAbandon;

  v.traffic = values.calls * v.aht / (values.intervalMinutes * 60);
  // Only infinity over infinity gives NaN here; it is a traffic too large.
  if (std::isnan(v.traffic)) v.traffic = kInfinity;

  // Below about 1e-308 erlang the decimals go past what the page's reader can
  // place, and it reads the traffic as 0.
  const std::string trafficText = FieldTextOf(v.traffic);
  // No traffic needs no agents; at a what-if count of some, the figures are
  // those of an idle centre, from the page or the model as at any traffic
  // (the page at a traffic of 0: P(>T), Wq and Lq "0.0").
  const bool risky = values.risk == 1 || !input.confidence.empty();
  if ((v.traffic == 0 || TextToNumber(trafficText) == 0) &&
      (!v.whatIf || v.agents == 0)) {
    StaffingRow row = NoAgents(v.shrunk, 0, v.shrinkage);
    if (v.whatIf) row.meetsTarget = "yes";  // no calls miss no target
    if (risky) AddRiskOfNoCalls(row);
    return row;
  }
  if (!v.whatIf) {
    const UnreachableLimit limit =
        FindUnreachableLimit({v.patient, v.patience, v.lossCapped,
                              v.maxAbandoned, v.asaCapped, v.asaTarget});
    if (!limit.message.empty()) return Refused(limit.message, limit.field);
  }
  const auto rowAt = [&v, &trafficText](double agents) {
    Values at = v;
    at.whatIf = true;
    at.agents = agents;
    StaffingRow row =
        at.patient ? ErlangAStaffing(at) : ErlangCStaffing(at, trafficText);
    row.meetsTarget.clear();
    return row;
  };
  StaffingRow row =
      v.patient ? ErlangAStaffing(v) : ErlangCStaffing(v, trafficText);
  if (!risky || !row.message.empty()) return row;
  const auto missedAt = [&v, &trafficText](double agents) {
    Values at = v;
    at.agents = agents;
    const Misses misses = at.patient ? MissedLimits(at, agents, false)
                                     : ErlangCMisses(at, trafficText);
    return misses.empty() ? std::string_view() : misses.front();
  };
  const double agents = TextToNumber(row.agents);
  if (agents == 0 && !v.whatIf) {
    AddRiskOfNoCalls(row);
    return row;
  }
  const RiskAsked asked{
      {v.traffic, agents, v.aht, v.patient ? v.patience : kInfinity,
       v.answerWithin, values.intervalMinutes},
      v.serviceLevel,
      values.replications,
      values.seed,
      !input.confidence.empty(),
      values.confidence,
      v.whatIf,
      kDelayPageCeiling};
  return AddRisk(std::move(row), asked, rowAt, missedAt);
}

}  // namespace zandrel
