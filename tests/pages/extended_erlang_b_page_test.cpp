/*
 * Drives the extended Erlang B page through an in-memory form: first the two functions that turn
 * percentage texts into fractions, then the three commands that find blocking, lines or traffic.
 * Each command has a table of successes and a test of its full call log, and one failure table
 * serves all three. On success a result field is emptied and then written, after the reads; on
 * failure the fields stay as they were. Lines and traffic are inputs of some commands and results
 * of others, in the same fields, so the command decides which texts a case supplies and which it
 * expects.
 */
#include "pages/extended_erlang_b_page.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "pages/control_ids.h"
#include "pages/memory_page_form.h"

namespace zandrel {
namespace {

using loss_page::kBlocking;
using loss_page::kDesiredBlocking;
using loss_page::kLines;
using loss_page::kRecall;
using loss_page::kTraffic;

using Command = void (*)(PageForm&);
using Fields = std::map<int, std::string>;

// The number that follows comes from the single-precision value, so it can differ from the typed
// text: "0.005" is reported as 0.00499999987368938.
const std::string kDesiredPrefix =
    "Desired Probability of Blocking is out of range(0.01%-99.99%). > ";
const std::string kRecallPrefix =
    "Recall factor is out of range(0.0%-100.0%). > ";

// Builders for expected log entries. The value a read returned is not logged, so Get has an empty
// text; a message belongs to no field, so Error uses id 0.
FormCall Get(int id) { return {FormCallKind::kGet, id, ""}; }
FormCall Set(int id, const std::string& text) {
  return {FormCallKind::kSet, id, text};
}
FormCall Focus(int id) { return {FormCallKind::kFocus, id, ""}; }
FormCall Error(const std::string& message) {
  return {FormCallKind::kError, 0, message};
}

// The output fields start with marker texts so that a failure that touches
// them shows.
Fields WithMarkedOutputs(Fields fields) {
  // try_emplace keeps a blocking text that a case supplies itself. Lines and traffic are not
  // marked here because some commands read them; the tests that expect them as results add their
  // own marker.
  fields.try_emplace(kBlocking, "old B");
  return fields;
}

// ---- ReadDesiredBlockingSingle ------------------------------------------

TEST(ReadDesiredBlockingSingleTest, FactorIsTheSingleHundredth) {
  const DesiredBlockingSingle one = ReadDesiredBlockingSingle("1");
  // Compares bit patterns, so even the neighbouring single fails, which a tolerance would hide.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(one.p), 0x3C23D70Au);
  EXPECT_TRUE(one.valid);
}

struct DesiredCase {
  const char* text;
  // Widening a single to double is exact, so comparing the doubles for equality compares the
  // singles themselves.
  double p;  // the single value, widened
  bool valid;
};
// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// its type; without it a failing parameter prints as raw bytes.
void PrintTo(const DesiredCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class ReadDesiredBlockingSingleCases
    : public testing::TestWithParam<DesiredCase> {};

TEST_P(ReadDesiredBlockingSingleCases, ReadsSingleFraction) {
  const DesiredCase& c = GetParam();
  const DesiredBlockingSingle got = ReadDesiredBlockingSingle(c.text);
  // The fraction is checked for refused texts too, because the commands show the refused number in
  // their message.
  EXPECT_EQ(static_cast<double>(got.p), c.p) << '"' << c.text << '"';
  EXPECT_EQ(got.valid, c.valid) << '"' << c.text << '"';
}

// The accepted range includes both ends: "0.009" passes and "0.008999" fails, "99.991" passes and
// "99.99101" fails. Blank and "abc" read as 0, which lies below the range.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadDesiredBlockingSingleCases,
    testing::Values(
        // Both ends pass here although the Erlang B page rejects them.
        DesiredCase{"0.009", 9.000000136438757e-05, true},
        DesiredCase{"99.991", 0.9999099969863892, true},
        // Passes the page, below the kernels' 0.0001.
        DesiredCase{"0.01", 9.999999747378752e-05, true},
        DesiredCase{"5", 0.04999999701976776, true},
        DesiredCase{"0.008999", 8.998999692266807e-05, false},
        DesiredCase{"99.99101", 0.9999100565910339, false},
        DesiredCase{"0.005", 4.999999873689376e-05, false},
        DesiredCase{"-5", -0.04999999701976776, false},
        DesiredCase{"150", 1.5, false}, DesiredCase{"", 0, false},
        DesiredCase{"abc", 0, false},
        // A percentage has no exponent.
        DesiredCase{"1e2", 0.009999999776482582, true}));

TEST(ReadDesiredBlockingSingleTest, NotANumberFails) {
  // A zero in the 310th integer place reads as NaN.
  const DesiredBlockingSingle got =
      ReadDesiredBlockingSingle(std::string(310, '0'));
  // Only the flag is checked, as NaN compares unequal even to itself.
  EXPECT_FALSE(got.valid);
}

// ---- ReadRecallFactor ----------------------------------------------------

struct RecallCase {
  const char* text;
  // A double, where the desired blocking is a single. The expected values are written as the
  // product itself, such as 50 * 0.01, so the comparison can be exact.
  double r;
  bool valid;
};
void PrintTo(const RecallCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class ReadRecallFactorCases : public testing::TestWithParam<RecallCase> {};

TEST_P(ReadRecallFactorCases, ReadsDoubleFraction) {
  const RecallCase& c = GetParam();
  const RecallFactor got = ReadRecallFactor(c.text);
  EXPECT_EQ(got.r, c.r) << '"' << c.text << '"';
  EXPECT_EQ(got.valid, c.valid) << '"' << c.text << '"';
}

// Both 0 and 100 are inside the range. A blank reads as 0 just as it does for the desired
// blocking, but here 0 is a valid value.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadRecallFactorCases,
    testing::Values(RecallCase{"50", 50 * 0.01, true},
                    RecallCase{"100", 100 * 0.01, true},
                    RecallCase{"0", 0, true},
                    // No recall text means no recall.
                    RecallCase{"", 0, true}, RecallCase{"abc", 0, true},
                    // A percentage has no exponent.
                    RecallCase{"1e2", 1 * 0.01, true},
                    RecallCase{"100.5", 100.5 * 0.01, false},
                    RecallCase{"150", 150 * 0.01, false},
                    RecallCase{"-5", -5 * 0.01, false}));

TEST(ReadRecallFactorTest, NotANumberFails) {
  // Rewriting the check as r < 0 || r > 1 would let NaN pass, since both comparisons are false for
  // it; this test catches that.
  EXPECT_FALSE(ReadRecallFactor(std::string(310, '0')).valid);
}

// ---- Blocking command (button 1008) -------------------------------------

struct BlockingCase {
  const char* traffic;
  const char* lines;
  const char* recall;
  const char* blocking;
};
void PrintTo(const BlockingCase& c, std::ostream* os) {
  *os << "a \"" << c.traffic << "\" n \"" << c.lines << "\" r \"" << c.recall
      << '"';
}

class ExtendedErlangBBlockingCommandTest
    : public testing::TestWithParam<BlockingCase> {};

TEST_P(ExtendedErlangBBlockingCommandTest, WritesBlockingAndFocusesTraffic) {
  const BlockingCase& c = GetParam();
  MemoryPageForm form(WithMarkedOutputs(
      {{kTraffic, c.traffic}, {kLines, c.lines}, {kRecall, c.recall}}));
  ExtendedErlangBBlockingCommand(form);
  EXPECT_EQ(form.Text(kBlocking), c.blocking);
  EXPECT_EQ(form.Focus(), kTraffic);
  EXPECT_TRUE(form.Messages().empty());
}

// Blocked callers who retry raise the load, so the result B is the Erlang B value for a load of a
// / (1 - r * B). For 10 on 15 lines with r = 0.5 the load is 10 / (1 - 0.5 * 0.04069) = 10.208,
// which blocks 4.069 percent. Three blank fields mean zero lines, which block every call.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExtendedErlangBBlockingCommandTest,
    testing::Values(
        // No recall gives the Erlang B value.
        BlockingCase{"10", "15", "0", "3.650"},
        BlockingCase{"10", "15", "", "3.650"},
        BlockingCase{"10", "15", "abc", "3.650"},
        BlockingCase{"10", "15", "50", "4.069"},
        // The root above the first interval is reached: no longer 4.402.
        BlockingCase{"10", "15", "100", "4.678"},
        // Every caller retries and 10 lines never carry 10 erlang.
        BlockingCase{"10", "10", "100", "100.000"},
        // The recall percentage has no exponent: 1 percent.
        BlockingCase{"10", "15", "1e2", "3.657"},
        // The quantities do: the same as "10", "15".
        BlockingCase{"1e1", "1.5e1", "50", "4.069"},
        BlockingCase{"", "", "", "100.000"},
        // The blocking is kept in single: 0.674545008624 becomes
        // 0.674544990063, one display step below the Erlang B page's
        // "67.455".
        BlockingCase{"11", "4", "0", "67.454"}));

TEST(ExtendedErlangBCallOrderTest, BlockingCommandSuccess) {
  MemoryPageForm form({{kTraffic, "10"}, {kLines, "15"}, {kRecall, "50"}});
  ExtendedErlangBBlockingCommand(form);
  // The old blocking is emptied only after the three reads, whereas the Erlang C commands clear
  // first. Clearing ahead of the checks would break the failure tests, which expect the old text
  // to survive.
  const std::vector<FormCall> expected = {
      Get(kTraffic),           Get(kLines),    Get(kRecall), Set(kBlocking, ""),
      Set(kBlocking, "4.069"), Focus(kTraffic)};
  EXPECT_EQ(form.Calls(), expected);
}

// ---- Lines command (button 1003) ----------------------------------------

struct LinesCase {
  const char* traffic;
  const char* desired;
  const char* recall;
  // The count goes into the same field that the blocking command reads as its input.
  const char* lines;
  const char* blocking;
};
void PrintTo(const LinesCase& c, std::ostream* os) {
  *os << "a \"" << c.traffic << "\" p \"" << c.desired << "\" r \"" << c.recall
      << '"';
}

class ExtendedErlangBLinesCommandTest
    : public testing::TestWithParam<LinesCase> {};

TEST_P(ExtendedErlangBLinesCommandTest,
       WritesLinesThenBlockingAndFocusesTraffic) {
  const LinesCase& c = GetParam();
  // The old lines text is there to be overwritten, not read: the success log below has no Get for
  // kLines.
  MemoryPageForm form(WithMarkedOutputs({{kTraffic, c.traffic},
                                         {kDesiredBlocking, c.desired},
                                         {kRecall, c.recall},
                                         {kLines, "old n"}}));
  ExtendedErlangBLinesCommand(form);
  EXPECT_EQ(form.Text(kLines), c.lines);
  EXPECT_EQ(form.Text(kBlocking), c.blocking);
  // The traffic must stay as typed and not be rewritten in the page's number format.
  EXPECT_EQ(form.Text(kTraffic), c.traffic);
  EXPECT_EQ(form.Focus(), kTraffic);
  EXPECT_TRUE(form.Messages().empty());
}

// The count is the least that meets the target: without recall 18 lines block 0.714 percent, while
// 17 would block about 1.294. Recall adds load, so traffic 100 at 5 percent needs 108 lines with
// recall 50 and 110 with recall 100. For the single line the load is 10 / (1 - 0.5 * 0.95012) =
// 19.05 and the blocking 19.05 / 20.05 = 0.95012. Counts are whole, so three close targets can
// share 24 lines.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExtendedErlangBLinesCommandTest,
    testing::Values(LinesCase{"10", "1", "0", "18", "0.714"},
                    LinesCase{"10", "1", "50", "18", "0.736"},
                    LinesCase{"10", "1", "100", "18", "0.759"},
                    // The top of the first interval, 107, blocks 5.094 %:
                    // the top steps up and the least count that meets the
                    // target is found.
                    LinesCase{"100", "5", "50", "108", "4.468"},
                    LinesCase{"100", "5", "100", "110", "4.784"},
                    LinesCase{"20", "5", "80", "26", "4.789"},
                    // One line already meets it.
                    LinesCase{"10", "99.99", "50", "1", "95.012"},
                    // Every target the page accepts is searched.
                    LinesCase{"10", "0.01", "50", "24", "0.007"},
                    LinesCase{"10", "0.009", "50", "24", "0.007"},
                    LinesCase{"10", "0.0101", "50", "24", "0.007"}));

TEST(ExtendedErlangBCallOrderTest, LinesCommandSuccess) {
  MemoryPageForm form(
      {{kTraffic, "10"}, {kDesiredBlocking, "1"}, {kRecall, "50"}});
  ExtendedErlangBLinesCommand(form);
  // Each result field is emptied just before it is written, lines first. The blocking is that of
  // the count found, 0.736, and not the target of 1.
  const std::vector<FormCall> expected = {
      Get(kDesiredBlocking),   Get(kTraffic),     Get(kRecall),
      Set(kLines, ""),         Set(kLines, "18"), Set(kBlocking, ""),
      Set(kBlocking, "0.736"), Focus(kTraffic)};
  EXPECT_EQ(form.Calls(), expected);
}

// ---- Traffic command (button 1002) --------------------------------------

struct TrafficCase {
  const char* lines;
  const char* desired;
  const char* recall;
  const char* traffic;
  // The blocking at the traffic found, so with lines above 0 it comes out at the target, such as
  // 1.000 for "1".
  const char* blocking;
};
void PrintTo(const TrafficCase& c, std::ostream* os) {
  *os << "n \"" << c.lines << "\" p \"" << c.desired << "\" r \"" << c.recall
      << '"';
}

class ExtendedErlangBTrafficCommandTest
    : public testing::TestWithParam<TrafficCase> {};

TEST_P(ExtendedErlangBTrafficCommandTest,
       WritesTrafficThenBlockingAndFocusesLines) {
  const TrafficCase& c = GetParam();
  MemoryPageForm form(WithMarkedOutputs({{kLines, c.lines},
                                         {kDesiredBlocking, c.desired},
                                         {kRecall, c.recall},
                                         {kTraffic, "old a"}}));
  ExtendedErlangBTrafficCommand(form);
  EXPECT_EQ(form.Text(kTraffic), c.traffic);
  EXPECT_EQ(form.Text(kBlocking), c.blocking);
  EXPECT_EQ(form.Text(kLines), c.lines);
  // Traffic is the result of this command, so the focus goes to the lines, an input, instead.
  EXPECT_EQ(form.Focus(), kLines);
  EXPECT_TRUE(form.Messages().empty());
}

// Retries use up part of the load the lines can bear, so the traffic falls as recall rises: 18
// lines bear 10.437 at 1 percent, and with recall 50 the answer is 10.437 * (1 - 0.5 * 0.01) =
// 10.385. Zero lines block every call whatever the traffic, so 0.0 and 100.000 are expected there.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExtendedErlangBTrafficCommandTest,
    testing::Values(TrafficCase{"18", "1", "0", "10.437", "1.000"},
                    TrafficCase{"18", "1", "50", "10.385", "1.000"},
                    TrafficCase{"18", "1", "100", "10.333", "1.000"},
                    TrafficCase{"15", "5", "50", "10.367", "5.000"},
                    TrafficCase{"18", "99.99", "50", "90008.969", "99.990"},
                    TrafficCase{"0", "1", "50", "0.0", "100.000"},
                    // Every target the page accepts is searched.
                    TrafficCase{"18", "0.01", "50", "6.495", "0.010"}));

TEST(ExtendedErlangBCallOrderTest, TrafficCommandSuccess) {
  MemoryPageForm form(
      {{kLines, "18"}, {kDesiredBlocking, "1"}, {kRecall, "50"}});
  ExtendedErlangBTrafficCommand(form);
  // The desired blocking is read before the lines, which is also its place in the order of the
  // checks.
  const std::vector<FormCall> expected = {Get(kDesiredBlocking),
                                          Get(kLines),
                                          Get(kRecall),
                                          Set(kTraffic, ""),
                                          Set(kTraffic, "10.385"),
                                          Set(kBlocking, ""),
                                          Set(kBlocking, "1.000"),
                                          Focus(kLines)};
  EXPECT_EQ(form.Calls(), expected);
}

// ---- Failures ------------------------------------------------------------

struct FailureCase {
  // Becomes part of the test's name, so it must be unique and consist of letters and digits.
  const char* name;
  Command command;
  // An id left out is blank on the form, as recall is in the DesiredSmall cases, and a blank
  // recall is valid.
  Fields fields;
  std::string message;
  int focus;
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class ExtendedErlangBFailureTest : public testing::TestWithParam<FailureCase> {
};

// All inputs are read first, then one message, then the focus; nothing is
// written.
TEST_P(ExtendedErlangBFailureTest, ShowsMessageFocusesFieldAndChangesNothing) {
  const FailureCase& c = GetParam();
  // Kept for the comparison at the end. It includes the blocking marker, so emptying that field
  // counts as a change.
  const Fields before = WithMarkedOutputs(c.fields);
  MemoryPageForm form(before);
  c.command(form);
  const std::vector<FormCall>& calls = form.Calls();
  // An ASSERT, because the fixed indices below would run past the end of a shorter log.
  ASSERT_EQ(calls.size(), 5u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(calls[i].kind, FormCallKind::kGet);
  EXPECT_EQ(calls[3], Error(c.message));
  EXPECT_EQ(calls[4], Focus(c.focus));
  // The whole maps are compared, so a field that was added fails too, even if it is empty.
  EXPECT_EQ(form.Fields(), before);
}

const Command kBlockingCmd = ExtendedErlangBBlockingCommand;
const Command kLinesCmd = ExtendedErlangBLinesCommand;
const Command kTrafficCmd = ExtendedErlangBTrafficCommand;

// The checks run in the order desired blocking, traffic or lines ceiling, recall, and the first to
// fail gives the only message. The six-character forms are cut, not rounded: 0.00499999987368938
// becomes "0.0049". The sign and the point count as characters, so -4.99999970197678 becomes
// "-4.999".
INSTANTIATE_TEST_SUITE_P(
    Cases, ExtendedErlangBFailureTest,
    testing::Values(
        // Recall: six characters of the number text, focus on Recall, with
        // every other input valid.
        FailureCase{"Recall150",
                    kBlockingCmd,
                    {{kTraffic, "10"}, {kLines, "15"}, {kRecall, "150"}},
                    kRecallPrefix + "150",
                    kRecall},
        FailureCase{"RecallMinus5",
                    kBlockingCmd,
                    {{kTraffic, "10"}, {kLines, "15"}, {kRecall, "-5"}},
                    kRecallPrefix + "-5",
                    kRecall},
        FailureCase{"RecallMinusHalf",
                    kBlockingCmd,
                    {{kTraffic, "10"}, {kLines, "15"}, {kRecall, "-0.5"}},
                    kRecallPrefix + "-0.5",
                    kRecall},
        FailureCase{"RecallJustAbove100",
                    kBlockingCmd,
                    {{kTraffic, "10"}, {kLines, "15"}, {kRecall, "100.0001"}},
                    kRecallPrefix + "100.00",
                    kRecall},
        FailureCase{"RecallLong",
                    kBlockingCmd,
                    {{kTraffic, "10"}, {kLines, "15"}, {kRecall, "123.456"}},
                    kRecallPrefix + "123.45",
                    kRecall},
        FailureCase{
            "RecallOnLines",
            kLinesCmd,
            {{kTraffic, "10"}, {kDesiredBlocking, "1"}, {kRecall, "123.456"}},
            kRecallPrefix + "123.45",
            kRecall},
        FailureCase{"RecallOnTraffic",
                    kTrafficCmd,
                    {{kLines, "18"}, {kDesiredBlocking, "1"}, {kRecall, "150"}},
                    kRecallPrefix + "150",
                    kRecall},
        // Overflows come before the recall factor, traffic before lines.
        FailureCase{"TrafficBeforeAll",
                    kBlockingCmd,
                    {{kTraffic, "1e19"}, {kLines, "1e19"}, {kRecall, "500"}},
                    "Offerd Traffic Overflow.",
                    kTraffic},
        FailureCase{"LinesBeforeRecall",
                    kBlockingCmd,
                    {{kTraffic, "10"}, {kLines, "1e19"}, {kRecall, "500"}},
                    "Lines Overflow.",
                    kLines},
        FailureCase{
            "TrafficOnLines",
            kLinesCmd,
            {{kTraffic, "1e19"}, {kDesiredBlocking, "1"}, {kRecall, "500"}},
            "Offerd Traffic Overflow.",
            kTraffic},
        FailureCase{"LinesOnTraffic",
                    kTrafficCmd,
                    {{kLines, "1e19"}, {kDesiredBlocking, "1"}},
                    "Lines Overflow.",
                    kLines},
        // Desired blocking comes first; the lines command shows the whole
        // number text, the traffic command six characters.
        FailureCase{
            "DesiredBeforeAll",
            kLinesCmd,
            {{kTraffic, "1e19"}, {kDesiredBlocking, "150"}, {kRecall, "500"}},
            kDesiredPrefix + "150",
            kDesiredBlocking},
        FailureCase{"DesiredSmallWhole",
                    kLinesCmd,
                    {{kTraffic, "10"}, {kDesiredBlocking, "0.005"}},
                    kDesiredPrefix + "0.00499999987368938",
                    kDesiredBlocking},
        FailureCase{"DesiredSmallShort",
                    kTrafficCmd,
                    {{kLines, "18"}, {kDesiredBlocking, "0.005"}},
                    kDesiredPrefix + "0.0049",
                    kDesiredBlocking},
        FailureCase{"DesiredNegativeWhole",
                    kLinesCmd,
                    {{kTraffic, "10"}, {kDesiredBlocking, "-5"}},
                    kDesiredPrefix + "-4.99999970197678",
                    kDesiredBlocking},
        FailureCase{"DesiredNegativeShort",
                    kTrafficCmd,
                    {{kLines, "18"}, {kDesiredBlocking, "-5"}},
                    kDesiredPrefix + "-4.999",
                    kDesiredBlocking},
        FailureCase{"DesiredEmptyOnLines",
                    kLinesCmd,
                    {{kTraffic, "10"}, {kDesiredBlocking, ""}},
                    kDesiredPrefix + "0",
                    kDesiredBlocking},
        FailureCase{"DesiredEmptyOnTraffic",
                    kTrafficCmd,
                    {{kLines, "18"}, {kDesiredBlocking, ""}},
                    kDesiredPrefix + "0",
                    kDesiredBlocking},
        FailureCase{"DesiredTooHighOnTraffic",
                    kTrafficCmd,
                    {{kLines, "1e19"}, {kDesiredBlocking, "123.456"}},
                    kDesiredPrefix + "123.45",
                    kDesiredBlocking}),
    [](const testing::TestParamInfo<FailureCase>& info) {
      return std::string(info.param.name);
    });

// The three inputs are fetched in each command's own order.
TEST(ExtendedErlangBCallOrderTest, InputsAreReadInCommandOrder) {
  struct OrderCase {
    Command command;
    std::vector<int> order;
  };
  const OrderCase cases[] = {
      {kBlockingCmd, {kTraffic, kLines, kRecall}},
      {kLinesCmd, {kDesiredBlocking, kTraffic, kRecall}},
      {kTrafficCmd, {kDesiredBlocking, kLines, kRecall}},
  };
  for (const OrderCase& c : cases) {
    // The same texts serve all three commands. Recall 150 is out of range, so each command stops
    // on a message, yet its three reads still have to come first.
    MemoryPageForm form({{kTraffic, "10"},
                         {kLines, "15"},
                         {kDesiredBlocking, "1"},
                         {kRecall, "150"}});
    c.command(form);
    ASSERT_GE(form.Calls().size(), 3u);
    // Only the first three calls are compared; the failure tests cover what follows them.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(form.Calls()[i], Get(c.order[i]));
  }
}

}  // namespace
}  // namespace zandrel
