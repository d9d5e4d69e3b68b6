// The Erlang B kernels and page commands against the literal loops, on seeded
// random inputs and the page's edge cases: every kernel result the same bits,
// every page run the same calls, texts, messages and focus.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>

#include "models/erlang_b.h"
#include "models/single_precision.h"
#include "pages/control_ids.h"
#include "pages/erlang_b_page.h"
#include "tests/reference/differential.h"
#include "tests/reference/loss_page_inputs.h"
#include "tests/reference/reference_kernels.h"
#include "tests/reference/reference_pages.h"

namespace zandrel::differential {
namespace {

using namespace loss_page;

// Fixed once at start-up from the environment and shared by the four tests.
const std::size_t kInputsPerCommand = InputCount(100000, 5000);

// Compares the kernel's bits on the numbers read from the typed texts, then the whole page run.
// The kernel goes first because the page comparison sees texts, which can hide a difference in the
// last bits.
TEST(ErlangBDifferential, BlockingCommand) {
  // Counted from several threads, hence atomic.
  std::atomic<std::size_t> evaluated{0};
  const auto differences = RunInputs(kInputsPerCommand, [&](std::size_t i) {
    Draw draw(Seed(101, i));
    const double value = TrafficValue(draw);
    // Braced lists evaluate from left to right, so the draws for traffic come before those for
    // lines on any compiler and input i stays the same.
    const Fields typed = {
        {kTraffic, QuantityOrEdge(draw, value)},
        {kLines, QuantityOrEdge(draw, LinesNear(draw, value))}};
    // Read back from the typed text, because value is not yet what the page receives.
    const float a = ReadSingleQuantity(typed.at(kTraffic));
    const float n = ReadSingleQuantity(typed.at(kLines));
    // Overflowing input skips the kernel but still goes through both commands below.
    if (!Overflows(a) && !Overflows(n)) {
      ++evaluated;
      const std::string kernel =
          DiffBits("ErlangB", ErlangB(a, n), reference::ErlangB(a, n));
      if (!kernel.empty()) return FieldsText(typed) + ": " + kernel;
    }
    return DiffPages(ErlangBBlockingCommand, reference::ErlangBBlockingCommand,
                     typed);
  });
  EXPECT_TRUE(differences.empty()) << Summary(differences);
  // Guards against a run that passes because most inputs were rejected: of 5000, more than 2500
  // must reach the kernel.
  EXPECT_GT(evaluated, kInputsPerCommand / 2);
}

TEST(ErlangBDifferential, LinesCommand) {
  std::atomic<std::size_t> searched{0};
  const auto differences = RunInputs(kInputsPerCommand, [&](std::size_t i) {
    Draw draw(Seed(102, i));
    const Fields typed = {{kDesiredBlocking, DesiredText(draw)},
                          {kTraffic, QuantityOrEdge(draw, TrafficValue(draw))}};
    const DesiredBlocking desired =
        ReadDesiredBlocking(typed.at(kDesiredBlocking));
    const float a = ReadSingleQuantity(typed.at(kTraffic));
    if (desired.valid && !Overflows(a)) {
      ++searched;
      const double shipped = ErlangBLines(desired.p, a);
      const double literal = reference::ErlangBLines(desired.p, a);
      std::string kernel = DiffBits("ErlangBLines", shipped, literal);
      // Both blocking kernels get the same n, the literal search's result narrowed to single
      // precision, so a mismatch there belongs to ErlangB and not to the search.
      const float n = ToSingle(literal);
      if (kernel.empty()) {
        kernel = DiffBits("ErlangB at the lines found", ErlangB(a, n),
                          reference::ErlangB(a, n));
      }
      if (!kernel.empty()) return FieldsText(typed) + ": " + kernel;
    }
    return DiffPages(ErlangBLinesCommand, reference::ErlangBLinesCommand,
                     typed);
  });
  EXPECT_TRUE(differences.empty()) << Summary(differences);
  EXPECT_GT(searched, kInputsPerCommand / 2);
}

// Mirrors the lines test with the roles exchanged: lines are typed, drawn from the same source as
// traffic, and the traffic found becomes the argument for the closing blocking comparison.
TEST(ErlangBDifferential, TrafficCommand) {
  std::atomic<std::size_t> searched{0};
  const auto differences = RunInputs(kInputsPerCommand, [&](std::size_t i) {
    Draw draw(Seed(103, i));
    const Fields typed = {{kDesiredBlocking, DesiredText(draw)},
                          {kLines, QuantityOrEdge(draw, TrafficValue(draw))}};
    const DesiredBlocking desired =
        ReadDesiredBlocking(typed.at(kDesiredBlocking));
    const float n = ReadSingleQuantity(typed.at(kLines));
    if (desired.valid && !Overflows(n)) {
      ++searched;
      const double shipped = ErlangBTraffic(desired.p, n);
      const double literal = reference::ErlangBTraffic(desired.p, n);
      std::string kernel = DiffBits("ErlangBTraffic", shipped, literal);
      const float a = ToSingle(literal);
      if (kernel.empty()) {
        kernel = DiffBits("ErlangB at the traffic found", ErlangB(a, n),
                          reference::ErlangB(a, n));
      }
      if (!kernel.empty()) return FieldsText(typed) + ": " + kernel;
    }
    return DiffPages(ErlangBTrafficCommand, reference::ErlangBTrafficCommand,
                     typed);
  });
  EXPECT_TRUE(differences.empty()) << Summary(differences);
  EXPECT_GT(searched, kInputsPerCommand / 2);
}

// Arguments no page passes: negative, non-whole, zero, NaN and infinite
// traffic and lines, and targets on and beyond the ends of the range.
TEST(ErlangBDifferential, KernelsOutsideThePageRange) {
  const double kSpecial[] = {0,    -0.0, 1,    -1,  0.5,      2.5,
                             1e-3, 1e18, 1e30, NAN, INFINITY, -INFINITY};
  const double kTargets[] = {0.00009, 0.0000900001, 0.99991, 0.9999099,
                             0.5,     NAN,          -0.5,    1.5};
  const auto differences = RunInputs(kInputsPerCommand, [&](std::size_t i) {
    Draw draw(Seed(104, i));
    // A quarter of the values are special ones; of the rest a quarter turn negative, 3 in 16
    // overall.
    auto value = [&] {
      if (draw.OneIn(4)) return draw.Pick(kSpecial);
      const double x = ToSingle(draw.LogUniform(1e-3, 1e18));
      return draw.OneIn(4) ? -x : x;
    };
    const double a = value();
    const double n = value();
    // About half the targets are fixed ones, the others uniform in [0, 1).
    const double p = draw.OneIn(2) ? draw.Pick(kTargets) : draw.Unit();
    std::string d =
        DiffBits("ErlangB", ErlangB(a, n), reference::ErlangB(a, n));
    // Beyond 1e18 a literal search can run for minutes.
    const auto searchable = [](double x) {
      // Finite values beyond the limit are left out, so 1e30 skips the search, while NaN and the
      // infinities still go in.
      return !(std::isfinite(x) && std::fabs(x) > 1e18);
    };
    // Each search is guarded by its own argument, a for lines and n for traffic, and runs only
    // while no difference has been found.
    if (d.empty() && searchable(a)) {
      d = DiffBits("ErlangBLines", ErlangBLines(p, a),
                   reference::ErlangBLines(p, a));
    }
    if (d.empty() && searchable(n)) {
      d = DiffBits("ErlangBTraffic", ErlangBTraffic(p, n),
                   reference::ErlangBTraffic(p, n));
    }
    if (d.empty()) return d;
    char args[96];
    // Nine digits restore any single-precision value, but not a p from Unit; for that, Seed(104,
    // i) with the reported number draws the input again.
    std::snprintf(args, sizeof args, "a %.9g, n %.9g, p %.9g: ", a, n, p);
    return args + d;
  });
  EXPECT_TRUE(differences.empty()) << Summary(differences);
}

}  // namespace
}  // namespace zandrel::differential
