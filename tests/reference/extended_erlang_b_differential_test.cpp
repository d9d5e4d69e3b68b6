// The Extended Erlang B kernels and page commands against the literal loops.
// A literal search here can run a million ErlangB sums, so the two searches
// get as many inputs as the literal loops get through in about two minutes on
// all cores; the blocking command gets as many as the Erlang B commands.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "models/extended_erlang_b.h"
#include "models/single_precision.h"
#include "numtext/display_forms.h"
#include "numtext/number_to_text.h"
#include "pages/control_ids.h"
#include "pages/extended_erlang_b_page.h"
#include "tests/reference/differential.h"
#include "tests/reference/loss_page_inputs.h"
#include "tests/reference/reference_kernels.h"
#include "tests/reference/reference_pages.h"

namespace zandrel::differential {
namespace {

using namespace loss_page;

// The full counts come from timing the literal loops input by input. A
// literal search costs from microseconds to minutes: with the bracket stuck
// above 2^24 it runs 1001 iterations of 1001 long ErlangB sums. In order, the
// literal loops got through the first 90 lines inputs in some 35 s of one
// core, and the 91st alone took six minutes (Desired "0.011", Traffic
// "1.35761188e+15", Recall "59.3797504"); the first 106 traffic inputs took
// some 65 s, and the 107th more than 100 s. The searches are cheap at these
// counts, so the test command runs them whole; the blocking runs a prefix.
const std::size_t kBlockingInputs = InputCount(30000, 2000);
constexpr std::size_t kLinesInputs = 90;
constexpr std::size_t kTrafficInputs = 106;

std::string BlockingPercentText(float b) {
  return ResultText(static_cast<double>(b) * 100);
}

// An input the page refuses runs no kernel: both page runs are compared.
// Otherwise the literal loops run once, for the kernel bits and for the
// texts the page must show.
TEST(ExtendedErlangBDifferential, BlockingCommand) {
  std::atomic<std::size_t> evaluated{0};
  const auto differences = RunInputs(kBlockingInputs, [&](std::size_t i) {
    Draw draw(Seed(201, i));
    const double value = TrafficValue(draw);
    const Fields typed = {
        {kTraffic, QuantityOrEdge(draw, value)},
        {kLines, QuantityOrEdge(draw, LinesNear(draw, value))},
        {kRecall, RecallText(draw)}};
    const float a = ReadSingleQuantity(typed.at(kTraffic));
    const float n = ReadSingleQuantity(typed.at(kLines));
    const RecallFactor recall = ReadRecallFactor(typed.at(kRecall));
    if (Overflows(a) || Overflows(n) || !recall.valid) {
      return DiffPages(ExtendedErlangBBlockingCommand,
                       reference::ExtendedErlangBBlockingCommand, typed);
    }
    ++evaluated;
    const double literal = reference::ExtendedErlangB(a, n, recall.r);
    const std::string kernel =
        DiffBits("ExtendedErlangB", ExtendedErlangB(a, n, recall.r), literal);
    if (!kernel.empty()) return FieldsText(typed) + ": " + kernel;
    return DiffPageTexts(ExtendedErlangBBlockingCommand, typed,
                         {{kBlocking, BlockingPercentText(ToSingle(literal))}},
                         kTraffic);
  });
  EXPECT_TRUE(differences.empty()) << Summary(differences);
  EXPECT_GT(evaluated, kBlockingInputs / 2);
}

TEST(ExtendedErlangBDifferential, LinesCommand) {
  std::atomic<std::size_t> searched{0};
  const auto differences = RunInputs(kLinesInputs, [&](std::size_t i) {
    Draw draw(Seed(202, i));
    const Fields typed = {{kDesiredBlocking, DesiredText(draw)},
                          {kTraffic, QuantityOrEdge(draw, TrafficValue(draw))},
                          {kRecall, RecallText(draw)}};
    const DesiredBlockingSingle desired =
        ReadDesiredBlockingSingle(typed.at(kDesiredBlocking));
    const float a = ReadSingleQuantity(typed.at(kTraffic));
    const RecallFactor recall = ReadRecallFactor(typed.at(kRecall));
    if (!desired.valid || Overflows(a) || !recall.valid) {
      return DiffPages(ExtendedErlangBLinesCommand,
                       reference::ExtendedErlangBLinesCommand, typed);
    }
    ++searched;
    const double lines =
        reference::ExtendedErlangBLines(desired.p, a, recall.r);
    std::string kernel =
        DiffBits("ExtendedErlangBLines",
                 ExtendedErlangBLines(desired.p, a, recall.r), lines);
    const float n = ToSingle(lines);
    const double blocking = reference::ExtendedErlangB(a, n, recall.r);
    if (kernel.empty()) {
      kernel = DiffBits("ExtendedErlangB at the lines found",
                        ExtendedErlangB(a, n, recall.r), blocking);
    }
    if (!kernel.empty()) return FieldsText(typed) + ": " + kernel;
    return DiffPageTexts(ExtendedErlangBLinesCommand, typed,
                         {{kLines, NumberToText(n)},
                          {kBlocking, BlockingPercentText(ToSingle(blocking))}},
                         kTraffic);
  });
  EXPECT_TRUE(differences.empty()) << Summary(differences);
  EXPECT_GT(searched, kLinesInputs / 2);
}

TEST(ExtendedErlangBDifferential, TrafficCommand) {
  std::atomic<std::size_t> searched{0};
  const auto differences = RunInputs(kTrafficInputs, [&](std::size_t i) {
    Draw draw(Seed(203, i));
    const Fields typed = {{kDesiredBlocking, DesiredText(draw)},
                          {kLines, QuantityOrEdge(draw, TrafficValue(draw))},
                          {kRecall, RecallText(draw)}};
    const DesiredBlockingSingle desired =
        ReadDesiredBlockingSingle(typed.at(kDesiredBlocking));
    const float n = ReadSingleQuantity(typed.at(kLines));
    const RecallFactor recall = ReadRecallFactor(typed.at(kRecall));
    if (!desired.valid || Overflows(n) || !recall.valid) {
      return DiffPages(ExtendedErlangBTrafficCommand,
                       reference::ExtendedErlangBTrafficCommand, typed);
    }
    ++searched;
    const double traffic =
        reference::ExtendedErlangBTraffic(desired.p, n, recall.r);
    std::string kernel =
        DiffBits("ExtendedErlangBTraffic",
                 ExtendedErlangBTraffic(desired.p, n, recall.r), traffic);
    const float a = ToSingle(traffic);
    const double blocking = reference::ExtendedErlangB(a, n, recall.r);
    if (kernel.empty()) {
      kernel = DiffBits("ExtendedErlangB at the traffic found",
                        ExtendedErlangB(a, n, recall.r), blocking);
    }
    if (!kernel.empty()) return FieldsText(typed) + ": " + kernel;
    return DiffPageTexts(ExtendedErlangBTrafficCommand, typed,
                         {{kTraffic, ResultText(a)},
                          {kBlocking, BlockingPercentText(ToSingle(blocking))}},
                         kLines);
  });
  EXPECT_TRUE(differences.empty()) << Summary(differences);
  EXPECT_GT(searched, kTrafficInputs / 2);
}

// The page's own edge cases and the slowest input known for the literal
// loops (about 95 s), compared page run against page run.
TEST(ExtendedErlangBDifferential, EdgeCases) {
  struct Row {
    Command shipped, reference;
    Fields typed;
  };
  const Command kBlocking[] = {ExtendedErlangBBlockingCommand,
                               reference::ExtendedErlangBBlockingCommand};
  const Command kLinesFor[] = {ExtendedErlangBLinesCommand,
                               reference::ExtendedErlangBLinesCommand};
  const Command kTrafficFor[] = {ExtendedErlangBTrafficCommand,
                                 reference::ExtendedErlangBTrafficCommand};
  const std::vector<Row> rows = {
      {kTrafficFor[0],
       kTrafficFor[1],
       {{kLines, "2.69005e+15"},
        {kDesiredBlocking, "0.05516"},
        {kRecall, "66.3"}}},
      {kBlocking[0],
       kBlocking[1],
       {{kTraffic, "10"}, {kLines, "15"}, {kRecall, "100"}}},
      {kBlocking[0],
       kBlocking[1],
       {{kTraffic, "10"}, {kLines, "10"}, {kRecall, "100"}}},
      {kBlocking[0],
       kBlocking[1],
       {{kTraffic, "10"}, {kLines, "15"}, {kRecall, "1e2"}}},
      {kBlocking[0],
       kBlocking[1],
       {{kTraffic, "1e19"}, {kLines, "1e19"}, {kRecall, "500"}}},
      {kBlocking[0], kBlocking[1], {}},
      {kLinesFor[0],
       kLinesFor[1],
       {{kTraffic, "100"}, {kDesiredBlocking, "5"}, {kRecall, "50"}}},
      {kLinesFor[0],
       kLinesFor[1],
       {{kTraffic, "100"}, {kDesiredBlocking, "5"}, {kRecall, "100"}}},
      {kLinesFor[0],
       kLinesFor[1],
       {{kTraffic, "10"}, {kDesiredBlocking, "99.99"}, {kRecall, "50"}}},
      {kLinesFor[0],
       kLinesFor[1],
       {{kTraffic, "10"}, {kDesiredBlocking, "0.01"}, {kRecall, "50"}}},
      {kLinesFor[0],
       kLinesFor[1],
       {{kTraffic, "10"}, {kDesiredBlocking, "0.0101"}, {kRecall, "50"}}},
      {kLinesFor[0],
       kLinesFor[1],
       {{kTraffic, "1e19"}, {kDesiredBlocking, "150"}, {kRecall, "500"}}},
      {kTrafficFor[0],
       kTrafficFor[1],
       {{kLines, "15"}, {kDesiredBlocking, "5"}, {kRecall, "50"}}},
      {kTrafficFor[0],
       kTrafficFor[1],
       {{kLines, "18"}, {kDesiredBlocking, "99.99"}, {kRecall, "50"}}},
      {kTrafficFor[0],
       kTrafficFor[1],
       {{kLines, "18"}, {kDesiredBlocking, "0.01"}, {kRecall, "50"}}},
      {kTrafficFor[0],
       kTrafficFor[1],
       {{kLines, "0"}, {kDesiredBlocking, "1"}, {kRecall, "50"}}},
      {kTrafficFor[0],
       kTrafficFor[1],
       {{kLines, "18"}, {kDesiredBlocking, "0.005"}, {kRecall, "50"}}},
      {kTrafficFor[0],
       kTrafficFor[1],
       {{kLines, "1e19"}, {kDesiredBlocking, "1"}}},
  };
  const auto differences = RunInputs(rows.size(), [&](std::size_t i) {
    return DiffPages(rows[i].shipped, rows[i].reference, rows[i].typed);
  });
  EXPECT_TRUE(differences.empty()) << Summary(differences);
}

// Arguments no page passes: negative, zero, NaN and infinite traffic and
// lines, recall factors beyond [0, 1], targets on and beyond the range ends.
const double kSpecialValues[] = {0,    -0.0, 1,   -1,       0.5,      2.5,
                                 1e-3, 1e8,  NAN, INFINITY, -INFINITY};
const double kSpecialRecalls[] = {0, 1, -0.5, 2, 1e10, NAN, INFINITY};
const double kSpecialTargets[] = {0.0001,  0.00009999,   0.9999,  0.99990001,
                                  0.00009, 0.0000900001, 0.99991, 0.9999099,
                                  0.05,    NAN,          -0.5,    1.5};

// One of the special values, or a drawn single in [1e-3, top] of either sign.
double SpecialOrDrawn(Draw& draw, double top) {
  if (draw.OneIn(3)) {
    const double x = draw.Pick(kSpecialValues);
    if (!(std::fabs(x) > top) || std::isinf(x)) return x;
  }
  const double x = ToSingle(draw.LogUniform(1e-3, top));
  return draw.OneIn(4) ? -x : x;
}

double SpecialOrDrawnRecall(Draw& draw) {
  return draw.OneIn(2) ? draw.Pick(kSpecialRecalls) : draw.Unit();
}

std::string Arguments(const char* names, double x, double y, double z) {
  char text[96];
  std::snprintf(text, sizeof text, "%s %.9g, %.9g, %.9g: ", names, x, y, z);
  return text;
}

TEST(ExtendedErlangBDifferential, BlockingKernelOutsideThePageRange) {
  const auto differences = RunInputs(kBlockingInputs, [&](std::size_t i) {
    Draw draw(Seed(204, i));
    const double a = SpecialOrDrawn(draw, 1e8);
    const double n = SpecialOrDrawn(draw, 1e8);
    const double r = SpecialOrDrawnRecall(draw);
    const std::string d = DiffBits("ExtendedErlangB", ExtendedErlangB(a, n, r),
                                   reference::ExtendedErlangB(a, n, r));
    return d.empty() ? d : Arguments("a, n, r", a, n, r) + d;
  });
  EXPECT_TRUE(differences.empty()) << Summary(differences);
}

// The literal searches often run all 1001 iterations of 1001 ErlangB sums, so
// these stay at small traffic and lines.
TEST(ExtendedErlangBDifferential, SearchKernelsOutsideThePageRange) {
  constexpr std::size_t kInputs = 1000;  // whole in the test command too
  const auto differences = RunInputs(kInputs, [&](std::size_t i) {
    Draw draw(Seed(205, i));
    const double x = SpecialOrDrawn(draw, 100);
    const double r = SpecialOrDrawnRecall(draw);
    const double p =
        ToSingle(draw.OneIn(2) ? draw.Pick(kSpecialTargets) : draw.Unit());
    std::string d =
        DiffBits("ExtendedErlangBLines", ExtendedErlangBLines(p, x, r),
                 reference::ExtendedErlangBLines(p, x, r));
    if (d.empty()) {
      d = DiffBits("ExtendedErlangBTraffic", ExtendedErlangBTraffic(p, x, r),
                   reference::ExtendedErlangBTraffic(p, x, r));
    }
    return d.empty() ? d : Arguments("p, x, r", p, x, r) + d;
  });
  EXPECT_TRUE(differences.empty()) << Summary(differences);
}

}  // namespace
}  // namespace zandrel::differential
