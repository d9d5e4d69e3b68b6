// Staffing with a patience (Erlang A), with an ASA target and at a what-if
// count: against the page commands pressed by hand, against the model at
// the counts around the answer, and at the limits where Erlang A becomes
// Erlang C (endless patience) or Erlang B (none).
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "models/erlang_a.h"
#include "models/erlang_c.h"
#include "numtext/display_forms.h"
#include "numtext/text_to_number.h"
#include "pages/erlang_b_page.h"
#include "pages/erlang_c_page.h"
#include "staffing/service_level_text.h"
#include "staffing/staffing.h"
#include "tests/staffing/staffing_test_support.h"

namespace zandrel {
namespace {

using namespace staffing_test;

// The Erlang B page's field IDs and Erlang C's desired wait, written out.
constexpr int kLossTraffic = 1011;
constexpr int kLossLines = 1009;
constexpr int kLossBlocking = 1006;
constexpr int kDesiredWaitTime = 1004;

// 100 calls of 180 s in 30 minutes (10 erlang), 80 % within 20 s.
StaffingInput Interval(std::string calls = "100", std::string aht = "180") {
  StaffingInput in;
  in.calls = std::move(calls);
  in.aht = std::move(aht);
  in.serviceLevel = "80";
  in.answerWithin = "20";
  return in;
}

TEST(StaffingErlangATest, WorkedExampleBesideErlangC) {
  StaffingInput in = Interval();
  const StaffingRow c = ComputeStaffing(in);
  in.patience = "120";
  const StaffingRow a = ComputeStaffing(in);
  EXPECT_EQ(c.agents, "14");
  EXPECT_EQ(c.abandoned, "");
  EXPECT_EQ(a.message, "");
  EXPECT_EQ(a.traffic, "10.000");
  EXPECT_EQ(a.agents, "12");
  EXPECT_EQ(a.serviceLevel, "82.558");
  EXPECT_EQ(a.waiting, "27.981");
  EXPECT_EQ(a.abandoned, "6.160");
  EXPECT_EQ(a.asa, "6.335");
  EXPECT_EQ(a.queueLength, "0.411");
  EXPECT_EQ(a.occupancy, "78.200");
  in.maxAbandoned = "5";
  EXPECT_EQ(ComputeStaffing(in).agents, "13");
}

// At 30 years of patience the callers hardly hang up: the texts are the
// Erlang C page's at the same count, wherever the waits are short beside
// the patience. (At 1 erlang on 2 agents of 600 s, Erlang C's ASA of exactly
// 200 s comes out 199.99948 s: the long waits that the rare caller gives up
// on are missing from it.)
TEST(StaffingErlangATest, LongPatienceGivesTheErlangCPageTexts) {
  struct Case {
    std::string calls, aht, agents;
  };
  const Case cases[] = {
      {"100", "180", "12"},   {"100", "180", "14"}, {"100", "180", "20"},
      {"360", "300", "66"},   {"50", "420", "15"},  {"8", "60", "2"},
      {"1200", "240", "170"}, {"3", "600", "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.calls + " calls, AHT " + c.aht + ", agents " + c.agents);
    StaffingInput in = Interval(c.calls, c.aht);
    in.agents = c.agents;
    const StaffingRow erlangC = ComputeStaffing(in);
    in.patience = "1e9";
    const StaffingRow erlangA = ComputeStaffing(in);
    ASSERT_EQ(erlangC.message, "");
    EXPECT_EQ(erlangA.waiting, erlangC.waiting);
    EXPECT_EQ(erlangA.asa, erlangC.asa);
    EXPECT_EQ(erlangA.queueLength, erlangC.queueLength);
    EXPECT_EQ(erlangA.serviceLevel, erlangC.serviceLevel);
    EXPECT_EQ(erlangA.occupancy, erlangC.occupancy);
    EXPECT_EQ(erlangA.abandoned, "0.0");
  }
}

// With no patience at all every caller who finds the agents busy hangs up:
// Erlang B's blocked calls, cleared.
TEST(StaffingErlangATest, NoPatienceGivesTheErlangBPageBlocking) {
  struct Case {
    std::string calls, aht, agents;
  };
  const Case cases[] = {{"100", "180", "12"}, {"100", "180", "15"},
                        {"100", "180", "8"},  {"360", "300", "66"},
                        {"8", "60", "2"},     {"1200", "240", "170"}};
  // "-0" is no patience too, not an endless one (its -0 divides to -inf).
  for (const Case& c : cases)
    for (const char* zero : {"0", "-0"}) {
      SCOPED_TRACE(c.calls + " calls, AHT " + c.aht + ", agents " + c.agents +
                   ", patience " + zero);
      StaffingInput in = Interval(c.calls, c.aht);
      in.agents = c.agents;
      in.patience = zero;
      const StaffingRow row = ComputeStaffing(in);
      const double a = TextToNumber(c.calls) * TextToNumber(c.aht) / 1800;
      std::map<int, std::string> page =
          Press(ErlangBBlockingCommand,
                {{kLossTraffic, Shortest(a)}, {kLossLines, c.agents}});
      EXPECT_EQ(row.abandoned, page[kLossBlocking]);
      EXPECT_EQ(row.waiting, page[kLossBlocking]);
      EXPECT_EQ(row.serviceLevel,
                ResultText(100 - TextToNumber(page[kLossBlocking])));
      EXPECT_EQ(row.asa, "0.0");
      EXPECT_EQ(row.queueLength, "0.0");
    }
}

// The agents are the least that meet every limit given: the model itself
// says the count meets them all, and one fewer misses one.
TEST(StaffingErlangATest, AgentsAreTheLeastThatMeetEveryLimit) {
  struct Case {
    std::string calls, aht, patience, serviceLevel, maxOccupancy, maxAbandoned,
        asaTarget;
  };
  const Case cases[] = {
      {"100", "180", "120", "80", "", "", ""},
      {"100", "180", "120", "80", "", "2", ""},
      {"100", "180", "120", "80", "70", "", ""},
      {"100", "180", "120", "80", "", "", "2"},
      {"100", "180", "5", "80", "", "", ""},  // short patience
      {"100", "180", "1e6", "90", "", "", ""},
      {"1200", "240", "60", "95", "90", "1", "5"},
      {"20000", "300", "200", "85", "", "", ""},  // 3,333 erlang
      {"4", "180", "30", "0", "", "", ""},     // any service level: one agent
      {"250", "300", "30", "50", "", "", ""},  // fewer agents than erlang
  };
  for (const Case& c : cases) {
    StaffingInput in = Interval(c.calls, c.aht);
    in.patience = c.patience;
    in.serviceLevel = c.serviceLevel;
    in.maxOccupancy = c.maxOccupancy;
    in.maxAbandoned = c.maxAbandoned;
    in.asaTarget = c.asaTarget;
    SCOPED_TRACE(c.calls + " calls, AHT " + c.aht + ", patience " + c.patience +
                 ", SL " + c.serviceLevel + ", cap " + c.maxOccupancy +
                 ", abandoned " + c.maxAbandoned + ", ASA " + c.asaTarget);
    const StaffingRow row = ComputeStaffing(in);
    ASSERT_EQ(row.message, "");
    const double n = TextToNumber(row.agents);
    const double a = TextToNumber(c.calls) * TextToNumber(c.aht) / 1800;
    const double h = TextToNumber(c.aht);
    const double p = TextToNumber(c.patience);
    const auto meets = [&](double agents) {
      const ErlangAFigures f = ErlangA(a, agents, h, p, 20);
      const auto atMost = [](double value, const std::string& limit) {
        return limit.empty() || value <= TextToNumber(limit) * (1 + 1e-9);
      };
      return atMost(100 * f.beyond,
                    Shortest(100 - TextToNumber(c.serviceLevel))) &&
             atMost(100 * f.occupancy, c.maxOccupancy) &&
             atMost(100 * f.abandoned, c.maxAbandoned) &&
             atMost(f.asa, c.asaTarget);
    };
    EXPECT_TRUE(meets(n)) << n;
    if (n > 1) {
      EXPECT_FALSE(meets(n - 1)) << n;
    }
    const ErlangAFigures f = ErlangA(a, n, h, p, 20);
    EXPECT_EQ(row.abandoned, ResultText(100 * f.abandoned));
    EXPECT_EQ(row.waiting, ResultText(100 * f.waiting));
    EXPECT_EQ(row.asa, ResultText(f.asa));
    EXPECT_EQ(row.occupancy, ResultText(100 * f.occupancy));
  }
  // Short patience answers 250 calls of 300 s (41.7 erlang) with fewer
  // agents than erlang at 50 % in 20 s.
  StaffingInput in = Interval("250", "300");
  in.serviceLevel = "50";
  in.patience = "30";
  EXPECT_LT(TextToNumber(ComputeStaffing(in).agents), 41.7);
}

// Erlang C's ASA target is the page's "Wq,a,h -> n", and the figures at a
// raised count are "a,n,h,T -> P(>T)"'s.
TEST(StaffingErlangATest, ErlangCAsaTargetIsThePageCommand) {
  for (const char* target : {"30", "5", "1", "0.2"}) {
    SCOPED_TRACE(std::string("ASA target ") + target);
    StaffingInput in = Interval();
    in.asaTarget = target;
    const StaffingRow row = ComputeStaffing(in);
    const std::map<int, std::string> forAsa = Press(
        ErlangCLinesForWaitTimeCommand,
        {{kTraffic, "10"}, {kHoldTime, "180"}, {kDesiredWaitTime, target}});
    const double n = std::max(14.0, TextToNumber(forAsa.at(kLinesOut)));
    std::map<int, std::string> page =
        Press(ErlangCWaitBeyondCommand, {{kTraffic, "10"},
                                         {kLines, Shortest(n)},
                                         {kHoldTime, "180"},
                                         {kThreshold, "20"}});
    EXPECT_EQ(row.agents, Shortest(n));
    EXPECT_EQ(row.asa, page[kWaitTimeOut]);
    EXPECT_EQ(row.waiting, page[kWaitingOut]);
    EXPECT_EQ(row.queueLength, page[kQueueLengthOut]);
    EXPECT_EQ(row.serviceLevel,
              ResultText(100 - TextToNumber(page[kBeyondOut])));
    EXPECT_LE(TextToNumber(row.asa), TextToNumber(target));
  }
}

TEST(StaffingErlangATest, WhatIfGivesTheFiguresAtThatCount) {
  // Erlang C: the page's figures, or its message at too few agents.
  StaffingInput in = Interval();
  in.agents = "12";
  std::map<int, std::string> page =
      Press(ErlangCWaitBeyondCommand, {{kTraffic, "10"},
                                       {kLines, "12"},
                                       {kHoldTime, "180"},
                                       {kThreshold, "20"}});
  StaffingRow row = ComputeStaffing(in);
  EXPECT_EQ(row.agents, "12");
  EXPECT_EQ(row.asa, page[kWaitTimeOut]);
  EXPECT_EQ(row.occupancy, "83.333");
  for (const char* agents : {"10", "3", "0"}) {
    in.agents = agents;
    row = ComputeStaffing(in);
    EXPECT_EQ(row.message, "Offerd Traffic greater than Lines.") << agents;
    EXPECT_EQ(row.field, "what-if-agents");
  }
  in.agents = "600000000";
  EXPECT_EQ(ComputeStaffing(in).message, "Lines Overflow.");
  // Erlang A: below the traffic too; at 0 agents every caller hangs up and
  // none is answered, so there is no ASA.
  in.patience = "120";
  in.agents = "8";
  row = ComputeStaffing(in);
  EXPECT_EQ(row.message, "");
  EXPECT_EQ(row.waiting, "72.263");
  EXPECT_EQ(row.abandoned, "25.798");
  in.agents = "0";
  row = ComputeStaffing(in);
  EXPECT_EQ(row.abandoned, "100.000");
  EXPECT_EQ(row.serviceLevel, "0.0");
  EXPECT_EQ(row.asa, "");
  in.agents = "600000000";
  row = ComputeStaffing(in);
  EXPECT_EQ(row.message, "Lines Overflow.");
  EXPECT_EQ(row.field, "what-if-agents");
  // No calls: the figures at the agents asked for are those of an idle
  // centre, as at a vanishing traffic, with either model; none at 0 agents.
  for (const char* patience : {"120", ""}) {
    in = Interval("0");
    in.patience = patience;
    in.agents = "5";
    in.shrinkage = "20";
    row = ComputeStaffing(in);
    StaffingInput tiny = in;
    tiny.calls = "1e-300";
    const StaffingRow near = ComputeStaffing(tiny);
    EXPECT_EQ(row.agents, "5");
    EXPECT_EQ(row.staff, "7");
    for (const StaffingOutputEntry& output : StaffingOutputs()) {
      EXPECT_EQ(row.*output.text, near.*output.text) << output.name;
    }
    EXPECT_EQ(row.serviceLevel, "100.000");
    EXPECT_EQ(row.waiting, "0.0");
    in.agents = "0";
    row = ComputeStaffing(in);
    EXPECT_EQ(row.agents, "0");
    EXPECT_EQ(row.waiting, "");
    in.agents = "";
    EXPECT_EQ(ComputeStaffing(in).agents, "0");
  }
}

TEST(StaffingErlangATest, InputsOutOfRangeNameTheirField) {
  struct Case {
    std::string StaffingInput::*field;
    std::string text;
    std::string message;
    std::string name;
  };
  const Case cases[] = {
      {&StaffingInput::patience, "-5",
       "Patience (s) is out of range (0 or more). > -5", "patience"},
      {&StaffingInput::patience, "1e400",
       "Patience (s) is out of range (0 or more). > Infinity", "patience"},
      {&StaffingInput::maxAbandoned, "100.5",
       "Max abandoned (%) is out of range (0 to 100). > 100.5",
       "max-abandoned"},
      {&StaffingInput::maxAbandoned, "-1",
       "Max abandoned (%) is out of range (0 to 100). > -1", "max-abandoned"},
      {&StaffingInput::asaTarget, "-0.5",
       "ASA target (s) is out of range (0 or more). > -0.5", "asa-target"},
      {&StaffingInput::agents, "12.5",
       "Agents (what-if) is out of range (a whole number, 0 or more). > 12.5",
       "what-if-agents"},
      {&StaffingInput::agents, "-1",
       "Agents (what-if) is out of range (a whole number, 0 or more). > -1",
       "what-if-agents"},
  };
  for (const Case& c : cases) {
    StaffingInput in = Interval();
    in.*c.field = c.text;
    SCOPED_TRACE(c.text);
    const StaffingRow row = ComputeStaffing(in);
    EXPECT_EQ(row.message, c.message);
    EXPECT_EQ(row.field, c.name);
    EXPECT_EQ(row.agents, "");
  }
  // Patience 0, an abandoned limit of 0 or 100 and an ASA target of 0 are
  // in range; no count of agents loses none of the callers who would wait
  // but an ASA of 0 is met where the wait underflows.
  StaffingInput in = Interval();
  in.patience = "0";
  in.maxAbandoned = "100";
  EXPECT_EQ(ComputeStaffing(in).message, "");
}

// A limit no finite staff meets is refused, naming it, where a search would
// stop at the count where the figure underflows; patience 0 has an ASA of 0.
TEST(StaffingErlangATest, LimitsNoStaffMeetsAreRefused) {
  struct Case {
    std::string patience, maxAbandoned, asaTarget, agents, message, field;
  };
  const std::string loss =
      "no number of agents brings abandonment to 0 %: give a target above 0";
  const std::string asa =
      "no number of agents brings the ASA to 0 s: give a target above 0";
  const Case cases[] = {
      {"120", "0", "", "", loss, "max-abandoned"},
      {"0", "0", "", "", loss, "max-abandoned"},
      {"120", "", "0", "", asa, "asa-target"},
      {"", "", "0", "", asa, "asa-target"},
      {"0", "", "0", "", "", ""},        // nobody waits
      {"", "0", "", "", "", ""},         // Erlang C's callers never hang up
      {"120", "0", "", "12", "", ""},    // a what-if uses no limit
      {"120", "0.001", "", "", "", ""},  // a small target is reached
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("patience " + c.patience + ", abandoned " + c.maxAbandoned +
                 ", ASA " + c.asaTarget + ", agents " + c.agents);
    StaffingInput in = Interval();
    in.patience = c.patience;
    in.maxAbandoned = c.maxAbandoned;
    in.asaTarget = c.asaTarget;
    in.agents = c.agents;
    const StaffingRow row = ComputeStaffing(in);
    EXPECT_EQ(row.message, c.message);
    EXPECT_EQ(row.field, c.field);
    EXPECT_EQ(row.agents.empty(), !c.message.empty());
  }
}

// The service level shown is the model's, rounded once: not 100 minus the
// share beyond rounded (0.0013 % would show "0.0").
TEST(StaffingErlangATest, ServiceLevelIsTheModelValueRounded) {
  StaffingInput in;
  in.calls = "28.805";
  in.intervalMinutes = "60";
  in.aht = "3511.7";
  in.serviceLevel = "80";
  in.answerWithin = "13";
  in.patience = "2958";
  in.agents = "8";
  const StaffingRow row = ComputeStaffing(in);
  const double a = 28.805 * 3511.7 / 3600;
  const ErlangAFigures f = ErlangA(a, 8, 3511.7, 2958, 13);
  EXPECT_EQ(row.serviceLevel, ResultText(100 * f.within));
  EXPECT_EQ(row.serviceLevel, "0.001");
  // Erlang C: the page's P(>T) value's complement, rounded once.
  for (const char* agents : {"11", "12", "14", "20", "30"}) {
    StaffingInput c = Interval();
    c.agents = agents;
    const double beyond = ErlangCWaitBeyond(10, TextToNumber(agents), 180, 20);
    EXPECT_EQ(ComputeStaffing(c).serviceLevel,
              ResultText(100 - 100 * beyond) == "100.00"
                  ? "100.000"
                  : ResultText(100 - 100 * beyond))
        << agents;
  }
}

TEST(StaffingErlangATest, ServiceLevelTextsRoundOnce) {
  const std::pair<double, const char*> cases[] = {
      {0.0013, "0.001"},    {99.9994, "99.999"}, {99.9996, "100.000"},
      {88.83459, "88.835"}, {0.0004, "0.0"},     {100, "100.000"}};
  for (const auto& [level, text] : cases) {
    EXPECT_EQ(ServiceLevelText(level), text) << level;
  }
}

}  // namespace
}  // namespace zandrel

namespace zandrel {
namespace {

// A what-if count meets the target exactly when it is at least the count
// the search gives for the same limits, Erlang C and A alike; below that the
// verdict names a limit missed.
TEST(StaffingMeetsTargetTest, YesExactlyFromTheSearchedCountUp) {
  const struct {
    const char* what;
    const char* calls;
    const char* patience;
    const char* cap;
    const char* maxAbandoned;
    const char* asaTarget;
  } cases[] = {
      {"Erlang C", "100", "", "", "", ""},
      {"Erlang C, a cap that raises", "470", "", "85", "", ""},
      {"Erlang C, an ASA target that raises", "100", "", "", "", "3"},
      {"Erlang A", "100", "120", "", "", ""},
      {"Erlang A, every limit", "100", "120", "70", "3", "5"},
      {"Erlang A, little traffic", "3", "60", "", "1", ""},
  };
  for (const auto& c : cases) {
    StaffingInput in = Interval(c.calls);
    in.patience = c.patience;
    in.maxOccupancy = c.cap;
    in.maxAbandoned = c.maxAbandoned;
    in.asaTarget = c.asaTarget;
    const double least = TextToNumber(ComputeStaffing(in).agents);
    ASSERT_GT(least, 0) << c.what;
    EXPECT_EQ(ComputeStaffing(in).meetsTarget, "") << c.what;
    for (double n = least - 3; n <= least + 2; ++n) {
      in.agents = std::to_string(static_cast<int>(n));
      const StaffingRow row = ComputeStaffing(in);
      if (!row.message.empty()) continue;  // Erlang C below the traffic
      if (n >= least) {
        EXPECT_EQ(row.meetsTarget, "yes") << c.what << " at " << n;
      } else {
        EXPECT_EQ(row.meetsTarget.rfind("no: ", 0), 0u)
            << c.what << " at " << n << ": " << row.meetsTarget;
      }
    }
  }
}

TEST(StaffingMeetsTargetTest, NamesTheFirstLimitMissedInTheRowsFigures) {
  const struct {
    const char* patience;
    const char* cap;
    const char* maxAbandoned;
    const char* asaTarget;
    const char* agents;
    const char* verdict;
  } cases[] = {
      {"", "", "", "", "13", "no: service level 79.559 % < 80 %"},
      {"", "70", "", "", "14", "no: occupancy 71.429 % > 70 %"},
      {"", "", "", "5", "14", "no: ASA 7.836 s > 5 s"},
      {"", "80", "", "5", "12", "no: service level 64.016 % < 80 %"},
      {"120", "", "", "", "11", "no: service level 74.221 % < 80 %"},
      {"120", "", "5", "", "12", "no: abandoned 6.160 % > 5 %"},
      {"120", "", "", "6", "12", "no: ASA 6.335 s > 6 s"},
      {"120", "", "", "", "12", "yes"},
      {"", "", "", "", "0", ""},  // refused: Erlang C below the traffic
  };
  for (const auto& c : cases) {
    StaffingInput in = Interval();
    in.patience = c.patience;
    in.maxOccupancy = c.cap;
    in.maxAbandoned = c.maxAbandoned;
    in.asaTarget = c.asaTarget;
    in.agents = c.agents;
    EXPECT_EQ(ComputeStaffing(in).meetsTarget, c.verdict)
        << c.patience << " " << c.agents;
  }
  // No calls: what-if 0 meets every target, as do more agents.
  for (const char* agents : {"0", "3"}) {
    StaffingInput in = Interval("0");
    in.agents = agents;
    in.maxAbandoned = "1";
    EXPECT_EQ(ComputeStaffing(in).meetsTarget, "yes") << agents;
  }
}

}  // namespace
}  // namespace zandrel

namespace zandrel {
namespace {

// The service level over the answered calls, and the hang-ups within a
// short wait left out: the shown level and abandonment are the model's
// shares so reported, and the agents the least whose reported level meets
// the target while one fewer misses it.
TEST(StaffingErlangATest, ServiceLevelConventionsReportAndStaffByTheirShares) {
  struct Case {
    std::string calls, of, shortAbandon;
  };
  const Case cases[] = {
      {"100", "answered", ""},  {"100", "", "5"},
      {"100", "offered", "20"}, {"1000", "answered", "10"},
      {"250", "answered", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.calls + " calls, of " + c.of + ", short " + c.shortAbandon);
    StaffingInput in = Interval(c.calls);
    in.patience = "120";
    in.serviceLevelOf = c.of;
    in.shortAbandon = c.shortAbandon;
    const StaffingRow row = ComputeStaffing(in);
    ASSERT_EQ(row.message, "");
    const double a = TextToNumber(c.calls) * 180 / 1800;
    const double s = c.shortAbandon.empty() ? 0 : TextToNumber(c.shortAbandon);
    const auto reported = [&](double n) {
      const ErlangAFigures f = ErlangA(a, n, 180, 120, 20, s);
      const double left = c.shortAbandon.empty() ? 0 : f.abandonedWithin;
      struct {
        double level, abandoned;
      } r;
      r.level = c.of == "answered" ? f.within / (1 - f.abandoned)
                                   : f.within / (1 - left);
      r.abandoned = (f.abandoned - left) / (1 - left);
      return r;
    };
    const double n = TextToNumber(row.agents);
    EXPECT_EQ(row.serviceLevel, ServiceLevelText(100 * reported(n).level));
    EXPECT_EQ(row.abandoned, ResultText(100 * reported(n).abandoned));
    EXPECT_GE(100 * reported(n).level, 80 * (1 - 1e-9));
    EXPECT_LT(100 * reported(n - 1).level, 80);
  }
  StaffingInput in = Interval();
  in.patience = "120";
  in.serviceLevelOf = "served";
  const StaffingRow refused = ComputeStaffing(in);
  EXPECT_EQ(refused.message,
            "Service level of is out of range (offered or answered). > served");
  EXPECT_EQ(refused.field, "service-level-of");
}

}  // namespace
}  // namespace zandrel
