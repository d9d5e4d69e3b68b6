// The plain C++ behind the browser: the Windows-1252 conversion, the two
// calls (by the CLI's names, and a button press on a whole page) giving what
// the CLI and the window give, and the tables in pieces giving the CLI's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/arguments.h"
#include "numtext/text_to_number.h"
#include "tables/json.h"
#include "tables/strict_reading.h"
#include "tables/table_run.h"
#include "web/ansi_text.h"
#include "web/csv_table_calls.h"
#include "web/field_reading.h"
#include "web/site_tables.h"
#include "web/table_calls.h"
#include "web/traffic_from_calls.h"
#include "web/web_calls.h"

namespace zandrel {
namespace {

struct AnsiCase {
  std::string utf8;
  std::string ansi;
};

TEST(AnsiTextTest, Windows1252BytesAndQuestionMarks) {
  const AnsiCase cases[] = {
      {"3.5", "3.5"},
      {"", ""},
      {std::string("\0", 1), std::string("\0", 1)},
      {"\xE2\x82\xAC"
       "5",
       "\x80"
       "5"},                             // €
      {"\xC3\xA9", "\xE9"},              // é
      {"\xC5\xB8", "\x9F"},              // Ÿ
      {"\xC2\x81\xC2\x8D", "\x81\x8D"},  // as Windows maps them
      {"\xC2\x80", "?"},                 // U+0080 is not in it
      {"\xE4\xB8\xAD", "?"},             // 中
      {"\xF0\x9F\x98\x80"
       "1",
       "?1"},                   // one character, one ?
      {"\xFF\xC3", "??"},       // not UTF-8
      {"\xED\xA0\x80", "???"},  // a surrogate
  };
  for (const AnsiCase& c : cases) {
    EXPECT_EQ(Utf8ToAnsi(c.utf8), c.ansi) << c.utf8;
  }
}

TEST(AnsiTextTest, EveryByteComesBackAsValidUtf8AndRoundTrips) {
  for (int byte = 0; byte < 256; ++byte) {
    const std::string ansi(1, static_cast<char>(byte));
    const std::string utf8 = AnsiToUtf8(ansi);
    EXPECT_EQ(Utf8SequenceLength(utf8), utf8.size()) << byte;
    EXPECT_EQ(Utf8ToAnsi(utf8), ansi) << byte;
  }
}

TEST(WebCallsTest, NamedCommandGivesTheCliJson) {
  const NamedCall call = RunNamedCommand("erlang-b", "lines",
                                         {{"traffic", "10"}, {"desired", "1"}});
  EXPECT_FALSE(call.usageError);
  EXPECT_EQ(call.text,
            "{\"outputs\": {\"blocking\": \"0.714\", \"lines\": \"18\"}, "
            "\"error\": null, \"focus\": \"traffic\"}\n");
  // Staffing, as zandrel-cli staffing --json prints it.
  const NamedCall refused = RunNamedCommand("staffing", "staffing",
                                            {{"calls", "100"},
                                             {"aht", "180"},
                                             {"service-level", "100"},
                                             {"answer-within", "20"}});
  EXPECT_FALSE(refused.usageError);
  EXPECT_EQ(refused.text,
            "{\"outputs\": {}, \"error\": \"Service level (%) is out of range "
            "(0 to below 100). > 100\", \"focus\": \"service-level\"}\n");
}

// The rules of zandrel-cli: strict by default (and a refusal quotes the text
// as given, in UTF-8), as typed as the window reads, a decimal comma in and
// out; strictly, a field not given is a usage error.
TEST(WebCallsTest, NamedCommandReadsUnderTheCliRules) {
  ReadingRules asTyped;
  asTyped.strict = false;
  ReadingRules comma;
  comma.decimalComma = true;
  const struct {
    std::vector<std::pair<std::string, std::string>> fields;
    ReadingRules rules;
    bool usageError;
    std::string text;
  } cases[] = {
      {{{"traffic", "#N/A"}, {"lines", "5"}},
       {},
       false,
       "{\"outputs\": {}, \"error\": \"traffic \\\"#N/A\\\" is not a number\", "
       "\"focus\": \"traffic\"}\n"},
      {{{"traffic", "#N/A"}, {"lines", "5"}},
       asTyped,
       false,
       "{\"outputs\": {\"blocking\": \"0.0\"}, \"error\": null, \"focus\": "
       "\"traffic\"}\n"},
      {{{"traffic", " 10 "}, {"lines", "15"}},
       {},
       false,
       "{\"outputs\": {\"blocking\": \"3.650\"}, \"error\": null, \"focus\": "
       "\"traffic\"}\n"},
      {{{"traffic", "-10"}, {"lines", "5"}},
       {},
       false,
       "{\"outputs\": {}, \"error\": \"traffic -10 is below 0\", \"focus\": "
       "\"traffic\"}\n"},
      {{{"traffic", "\xC3\xA9"}, {"lines", "5"}},
       {},
       false,
       "{\"outputs\": {}, \"error\": \"traffic \\\"\xC3\xA9\\\" is not a "
       "number\", \"focus\": \"traffic\"}\n"},
      {{{"traffic", "10,5"}, {"lines", "15"}},
       comma,
       false,
       "{\"outputs\": {\"blocking\": \"4,699\"}, \"error\": null, \"focus\": "
       "\"traffic\"}\n"},
      {{{"traffic", "10"}}, {}, true, "erlang-b needs lines"},
      {{{"traffic", "10"}},
       asTyped,
       false,
       "{\"outputs\": {\"blocking\": \"100.000\"}, \"error\": null, "
       "\"focus\": \"traffic\"}\n"},
  };
  for (const auto& c : cases) {
    const NamedCall call =
        RunNamedCommand("erlang-b", "blocking", c.fields, c.rules);
    EXPECT_EQ(call.usageError, c.usageError) << c.fields[0].second;
    EXPECT_EQ(call.text, c.text) << c.fields[0].second;
  }
}

// zandrel.mjs writes a JS number as the plain decimal of its shortest digits
// (numberText); both readers take those texts back to the number.
TEST(WebCallsTest, PlainTextsOfNumbersReadBack) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"0.0000001", 1e-7},          {"0.0000002", 2e-7},
      {"3100000000000000", 3.1e15}, {"0.1", 0.1},
      {"-0.000000025", -2.5e-8},    {"1000000000000000000000", 1e21},
      {"123.456", 123.456},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseValue(c.text), c.value) << c.text;
    EXPECT_EQ(TextToNumber(c.text), c.value) << c.text;
  }
  // Not every text: the readers sum digit by digit, as the window does.
  EXPECT_NEAR(ParseValue("99.99"), 99.99, 99.99 * 1e-15);
  EXPECT_NE(ParseValue("99.99"), 99.99);
}

// Names the catalogue lacks are refused in the module's words, naming the
// ones it has; staffing's one command is "staffing" or "".
TEST(WebCallsTest, UnknownNamesGiveTheModulesMessage) {
  const struct {
    std::string page, command, field;
    std::string message;  // "" when the names are taken
  } cases[] = {
      {"erlang-x", "lines", "",
       "unknown page \"erlang-x\"; the pages are erlang-b, "
       "extended-erlang-b, erlang-c, engset, finite-queue, staffing"},
      {"", "", "",
       "unknown page \"\"; the pages are erlang-b, extended-erlang-b, "
       "erlang-c, engset, finite-queue, staffing"},
      {"erlang-b", "wait", "",
       "erlang-b has no command \"wait\"; its commands are blocking, lines, "
       "traffic"},
      {"erlang-b", "", "",
       "erlang-b has no command \"\"; its commands are blocking, lines, "
       "traffic"},
      {"erlang-b", "lines", "recall",
       "erlang-b has no field \"recall\"; its fields are traffic, lines, "
       "desired"},
      {"erlang-b", "lines", "--traffic",
       "erlang-b has no field \"--traffic\"; its fields are traffic, lines, "
       "desired"},
      {"erlang-c", "waiting", "Traffic",
       "erlang-c has no field \"Traffic\"; its fields are traffic, lines, "
       "desired-waiting, desired-queue-length, hold-time, desired-wait-time, "
       "threshold, desired-beyond"},
      {"staffing", "", "", ""},
      {"staffing", "staffing", "", ""},
      {"staffing", "agents", "",
       "staffing has no command \"agents\"; its one command is staffing, or "
       "\"\""},
      {"staffing", "", "interval",
       "staffing has no field \"interval\"; an interval's length is "
       "interval-minutes"},
  };
  for (const auto& c : cases) {
    std::vector<std::pair<std::string, std::string>> fields = {
        {"calls", "100"},
        {"aht", "180"},
        {"service-level", "80"},
        {"answer-within", "20"}};
    if (c.page != "staffing") fields.clear();
    if (!c.field.empty()) fields.emplace_back(c.field, "1");
    const NamedCall call = RunNamedCommand(c.page, c.command, fields);
    SCOPED_TRACE(c.page + " " + c.command + " " + c.field);
    EXPECT_EQ(call.usageError, !c.message.empty());
    if (c.message.empty()) {
      EXPECT_EQ(call.text.rfind("{\"outputs\": {\"traffic\": \"10.000\", "
                                "\"agents\": \"14\"",
                                0),
                0u)
          << call.text;
    } else {
      EXPECT_EQ(call.text, c.message);
    }
  }
}

TEST(WebCallsTest, PressReplaysTheCommandsCallsInOrder) {
  EXPECT_EQ(PressButton(0, 1008, {{1011, "1e19"}, {1009, "5"}}),
            "[{\"error\": \"Offerd Traffic Overflow.\"}, {\"focus\": 1011}]");
  EXPECT_EQ(PressButton(0, 1011, {}), "[]");  // a field runs nothing
  EXPECT_EQ(PressButton(7, 1008, {}), "[]");
  const std::string cleared = PressButton(2, 1048, {{1011, "10"}});
  EXPECT_NE(cleared.find("{\"set\": 1011, \"text\": \"\"}"), std::string::npos);
  EXPECT_EQ(cleared.substr(cleared.size() - 16), "{\"focus\": 1011}]");
  // Texts go in as Windows-1252 and come back as UTF-8.
  const std::string euro = PressButton(0, 1008, {{1011, "\xE2\x82\xAC"}});
  EXPECT_EQ(euro.find('\x80'), std::string::npos);
}

TEST(SiteTablesTest, OneObjectWithEveryPage) {
  const std::string json = SiteTablesJson();
  EXPECT_EQ(json.rfind("{\"pages\": [{\"name\": \"erlang-b\", \"title\": "
                       "\"Erlang B V4.0\"",
                       0),
            0u);
  EXPECT_NE(json.find("{\"id\": 1018, \"kind\": \"group\", \"caption\": "
                      "\"Input\", \"x\": 16, \"y\": 177, \"w\": 200, "
                      "\"h\": 175}"),
            std::string::npos);
  EXPECT_NE(json.find("\"cycle\": [[1011, 1009], [1009, 1004], [1006, 0], "
                      "[1004, 1011]], \"routes\": [1002, 1003, 1008]"),
            std::string::npos);
  // Each command names the reader of each field it reads, and the series
  // of its curve, whose outputs carry their axis titles and targets.
  EXPECT_NE(json.find("\"reads\": [1004, 1011], \"writes\": [1006, 1009], "
                      "\"readers\": [\"plain\", \"quantity\"], \"curve\": "
                      "[{\"command\": \"blocking\", \"output\": "
                      "\"blocking\"}]}"),
            std::string::npos);
  EXPECT_NE(json.find("{\"name\": \"beyond\", \"id\": 1032, \"label\": "
                      "\"P(>T) (%)\", \"curveTitle\": \"Calls that wait over "
                      "T, P(>T) (%)\", \"target\": \"desired-beyond\"}"),
            std::string::npos);
  // Staffing after the pages, with the ids of its fields in StaffingPage().
  EXPECT_NE(json.find("], \"staffing\": {\"name\": \"staffing\", \"title\": "
                      "\"Staffing\", \"command\": \"staffing\", \"caption\": "
                      "\"Calls,AHT,Service level -> Agents\", \"fields\": "
                      "[{\"name\": \"calls\", \"id\": 1, \"label\": \"Calls\", "
                      "\"about\": \"calls offered in the interval\", "
                      "\"required\": true, \"words\": []}, "),
            std::string::npos);
  // A word input lists its words, for a front end to offer as a choice.
  EXPECT_NE(json.find("\"name\": \"service-level-of\", \"id\": 12, "
                      "\"label\": \"Service level of\", \"about\": "
                      "\"offered or answered calls; empty: offered\", "
                      "\"required\": false, \"words\": [\"offered\", "
                      "\"answered\"]}"),
            std::string::npos);
  EXPECT_NE(json.find("{\"name\": \"staff\", \"id\": 29, \"label\": "
                      "\"Staff\", \"about\": \"agents / (1 - shrinkage) "
                      "rounded up, with a shrinkage\"}, {\"name\": "
                      "\"meets-target\", \"id\": 30, \"label\": \"Meets "
                      "target\", \"about\": \"what-if: yes, or the limits "
                      "its agents miss\"}, {\"name\": "
                      "\"service-level-p5\", \"id\": 31, \"label\": \"SL P5 "
                      "(%)\", \"about\": \"risk: 1 interval in 20 has a "
                      "service level below this\"}, "),
            std::string::npos);
  EXPECT_NE(json.find("{\"name\": \"agents-set-by\", \"id\": 36, \"label\": "
                      "\"Agents set by\", \"about\": \"confidence: the "
                      "limit that set the agents\"}], \"summary\": "
                      "[{\"name\": \"rows\", \"label\": \"Rows\", "
                      "\"about\": \"rows of the table\", \"count\": true}, "),
            std::string::npos);
  // The day summary's figures last, as zandrel-cli's --summary names them.
  EXPECT_NE(json.find("{\"name\": \"peak-line\", \"label\": \"Peak line\", "
                      "\"about\": \"the input line of the first row with "
                      "the peak\", \"count\": true}]}}"),
            std::string::npos);
}

}  // namespace
}  // namespace zandrel

namespace zandrel {
namespace {

TEST(TrafficFromCallsTest, CallsTimesSecondsOverAnHour) {
  const struct {
    const char* calls;
    const char* seconds;
    const char* traffic;
  } cases[] = {
      {"120", "180", "6"},  {"100", "200", "5.55555555555556"},
      {"1e3", "36", "10"},  {"abc", "180", "0"},
      {"&H10", "225", "1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TrafficFromCalls(c.calls, c.seconds), c.traffic)
        << c.calls << " x " << c.seconds;
  }
}

// The note beside a field: what its reader takes of a text, and whether all
// of it, blanks around it aside.
TEST(FieldReadingTest, ValueReadAndWhetherWhole) {
  constexpr FieldReader kTextToNumber = FieldReader::kTextToNumber;
  constexpr FieldReader kParseValue = FieldReader::kParseValue;
  const struct {
    FieldReader reader;
    std::string_view text;
    bool whole;
    double value;
  } cases[] = {
      {kTextToNumber, "10,5", false, 10},
      {kTextToNumber, "1,000", false, 1},
      {kTextToNumber, "10", true, 10},
      {kTextToNumber, " 1e3\t", true, 1000},
      {kParseValue, "1e3", false, 1},
      {kParseValue, "&O17", true, 15},
      {kTextToNumber, "abc", false, 0},
      {kTextToNumber, "--5", false, 5},
      {kTextToNumber, "&HE", false, 0},
      {kTextToNumber, "1e2.5", true, 316.22776601683825},
      {kTextToNumber, "", true, 0},
      {kParseValue, "  ", true, 0},
      {kTextToNumber, "\xE9", false, 0},
      {kTextToNumber, "1e400", true, INFINITY},
  };
  for (const auto& c : cases) {
    const FieldReading reading = ReadFieldText(c.reader, c.text);
    EXPECT_EQ(reading.whole, c.whole) << c.text;
    EXPECT_DOUBLE_EQ(reading.value, c.value) << c.text;
  }
  // A word field's text goes to its command whole, as strict reading passes
  // it on; the command checks the word. No number is read from it.
  for (const std::string_view text : {"answered", "10,5", " 1e3", ""}) {
    const FieldReading reading = ReadFieldText(FieldReader::kWord, text);
    EXPECT_TRUE(reading.whole) << text;
    EXPECT_TRUE(std::isnan(reading.value)) << text;
  }
}

TEST(FieldReadingTest, ValuesAsJavaScriptReadsThem) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {10, "10"},
      {0.1, "0.1"},
      {1e20, "1e+20"},
      {-0.0025, "-0.0025"},
      {99.99000000000001, "99.99000000000001"},
      {INFINITY, "Infinity"},
      {-INFINITY, "-Infinity"},
      {NAN, "NaN"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadingValueText(c.value), c.text);
}

// The pieces of a planned table, joined, are zandrel-cli's --sweep output.
// A page without a window part: no controls, its command buttons routed,
// and the buttons pressed on the browser's form run the commands.
TEST(SiteTablesTest, PagesWithoutAWindowGiveTheirButtonsAndTable) {
  const std::string json = SiteTablesJson();
  EXPECT_NE(json.find("\"controls\": [], \"cycle\": [], \"routes\": [2021, "
                      "2022, 2023], \"table\": {\"rows\": \"lines\", "
                      "\"columns\": \"desired\", \"cells\": \"traffic\"}}"),
            std::string::npos);
  EXPECT_NE(json.find("\"routes\": [1002, 1003, 1008], \"table\": {"),
            std::string::npos);
  EXPECT_NE(json.find("\"table\": null}"), std::string::npos);  // Erlang C
  EXPECT_EQ(PressButton(3, 2021, {{2001, "40"}, {2002, "10"}, {2003, "12"}}),
            "[{\"set\": 2011, \"text\": \"\"}, {\"set\": 2011, \"text\": "
            "\"12.879\"}, {\"set\": 2012, \"text\": \"\"}, {\"set\": 2012, "
            "\"text\": \"11.670\"}, {\"set\": 2013, \"text\": \"\"}, "
            "{\"set\": 2013, \"text\": \"9.015\"}, {\"set\": 2014, \"text\": "
            "\"\"}, {\"set\": 2014, \"text\": \"9.098\"}, {\"focus\": 2001}]");
  EXPECT_EQ(PressButton(3, 2001, {}), "[]");  // a field runs nothing
}

// The classic table in the table panel: the same CSV as zandrel-cli's
// PAGE table, in pieces; its refusals in the module's words.
TEST(TableCallsTest, ClassicTablesAsTheCliWritesThem) {
  const TablePlan plan = PlanTable(
      "finite-queue", "table", "",
      {{"lines", "11:12"}, {"places", "5"}, {"desired-blocking", "1,2"}});
  ASSERT_TRUE(plan.ok) << plan.message;
  EXPECT_EQ(plan.rows, 2);
  EXPECT_EQ(TableRows(0, 1) + TableRows(1, 9),
            "lines,1,2,error\n11,7.661,8.378,\n12,8.453,9.224,\n");
  const TablePlan none = PlanTable("erlang-c", "table", "", {{"lines", "1"}});
  EXPECT_FALSE(none.ok);
  EXPECT_EQ(none.message, "erlang-c has no table");
  const TablePlan large = PlanTable("erlang-b", "table", "",
                                    {{"lines", "1:20000"}, {"desired", "1"}});
  EXPECT_EQ(large.message, "A table has at most 10000 rows.");
  EXPECT_EQ(TableRows(0, 5), "");  // no plan is left
}

TEST(TableCallsTest, PiecesJoinToTheWholeSweep) {
  const TablePlan plan =
      PlanTable("erlang-b", "lines", "traffic=1:3:1", {{"desired", "1"}});
  ASSERT_TRUE(plan.ok) << plan.message;
  EXPECT_EQ(plan.rows, 3);
  EXPECT_EQ(TableRows(0, 2) + TableRows(2, 50),
            "traffic,blocking,lines,error\n1,0.307,5,\n2,0.344,7,\n"
            "3,0.813,8,\n");
  EXPECT_EQ(TableRows(3, 1), "");
}

// The rules become zandrel-cli's options: a decimal comma in and out, as
// typed the window's reading; strictly a negative row carries its refusal.
TEST(TableCallsTest, RowsReadUnderTheRules) {
  ReadingRules comma;
  comma.decimalComma = true;
  ASSERT_TRUE(PlanTable("erlang-b", "lines", "traffic=1:2:1",
                        {{"desired", "1,5"}}, comma)
                  .ok);
  EXPECT_EQ(TableRows(0, 3),
            "traffic,blocking,lines,error\n1,\"0,307\",5,\n2,\"1,208\",6,\n");
  ASSERT_TRUE(
      PlanTable("erlang-b", "lines", "traffic=-1:0:1", {{"desired", "1"}}).ok);
  EXPECT_EQ(TableRows(0, 3),
            "traffic,blocking,lines,error\n-1,,,traffic -1 is below 0\n"
            "0,100.000,0,\n");
  ReadingRules asTyped;
  asTyped.strict = false;
  ASSERT_TRUE(PlanTable("erlang-b", "lines", "traffic=1:1:1",
                        {{"desired", "1abc"}}, asTyped)
                  .ok);
  EXPECT_EQ(TableRows(0, 2), "traffic,blocking,lines,error\n1,0.307,5,\n");
  EXPECT_EQ(PlanTable("erlang-b", "lines", "traffic=1:1:1", {}).message,
            "erlang-b needs desired");
}

TEST(TableCallsTest, RefusedRangesGiveTheirMessage) {
  TablePlan plan =
      PlanTable("erlang-b", "lines", "traffic=1:20000:1", {{"desired", "1"}});
  EXPECT_FALSE(plan.ok);
  EXPECT_EQ(plan.message, "A table has at most 10000 rows.");
  EXPECT_EQ(TableRows(0, 1), "");
  plan = PlanTable("erlang-b", "lines", "traffic=1:3:0", {});
  EXPECT_EQ(plan.message, "sweep STEP must not be 0");
  plan = PlanTable("erlang-b", "lines", "traffic=1:3:1", {{"traffic", "5"}});
  EXPECT_EQ(plan.message, "traffic is given and also swept");
}

}  // namespace
}  // namespace zandrel

namespace zandrel {
namespace {

// zandrel-cli --csv on the text, the whole table at once.
std::string CliCsv(const std::vector<std::string_view>& args,
                   const std::string& text) {
  const ArgumentParse parse = ParseArguments(args);
  EXPECT_EQ(parse.error, "");
  std::size_t at = 0;
  std::string out;
  RunCsvTable(
      parse.invocation.job,
      [&](char* buffer, std::size_t size) -> long {
        const std::size_t count = std::min(size, text.size() - at);
        text.copy(buffer, count, at);
        at += count;
        return static_cast<long>(count);
      },
      [&out](std::string_view piece) {
        out += piece;
        return true;
      });
  return out;
}

// Staffing rows with the columns kept, written with commas, read strictly.
CsvTableOf StaffingTable(const std::string& keep) {
  CsvTableOf of;
  of.page = "staffing";
  of.keep = keep;
  return of;
}

// The pieces joined, read from tabs, are zandrel-cli's CSV of the same rows
// read from commas: the form's fields fill the columns the table lacks, and
// a record that cannot be read ends both tables after the same rows.
TEST(CsvTableCallsTest, PiecesJoinToTheCliCsv) {
  const std::vector<std::pair<std::string, std::string>> form = {
      {"calls", "100"},        {"interval-minutes", ""},
      {"aht", "240"},          {"service-level", "80"},
      {"answer-within", "20"}, {"max-occupancy", "85"},
      {"shrinkage", "30"}};
  const struct {
    const char* tabs;
    const char* commas;
    std::int64_t rows;
    const char* message;
  } cases[] = {
      {"interval\tCalls\n00:00\t12\n00:30\t0\n10:00\t236\n02:00\t1e19\n",
       "interval,Calls\n00:00,12\n00:30,0\n10:00,236\n02:00,1e19\n", 4, ""},
      {"interval\tcalls\n00:00\t12\n00:30\t8\t9\n01:00\t5\n",
       "interval,calls\n00:00,12\n00:30,8,9\n01:00,5\n", 3, ""},
      {"interval\tcalls\n00:00\t12\n00:30\t\"8\n",
       "interval,calls\n00:00,12\n00:30,\"8\n", 1,
       "CSV input, line 3: unclosed quote"},
      {"interval\tcalls\n00:00\t12\nINTERVAL\tCALLS\n00:30\t5\n",
       "interval,calls\n00:00,12\nINTERVAL,CALLS\n00:30,5\n", 3, ""},
      // Excel's sep= line, names with blanks, a second header with its BOM.
      {"sep=\t\ninterval\t calls \n00:00\t12\n\xEF\xBB\xBFinterval\tcalls\n"
       "00:30\t5\n",
       "sep=,\ninterval, calls \n00:00,12\n\xEF\xBB\xBFinterval,calls\n"
       "00:30,5\n",
       3, ""},
      // A row off the half hours and a total: a part that starts past
      // them checks its rows as the whole table does.
      {"interval\tcalls\n00:00\t12\n00:30\t8\n01:00\t5\n01:15\t5\n"
       "Total\t30\n01:30\t4\n",
       "interval,calls\n00:00,12\n00:30,8\n01:00,5\n01:15,5\nTotal,30\n"
       "01:30,4\n",
       6, ""},
  };
  for (const auto& c : cases) {
    const TablePlan plan =
        PlanCsvTable(StaffingTable("interval"), form, '\t', c.tabs);
    ASSERT_TRUE(plan.ok) << plan.message;
    EXPECT_EQ(plan.rows, c.rows);
    std::string joined;
    CsvTablePiece piece;
    for (int i = 0; i < 10 && (i == 0 || !piece.done); ++i) {
      piece = CsvTableRows(2);
      joined += piece.csv;
    }
    EXPECT_TRUE(piece.done);
    EXPECT_EQ(piece.message, c.message);
    EXPECT_EQ(joined,
              CliCsv({"staffing", "--csv", "--keep=interval", "--aht=240",
                      "--service-level=80", "--answer-within=20",
                      "--max-occupancy=85", "--shrinkage=30"},
                     c.commas));
    // Parts split at any record join to the same (the browser's workers):
    // the part from record k passes over k records and has no header.
    for (std::int64_t k = 0; k <= c.rows; ++k) {
      std::string parts;
      ASSERT_TRUE(
          PlanCsvTable(StaffingTable("interval"), form, '\t', c.tabs).ok);
      if (k > 0) parts += CsvTableRows(k).csv;
      ASSERT_TRUE(
          PlanCsvTable(StaffingTable("interval"), form, '\t', c.tabs).ok);
      const CsvTablePiece skipped = CsvTableSkip(k);
      EXPECT_EQ(skipped.csv, "");
      std::string message = skipped.message;
      if (!skipped.done) {
        const CsvTablePiece rest = CsvTableRows(c.rows + 1);
        EXPECT_TRUE(rest.done) << k;
        parts += rest.csv;
        message = rest.message;
      }
      EXPECT_EQ(parts, joined) << c.commas << " split at " << k;
      EXPECT_EQ(message, c.message) << c.commas << " split at " << k;
    }
  }
}

// A column under the page's label is its field's, so the form does not fill
// that field: the table is zandrel-cli's without the option.
TEST(CsvTableCallsTest, ALabelColumnTakesTheFieldFromTheForm) {
  const std::vector<std::pair<std::string, std::string>> form = {
      {"aht", "240"}, {"service-level", "80"}, {"answer-within", "20"}};
  const char* table = "calls,AHT (sec)\n100,180\n";
  const TablePlan plan = PlanCsvTable(StaffingTable(""), form, ',', table);
  ASSERT_TRUE(plan.ok) << plan.message;
  const CsvTablePiece piece = CsvTableRows(5);
  EXPECT_TRUE(piece.done);
  EXPECT_EQ(piece.csv, CliCsv({"staffing", "--csv", "--service-level=80",
                               "--answer-within=20"},
                              table));
  EXPECT_NE(piece.csv.find("\n100,180,10.000,14,"), std::string::npos);
}

TEST(CsvTableCallsTest, RefusedTablesGiveTheModulesMessage) {
  const struct {
    CsvTableOf of;
    const char* table;
    const char* message;
  } cases[] = {
      {StaffingTable(""), "date,calls\n1,2\n",
       "CSV header: staffing has no field \"date\"; staffing "
       "reads calls, interval-minutes, aht, service-level, answer-within, "
       "max-occupancy, shrinkage, patience, max-abandoned, asa-target, "
       "what-if-agents, service-level-of, short-abandon, risk, replications, "
       "seed, confidence (rename maps a column to one, keep carries it "
       "unchanged)"},
      {StaffingTable(""), "",
       "CSV input is empty; its first row must name fields"},
      {StaffingTable("queue"), "calls\n1\n",
       "keep queue: the CSV header has no such column"},
      {StaffingTable("interval"), "interval\n30\n",
       "staffing needs calls, aht, service-level and answer-within, or "
       "columns of those names"},
      {StaffingTable(""), "calls,agents\n30,5\n",
       "CSV header: agents is what staffing computes: rename the column, or "
       "keep it with keep agents"},
      // The kept times' step, in the form's words.
      {StaffingTable("interval"),
       "Interval,calls,aht,service-level,answer-within\n08:00,50,180,80,20\n"
       "08:15,50,180,80,20\n",
       "The Interval column steps by 15 minutes, but intervals are 30 minutes "
       "long: set Interval (min) to 15."},
  };
  for (const auto& c : cases) {
    const TablePlan plan = PlanCsvTable(c.of, {}, ',', c.table);
    EXPECT_FALSE(plan.ok) << c.table;
    EXPECT_EQ(plan.message, c.message);
    EXPECT_TRUE(CsvTableRows(5).done);
  }
}

TEST(CsvTableCallsTest, TakesRowsPastTheSweepsLimit) {
  // A sweep stops at kMaxTableRows; a table of intervals, as zandrel-cli's,
  // has no limit: every record is a row, the last one as well.
  std::string many = "calls,aht,service-level,answer-within\n";
  for (int i = 0; i <= kMaxTableRows; ++i) many += "1,180,80,20\n";
  many += "100,180,80,20\n";
  const TablePlan plan = PlanCsvTable(StaffingTable(""), {}, ',', many);
  ASSERT_TRUE(plan.ok) << plan.message;
  EXPECT_EQ(plan.rows, kMaxTableRows + 2);
  EXPECT_FALSE(CsvTableSkip(kMaxTableRows + 1).done);
  const CsvTablePiece last = CsvTableRows(5);
  EXPECT_TRUE(last.done);
  EXPECT_EQ(last.csv.substr(0, 26), "100,180,80,20,10.000,14,88");
}

}  // namespace
}  // namespace zandrel
