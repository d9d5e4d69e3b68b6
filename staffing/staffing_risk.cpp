/*
 * Adds simulated service level figures to a staffing row and may raise its agents to reach a
 * confidence. AddRisk simulates the row's own count first and keeps that row for a what-if,
 * without a confidence, or when the chance suffices. Otherwise it searches upwards and takes a new
 * row from rowAt. A refusal is a fresh row holding just a message and a field.
 */
#include "staffing/staffing_risk.h"

#include <cmath>
#include <cstdint>
#include <map>

#include "numtext/display_forms.h"
#include "numtext/number_to_text.h"
#include "pages/page_steps.h"
#include "staffing/interval_risk.h"
#include "staffing/service_level_text.h"

namespace zandrel {

namespace {

constexpr double kDefaultReplications = 10000;
constexpr double kDefaultSeed = 1;
// About ten seconds of one core: twice the calls, and the callers waiting
// at the start, times the replications.
constexpr double kMaxEvents = 2e9;

const char kTooLongMessage[] =
    "The risk figures would simulate too many calls: give fewer "
    "replications.";

void Fill(StaffingRow& row, const IntervalRisk& risk) {
  row.levelP5 = ServiceLevelText(risk.p5);
  row.levelP50 = ServiceLevelText(risk.p50);
  row.levelP95 = ServiceLevelText(risk.p95);
  row.chanceOfTarget = ResultText(risk.chance);
  row.chanceError = ResultText(risk.chanceError);
}

StaffingRow Refused(std::string message, std::string_view field) {
  StaffingRow row;
  row.message = std::move(message);
  row.field = field;
  return row;
}

}  // namespace

// The figures are the defaults of a new IntervalRisk, so changing those defaults changes this row.
void AddRiskOfNoCalls(StaffingRow& row) {
  IntervalRisk none;
  Fill(row, none);
}

StaffingRow AddRisk(StaffingRow row, const RiskAsked& asked,
                    const std::function<StaffingRow(double)>& rowAt,
                    const std::function<std::string_view(double)>& missedAt) {
  // NaN has to be replaced before the cast, as converting it to an integer is undefined.
  const std::int64_t replications = static_cast<std::int64_t>(
      std::isnan(asked.replications) ? kDefaultReplications
                                     : asked.replications);
  const std::uint64_t seed = static_cast<std::uint64_t>(
      std::isnan(asked.seed) ? kDefaultSeed : asked.seed);
  // Each count is simulated once. Inserting into a std::map moves no elements, so references such
  // as first stay valid while the search adds counts.
  std::map<double, IntervalRisk> tried;
  const auto at = [&](double agents) -> const IntervalRisk& {
    auto found = tried.find(agents);
    if (found == tried.end()) {
      IntervalQueue queue = asked.queue;
      queue.agents = agents;
      found = tried
                  .emplace(agents,
                           SimulateIntervalRisk(queue, asked.serviceLevel,
                                                replications, seed, kMaxEvents))
                  .first;
    }
    return found->second;
  };
  const double agents = asked.queue.agents;
  const IntervalRisk& first = at(agents);
  if (first.tooLong) return Refused(kTooLongMessage, "replications");
  if (!first.stable) {
    return Refused("Offerd Traffic greater than Lines.",
                   asked.whatIf ? "what-if-agents" : "calls");
  }
  const auto meets = [&](const IntervalRisk& risk) {
    return risk.chance >= asked.confidence;
  };
  if (asked.whatIf || !asked.confident || meets(first)) {
    Fill(row, first);
    // The limit that one agent fewer would miss is the one that set this count.
    if (asked.confident && !asked.whatIf)
      row.agentsSetBy = missedAt(agents - 1);
    // A what-if keeps its count, so a low chance changes the verdict alone, and a limit already
    // reported as missed stays.
    if (asked.confident && asked.whatIf && row.meetsTarget == "yes" &&
        !meets(first)) {
      row.meetsTarget = "no: chance of target " + row.chanceOfTarget + " % < " +
                        NumberToText(asked.confidence) + " %";
    }
    return row;
  }
  // Up by 1, 2, 4, ... to a count that meets the confidence, then halving.
  double fails = agents;
  double step = 1;
  double met = agents + 1;
  for (;;) {
    if (met > asked.ceiling) {
      return Refused(kLinesOverflowMessage, "confidence");
    }
    const IntervalRisk& risk = at(met);
    if (risk.tooLong) return Refused(kTooLongMessage, "replications");
    if (meets(risk)) break;
    // From 14 agents the counts tried are 15, 17, 21: each miss becomes the lower end and the step
    // doubles.
    fails = met;
    step *= 2;
    met = fails + step;
  }
  // Here fails misses the confidence and met reaches it, until they are neighbours. With 17 and 21
  // the middle is 19. The result is the least count only if the chance does not fall as agents are
  // added.
  while (met - fails > 1) {
    const double middle = std::floor((fails + met) / 2);
    if (meets(at(middle))) {
      met = middle;
    } else {
      fails = middle;
    }
  }
  // The other figures must be those of the raised count, so the row is computed anew.
  StaffingRow raised = rowAt(met);
  if (!raised.message.empty()) return raised;
  Fill(raised, at(met));
  raised.agentsSetBy = "confidence";
  return raised;
}

}  // namespace zandrel
