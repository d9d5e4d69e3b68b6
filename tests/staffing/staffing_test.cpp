// Staffing rows against the Erlang C page commands pressed by hand for the
// same inputs, and against the Erlang C formula computed here on its own in
// long double. Agent counts at low traffic are never written down here: they
// come from the page, whose searches are the ones that decide them.
#include "staffing/staffing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "numtext/display_forms.h"
#include "numtext/text_to_number.h"
#include "pages/erlang_c_page.h"
#include "staffing/staffing_page.h"
#include "tables/run_command.h"
#include "tables/strict_reading.h"
#include "tables/table_pages.h"
#include "tests/models/long_double_models.h"
#include "tests/staffing/staffing_test_support.h"

namespace zandrel {
namespace {

using namespace staffing_test;

StaffingInput Input(std::string calls, std::string interval, std::string aht,
                    std::string serviceLevel, std::string answerWithin,
                    std::string maxOccupancy = "", std::string shrinkage = "") {
  StaffingInput in;
  in.calls = calls;
  in.intervalMinutes = interval;
  in.aht = aht;
  in.serviceLevel = serviceLevel;
  in.answerWithin = answerWithin;
  in.maxOccupancy = maxOccupancy;
  in.shrinkage = shrinkage;
  return in;
}

std::string Describe(const StaffingInput& in) {
  return "calls " + in.calls + ", interval " + in.intervalMinutes + ", aht " +
         in.aht + ", sl " + in.serviceLevel + ", within " + in.answerWithin +
         ", cap " + in.maxOccupancy + ", shrinkage " + in.shrinkage;
}

// The row expected from the page's own texts: "P(>T),a,h,T -> n" with the
// values read from the input texts typed as their shortest decimals, then,
// where a cap raises the count, "a,n,h,T -> P(>T)" at that count.
StaffingRow RowByHand(const StaffingInput& in, double raisedTo = 0) {
  const double calls = TextToNumber(in.calls);
  const double interval = TextToNumber(in.intervalMinutes);
  const double aht = TextToNumber(in.aht);
  const double sl = TextToNumber(in.serviceLevel);
  const double within = TextToNumber(in.answerWithin);
  const double a = calls * aht / (interval * 60);
  std::map<int, std::string> fields = Press(
      ErlangCLinesForWaitBeyondCommand, {{kTraffic, Shortest(a)},
                                         {kHoldTime, Shortest(aht)},
                                         {kThreshold, Shortest(within)},
                                         {kDesiredBeyond, Shortest(100 - sl)}});
  std::string agents = fields[kLinesOut];
  if (raisedTo > 0) {
    fields = Press(ErlangCWaitBeyondCommand, {{kTraffic, Shortest(a)},
                                              {kLines, Shortest(raisedTo)},
                                              {kHoldTime, Shortest(aht)},
                                              {kThreshold, Shortest(within)}});
    agents = Shortest(raisedTo);
  }
  StaffingRow row;
  row.traffic = ResultText(a);
  row.agents = agents;
  row.serviceLevel = ResultText(100 - TextToNumber(fields[kBeyondOut]));
  row.waiting = fields[kWaitingOut];
  row.asa = fields[kWaitTimeOut];
  row.queueLength = fields[kQueueLengthOut];
  row.occupancy = ResultText(100 * a / TextToNumber(agents));
  return row;
}

void ExpectSameRow(const StaffingRow& got, const StaffingRow& expected) {
  EXPECT_EQ(got.message, expected.message);
  EXPECT_EQ(got.field, expected.field);
  for (const StaffingOutputEntry& output : StaffingOutputs()) {
    EXPECT_EQ(got.*output.text, expected.*output.text) << output.name;
  }
}

TEST(StaffingTest, RowsAreThePageCommandsTexts) {
  struct Case {
    double calls, interval, aht, sl, within;
  };
  const Case cases[] = {
      {100, 30, 180, 80, 20},       {360, 30, 300, 80, 20},
      {240, 15, 200, 90, 15},       {50, 60, 420, 70, 60},
      {1200, 30, 240, 95, 30},      {12.5, 30, 185.5, 85, 25},
      {8, 30, 60, 80, 20},    // 0.267 erl
      {1, 30, 180, 80, 20},   // 0.1 erl
      {3, 15, 45, 80, 20},    // 0.15 erl
      {20, 30, 100, 0, 20},   // any service level: the least stable count
      {100, 30, 180, 80, 0},  // answered at once: P(>0) is the target
      {100, 30, 180, 99.99999, 20},
  };
  for (const Case& c : cases) {
    const StaffingInput in =
        Input(Shortest(c.calls), Shortest(c.interval), Shortest(c.aht),
              Shortest(c.sl), Shortest(c.within));
    SCOPED_TRACE(Describe(in));
    ExpectSameRow(ComputeStaffing(in), RowByHand(in));
  }
}

TEST(StaffingTest, WorkedExampleTexts) {
  const StaffingRow row = ComputeStaffing(Input("100", "", "180", "80", "20"));
  EXPECT_EQ(row.traffic, "10.000");
  EXPECT_EQ(row.agents, "14");
  EXPECT_EQ(row.serviceLevel, "88.835");
  EXPECT_EQ(row.waiting, "17.413");
  EXPECT_EQ(row.asa, "7.836");
  EXPECT_EQ(row.queueLength, "0.435");
  EXPECT_EQ(row.occupancy, "71.429");
  EXPECT_EQ(row.staff, "");
  EXPECT_EQ(row.message, "");
}

// The Erlang C formula from its closed form (tests/long_double_models.h).
using exact::ExactErlangC;
using exact::ExactWaitBeyond;

TEST(StaffingTest, AgentsAreTheLeastThatMeetTheTargetByTheFormula) {
  struct Case {
    const char* calls;
    const char* interval;
    const char* aht;
    const char* sl;
    const char* within;
  };
  // Ordinary traffic, from 5.8 to 160 erlang.
  const Case cases[] = {
      {"100", "30", "180", "80", "20"},  {"360", "30", "300", "80", "20"},
      {"240", "15", "200", "90", "15"},  {"50", "60", "420", "70", "60"},
      {"1200", "30", "240", "95", "30"}, {"900", "30", "150", "85", "10"},
  };
  for (const Case& c : cases) {
    const StaffingInput in = Input(c.calls, c.interval, c.aht, c.sl, c.within);
    SCOPED_TRACE(Describe(in));
    const StaffingRow row = ComputeStaffing(in);
    ASSERT_EQ(row.message, "");
    const long double a =
        std::stold(c.calls) * std::stold(c.aht) / (std::stold(c.interval) * 60);
    const long double h = std::stold(c.aht);
    const long double t = std::stold(c.within);
    const long double target = (100 - std::stold(c.sl)) / 100;
    const int n = std::stoi(row.agents);
    EXPECT_EQ(row.agents, std::to_string(n));
    EXPECT_LE(ExactWaitBeyond(a, n, h, t), target);
    EXPECT_GT(ExactWaitBeyond(a, n - 1, h, t), target);

    const long double c0 = ExactErlangC(a, n);
    EXPECT_NEAR(std::stold(row.serviceLevel),
                100 * (1 - ExactWaitBeyond(a, n, h, t)), 0.0011);
    EXPECT_NEAR(std::stold(row.waiting), 100 * c0, 0.0006);
    EXPECT_NEAR(std::stold(row.asa), c0 * h / (n - a), 0.0006);
    EXPECT_NEAR(std::stold(row.queueLength), c0 * a / (n - a), 0.0006);
    EXPECT_NEAR(std::stold(row.occupancy), 100 * a / n, 0.0006);
  }
}

// 100 calls of 180 s in 30 minutes are 10 erlang, and the page gives 14
// agents at 80 % within 20 s: occupancy 71.4 %.
TEST(StaffingTest, OccupancyCapRaisesToTheLeastWholeCountWithin) {
  struct Case {
    std::string cap;
    double agents;  // 0: the Erlang C count stands
  };
  const Case cases[] = {
      {"62.5", 16},  // 1000 / 16 is exactly 62.5: at the cap is within
      {"62.49", 17}, {"71.43", 0},  // 71.428... is within
      {"71.42", 15}, {"100", 0},   {"5", 200}, {"0.5", 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("cap " + c.cap);
    const StaffingInput in = Input("100", "30", "180", "80", "20", c.cap);
    ExpectSameRow(ComputeStaffing(in), RowByHand(in, c.agents));
  }
  EXPECT_EQ(
      ComputeStaffing(Input("100", "30", "180", "80", "20", "62.5")).occupancy,
      "62.500");
}

TEST(StaffingTest, ShrinkageRoundsStaffUpOnItsBoundaries) {
  struct Case {
    std::string cap;
    std::string shrinkage;
    std::string staff;
  };
  const Case cases[] = {
      {"", "0", "14"},       {"", "30", "20"},  // 14 / 0.7 is exactly 20
      {"", "12.5", "16"},    {"", "12.4", "16"},   {"", "12.6", "17"},
      {"", "99.9", "14000"}, {"62.5", "20", "20"},  // 16 / 0.8
      {"62.5", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("cap " + c.cap + ", shrinkage " + c.shrinkage);
    EXPECT_EQ(ComputeStaffing(
                  Input("100", "30", "180", "80", "20", c.cap, c.shrinkage))
                  .staff,
              c.staff);
  }
}

TEST(StaffingTest, NoCallsNeedNoAgentsAndShowNoQueueFigures) {
  // "" and "abc" read as 0 calls, as the window reads them; a traffic that
  // underflows to 0 is no traffic either.
  for (const char* calls : {"0", "", "abc", "-0"}) {
    for (const char* shrinkage : {"", "35"}) {
      SCOPED_TRACE(std::string("calls \"") + calls + "\", shrinkage " +
                   shrinkage);
      const StaffingRow row = ComputeStaffing(
          Input(calls, "30", "180", "80", "20", "85", shrinkage));
      StaffingRow expected;
      expected.traffic = "0.0";
      expected.agents = "0";
      expected.staff = *shrinkage == '\0' ? "" : "0";
      ExpectSameRow(row, expected);
    }
  }
  EXPECT_EQ(ComputeStaffing(Input("1e-200", "30", "1e-200", "80", "20")).agents,
            "0");
  // Below about 1e-308 erlang the page's reader has no place for the digits
  // and reads 0, so its search gives 0 lines: no agents, no figures.
  ExpectSameRow(ComputeStaffing(Input("1e-305", "30", "1e-5", "80", "20")),
                ComputeStaffing(Input("0", "30", "180", "80", "20")));
}

TEST(StaffingTest, InputsOutOfRangeGiveTheRowAMessage) {
  struct Case {
    StaffingInput input;
    std::string message;
    std::string field;
  };
  const Case cases[] = {
      {Input("-5", "30", "180", "80", "20"),
       "Calls is out of range (0 or more). > -5", "calls"},
      {Input("1e400", "30", "180", "80", "20"),
       "Calls is out of range (0 or more). > Infinity", "calls"},
      {Input("100", "0", "180", "80", "20"),
       "Interval (min) is out of range (above 0). > 0", "interval-minutes"},
      {Input("100", "1e400", "180", "80", "20"),
       "Interval (min) is out of range (above 0). > Infinity",
       "interval-minutes"},
      {Input("100", "30", "", "80", "20"),
       "AHT (sec) is out of range (above 0). > 0", "aht"},
      {Input("100", "30", "180", "100", "20"),
       "Service level (%) is out of range (0 to below 100). > 100",
       "service-level"},
      {Input("100", "30", "180", "-1", "20"),
       "Service level (%) is out of range (0 to below 100). > -1",
       "service-level"},
      {Input("100", "30", "180", "80", "-1"),
       "Answer within (sec) is out of range (0 or more). > -1",
       "answer-within"},
      {Input("100", "30", "180", "80", "20", "0"),
       "Max occupancy (%) is out of range (above 0 to 100). > 0",
       "max-occupancy"},
      {Input("100", "30", "180", "80", "20", "100.001"),
       "Max occupancy (%) is out of range (above 0 to 100). > 100.001",
       "max-occupancy"},
      {Input("100", "30", "180", "80", "20", "", "100"),
       "Shrinkage (%) is out of range (0 to below 100). > 100", "shrinkage"},
      // The first failure in table order wins, whatever follows.
      {Input("-1", "0", "0", "100", "-1", "0", "100"),
       "Calls is out of range (0 or more). > -1", "calls"},
      // Messages of the page's commands: the traffic above its ceiling, and
      // a count raised for a cap above it.
      {Input("500000001", "30", "1800", "80", "20"), "Offerd Traffic Overflow.",
       "calls"},
      {Input("1e300", "30", "180", "80", "20"), "Offerd Traffic Overflow.",
       "calls"},
      {Input("1e308", "30", "1e308", "80", "20"), "Offerd Traffic Overflow.",
       "calls"},  // calls x AHT is infinite
      {Input("100", "1e-20", "180", "80", "20"), "Offerd Traffic Overflow.",
       "calls"},
      {Input("100", "30", "180", "80", "20", "1e-300"), "Lines Overflow.",
       "max-occupancy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Describe(c.input));
    StaffingRow expected;
    expected.message = c.message;
    expected.field = c.field;
    ExpectSameRow(ComputeStaffing(c.input), expected);
  }
}

TEST(StaffingTest, TrafficAtThePageCeilingPasses) {
  const StaffingRow row =
      ComputeStaffing(Input("500000000", "30", "1800", "80", "20"));
  EXPECT_EQ(row.message, "");
  EXPECT_EQ(row.traffic, "500000000.000");
}

TEST(StaffingTest, FieldTextsAreShortestPlainDecimals) {
  EXPECT_EQ(FieldTextOf(10), "10");
  EXPECT_EQ(FieldTextOf(0.1), "0.1");
  EXPECT_EQ(FieldTextOf(1e-5), "0.00001");
  EXPECT_EQ(FieldTextOf(1e21), "1000000000000000000000");
  EXPECT_EQ(FieldTextOf(2.0 / 3), "0.6666666666666666");
  EXPECT_EQ(FieldTextOf(HUGE_VAL), "1e400");
  EXPECT_EQ(TextToNumber(FieldTextOf(HUGE_VAL)), HUGE_VAL);

  // Each text is the value itself to a correctly rounded reader, and both of
  // the page's readers take it alike (T is read by ParseValue on one button
  // and TextToNumber on another).
  std::vector<double> values = {5e-324, 1e-300, 123456789.123456789, 1e300};
  for (int calls = 1; calls <= 400; calls += 7) {
    for (int aht = 1; aht <= 900; aht += 37) {
      values.push_back(calls * double(aht) / (30 * 60));
      values.push_back(100 - aht / 9.0);
    }
  }
  for (double value : values) {
    const std::string text = FieldTextOf(value);
    double back = 0;
    std::from_chars(text.data(), text.data() + text.size(), back);
    EXPECT_EQ(back, value) << text;
    EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
    EXPECT_EQ(TextToNumber(text), ParseValue(text)) << text;
  }
}

// Staffing as a page runs through the same memory form as the page commands.
TEST(StaffingTest, AsAPageItWritesTheRowOrShowsItsMessage) {
  const PageEntry& page = StaffingPage();
  ASSERT_EQ(page.commands.size(), 1u);
  const CommandEntry& command = page.commands.front();
  const std::vector<const OutputEntry*> outputs = CommandOutputs(page, command);
  ASSERT_EQ(outputs.size(), StaffingOutputs().size());

  const auto fieldsOf = [&](const StaffingInput& in) {
    std::map<int, std::string> fields;
    for (const StaffingInputEntry& entry : StaffingInputs()) {
      fields[FindField(page, entry.name)->controlId] = in.*entry.text;
    }
    return fields;
  };
  for (const StaffingInput& in :
       {Input("100", "30", "180", "80", "20", "62.5", "30"),
        Input("0", "", "180", "80", "20")}) {
    SCOPED_TRACE(Describe(in));
    const StaffingRow row = ComputeStaffing(in);
    const CommandRun run = RunCommand(command, outputs, fieldsOf(in));
    EXPECT_FALSE(run.failed);
    for (std::size_t i = 0; i < outputs.size(); ++i) {
      EXPECT_EQ(outputs[i]->name, StaffingOutputs()[i].name);
      EXPECT_EQ(run.outputs[i], row.*StaffingOutputs()[i].text);
    }
  }
  const CommandRun refused = RunCommand(
      command, outputs, fieldsOf(Input("100", "30", "0", "80", "20")));
  EXPECT_TRUE(refused.failed);
  EXPECT_EQ(refused.message, "AHT (sec) is out of range (above 0). > 0");
  EXPECT_EQ(FieldName(page, refused.focus), "aht");
}

// A planner's file read strictly, as every batch front end reads it: the
// percent sign and the durations give the numbers meant, and the slips of a
// fraction for a percentage or days for seconds are refused before they
// staff the interval wrongly.
TEST(StaffingTest, PlannersUnitsReadStrictly) {
  const PageEntry& page = *FindAnyPage("staffing");
  const CommandEntry& command = page.commands.front();
  const std::vector<const OutputEntry*> outputs = CommandOutputs(page, command);
  const auto run = [&](std::map<std::string, std::string> texts) {
    std::map<int, std::string> fields;
    texts.emplace("calls", "100");
    texts.emplace("aht", "180");
    texts.emplace("service-level", "80");
    texts.emplace("answer-within", "20");
    for (const auto& [name, text] : texts) {
      fields[FindField(page, name)->controlId] = text;
    }
    return RunUnderRules(page, command, outputs, ReadingRules(), fields).run;
  };
  const auto output = [&](const CommandRun& r, std::string_view name) {
    for (std::size_t i = 0; i < outputs.size(); ++i) {
      if (outputs[i]->name == name) return r.outputs[i];
    }
    return std::string("?");
  };
  struct Case {
    std::map<std::string, std::string> texts;
    std::string message;  // or, when "", the output below
    std::string output = {};
    std::string text = {};
  };
  const Case cases[] = {
      {{}, "", "agents", "14"},
      {{{"service-level", "80%"}}, "", "agents", "14"},
      {{{"service-level", "80 %"}}, "", "achieved-service-level", "88.835"},
      {{{"service-level", "0.8%"}}, "", "achieved-service-level", "38.961"},
      {{{"service-level", "0.8"}},
       "service-level 0.8 is 0.8 %: write 80 for 80 %, or 0.8% for 0.8 %"},
      {{{"max-occupancy", "0.85"}},
       "max-occupancy 0.85 is 0.85 %: write 85 for 85 %, or 0.85% for 0.85 %"},
      {{{"max-occupancy", "85%"}}, "", "agents", "14"},
      {{{"shrinkage", "30%"}}, "", "staff", "20"},
      {{{"shrinkage", "0.3"}}, "", "staff", "15"},  // 0.3 % is a shrinkage
      {{{"aht", "0:03:00"}}, "", "agents", "14"},
      {{{"aht", "3:00"}, {"answer-within", "0:20"}}, "", "asa", "7.836"},
      {{{"aht", "0.00208333333333333"}},
       "aht 0.00208333 looks like a spreadsheet duration in days (180 s): "
       "write 180 or 0:03:00"},
      {{{"aht", "3m"}}, "aht \"3m\" is not a number"},
      {{{"calls", "1e400"}}, "calls 1e400 is too large"},
      {{{"service-level", "&H10000000000000000"}},
       "service-level &H10000000000000000 is too large"},
      {{{"patience", "2:00"}}, "", "abandoned", "6.160"},
      // Staffing's own ranges still speak for values the slips let through.
      {{{"aht", "0"}}, "AHT (sec) is out of range (above 0). > 0"},
      {{{"service-level", "100%"}},
       "Service level (%) is out of range (0 to below 100). > 100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.texts));
    const CommandRun r = run(c.texts);
    EXPECT_EQ(r.message, c.message);
    if (c.message.empty()) {
      EXPECT_EQ(output(r, c.output), c.text);
    }
  }
}

}  // namespace
}  // namespace zandrel
