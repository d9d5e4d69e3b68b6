// zandrel_slow_sweep: a seeded random search for the page inputs that keep a
// command busy longest. For each page command it times the command on
// random field texts (drawn where the kernels work hardest: huge traffic and
// lines, lines near the traffic, small targets), then perturbs the slowest
// inputs found for a few rounds, and prints the slowest of all.
//
//   zandrel_slow_sweep                      every command, 2000 draws each
//   zandrel_slow_sweep ExtendedErlangBLines 5000 7
//                                           one command, 5000 draws, seed 7
//   zandrel_slow_sweep all 200 1 literal    time the literal loops instead
//                                           (minutes per input on the
//                                           Extended Erlang B page)
//
// Output, one line per input, slowest first:
//   ExtendedErlangBTraffic  0.0213 s  1004="0.05516" 1009="2.69005e+15" ...
// The timings are wall-clock on this machine; the benchmark in
// page_commands_bench.cpp times the inputs found here properly.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "pages/control_ids.h"
#include "pages/erlang_b_page.h"
#include "pages/erlang_c_page.h"
#include "pages/extended_erlang_b_page.h"
#include "pages/memory_page_form.h"
#include "tests/reference/reference_pages.h"

namespace zandrel {
namespace {

using Fields = std::map<int, std::string>;
using Command = void (*)(PageForm&);

class Draws {
 public:
  explicit Draws(unsigned long long seed) : engine_(seed) {}

  double Unit() { return std::uniform_real_distribution<>(0, 1)(engine_); }
  bool OneIn(int n) { return engine_() % n == 0; }
  double LogUniform(double lo, double hi) {
    return std::pow(10, std::log10(lo) + Unit() * std::log10(hi / lo));
  }
  // Small targets make the Erlang B sums longest, so they come up often.
  double Percent() {
    return OneIn(2) ? LogUniform(0.01, 100) : LogUniform(0.01, 0.05);
  }
  // A value near x: relative steps from 1e-9 to 1 either way.
  double Near(double x) {
    const double step = LogUniform(1e-9, 1);
    return OneIn(2) ? x * (1 + step) : x / (1 + step);
  }

 private:
  std::mt19937_64 engine_;
};

std::string Quantity(double x) {
  char text[40];
  std::snprintf(text, sizeof text, "%.9g", x);
  return text;
}

std::string Decimal(double x) {
  char text[400];
  std::snprintf(text, sizeof text, "%.6f", x);
  return text;
}

// The numbers behind one input; a command's texts are made from them.
struct Draw {
  double traffic, lines, percent, recall, hold, wait, queue, threshold;
};

Draw DrawFor(Draws& draws, double ceiling) {
  Draw d;
  d.traffic = draws.LogUniform(1e-3, ceiling);
  d.lines =
      draws.OneIn(2) ? draws.Near(d.traffic) : draws.LogUniform(1e-3, ceiling);
  d.percent = draws.Percent();
  d.recall = draws.OneIn(4) ? 100 : draws.Unit() * 100;
  d.hold = draws.LogUniform(1e-2, 1e4);
  d.wait = draws.LogUniform(1e-4, 1e4);
  d.queue = draws.LogUniform(1e-4, 1e4);
  d.threshold = draws.LogUniform(1e-2, 1e4);
  return d;
}

Draw Perturbed(Draws& draws, Draw d, double ceiling) {
  auto nudge = [&](double& x, double top) {
    if (draws.OneIn(2)) x = std::min(top, draws.Near(x));
  };
  nudge(d.traffic, ceiling);
  nudge(d.lines, ceiling);
  nudge(d.percent, 99.99);
  nudge(d.recall, 100);
  nudge(d.hold, 1e4);
  nudge(d.wait, 1e4);
  nudge(d.queue, 1e4);
  nudge(d.threshold, 1e4);
  return d;
}

struct SweptCommand {
  const char* name;
  Command shipped;
  Command literal;
  double ceiling;  // of traffic and lines on the page
  Fields (*texts)(const Draw&);
};

namespace loss = loss_page;

Fields LossBlocking(const Draw& d) {
  return {{loss::kTraffic, Quantity(d.traffic)},
          {loss::kLines, Quantity(d.lines)},
          {loss::kRecall, Decimal(d.recall)}};
}
Fields LossLines(const Draw& d) {
  return {{loss::kTraffic, Quantity(d.traffic)},
          {loss::kDesiredBlocking, Decimal(d.percent)},
          {loss::kRecall, Decimal(d.recall)}};
}
Fields LossTraffic(const Draw& d) {
  return {{loss::kLines, Quantity(d.lines)},
          {loss::kDesiredBlocking, Decimal(d.percent)},
          {loss::kRecall, Decimal(d.recall)}};
}

Fields DelayAll(const Draw& d) {
  namespace delay = delay_page;
  return {{delay::kTraffic, Quantity(d.traffic)},
          {delay::kLines, Quantity(d.lines)},
          {delay::kDesiredWaiting, Decimal(d.percent)},
          {delay::kDesiredQueueLength, Decimal(d.queue)},
          {delay::kHoldTime, Quantity(d.hold)},
          {delay::kDesiredWaitTime, Decimal(d.wait)},
          {delay::kThreshold, Decimal(d.threshold)},
          {delay::kDesiredBeyond, Decimal(d.percent)}};
}

constexpr double kLossCeiling = 1e18;
constexpr double kDelayCeiling = 5e8;

const SweptCommand kCommands[] = {
    {"ErlangBBlocking", ErlangBBlockingCommand,
     reference::ErlangBBlockingCommand, kLossCeiling, LossBlocking},
    {"ErlangBLines", ErlangBLinesCommand, reference::ErlangBLinesCommand,
     kLossCeiling, LossLines},
    {"ErlangBTraffic", ErlangBTrafficCommand, reference::ErlangBTrafficCommand,
     kLossCeiling, LossTraffic},
    {"ExtendedErlangBBlocking", ExtendedErlangBBlockingCommand,
     reference::ExtendedErlangBBlockingCommand, kLossCeiling, LossBlocking},
    {"ExtendedErlangBLines", ExtendedErlangBLinesCommand,
     reference::ExtendedErlangBLinesCommand, kLossCeiling, LossLines},
    {"ExtendedErlangBTraffic", ExtendedErlangBTrafficCommand,
     reference::ExtendedErlangBTrafficCommand, kLossCeiling, LossTraffic},
    {"ErlangCWaiting", ErlangCWaitingCommand, reference::ErlangCWaitingCommand,
     kDelayCeiling, DelayAll},
    {"ErlangCLines", ErlangCLinesCommand, reference::ErlangCLinesCommand,
     kDelayCeiling, DelayAll},
    {"ErlangCTraffic", ErlangCTrafficCommand, reference::ErlangCTrafficCommand,
     kDelayCeiling, DelayAll},
    {"ErlangCWaitTime", ErlangCWaitTimeCommand,
     reference::ErlangCWaitTimeCommand, kDelayCeiling, DelayAll},
    {"ErlangCLinesForWaitTime", ErlangCLinesForWaitTimeCommand,
     reference::ErlangCLinesForWaitTimeCommand, kDelayCeiling, DelayAll},
    {"ErlangCLinesForQueueLength", ErlangCLinesForQueueLengthCommand,
     reference::ErlangCLinesForQueueLengthCommand, kDelayCeiling, DelayAll},
    {"ErlangCWaitBeyond", ErlangCWaitBeyondCommand,
     reference::ErlangCWaitBeyondCommand, kDelayCeiling, DelayAll},
    {"ErlangCLinesForWaitBeyond", ErlangCLinesForWaitBeyondCommand,
     reference::ErlangCLinesForWaitBeyondCommand, kDelayCeiling, DelayAll},
};

double SecondsFor(Command command, const Fields& fields) {
  MemoryPageForm form(fields);
  form.SetRecording(false);
  const auto start = std::chrono::steady_clock::now();
  command(form);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
      .count();
}

struct Timed {
  double seconds;
  Draw draw;
};

std::string FieldsText(const Fields& fields) {
  std::string text;
  for (const auto& [id, value] : fields) {
    text += std::to_string(id) + "=\"" + value + "\" ";
  }
  return text;
}

void Sweep(const SweptCommand& c, int draws, unsigned long long seed,
           bool literal) {
  constexpr int kKept = 5;
  constexpr int kRounds = 4;
  Draws source(seed);
  const Command command = literal ? c.literal : c.shipped;
  std::vector<Timed> slowest;
  auto consider = [&](const Draw& d) {
    slowest.push_back({SecondsFor(command, c.texts(d)), d});
    std::sort(
        slowest.begin(), slowest.end(),
        [](const Timed& x, const Timed& y) { return x.seconds > y.seconds; });
    if (slowest.size() > static_cast<std::size_t>(kKept)) slowest.pop_back();
  };
  for (int i = 0; i < draws; ++i) consider(DrawFor(source, c.ceiling));
  for (int round = 0; round < kRounds; ++round) {
    const std::vector<Timed> seeds = slowest;
    for (const Timed& t : seeds) {
      for (int i = 0; i < draws / (kRounds * kKept); ++i) {
        consider(Perturbed(source, t.draw, c.ceiling));
      }
    }
  }
  for (const Timed& t : slowest) {
    std::printf("%-27s %9.4f s  %s\n", c.name, t.seconds,
                FieldsText(c.texts(t.draw)).c_str());
  }
  std::fflush(stdout);
}

}  // namespace
}  // namespace zandrel

int main(int argc, char** argv) {
  const std::string which = argc > 1 ? argv[1] : "all";
  const int draws = argc > 2 ? std::atoi(argv[2]) : 2000;
  const unsigned long long seed = argc > 3 ? std::strtoull(argv[3], 0, 10) : 1;
  const bool literal = argc > 4 && std::string(argv[4]) == "literal";
  for (const zandrel::SweptCommand& c : zandrel::kCommands) {
    if (which == "all" || which == c.name) {
      zandrel::Sweep(c, draws, seed, literal);
    }
  }
  return 0;
}
