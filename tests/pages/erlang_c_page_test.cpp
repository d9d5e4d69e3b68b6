/*
 * Runs the Erlang C page's button commands against an in-memory form and checks the texts they
 * leave, the messages, the focus and the order of calls. The command tests pass tables to
 * ExpectDelayCases, which builds a new form per case, marks the outputs as stale, runs the command
 * and compares the end state. CallOrder compares the form's whole call log instead, so a read or
 * write that moves fails there even when the final texts agree. The remaining tests call the input
 * readers directly and push odd texts through the commands. Expected numbers are display strings,
 * so changed rounding or formatting fails too.
 */
#include "pages/erlang_c_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "page_case.h"
#include "pages/erlang_c_steps.h"

namespace zandrel {
namespace {

const int kInputs[] = {1011, 1009, 1019, 1014, 1006, 1004, 1020, 1021};
const int kOutputs[] = {1028, 1029, 1030, 1031, 1034, 1032};

// Messages are compared character for character, so these texts have to match what the commands
// show exactly.
const std::string kTrafficOverflow = "Offerd Traffic Overflow.";
const std::string kLinesOverflow = "Lines Overflow.";
const std::string kNotBelow = "Offerd Traffic greater than Lines.";
const std::string kRange =
    "Probability of waiting is out of range(0.01%-99.99%). > ";
// Expected queue length in two cases where P(>0) comes out at 100.000: n = -10, and a = 0 with n =
// 0. It is matched as text, exponent digits included.
const std::string kUnbounded = "9.99999990000000e+030";

// The texts typed into the Input group, the button's command, and the Output
// fields it writes (every other Output field must end up empty).
struct DelayCase {
  // An id left out is a blank field, which the cases below expect to be read as 0 and to stay
  // blank.
  Fields typed;
  Command command;
  Fields outputs;
  std::string message;  // "" when the command must show none
  // After a success this is 1011, or 1009 for the traffic command; after a message it is the
  // refused field, with kNotBelow pointing at the lines.
  int focus;
};

// Every Output field starts with a stale text, which the command must clear
// whether it succeeds or stops on a message. The Input group never changes.
void ExpectDelayCase(const DelayCase& c) {
  Fields start = c.typed;
  for (int id : kOutputs) start[id] = "stale";
  // Building the form logs no calls. CallOrder relies on this, as its expected logs begin with the
  // command's own first write.
  MemoryPageForm form(start);
  c.command(form);

  std::string typed;
  for (const auto& [id, text] : c.typed) {
    // The cases of one table fail at the same source line, so the trace lists the typed texts,
    // such as 1011="10", to tell them apart.
    typed += std::to_string(id) + "=\"" + text + "\" ";
  }
  SCOPED_TRACE(typed);
  for (int id : kInputs) {
    auto it = c.typed.find(id);
    EXPECT_EQ(form.Text(id), it == c.typed.end() ? "" : it->second) << id;
  }
  for (int id : kOutputs) {
    auto it = c.outputs.find(id);
    EXPECT_EQ(form.Text(id), it == c.outputs.end() ? "" : it->second) << id;
  }
  if (c.message.empty()) {
    // GoogleTest evaluates the streamed part only when the check fails, so Messages()[0] is not
    // touched while the list is empty.
    EXPECT_TRUE(form.Messages().empty()) << form.Messages()[0];
  } else {
    ASSERT_EQ(form.Messages().size(), 1u);
    EXPECT_EQ(form.Messages()[0], c.message);
  }
  EXPECT_EQ(form.Focus(), c.focus);
  ASSERT_FALSE(form.Calls().empty());
  // Many form.Text() lookups have run by now, so this also depends on Text() leaving no entry in
  // the log.
  EXPECT_EQ(form.Calls().back().kind, FormCallKind::kFocus);  // focus is last
}

void ExpectDelayCases(const std::vector<DelayCase>& cases) {
  // A failed ASSERT returns from ExpectDelayCase only, so the later cases still run.
  for (const DelayCase& c : cases) ExpectDelayCase(c);
}

// Input fields: 1011 a, 1009 n, 1019 P(>0), 1014 Lq, 1006 h, 1004 Wq,
// 1020 T, 1021 P(>T). Output fields: 1028 a, 1029 n, 1030 P(>0), 1031 Lq,
// 1034 Wq, 1032 P(>T).

TEST(ErlangCPage, WaitingCommand) {
  // The queue length follows from the probability as P(>0) * a / (n - a): for 10 on 12 lines,
  // 0.44939 * 10 / 2 = 2.247. With 499999999 on 500000000 the divisor is 1, so the length is
  // nearly the whole traffic.
  const Command c = ErlangCWaitingCommand;
  // The refusals fix the order of the checks. Both values at 1e9 report the traffic, so its
  // ceiling is tested before that of the lines; 500000001 on 12 lines reports the overflow, so
  // that ceiling also comes before the comparison. Equal values are refused: there the divisor n -
  // a is 0.
  ExpectDelayCases({
      {{{1011, "10"}, {1009, "12"}},
       c,
       {{1030, "44.939"}, {1031, "2.247"}},
       "",
       1011},
      {{{1011, "499999999"}, {1009, "500000000"}},
       c,
       {{1030, "99.994"}, {1031, "499971974.948"}},
       "",
       1011},
      // n = 0 is no failure here; ErlangC(-1, 0) is NaN, shown as "0.0".
      {{{1011, "-1"}, {1009, "0"}},
       c,
       {{1030, "0.0"}, {1031, "0.0"}},
       "",
       1011},
      {{{1011, "10"}, {1009, "10"}}, c, {}, kNotBelow, 1009},
      {{{1011, "10"}}, c, {}, kNotBelow, 1009},  // n reads as 0
      {{{1011, "0"}, {1009, "0"}}, c, {}, kNotBelow, 1009},
      // 500,000,000 itself passes the traffic ceiling and meets the order
      // check.
      {{{1011, "500000000"}, {1009, "500000000"}}, c, {}, kNotBelow, 1009},
      {{{1011, "500000001"}, {1009, "12"}}, c, {}, kTrafficOverflow, 1011},
      {{{1011, "1e9"}, {1009, "12"}}, c, {}, kTrafficOverflow, 1011},
      {{{1011, "1e9"}, {1009, "1e9"}}, c, {}, kTrafficOverflow, 1011},
      {{{1011, "10"}, {1009, "500000001"}}, c, {}, kLinesOverflow, 1009},
  });
}

TEST(ErlangCPage, LinesCommand) {
  // The result is the least count that meets the target: with traffic 10, 13 lines still give
  // 28.527 percent and 14 give 17.413, so a target of 20 yields 14.
  const Command c = ErlangCLinesCommand;
  // The count has to exceed the traffic, so even a target of 99.98 gives 11 for traffic 10. At 25
  // lines the queue is about 0.00005 * 10 / 15 = 0.00003, which is expected as "0.0" and not
  // "0.000".
  ExpectDelayCases({
      {{{1019, "20"}, {1011, "10"}},
       c,
       {{1029, "14"}, {1030, "17.413"}, {1031, "0.435"}},
       "",
       1011},
      // 9 x 0.15 is below 2: one line is tried and meets the target.
      {{{1019, "50"}, {1011, "0.15"}},
       c,
       {{1029, "1"}, {1030, "15.000"}, {1031, "0.026"}},
       "",
       1011},
      // The bracket closes at [3.7, 5]: 4 is tried and meets the target.
      {{{1019, "99.9"}, {1011, "3.7"}},
       c,
       {{1029, "4"}, {1030, "83.895"}, {1031, "10.347"}},
       "",
       1011},
      {{{1019, "20"}, {1011, "500000000"}},
       c,
       {{1029, "500023737"}, {1030, "19.999"}, {1031, "4212.698"}},
       "",
       1011},
      // Both ends of the range are searched.
      {{{1019, "0.01"}, {1011, "10"}},
       c,
       {{1029, "25"}, {1030, "0.005"}, {1031, "0.0"}},
       "",
       1011},
      {{{1019, "99.98"}, {1011, "10"}},
       c,
       {{1029, "11"}, {1030, "68.212"}, {1031, "6.821"}},
       "",
       1011},
      {{{1019, "0.009"}, {1011, "10"}}, c, {}, kRange + "0.009", 1019},
      {{{1011, "10"}}, c, {}, kRange + "0", 1019},
      {{{1019, "150"}, {1011, "10"}}, c, {}, kRange + "150", 1019},
      {{{1019, "-5"}, {1011, "10"}}, c, {}, kRange + "-5", 1019},
      // ParseValue reads "99.99" as 99.99000000000001, just above the range.
      {{{1019, "99.99"}, {1011, "10"}}, c, {}, kRange + "99.99", 1019},
      // No exponent in a percentage: "20e5" reads as 20.
      {{{1019, "20e5"}, {1011, "10"}},
       c,
       {{1029, "14"}, {1030, "17.413"}, {1031, "0.435"}},
       "",
       1011},
      // The probability is checked before the traffic.
      {{{1019, "150"}, {1011, "1e9"}}, c, {}, kRange + "150", 1019},
      {{{1019, "20"}, {1011, "1e9"}}, c, {}, kTrafficOverflow, 1011},
  });
}

TEST(ErlangCPage, TrafficCommand) {
  // Traffic is the result here and goes to output 1028, leaving input 1011 alone, so a success
  // puts the focus on 1009.
  const Command c = ErlangCTrafficCommand;
  // For 15 lines at 20 percent the traffic is 11.093, and the queue follows: 0.2 * 11.093 / (15 -
  // 11.093) = 0.568. The zero test catches 0 and a blank but not -10. The last case shows that the
  // range test also precedes the zero test.
  ExpectDelayCases({
      {{{1009, "15"}, {1019, "20"}},
       c,
       {{1028, "11.093"}, {1030, "20.000"}, {1031, "0.568"}},
       "",
       1009},
      // A negative n is not refused.
      {{{1009, "-10"}, {1019, "20"}},
       c,
       {{1028, "0.0"}, {1030, "100.000"}, {1031, kUnbounded}},
       "",
       1009},
      {{{1009, "0"}, {1019, "20"}}, c, {}, "Line is 0.", 1009},
      {{{1019, "20"}}, c, {}, "Line is 0.", 1009},
      {{{1009, "500000001"}, {1019, "20"}}, c, {}, kLinesOverflow, 1009},
      // The probability is checked first, although n is read first.
      {{{1009, "1e9"}, {1019, "150"}}, c, {}, kRange + "150", 1019},
      {{{1009, "0"}, {1019, ""}}, c, {}, kRange + "0", 1019},
  });
}

TEST(ErlangCPage, WaitTimeCommand) {
  // The mean wait is P(>0) * h / (n - a): 0.28527 * 180 / 3 = 17.116, in the unit of h. A blank h
  // makes it 0 and leaves P(>0) and the queue length unchanged, as neither depends on h.
  const Command c = ErlangCWaitTimeCommand;
  ExpectDelayCases({
      {{{1011, "10"}, {1009, "13"}, {1006, "180"}},
       c,
       {{1034, "17.116"}, {1030, "28.527"}, {1031, "0.951"}},
       "",
       1011},
      {{{1011, "10"}, {1009, "13"}},  // h reads as 0, with no range test
       c,
       {{1034, "0.0"}, {1030, "28.527"}, {1031, "0.951"}},
       "",
       1011},
      {{{1011, "13"}, {1009, "13"}, {1006, "180"}}, c, {}, kNotBelow, 1009},
      {{{1011, "1e9"}, {1009, "13"}, {1006, "180"}},
       c,
       {},
       kTrafficOverflow,
       1011},
  });
}

TEST(ErlangCPage, LinesForWaitTimeCommand) {
  // Twelve lines would wait 0.44939 * 180 / 2 = 40.445, above the target of 20; thirteen wait
  // 17.116, so 13 is the least count that serves.
  const Command c = ErlangCLinesForWaitTimeCommand;
  ExpectDelayCases({
      {{{1004, "20"}, {1011, "10"}, {1006, "180"}},
       c,
       {{1029, "13"}, {1034, "17.116"}, {1030, "28.527"}, {1031, "0.951"}},
       "",
       1011},
      // A zero wait target with zero h is met by the first probe.
      {{{1011, "10"}},
       c,
       {{1029, "55"}, {1034, "0.0"}, {1030, "0.0"}, {1031, "0.0"}},
       "",
       1011},
      {{{1004, "20"}, {1011, "500000001"}, {1006, "180"}},
       c,
       {},
       kTrafficOverflow,
       1011},
  });
}

TEST(ErlangCPage, LinesForQueueLengthCommand) {
  const Command c = ErlangCLinesForQueueLengthCommand;
  // Thirteen lines queue 0.951, above the target of 0.5, and fourteen 0.435, hence 14. A queue
  // length cannot fall below 0, so for the target -1 only the probe cap ends the search, and the
  // case pins the count reached by then.
  ExpectDelayCases({
      {{{1014, "0.5"}, {1011, "10"}},
       c,
       {{1029, "14"}, {1030, "17.413"}, {1031, "0.435"}},
       "",
       1011},
      {{{1011, "0"}},
       c,
       {{1029, "0"}, {1030, "100.000"}, {1031, kUnbounded}},
       "",
       1011},
      // A target no count can meet: the top widens until the probe cap.
      {{{1014, "-1"}, {1011, "2.5"}},
       c,
       {{1029, "27487777587200"}, {1030, "0.0"}, {1031, "0.0"}},
       "",
       1011},
      {{{1014, "0.5"}, {1011, "1e9"}}, c, {}, kTrafficOverflow, 1011},
  });
}

TEST(ErlangCPage, WaitBeyondCommand) {
  // P(>T) is P(>0) * exp(-(n - a) * T / h): for T = 20, 0.28527 * exp(-3 * 20 / 180) = 0.20441,
  // shown as 20.441; for T = 100 the exponent is -300 / 180 and the result 5.388.
  const Command c = ErlangCWaitBeyondCommand;
  const Fields shown = {
      {1032, "20.441"}, {1034, "17.116"}, {1030, "28.527"}, {1031, "0.951"}};
  const Fields at100 = {
      {1032, "5.388"}, {1034, "17.116"}, {1030, "28.527"}, {1031, "0.951"}};
  ExpectDelayCases({
      {{{1011, "10"}, {1009, "13"}, {1006, "180"}, {1020, "20"}},
       c,
       shown,
       "",
       1011},
      // T is read with TextToNumber here: "1e2" is 100.
      {{{1011, "10"}, {1009, "13"}, {1006, "180"}, {1020, "1e2"}},
       c,
       at100,
       "",
       1011},
      {{{1011, "10"}, {1009, "13"}, {1006, "180"}, {1020, "100"}},
       c,
       at100,
       "",
       1011},
      // h = 0 leaves P(>0) unscaled.
      {{{1011, "10"}, {1009, "12"}, {1020, "20"}},
       c,
       {{1032, "44.939"}, {1034, "0.0"}, {1030, "44.939"}, {1031, "2.247"}},
       "",
       1011},
      {{{1011, "12"}, {1009, "10"}, {1006, "180"}, {1020, "20"}},
       c,
       {},
       kNotBelow,
       1009},
      {{{1011, "10"}, {1009, "1e9"}, {1006, "180"}, {1020, "20"}},
       c,
       {},
       kLinesOverflow,
       1009},
  });
}

TEST(ErlangCPage, LinesForWaitBeyondCommand) {
  // Thirteen lines leave 20.441 percent waiting beyond 20, just over the target, so the count goes
  // to 14: 0.17413 * exp(-4 * 20 / 180) = 0.11165.
  const Command c = ErlangCLinesForWaitBeyondCommand;
  const Fields shown = {{1029, "14"},
                        {1032, "11.165"},
                        {1034, "7.836"},
                        {1030, "17.413"},
                        {1031, "0.435"}};
  const Fields atOne = {{1029, "14"},
                        {1032, "17.031"},
                        {1034, "7.836"},
                        {1030, "17.413"},
                        {1031, "0.435"}};
  // A longer T needs fewer lines: at 100, 12 lines give 0.44939 * exp(-2 * 100 / 180) = 0.14794.
  // Reading "1e2" as 100 would therefore turn the expected 14 lines into 12.
  ExpectDelayCases({
      {{{1021, "20"}, {1011, "10"}, {1006, "180"}, {1020, "20"}},
       c,
       shown,
       "",
       1011},
      // T is read with ParseValue here: "1e2" is 1.
      {{{1021, "20"}, {1011, "10"}, {1006, "180"}, {1020, "1e2"}},
       c,
       atOne,
       "",
       1011},
      {{{1021, "20"}, {1011, "10"}, {1006, "180"}, {1020, "1"}},
       c,
       atOne,
       "",
       1011},
      {{{1021, "20"}, {1011, "10"}, {1006, "180"}, {1020, "100"}},
       c,
       {{1029, "12"},
        {1032, "14.794"},
        {1034, "40.445"},
        {1030, "44.939"},
        {1031, "2.247"}},
       "",
       1011},
      {{{1021, "20"}, {1011, "1e9"}, {1006, "180"}, {1020, "20"}},
       c,
       {},
       kTrafficOverflow,
       1011},
  });
}

TEST(ErlangCPage, ClearCommandEmptiesEveryField) {
  Fields start;
  // try_emplace: GCC 12 takes "=" on a fresh map entry for an overlapping
  // copy (a false -Wrestrict); the ids are distinct, as the size below holds.
  for (int id : kInputs) start.try_emplace(id, "7");
  for (int id : kOutputs) start.try_emplace(id, "8");
  MemoryPageForm form(start);
  // Puts the focus elsewhere first, so that finding it on 1011 proves the command moved it.
  form.FocusField(1021);
  ErlangCClearCommand(form);
  // Walks the fields the form holds, not the two id lists, so text written to an unlisted id is
  // caught as well.
  for (const auto& [id, text] : form.Fields()) EXPECT_EQ(text, "") << id;
  EXPECT_EQ(form.Fields().size(), 14u);
  EXPECT_EQ(form.Focus(), 1011);
  EXPECT_TRUE(form.Messages().empty());
}

using Calls = std::vector<FormCall>;
// A logged call is a kind, an id and a text. A read has an empty text, as the value it got is not
// logged; a message has id 0 and its words as the text.
constexpr auto kGet = FormCallKind::kGet;
constexpr auto kSet = FormCallKind::kSet;
constexpr auto kFocus = FormCallKind::kFocus;
constexpr auto kError = FormCallKind::kError;

// ClearErlangCOutputs, then the rest of the calls.
Calls AfterClear(const Calls& rest) {
  // The log is compared in sequence, so these entries must keep the commands' own order, with 1034
  // ahead of 1031, which differs from kOutputs.
  Calls calls = {{kSet, 1028, ""}, {kSet, 1029, ""}, {kSet, 1030, ""},
                 {kSet, 1034, ""}, {kSet, 1031, ""}, {kSet, 1032, ""}};
  calls.insert(calls.end(), rest.begin(), rest.end());
  return calls;
}

// The order of every read, write, message and focus, for each command.
TEST(ErlangCPage, CallOrder) {
  struct Case {
    Fields typed;
    Command command;
    Calls calls;
  };
  // Each command writes the figure it was asked for first and the dependent ones after it, such as
  // 1029 before 1030 and 1031. The clear command's outputs appear twice, once through AfterClear
  // and once after the eight inputs. The failing cases have as many reads as the successful ones,
  // so a bad first value does not cut the reading short.
  const Case cases[] = {
      {{{1011, "10"}, {1009, "12"}},
       ErlangCWaitingCommand,
       AfterClear({{kGet, 1011, ""},
                   {kGet, 1009, ""},
                   {kSet, 1030, "44.939"},
                   {kSet, 1031, "2.247"},
                   {kFocus, 1011, ""}})},
      {{{1019, "20"}, {1011, "10"}},
       ErlangCLinesCommand,
       AfterClear({{kGet, 1019, ""},
                   {kGet, 1011, ""},
                   {kSet, 1029, "14"},
                   {kSet, 1030, "17.413"},
                   {kSet, 1031, "0.435"},
                   {kFocus, 1011, ""}})},
      {{{1009, "15"}, {1019, "20"}},
       ErlangCTrafficCommand,
       AfterClear({{kGet, 1009, ""},
                   {kGet, 1019, ""},
                   {kSet, 1028, "11.093"},
                   {kSet, 1030, "20.000"},
                   {kSet, 1031, "0.568"},
                   {kFocus, 1009, ""}})},
      {{{1011, "10"}, {1009, "13"}, {1006, "180"}},
       ErlangCWaitTimeCommand,
       AfterClear({{kGet, 1011, ""},
                   {kGet, 1009, ""},
                   {kGet, 1006, ""},
                   {kSet, 1034, "17.116"},
                   {kSet, 1030, "28.527"},
                   {kSet, 1031, "0.951"},
                   {kFocus, 1011, ""}})},
      {{{1004, "20"}, {1011, "10"}, {1006, "180"}},
       ErlangCLinesForWaitTimeCommand,
       AfterClear({{kGet, 1011, ""},
                   {kGet, 1006, ""},
                   {kGet, 1004, ""},
                   {kSet, 1029, "13"},
                   {kSet, 1034, "17.116"},
                   {kSet, 1030, "28.527"},
                   {kSet, 1031, "0.951"},
                   {kFocus, 1011, ""}})},
      {{{1014, "0.5"}, {1011, "10"}},
       ErlangCLinesForQueueLengthCommand,
       AfterClear({{kGet, 1011, ""},
                   {kGet, 1014, ""},
                   {kSet, 1029, "14"},
                   {kSet, 1030, "17.413"},
                   {kSet, 1031, "0.435"},
                   {kFocus, 1011, ""}})},
      {{{1011, "10"}, {1009, "13"}, {1006, "180"}, {1020, "20"}},
       ErlangCWaitBeyondCommand,
       AfterClear({{kGet, 1011, ""},
                   {kGet, 1009, ""},
                   {kGet, 1006, ""},
                   {kGet, 1020, ""},
                   {kSet, 1032, "20.441"},
                   {kSet, 1034, "17.116"},
                   {kSet, 1030, "28.527"},
                   {kSet, 1031, "0.951"},
                   {kFocus, 1011, ""}})},
      {{{1021, "20"}, {1011, "10"}, {1006, "180"}, {1020, "20"}},
       ErlangCLinesForWaitBeyondCommand,
       AfterClear({{kGet, 1011, ""},
                   {kGet, 1006, ""},
                   {kGet, 1020, ""},
                   {kGet, 1021, ""},
                   {kSet, 1029, "14"},
                   {kSet, 1032, "11.165"},
                   {kSet, 1034, "7.836"},
                   {kSet, 1030, "17.413"},
                   {kSet, 1031, "0.435"},
                   {kFocus, 1011, ""}})},
      {{},
       ErlangCClearCommand,
       AfterClear({{kSet, 1011, ""},
                   {kSet, 1009, ""},
                   {kSet, 1019, ""},
                   {kSet, 1006, ""},
                   {kSet, 1004, ""},
                   {kSet, 1014, ""},
                   {kSet, 1020, ""},
                   {kSet, 1021, ""},
                   {kSet, 1028, ""},
                   {kSet, 1029, ""},
                   {kSet, 1030, ""},
                   {kSet, 1034, ""},
                   {kSet, 1031, ""},
                   {kSet, 1032, ""},
                   {kFocus, 1011, ""}})},
      // Failures: every text is got first, then the message, then the focus.
      {{{1011, "10"}, {1009, "10"}},
       ErlangCWaitingCommand,
       AfterClear({{kGet, 1011, ""},
                   {kGet, 1009, ""},
                   {kError, 0, kNotBelow},
                   {kFocus, 1009, ""}})},
      {{{1011, "1e9"}, {1009, "1e9"}, {1006, "180"}, {1020, "20"}},
       ErlangCWaitBeyondCommand,
       AfterClear({{kGet, 1011, ""},
                   {kGet, 1009, ""},
                   {kGet, 1006, ""},
                   {kGet, 1020, ""},
                   {kError, 0, kTrafficOverflow},
                   {kFocus, 1011, ""}})},
      {{{1009, "0"}, {1019, "20"}},
       ErlangCTrafficCommand,
       AfterClear({{kGet, 1009, ""},
                   {kGet, 1019, ""},
                   {kError, 0, "Line is 0."},
                   {kFocus, 1009, ""}})},
      {{{1009, "1e9"}, {1019, "0.009"}},
       ErlangCTrafficCommand,
       AfterClear({{kGet, 1009, ""},
                   {kGet, 1019, ""},
                   {kError, 0, kRange + "0.009"},
                   {kFocus, 1019, ""}})},
      {{{1021, "20"}, {1011, "1e9"}, {1006, "180"}, {1020, "20"}},
       ErlangCLinesForWaitBeyondCommand,
       AfterClear({{kGet, 1011, ""},
                   {kGet, 1006, ""},
                   {kGet, 1020, ""},
                   {kGet, 1021, ""},
                   {kError, 0, kTrafficOverflow},
                   {kFocus, 1011, ""}})},
  };
  for (const Case& c : cases) {
    MemoryPageForm form(c.typed);
    c.command(form);
    EXPECT_EQ(form.Calls(), c.calls);
  }
}

TEST(ErlangCSteps, ReadersAndTheirCeilings) {
  MemoryPageForm form;
  EXPECT_EQ(ReadErlangCTraffic(form, "500000000"), 500000000);
  EXPECT_EQ(ReadErlangCTraffic(form, "5e8"), 500000000);
  EXPECT_EQ(ReadErlangCTraffic(form, "-5"), -5);  // no sign check
  EXPECT_EQ(ReadErlangCTraffic(form, "&H10"), 16);
  EXPECT_EQ(ReadErlangCLines(form, "500000000"), 500000000);
  // Compared exactly, so the reader has to multiply by 0.01; dividing by 100 can differ in the
  // last bit for some values.
  EXPECT_EQ(ReadWaitingProbability(form, "20"), 20 * 0.01);
  EXPECT_EQ(ReadWaitingProbability(form, "0.01"), 0.01 * 0.01);
  EXPECT_EQ(ReadWaitingProbability(form, "1e3"), 0.01);  // no exponent
  EXPECT_TRUE(form.Calls().empty());

  // The reader reports a refusal itself, so a caller that gets nullopt has only to stop: the
  // message and the focus are already done.
  EXPECT_EQ(ReadErlangCTraffic(form, "500000001"), std::nullopt);
  EXPECT_EQ(ReadErlangCLines(form, "1e400"), std::nullopt);
  EXPECT_EQ(ReadWaitingProbability(form, "150"), std::nullopt);
  const Calls expected = {
      {kError, 0, kTrafficOverflow}, {kFocus, 1011, ""},
      {kError, 0, kLinesOverflow},   {kFocus, 1009, ""},
      {kError, 0, kRange + "150"},   {kFocus, 1019, ""},
  };
  EXPECT_EQ(form.Calls(), expected);
}

// A run of 400 zeros reads as NaN and passes every check; against the
// largest line count the commands still end at once.
TEST(ErlangCPage, NaNInputsAgainstTheLargestLines) {
  // The comparisons <, > and == are false for NaN, so a check that refuses a value when one of
  // them holds lets it through.
  const std::string nan = std::string(400, '0');
  ExpectDelayCases({
      {{{1011, nan}, {1009, "500000000"}},
       ErlangCWaitingCommand,
       {{1030, "0.0"}, {1031, "0.0"}},
       "",
       1011},
      {{{1011, nan}, {1009, "500000000"}, {1006, "180"}, {1020, "20"}},
       ErlangCWaitBeyondCommand,
       {{1032, "0.0"}, {1034, "0.0"}, {1030, "0.0"}, {1031, "0.0"}},
       "",
       1011},
      {{{1009, "500000000"}, {1019, nan}},
       ErlangCTrafficCommand,
       {{1028, "0.0"}, {1030, "0.0"}, {1031, "0.0"}},
       "",
       1009},
  });
}

TEST(ErlangCPage, AnyBytesOfAnyLengthAreHandled) {
  std::string bytes;
  for (int i = 1; i < 256; ++i) bytes += static_cast<char>(i);
  // The texts strain number reading in different ways: too large, too small, NaN, a long
  // hexadecimal run, no digits. No results are pinned, only that the command reaches its final
  // focus and leaves the inputs alone.
  const std::string texts[] = {
      bytes,
      std::string(400, '9'),
      std::string(400, '0'),  // reads as NaN
      "-" + std::string(400, '9'),
      "&H" + std::string(40, 'F'),
      "1e400",
      "-1e400",
      "1e-400",
      std::string(10000, '.'),
  };
  // ErlangCClearCommand is left out because it empties the inputs, which the last check below
  // forbids.
  const Command commands[] = {
      ErlangCWaitingCommand,          ErlangCLinesCommand,
      ErlangCTrafficCommand,          ErlangCWaitTimeCommand,
      ErlangCLinesForWaitTimeCommand, ErlangCLinesForQueueLengthCommand,
      ErlangCWaitBeyondCommand,       ErlangCLinesForWaitBeyondCommand,
  };
  for (const Command command : commands) {
    for (const std::string& text : texts) {
      for (int id : kInputs) {
        // The other inputs keep ordinary values, so one odd field is tried at a time. Nine texts
        // in eight fields for eight commands make 576 runs.
        Fields typed = {{1011, "10"},  {1009, "15"},  {1019, "20"},
                        {1014, "0.5"}, {1006, "180"}, {1004, "20"},
                        {1020, "20"},  {1021, "20"}};
        typed[id] = text;
        MemoryPageForm form(typed);
        command(form);
        ASSERT_FALSE(form.Calls().empty());
        EXPECT_EQ(form.Calls().back().kind, FormCallKind::kFocus);
        for (int input : kInputs) EXPECT_EQ(form.Text(input), typed[input]);
      }
    }
  }
}

}  // namespace
}  // namespace zandrel
