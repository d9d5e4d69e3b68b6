// The Erlang C kernels and page commands against the literal loops, on seeded
// random inputs and the page's edge cases: every kernel result the same bits,
// every page run the same calls, texts, messages and focus.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>

#include "models/erlang_c.h"
#include "models/erlang_c_dimensioning.h"
#include "numtext/text_to_number.h"
#include "pages/control_ids.h"
#include "pages/erlang_c_page.h"
#include "pages/erlang_c_steps.h"
#include "tests/reference/differential.h"
#include "tests/reference/reference_kernels.h"
#include "tests/reference/reference_pages.h"

namespace zandrel::differential {
namespace {

using namespace delay_page;

// Sets both the number of inputs per command and, through the floor at the end of the test, how
// many of them must reach a kernel.
const std::size_t kInputsPerCommand = InputCount(100000, 5000);

// 500000000 and 5e8 spell one number in two ways, and 500000001 lies just above it. 1e400 and
// -1e400 lie beyond the range of a double. The table serves traffic, lines, hold time and
// threshold alike.
const char* const kQuantityEdges[] = {
    "",    "0",         "-0",        "-5",   "abc",   "&H10",  "1e2",
    "0.1", "0.15",      "0.3",       "3.7",  "10",    "12",    "5e8",
    "1e9", "500000000", "500000001", "1e18", "1e400", "-1e400"};
// Around the ends of the range that WaitingPasses keeps: "0.009" becomes about 0.00009 and is
// refused, "0.01" and "99.99" land at the ends, and "150" becomes 1.5 and is refused.
const char* const kPercentEdges[] = {"",    "0",  "0.01",  "0.009",
                                     "20",  "50", "99.98", "99.99",
                                     "150", "-5", "1e3",   "abc"};
const char* const kTargetEdges[] = {"", "0", "-1", "0.5", "20", "1e2", "abc"};

// The first kernel result whose bits differ, or "".
class BitsCheck {
 public:
  // Once a difference is held, later calls leave it alone, so the report names the earliest kernel
  // that went wrong. The arguments are evaluated before the call, so both kernels still run each
  // time.
  void operator()(const char* what, double shipped, double reference) {
    if (first_.empty()) first_ = DiffBits(what, shipped, reference);
  }
  const std::string& First() const { return first_; }

 private:
  std::string first_;
};

// The forward results that the page writes after a search or at typed lines.
void CheckOutputsAt(BitsCheck& check, double a, double n, double h, double t) {
  // Both sides get the same arguments, and after a search these hold the reference's result. A
  // difference found here therefore lies in the forward kernel and is not carried over from the
  // search.
  check("ErlangC", ErlangC(a, n), reference::ErlangC(a, n));
  check("ErlangCQueueLength", ErlangCQueueLength(a, n),
        reference::ErlangCQueueLength(a, n));
  check("ErlangCWaitTime", ErlangCWaitTime(a, n, h),
        reference::ErlangCWaitTime(a, n, h));
  check("ErlangCWaitBeyond", ErlangCWaitBeyond(a, n, h, t),
        reference::ErlangCWaitBeyond(a, n, h, t));
}

// Every Input field typed, every Output field stale, so that the clearing
// and the reading of each command's own fields show.
Fields DrawInputs(Draw& draw) {
  // An edge text drops the value passed in, but the lines are drawn from the number a and not from
  // the traffic text, so they stay near a even when the traffic field shows an edge case.
  auto quantity = [&](double value) -> std::string {
    return draw.OneIn(16) ? draw.Pick(kQuantityEdges)
                          : draw.QuantityText(value);
  };
  auto percent = [&]() -> std::string {
    return draw.OneIn(16) ? draw.Pick(kPercentEdges) : draw.PercentText();
  };
  auto target = [&](double lo, double hi) -> std::string {
    return draw.OneIn(16) ? draw.Pick(kTargetEdges)
                          : draw.DecimalText(draw.LogUniform(lo, hi));
  };
  const double a = draw.LogUniform(1e-3, 1e9);
  // Lines just above the traffic half the time, where ErlangC sums longest.
  const double n = draw.OneIn(2) ? a * (1 + draw.LogUniform(1e-9, 1))
                                 : draw.LogUniform(1e-3, 1e9);
  // Braced initializers are evaluated from left to right, so the draws come in a fixed order.
  // Adding or moving a row changes the inputs that the seeds stand for.
  Fields fields = {{kTraffic, quantity(a)},
                   {kLines, quantity(n)},
                   {kDesiredWaiting, percent()},
                   {kDesiredQueueLength, target(1e-4, 1e4)},
                   {kHoldTime, quantity(draw.LogUniform(1e-2, 1e5))},
                   {kDesiredWaitTime, target(1e-4, 1e5)},
                   {kThreshold, quantity(draw.LogUniform(1e-2, 1e5))},
                   {kDesiredBeyond, percent()}};
  for (int id : {kTrafficOut, kLinesOut, kWaitingOut, kQueueLengthOut,
                 kWaitTimeOut, kBeyondOut}) {
    fields[id] = "stale";
  }
  return fields;
}

// The values as the commands read them; each command takes what it needs.
struct Read {
  // Each field is looked up with at(), so DrawInputs must fill all eight input ids. Percents
  // become fractions, "20" giving 0.2; dividing by 100 instead can round to other bits and would
  // check the kernels at other arguments. The threshold is read in two ways because
  // CheckLinesForWaitBeyond takes the ParseValue reading and the other checks take the
  // TextToNumber one.
  explicit Read(const Fields& f)
      : a(TextToNumber(f.at(kTraffic))),
        n(TextToNumber(f.at(kLines))),
        p(ParseValue(f.at(kDesiredWaiting)) * 0.01),
        q(ParseValue(f.at(kDesiredQueueLength))),
        h(TextToNumber(f.at(kHoldTime))),
        w(ParseValue(f.at(kDesiredWaitTime))),
        typedT(TextToNumber(f.at(kThreshold))),
        parsedT(ParseValue(f.at(kThreshold))),
        pT(ParseValue(f.at(kDesiredBeyond)) * 0.01) {}

  // Written as a negation so that NaN, which compares false with everything, passes; a <=
  // kDelayPageCeiling would refuse it. The ceiling itself passes too.
  bool TrafficPasses() const { return !(a > kDelayPageCeiling); }
  bool LinesPass() const { return !(n > kDelayPageCeiling); }
  // Both ends belong to the range, and NaN passes here as well.
  bool WaitingPasses() const { return !(p < 0.0001 || p > 0.9999); }
  // Equal traffic and lines are refused: 12 against 12 fails, 12 against 12.5 passes.
  bool BelowLines() const { return !(a >= n); }

  double a, n, p, q, h, w, typedT, parsedT, pT;
};

// Kernel checks of one command: what it would compute for the texts, if its
// checks pass. Returns whether a kernel ran.
using KernelCheck = bool (*)(const Read& in, BitsCheck& check);

// Serves the three commands that search for nothing and work straight from the typed traffic and
// lines. These must satisfy a < n, unless one of them is NaN.
bool CheckWaiting(const Read& in, BitsCheck& check) {
  if (!in.TrafficPasses() || !in.LinesPass() || !in.BelowLines()) return false;
  CheckOutputsAt(check, in.a, in.n, in.h, in.typedT);
  return true;
}

// The typed lines are not checked, because here the lines are the result. The outputs are then
// compared at the reference's n, so a wrong search result does not blur the forward checks.
bool CheckLines(const Read& in, BitsCheck& check) {
  if (!in.WaitingPasses() || !in.TrafficPasses()) return false;
  const double n = reference::ErlangCLines(in.p, in.a);
  check("ErlangCLines", ErlangCLines(in.p, in.a), n);
  CheckOutputsAt(check, in.a, n, in.h, in.typedT);
  return true;
}

// Zero lines count as a refusal, and since -0 equals 0 the test catches negative zero too. The
// desired waiting is tested first, but the order has no effect on the result.
bool CheckTraffic(const Read& in, BitsCheck& check) {
  if (!in.WaitingPasses() || !in.LinesPass() || in.n == 0) return false;
  const double a = reference::ErlangCTraffic(in.p, in.n);
  check("ErlangCTraffic", ErlangCTraffic(in.p, in.n), a);
  CheckOutputsAt(check, a, in.n, in.h, in.typedT);
  return true;
}

// The target w has no range check, so zero and negative wait times go into the search as they are.
bool CheckLinesForWaitTime(const Read& in, BitsCheck& check) {
  if (!in.TrafficPasses()) return false;
  const double n = reference::ErlangCLinesForWaitTime(in.w, in.a, in.h);
  check("ErlangCLinesForWaitTime", ErlangCLinesForWaitTime(in.w, in.a, in.h),
        n);
  CheckOutputsAt(check, in.a, n, in.h, in.typedT);
  return true;
}

// The hold time plays no part in this search and enters only through the outputs checked
// afterwards.
bool CheckLinesForQueueLength(const Read& in, BitsCheck& check) {
  if (!in.TrafficPasses()) return false;
  const double n = reference::ErlangCLinesForQueueLength(in.q, in.a);
  check("ErlangCLinesForQueueLength", ErlangCLinesForQueueLength(in.q, in.a),
        n);
  CheckOutputsAt(check, in.a, n, in.h, in.typedT);
  return true;
}

// Uses parsedT for the search and for the outputs alike; mixing in typedT would check the outputs
// at another threshold whenever the two readings of the text differ.
bool CheckLinesForWaitBeyond(const Read& in, BitsCheck& check) {
  if (!in.TrafficPasses()) return false;
  const double n =
      reference::ErlangCLinesForWaitBeyond(in.pT, in.a, in.h, in.parsedT);
  check("ErlangCLinesForWaitBeyond",
        ErlangCLinesForWaitBeyond(in.pT, in.a, in.h, in.parsedT), n);
  CheckOutputsAt(check, in.a, n, in.h, in.parsedT);
  return true;
}

// One test case. The refusals in kernels have to follow those of the command, or the kernels get
// checked on inputs that the page turns away.
struct DelayCommand {
  const char* name;
  std::uint64_t seed;
  Command shipped;
  Command reference;
  KernelCheck kernels;
};

// The seeds differ from row to row, so each command gets its own series of inputs. A new row needs
// a seed of its own and a name not yet taken.
const DelayCommand kCommands[] = {
    {"Waiting", 301, ErlangCWaitingCommand, reference::ErlangCWaitingCommand,
     CheckWaiting},
    {"Lines", 302, ErlangCLinesCommand, reference::ErlangCLinesCommand,
     CheckLines},
    {"Traffic", 303, ErlangCTrafficCommand, reference::ErlangCTrafficCommand,
     CheckTraffic},
    {"WaitTime", 304, ErlangCWaitTimeCommand, reference::ErlangCWaitTimeCommand,
     CheckWaiting},
    {"LinesForWaitTime", 305, ErlangCLinesForWaitTimeCommand,
     reference::ErlangCLinesForWaitTimeCommand, CheckLinesForWaitTime},
    {"LinesForQueueLength", 306, ErlangCLinesForQueueLengthCommand,
     reference::ErlangCLinesForQueueLengthCommand, CheckLinesForQueueLength},
    {"WaitBeyond", 307, ErlangCWaitBeyondCommand,
     reference::ErlangCWaitBeyondCommand, CheckWaiting},
    {"LinesForWaitBeyond", 308, ErlangCLinesForWaitBeyondCommand,
     reference::ErlangCLinesForWaitBeyondCommand, CheckLinesForWaitBeyond},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DelayCommand. Without it a failing case is printed as raw bytes.
void PrintTo(const DelayCommand& c, std::ostream* os) { *os << c.name; }

class ErlangCDifferential : public testing::TestWithParam<DelayCommand> {};

TEST_P(ErlangCDifferential, MatchesTheLiteralLoops) {
  const DelayCommand& c = GetParam();
  // Atomic because the inputs can run on several threads at once.
  std::atomic<std::size_t> computed{0};
  const auto differences = RunInputs(kInputsPerCommand, [&](std::size_t i) {
    // Each input builds its own generator from the seed and its index, so its texts do not depend
    // on which inputs ran before it.
    Draw draw(Seed(c.seed, i));
    const Fields typed = DrawInputs(draw);
    BitsCheck check;
    if (c.kernels(Read(typed), check)) ++computed;
    // Kernel differences are reported first, since they say more than the page texts that follow
    // from them.
    if (!check.First().empty()) {
      return FieldsText(typed) + ": " + check.First();
    }
    // Reached also when no kernel ran, so refusals are compared as page runs too.
    return DiffPages(c.shipped, c.reference, typed);
  });
  EXPECT_TRUE(differences.empty()) << Summary(differences);
  // Keeps the test from passing on refusals alone. With 100000 inputs, at least 33334 must reach a
  // kernel.
  EXPECT_GT(computed, kInputsPerCommand / 3);
}

INSTANTIATE_TEST_SUITE_P(Commands, ErlangCDifferential,
                         testing::ValuesIn(kCommands),
                         [](const testing::TestParamInfo<DelayCommand>& info) {
                           // GoogleTest accepts only letters, digits and underscores here, and
                           // each name must be unique within the suite.
                           return std::string(info.param.name);
                         });

// Arguments no page passes: NaN, infinite and negative traffic and lines,
// traffic beyond the page's ceiling, and any hold time, threshold and target.
TEST(ErlangCDifferentialKernels, OutsideThePageRange) {
  const std::size_t kInputs = InputCount(20000, 2000);
  // 0 and -0.0 compare equal but differ in their bits, so both are tried.
  const double kSpecial[] = {0, -0.0, 1,   -1,       0.5,      1.5,
                             2, 1e6,  NAN, INFINITY, -INFINITY};
  const auto differences = RunInputs(kInputs, [&](std::size_t i) {
    Draw draw(Seed(320, i));
    // A quarter of the values are special and ignore top; of the rest, a quarter turn negative.
    auto value = [&](double top) {
      if (draw.OneIn(4)) return draw.Pick(kSpecial);
      const double x = draw.LogUniform(1e-3, top);
      return draw.OneIn(4) ? -x : x;
    };
    const double a = value(1e6);
    // With infinite lines k - 1 stays k, and a NaN term then keeps the
    // literal loop going for ever; no page passes such lines.
    double n = draw.OneIn(2) ? a + value(1e3) : value(1e6);
    // Tested after the sum, because an infinite a or an infinite offset can each make n infinite.
    // Negative infinity and NaN stay in.
    if (n == INFINITY) n = 1e6;
    const double h = value(1e5);
    const double t = value(1e5);
    // One target serves as a probability, a queue length and a wait time, hence the two kinds of
    // draw.
    const double target = draw.OneIn(2) ? value(1e3) : draw.Unit();
    BitsCheck check;
    CheckOutputsAt(check, a, n, h, t);
    check("ErlangCLines", ErlangCLines(target, a),
          reference::ErlangCLines(target, a));
    check("ErlangCLinesForQueueLength", ErlangCLinesForQueueLength(target, a),
          reference::ErlangCLinesForQueueLength(target, a));
    check("ErlangCLinesForWaitTime", ErlangCLinesForWaitTime(target, a, h),
          reference::ErlangCLinesForWaitTime(target, a, h));
    check("ErlangCLinesForWaitBeyond",
          ErlangCLinesForWaitBeyond(target, a, h, t),
          reference::ErlangCLinesForWaitBeyond(target, a, h, t));
    check("ErlangCTraffic", ErlangCTraffic(target, n),
          reference::ErlangCTraffic(target, n));
    // An empty std::string and not "", because both returns of the lambda must have the same type.
    if (check.First().empty()) return std::string();
    char args[160];
    // Seventeen significant digits bring back the exact double, so a failing case can be rerun
    // from the message.
    std::snprintf(args, sizeof args,
                  "a %.17g, n %.17g, h %.17g, T %.17g, target %.17g: ", a, n, h,
                  t, target);
    return args + check.First();
  });
  EXPECT_TRUE(differences.empty()) << Summary(differences);
}

}  // namespace
}  // namespace zandrel::differential
