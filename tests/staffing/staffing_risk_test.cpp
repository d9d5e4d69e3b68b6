// Staffing's risk figures as texts: the worked example's spread and chance,
// the agents for a confidence and the limit that set them, the what-if
// verdict, and the inputs refused. The texts are the same on every
// platform (the Windows build runs these under Wine).
#include <gtest/gtest.h>

#include <string>

#include "numtext/text_to_number.h"
#include "staffing/staffing.h"

namespace zandrel {
namespace {

// Checks the simulated risk figures that ComputeStaffing adds to a staffing row. Each test starts
// from the input built here, changes a few fields and compares the texts of the row that comes
// back, so no case depends on another. The interval length is left unset and takes its default.
// The table rows pin figures for the default seed and replications; the later tests tie them to a
// fixed agent count, to the seed and to the refusals.
StaffingInput Interval() {
  StaffingInput in;
  in.calls = "100";
  in.aht = "180";
  in.serviceLevel = "80";
  in.answerWithin = "20";
  in.risk = "1";
  return in;
}

// One change to the common input and the exact texts it must lead to. The change is a plain
// function pointer, so the lambdas in the table can't capture anything.
struct Expected {
  const char* name;
  void (*set)(StaffingInput&);
  const char* agents;
  const char* p5;
  const char* p50;
  const char* p95;
  const char* chance;
  // Standard error of the chance, in percentage points: 81.190 % over 10000 replications gives 100
  // * sqrt(0.8119 * 0.1881 / 10000) = 0.391.
  const char* error;
  // Empty in the rows without a confidence; otherwise the input whose limit decided the count.
  const char* setBy;
};

const Expected kRows[] = {
    {"worked example", [](StaffingInput&) {}, "14", "59.000", "95.000",
     "100.000", "81.190", "0.391", ""},
    {"confidence 90", [](StaffingInput& in) { in.confidence = "90"; }, "15",
     "74.766", "98.969", "100.000", "92.080", "0.270", "confidence"},
    {"confidence 80, met by the service level",
     [](StaffingInput& in) { in.confidence = "80"; }, "14", "59.000", "95.000",
     "100.000", "81.190", "0.391", "service-level"},
    {"confidence alone turns the figures on",
     [](StaffingInput& in) {
       // Interval() turns risk on, so it is cleared here to leave the confidence as the only
       // reason for figures.
       in.risk = "";
       in.confidence = "90";
     },
     "15", "74.766", "98.969", "100.000", "92.080", "0.270", "confidence"},
    {"patience 120", [](StaffingInput& in) { in.patience = "120"; }, "12",
     "60.194", "85.106", "99.020", "64.900", "0.477", ""},
    {"patience 120, confidence 90",
     [](StaffingInput& in) {
       // Patience alone staffs 12 agents with a chance of 64.900 %, so a confidence of 90 has to
       // raise the count, here to 14.
       in.patience = "120";
       in.confidence = "90";
     },
     "14", "77.778", "96.190", "100.000", "93.360", "0.249", "confidence"},
    {"a cap sets the agents",
     [](StaffingInput& in) {
       // 10 erlang at 60 % occupancy need 10 / 0.6 = 16.7, so 17 agents. Their chance of 99.020 %
       // is already above 90, which is why the cap is named and not the confidence.
       in.maxOccupancy = "60";
       in.confidence = "90";
     },
     "17", "91.667", "100.000", "100.000", "99.020", "0.099", "max-occupancy"},
    {"no calls", [](StaffingInput& in) { in.calls = "0"; }, "0", "100.000",
     "100.000", "100.000", "100.000", "0.0", ""},
};

TEST(StaffingRiskTest, FiguresAndAgentsForAConfidence) {
  for (const Expected& e : kRows) {
    SCOPED_TRACE(e.name);
    StaffingInput in = Interval();
    e.set(in);
    const StaffingRow row = ComputeStaffing(in);
    EXPECT_EQ(row.message, "");
    EXPECT_EQ(row.agents, e.agents);
    EXPECT_EQ(row.levelP5, e.p5);
    EXPECT_EQ(row.levelP50, e.p50);
    EXPECT_EQ(row.levelP95, e.p95);
    EXPECT_EQ(row.chanceOfTarget, e.chance);
    EXPECT_EQ(row.chanceError, e.error);
    EXPECT_EQ(row.agentsSetBy, e.setBy);
  }
}

TEST(StaffingRiskTest, RaisedAgentsHaveTheFiguresOfThatCount) {
  StaffingInput in = Interval();
  in.confidence = "90";
  const StaffingRow raised = ComputeStaffing(in);
  StaffingInput at = Interval();
  at.agents = "15";
  const StaffingRow whatIf = ComputeStaffing(at);
  EXPECT_EQ(raised.serviceLevel, whatIf.serviceLevel);
  EXPECT_EQ(raised.asa, whatIf.asa);
  // The verdict is given only when the agents are an input; a count that was searched for leaves
  // it empty.
  EXPECT_EQ(raised.meetsTarget, "");
  EXPECT_EQ(whatIf.meetsTarget, "yes");
  // One fewer misses the confidence.
  at.agents = "14";
  at.confidence = "90";
  EXPECT_EQ(ComputeStaffing(at).meetsTarget,
            "no: chance of target 81.190 % < 90 %");
}

TEST(StaffingRiskTest, SeedAndReplicationsShapeTheFigures) {
  StaffingInput in = Interval();
  const StaffingRow base = ComputeStaffing(in);
  // These are the defaults written out, so the chance must match the row with both fields empty,
  // to the last digit.
  in.seed = "1";
  in.replications = "10000";
  EXPECT_EQ(ComputeStaffing(in).chanceOfTarget, base.chanceOfTarget);
  in.seed = "2";
  const StaffingRow other = ComputeStaffing(in);
  EXPECT_NE(other.chanceOfTarget, base.chanceOfTarget);
  // Four standard errors of a difference between two runs: each has about 0.4 points, and 1.42 is
  // just above the square root of 2, so 2.27 points in all.
  EXPECT_NEAR(TextToNumber(other.chanceOfTarget),
              TextToNumber(base.chanceOfTarget), 4 * 0.4 * 1.42);
  in.replications = "100";
  EXPECT_EQ(ComputeStaffing(in).chanceError.size() > 0, true);
  // With risk off and no confidence set, the chance stays empty.
  in.risk = "0";
  in.replications = "";
  in.seed = "";
  EXPECT_EQ(ComputeStaffing(in).chanceOfTarget, "");
}

TEST(StaffingRiskTest, InputsRefused) {
  const struct {
    void (*set)(StaffingInput&);
    const char* message;
    const char* field;
  } cases[] = {
      {[](StaffingInput& in) { in.risk = "2"; },
       "Risk (1: on) is out of range (0 or 1). > 2", "risk"},
      {[](StaffingInput& in) { in.replications = "0"; },
       "Replications is out of range (a whole number, 1 to 1000000). > 0",
       "replications"},
      {[](StaffingInput& in) { in.replications = "2.5"; },
       "Replications is out of range (a whole number, 1 to 1000000). > 2.5",
       "replications"},
      {[](StaffingInput& in) { in.seed = "-1"; },
       "Seed is out of range (a whole number, 0 to 9007199254740991). > -1",
       "seed"},
      {[](StaffingInput& in) { in.confidence = "100"; },
       "Confidence (%) is out of range (above 0 to below 100). > 100",
       "confidence"},
      {[](StaffingInput& in) {
         // Each value is within its own range; it is the product, 10 billion simulated calls, that
         // is refused, and the replications get the blame.
         in.calls = "10000000";
         in.replications = "1000";
       },
       "The risk figures would simulate too many calls: give fewer "
       "replications.",
       "replications"},
  };
  for (const auto& c : cases) {
    StaffingInput in = Interval();
    c.set(in);
    const StaffingRow row = ComputeStaffing(in);
    EXPECT_EQ(row.message, c.message);
    EXPECT_EQ(row.field, c.field);
    // A refused input leaves no agent count beside its message.
    EXPECT_EQ(row.agents, "");
  }
}

}  // namespace
}  // namespace zandrel
