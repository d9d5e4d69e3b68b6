// The plain C++ behind the browser: the Windows-1252 conversion, and the two
// calls (by the CLI's names, and a button press on a whole page) giving what
// the CLI and the window give.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "cli/json.h"
#include "web/ansi_text.h"
#include "web/site_tables.h"
#include "web/table_calls.h"
#include "web/traffic_from_calls.h"
#include "web/web_calls.h"

namespace zandrel {
namespace {

// Both members are std::string so that the length travels with the bytes: the one-byte NUL case is
// then distinct from the empty one.
struct AnsiCase {
  std::string utf8;
  std::string ansi;
};

TEST(AnsiTextTest, Windows1252BytesAndQuestionMarks) {
  // Some literals are cut in two because a hex escape takes in every hex digit after it: "\xAC5"
  // would be read as one escape too big for a char. Valid UTF-8 gives one question mark per
  // character, so the four-byte emoji yields one, while malformed input gives one per byte, so the
  // three-byte surrogate yields three.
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
  // The counter is an int because an unsigned char would wrap to 0 before reaching 256 and the
  // loop would not end.
  for (int byte = 0; byte < 256; ++byte) {
    const std::string ansi(1, static_cast<char>(byte));
    const std::string utf8 = AnsiToUtf8(ansi);
    EXPECT_EQ(Utf8SequenceLength(utf8), utf8.size()) << byte;
    // Since every byte must return as itself, a fallback to a question mark fails here for all
    // values but 0x3F.
    EXPECT_EQ(Utf8ToAnsi(utf8), ansi) << byte;
  }
}

TEST(WebCallsTest, NamedCommandGivesTheCliJson) {
  const NamedCall call = RunNamedCommand("erlang-b", "lines",
                                         {{"traffic", "10"}, {"desired", "1"}});
  EXPECT_FALSE(call.usageError);
  // The whole text is compared, so key order, spacing, numbers written as strings and the final
  // newline all count.
  EXPECT_EQ(call.text,
            "{\"outputs\": {\"blocking\": \"0.714\", \"lines\": \"18\"}, "
            "\"error\": null, \"focus\": \"traffic\"}\n");
}

// The message for names the catalogue lacks is the CLI's for the same words.
TEST(WebCallsTest, UnknownNamesGiveTheCliUsageMessage) {
  struct Case {
    std::string page, command, field;
    // The views point at string literals, which outlive the loop.
    std::vector<std::string_view> args;
  };
  const Case cases[] = {
      {"erlang-x", "lines", "", {"erlang-x", "lines"}},
      {"erlang-b", "wait", "", {"erlang-b", "wait"}},
      {"erlang-b", "lines", "recall", {"erlang-b", "lines", "--recall=1"}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<std::string, std::string>> fields;
    // An empty field name means the call passes no fields; otherwise the value "1" matches the
    // --recall=1 in args.
    if (!c.field.empty()) fields.emplace_back(c.field, "1");
    const NamedCall call = RunNamedCommand(c.page, c.command, fields);
    const ArgumentParse parse = ParseArguments(c.args);
    // Stops the test if the parser accepts the words, since there would then be no error to build
    // the expected message from.
    ASSERT_FALSE(parse.error.empty());
    EXPECT_TRUE(call.usageError);
    EXPECT_EQ(call.text, UsageMessage(parse.error, parse.invocation));
  }
}

TEST(WebCallsTest, PressReplaysTheCommandsCallsInOrder) {
  EXPECT_EQ(PressButton(0, 1008, {{1011, "1e19"}, {1009, "5"}}),
            "[{\"error\": \"Offerd Traffic Overflow.\"}, {\"focus\": 1011}]");
  EXPECT_EQ(PressButton(0, 1011, {}), "[]");  // a field runs nothing
  EXPECT_EQ(PressButton(7, 1008, {}), "[]");
  const std::string cleared = PressButton(2, 1048, {{1011, "10"}});
  EXPECT_NE(cleared.find("{\"set\": 1011, \"text\": \"\"}"), std::string::npos);
  // The last 16 characters are exactly the focus entry and the closing bracket, so the focus call
  // must come last.
  EXPECT_EQ(cleared.substr(cleared.size() - 16), "{\"focus\": 1011}]");
  // Texts go in as Windows-1252 and come back as UTF-8.
  const std::string euro = PressButton(0, 1008, {{1011, "\xE2\x82\xAC"}});
  // The euro sign is E2 82 AC in UTF-8, so a byte 80 here would be Windows-1252 text that was not
  // converted back.
  EXPECT_EQ(euro.find('\x80'), std::string::npos);
}

TEST(SiteTablesTest, OneObjectWithEveryPage) {
  const std::string json = SiteTablesJson();
  // With a start position of 0, rfind can match only at the beginning, which makes this a prefix
  // check.
  EXPECT_EQ(json.rfind("{\"pages\": [{\"name\": \"erlang-b\", \"title\": "
                       "\"Erlang B V4.0\"",
                       0),
            0u);
  EXPECT_NE(json.find("{\"id\": 1018, \"kind\": \"group\", \"caption\": "
                      "\"Input\", \"x\": 16, \"y\": 177, \"w\": 200, "
                      "\"h\": 175}"),
            std::string::npos);
  // Followed from 1011, the pairs lead to 1009, 1004 and back to 1011; 1006 is paired with 0.
  EXPECT_NE(json.find("\"cycle\": [[1011, 1009], [1009, 1004], [1006, 0], "
                      "[1004, 1011]], \"routes\": [1002, 1003, 1008]"),
            std::string::npos);
}

}  // namespace
}  // namespace zandrel

namespace zandrel {
namespace {

TEST(TrafficFromCallsTest, CallsTimesSecondsOverAnHour) {
  // Worked through: 120 x 180 / 3600 = 6, and &H10 is hexadecimal 16, so 16 x 225 / 3600 = 1. Text
  // that is no number counts as 0.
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

// The pieces of a planned table, joined, are zandrel-cli's --sweep output.
TEST(TableCallsTest, PiecesJoinToTheWholeSweep) {
  const TablePlan plan =
      PlanTable("erlang-b", "lines", "traffic=1:3:1", {{"desired", "1"}});
  ASSERT_TRUE(plan.ok) << plan.message;
  EXPECT_EQ(plan.rows, 3);
  // TableRows takes no plan, so it depends on the PlanTable call before it. The header comes only
  // with the piece that starts at row 0, and asking for more than the rows left just ends at the
  // last one. C++ may run the two calls in either order, so neither piece may rely on the other.
  EXPECT_EQ(TableRows(0, 2) + TableRows(2, 50),
            "traffic,blocking,lines,error\r\n1,0.307,5,\r\n2,0.344,7,\r\n"
            "3,0.813,8,\r\n");
  // A start equal to the row count gives nothing, not even the header.
  EXPECT_EQ(TableRows(3, 1), "");
}

TEST(TableCallsTest, RefusedRangesGiveTheirMessage) {
  // From 1 to 20000 in steps of 1 is 20000 rows, twice the limit.
  TablePlan plan = PlanTable("erlang-b", "lines", "traffic=1:20000:1", {});
  EXPECT_FALSE(plan.ok);
  EXPECT_EQ(plan.message, "A table has at most 10000 rows.");
  // After a refusal there are no rows to fetch, whatever table was planned earlier.
  EXPECT_EQ(TableRows(0, 1), "");
  plan = PlanTable("erlang-b", "lines", "traffic=1:3:0", {});
  // Unlike the row limit, this refusal has the command line's form, with program name, help hint
  // and final newline.
  EXPECT_EQ(plan.message,
            "zandrel-cli: --sweep STEP must not be 0\n"
            "Try 'zandrel-cli erlang-b lines --help'.\n");
  plan = PlanTable("erlang-b", "lines", "traffic=1:3:1", {{"traffic", "5"}});
  EXPECT_EQ(plan.message,
            "zandrel-cli: --traffic is given and also swept\n"
            "Try 'zandrel-cli erlang-b lines --help'.\n");
}

}  // namespace
}  // namespace zandrel
