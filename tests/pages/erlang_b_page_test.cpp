/*
 * Drives the Erlang B page's blocking, lines and traffic commands on forms filled with typed
 * texts, and checks the figures, the message and the focus they leave. The three command tables go
 * through ExpectPageCase, while CallOrder runs the commands on a MemoryPageForm and compares the
 * recorded calls, so a changed order of reads and writes fails there even when the figures are
 * right. A field's role depends on the command: 1009 is typed for blocking and traffic but is a
 * result of the lines command. The other tests cover the limits of the desired blocking and
 * unusual texts.
 */
#include "pages/erlang_b_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "page_case.h"

namespace zandrel {
namespace {

// The rejected text is appended to this prefix and the whole is expected as the message, so
// spacing and punctuation must match the page's exactly.
const std::string kRange =
    "Desired Probability of Blocking is out of range(0.01%-99.99%). > ";

// Fields: 1011 traffic, 1009 lines, 1006 blocking, 1004 desired blocking.
TEST(ErlangBPage, BlockingCommand) {
  const Command c = ErlangBBlockingCommand;
  // Each entry holds the typed fields, the command, the expected results, the message and the
  // field left in focus. Empty texts count as 0, and with 0 lines everything is blocked, hence
  // 100.000. The overflow limit lies between 1e18, which still gives a figure, and 1e19; when both
  // fields exceed it, the traffic is the one reported.
  const PageCase cases[] = {
      {{{1011, "10"}, {1009, "15"}}, c, {{1006, "3.650"}}, "", 1011},
      {{{1011, "1E1"}, {1009, "15"}}, c, {{1006, "3.650"}}, "", 1011},
      {{{1011, ""}, {1009, ""}}, c, {{1006, "100.000"}}, "", 1011},
      {{{1011, "0"}, {1009, "5"}}, c, {{1006, "0.0"}}, "", 1011},
      {{{1011, "-5"}, {1009, "3"}}, c, {{1006, "250.000"}}, "", 1011},
      {{{1011, "-1"}, {1009, "1"}}, c, {{1006, "Infinity"}}, "", 1011},
      {{{1011, "1e18"}, {1009, "1"}}, c, {{1006, "100.000"}}, "", 1011},
      {{{1011, "1e19"}, {1009, "15"}, {1006, "old"}},
       c,
       {},
       "Offerd Traffic Overflow.",
       1011},
      {{{1011, "1e19"}, {1009, "1e19"}},
       c,
       {},
       "Offerd Traffic Overflow.",
       1011},
      {{{1011, "10"}, {1009, "1e19"}, {1006, "old"}},
       c,
       {},
       "Lines Overflow.",
       1009},
  };
  for (const PageCase& pc : cases) ExpectPageCase(pc);
}

TEST(ErlangBPage, LinesCommand) {
  const Command c = ErlangBLinesCommand;
  // The answer is the smallest number of lines that meets the target: 0.2 erl on 3 lines blocks
  // 0.109 %, enough for 1 % but not for 0.1 %, which takes a fourth line. Meeting the target
  // exactly is enough, as 1 erl at 50 % on one line shows. An exponent in the desired blocking is
  // ignored, so "1e3" gives the figures of "1", whereas a traffic of "1E1" counts as 10.
  const PageCase cases[] = {
      {{{1011, "10"}, {1004, "1"}},
       c,
       {{1009, "18"}, {1006, "0.714"}},
       "",
       1011},
      {{{1011, "10"}, {1004, "1e3"}},
       c,
       {{1009, "18"}, {1006, "0.714"}},
       "",
       1011},
      // Low traffic gets the lines it needs, not ten times the traffic.
      {{{1011, "0.2"}, {1004, "0.1"}},
       c,
       {{1009, "4"}, {1006, "0.005"}},
       "",
       1011},
      {{{1011, "0.2"}, {1004, "1"}},
       c,
       {{1009, "3"}, {1006, "0.109"}},
       "",
       1011},
      {{{1011, "0.01"}, {1004, "1"}},
       c,
       {{1009, "1"}, {1006, "0.990"}},
       "",
       1011},
      {{{1011, "1"}, {1004, "50"}},
       c,
       {{1009, "1"}, {1006, "50.000"}},
       "",
       1011},
      {{{1011, "10"}, {1004, ""}, {1009, "7"}}, c, {}, kRange + "0", 1004},
      {{{1011, "10"}, {1004, "0"}}, c, {}, kRange + "0", 1004},
      {{{1011, "10"}, {1004, "150"}}, c, {}, kRange + "150", 1004},
      {{{1011, "10"}, {1004, "-5"}}, c, {}, kRange + "-5", 1004},
      {{{1011, "10"}, {1004, "123.456"}}, c, {}, kRange + "123.456", 1004},
      {{{1011, "10"}, {1004, "0.009"}}, c, {}, kRange + "0.009", 1004},
      {{{1011, "10"}, {1004, "99.991"}}, c, {}, kRange + "99.991", 1004},
      // The desired blocking is checked before the traffic.
      {{{1011, "1e19"}, {1004, "150"}}, c, {}, kRange + "150", 1004},
      {{{1011, "1e19"}, {1004, "1"}}, c, {}, "Offerd Traffic Overflow.", 1011},
  };
  for (const PageCase& pc : cases) ExpectPageCase(pc);
}

TEST(ErlangBPage, TrafficCommand) {
  const Command c = ErlangBTrafficCommand;
  // This command's message quotes just the first six characters of the rejected text, "123.45" for
  // "123.456", where the lines command quotes it whole.
  const PageCase cases[] = {
      {{{1009, "18"}, {1004, "1"}},
       c,
       {{1011, "10.437"}, {1006, "1.000"}},
       "",
       1009},
      {{{1009, "0"}, {1004, "1"}},
       c,
       {{1011, "0.0"}, {1006, "100.000"}},
       "",
       1009},
      {{{1009, "18"}, {1004, "123.456"}}, c, {}, kRange + "123.45", 1004},
      {{{1009, "18"}, {1004, "0.00123456"}}, c, {}, kRange + "0.0012", 1004},
      {{{1009, "18"}, {1004, "150"}}, c, {}, kRange + "150", 1004},
      {{{1009, "1e19"}, {1004, "1"}}, c, {}, "Lines Overflow.", 1009},
  };
  for (const PageCase& pc : cases) ExpectPageCase(pc);
}

TEST(ErlangBPage, RangeEdgesOfTheDesiredBlocking) {
  struct Case {
    const char* text;
    bool valid;
  };
  // The accepted range is a little wider than the message says: 0.009 and 99.991 are themselves
  // refused, but 0.00901 and 99.9909 pass.
  const Case cases[] = {
      {"0.009", false},  {"0.00901", true}, {"99.991", false},
      {"99.9909", true}, {"", false},       {"abc", false},
      {"1", true},       {"&H10", true},    {"-0", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadDesiredBlocking(c.text).valid, c.valid) << c.text;
  }
  // The typed percentage comes back as a fraction, compared here without tolerance.
  EXPECT_EQ(ReadDesiredBlocking("1").p, 0.01);
  EXPECT_EQ(ReadDesiredBlocking(std::string(400, '9')).valid, false);  // inf
}

TEST(ErlangBPage, TextsReadTheSameAsTheirNumbers) {
  // "10.5abc" reads as 10.5 and "&H10" as 16.
  for (auto [odd, plain] : {std::pair{"10.5abc", "10.5"}, {"&H10", "16"}}) {
    // Comparing two forms keeps the test on how the text is read, whatever figure the model gives.
    MemoryPageForm a({{1011, odd}, {1009, "15"}});
    MemoryPageForm b({{1011, plain}, {1009, "15"}});
    ErlangBBlockingCommand(a);
    ErlangBBlockingCommand(b);
    EXPECT_EQ(a.Text(1006), b.Text(1006)) << odd;
  }
}

using Calls = std::vector<FormCall>;
constexpr auto kGet = FormCallKind::kGet;
constexpr auto kSet = FormCallKind::kSet;
constexpr auto kFocus = FormCallKind::kFocus;
constexpr auto kError = FormCallKind::kError;

TEST(ErlangBPage, CallOrder) {
  struct Case {
    Fields typed;
    Command command;
    Calls calls;
  };
  // Inputs are fetched before any error is raised, the desired blocking first where it is used.
  // Each result field is cleared just before its new text is set, the focus moves last, and a
  // refused input leads to no set at all. An error belongs to no field, so its number is 0.
  const Case cases[] = {
      {{{1011, "10"}, {1009, "15"}},
       ErlangBBlockingCommand,
       {{kGet, 1011, ""},
        {kGet, 1009, ""},
        {kSet, 1006, ""},
        {kSet, 1006, "3.650"},
        {kFocus, 1011, ""}}},
      {{{1011, "10"}, {1009, "1e19"}},
       ErlangBBlockingCommand,
       {{kGet, 1011, ""},
        {kGet, 1009, ""},
        {kError, 0, "Lines Overflow."},
        {kFocus, 1009, ""}}},
      {{{1011, "10"}, {1004, "1"}},
       ErlangBLinesCommand,
       {{kGet, 1004, ""},
        {kGet, 1011, ""},
        {kSet, 1009, ""},
        {kSet, 1009, "18"},
        {kSet, 1006, ""},
        {kSet, 1006, "0.714"},
        {kFocus, 1011, ""}}},
      {{{1011, "1e19"}, {1004, "1"}},
       ErlangBLinesCommand,
       {{kGet, 1004, ""},
        {kGet, 1011, ""},
        {kError, 0, "Offerd Traffic Overflow."},
        {kFocus, 1011, ""}}},
      {{{1009, "18"}, {1004, "1"}},
       ErlangBTrafficCommand,
       {{kGet, 1004, ""},
        {kGet, 1009, ""},
        {kSet, 1011, ""},
        {kSet, 1011, "10.437"},
        {kSet, 1006, ""},
        {kSet, 1006, "1.000"},
        {kFocus, 1009, ""}}},
      {{{1009, "18"}, {1004, "0"}},
       ErlangBTrafficCommand,
       {{kGet, 1004, ""},
        {kGet, 1009, ""},
        {kError, 0, kRange + "0"},
        {kFocus, 1004, ""}}},
  };
  for (const Case& c : cases) {
    MemoryPageForm form(c.typed);
    c.command(form);
    // The whole lists are compared, so an extra or missing call fails as well as a misplaced one.
    EXPECT_EQ(form.Calls(), c.calls);
  }
}

TEST(ErlangBPage, AnyBytesOfAnyLengthAreHandled) {
  std::string bytes;
  for (int i = 1; i < 256; ++i) bytes += static_cast<char>(i);
  const std::string texts[] = {
      bytes,
      std::string(5000, '9'),
      "&H" + std::string(100, 'F'),
      "-",
      "+",
      "1e999999999",
      "1e-999999999",
      "\xFF\xFE",
      std::string(100000, '.'),
  };
  for (const std::string& text : texts) {
    for (Command c :
         {ErlangBBlockingCommand, ErlangBLinesCommand, ErlangBTrafficCommand}) {
      // The same text fills all three inputs, so each command meets it in whichever fields it
      // reads.
      MemoryPageForm form({{1011, text}, {1009, text}, {1004, text}});
      c(form);
      // The figures don't matter here: a command must return, raise at most one message and leave
      // the focus on some field, 0 standing for none.
      EXPECT_LE(form.Messages().size(), 1u);
      EXPECT_NE(form.Focus(), 0);
    }
  }
}

}  // namespace
}  // namespace zandrel
