// Timing of every page command, run through a memory form, at a typical
// input and at the slowest inputs found by zandrel_slow_sweep, each beside
// the same command run on the literal loops of tests/reference.
//
//   zandrel_bench --benchmark_filter=Shipped     the shipped commands only
//   zandrel_bench --benchmark_filter='Literal/.*/typical'
//   zandrel_bench --benchmark_filter=Literal/ExtendedErlangB.*/worst
//                                                minutes per run
//
// Names read Shipped|Literal/<command>/<typical|worst|worst_literal>.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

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

// Both the Shipped and the Literal benchmarks run through this function, so the two differ only in
// the command they call. The time covers one whole use of a page: building the form, running the
// command and dropping the form again. The results are not compared here.
void RunCommand(benchmark::State& state, Command command,
                const Fields& fields) {
  for (auto _ : state) {
    // A command gets the form by non-const reference and may write to it, so each iteration starts
    // from a new one; in a form kept across iterations, a later run could find fields left by an
    // earlier one. The cost of building it weighs most on the quick typical inputs.
    MemoryPageForm form(fields);
    // This has to come before the command. SecondsFor in the sweep sets up its form in the same
    // way, which keeps the times here comparable with those that picked the inputs.
    form.SetRecording(false);
    command(form);
    // Nothing else reads the results, so this keeps the compiler from treating the fields, and the
    // work that led to them, as dead.
    benchmark::DoNotOptimize(form.Fields());
  }
}

// One input for one command, timed on the shipped command and on its literal counterpart. Rows are
// filled by position, and the two commands have the same type, so a row with them swapped would
// still compile and report each time under the wrong name.
struct BenchCase {
  // Only a label: it becomes the middle part of the benchmark name and is not used to look the
  // function up, so it has to be kept in step with the two pointers by hand.
  const char* command;
  // Has to differ between rows with the same command, as ErlangBLines has three, or their results
  // could not be told apart by name.
  const char* input;  // "typical", or what makes the input slow
  Command shipped;
  // The function of the same name in the reference namespace. It is given the same fields, so its
  // time divided by the shipped one is the speed-up for that input.
  Command literal;
  // Field texts by control id, as they would be typed on the page. ErlangBBlocking gives traffic
  // and lines, for example, and the extended command adds the recall. The ids come from loss for
  // both Erlang B pages and from delay for Erlang C.
  Fields fields;
};

namespace loss = loss_page;
namespace delay = delay_page;

// "worst" is the slowest input zandrel_slow_sweep found for the shipped
// command; "worst_literal" the slowest found for the literal loops, where it
// differs.
const BenchCase kCases[] = {
    // Erlang B page.
    {"ErlangBBlocking",
     "typical",
     ErlangBBlockingCommand,
     reference::ErlangBBlockingCommand,
     {{loss::kTraffic, "10"}, {loss::kLines, "15"}}},
    {"ErlangBBlocking",
     "worst",
     ErlangBBlockingCommand,
     reference::ErlangBBlockingCommand,
     {{loss::kTraffic, "6.89032729e+12"}, {loss::kLines, "6.89032728e+12"}}},
    {"ErlangBLines",
     "typical",
     ErlangBLinesCommand,
     reference::ErlangBLinesCommand,
     {{loss::kTraffic, "10"}, {loss::kDesiredBlocking, "1"}}},
    {"ErlangBLines",
     "worst",
     ErlangBLinesCommand,
     reference::ErlangBLinesCommand,
     {{loss::kTraffic, "1.71515927e+11"},
      {loss::kDesiredBlocking, "0.013085"}}},
    {"ErlangBLines",
     "worst_literal",
     ErlangBLinesCommand,
     reference::ErlangBLinesCommand,
     {{loss::kTraffic, "2.86410632e+11"},
      {loss::kDesiredBlocking, "0.013010"}}},
    {"ErlangBTraffic",
     "typical",
     ErlangBTrafficCommand,
     reference::ErlangBTrafficCommand,
     {{loss::kLines, "18"}, {loss::kDesiredBlocking, "1"}}},
    {"ErlangBTraffic",
     "worst",
     ErlangBTrafficCommand,
     reference::ErlangBTrafficCommand,
     {{loss::kLines, "8.48401983e+11"}, {loss::kDesiredBlocking, "0.011929"}}},
    {"ErlangBTraffic",
     "worst_literal",
     ErlangBTrafficCommand,
     reference::ErlangBTrafficCommand,
     {{loss::kLines, "5.4977599e+11"}, {loss::kDesiredBlocking, "0.010251"}}},
    // Extended Erlang B page.
    {"ExtendedErlangBBlocking",
     "typical",
     ExtendedErlangBBlockingCommand,
     reference::ExtendedErlangBBlockingCommand,
     {{loss::kTraffic, "10"}, {loss::kLines, "15"}, {loss::kRecall, "50"}}},
    {"ExtendedErlangBBlocking",
     "worst",
     ExtendedErlangBBlockingCommand,
     reference::ExtendedErlangBBlockingCommand,
     {{loss::kTraffic, "4.32883314e+11"},
      {loss::kLines, "4.32887541e+11"},
      {loss::kRecall, "96.602818"}}},
    {"ExtendedErlangBLines",
     "typical",
     ExtendedErlangBLinesCommand,
     reference::ExtendedErlangBLinesCommand,
     {{loss::kTraffic, "100"},
      {loss::kDesiredBlocking, "5"},
      {loss::kRecall, "50"}}},
    {"ExtendedErlangBLines",
     "worst",
     ExtendedErlangBLinesCommand,
     reference::ExtendedErlangBLinesCommand,
     {{loss::kTraffic, "2.89438722e+12"},
      {loss::kDesiredBlocking, "0.010566"},
      {loss::kRecall, "84.201776"}}},
    {"ExtendedErlangBLines",
     "worst_literal",
     ExtendedErlangBLinesCommand,
     reference::ExtendedErlangBLinesCommand,
     {{loss::kTraffic, "1.35761188e+15"},
      {loss::kDesiredBlocking, "0.011"},
      {loss::kRecall, "59.3797504"}}},
    {"ExtendedErlangBTraffic",
     "typical",
     ExtendedErlangBTrafficCommand,
     reference::ExtendedErlangBTrafficCommand,
     {{loss::kLines, "15"},
      {loss::kDesiredBlocking, "5"},
      {loss::kRecall, "50"}}},
    {"ExtendedErlangBTraffic",
     "worst",
     ExtendedErlangBTrafficCommand,
     reference::ExtendedErlangBTrafficCommand,
     {{loss::kLines, "1.41231557e+15"},
      {loss::kDesiredBlocking, "0.011264"},
      {loss::kRecall, "100"}}},
    {"ExtendedErlangBTraffic",
     "worst_literal",
     ExtendedErlangBTrafficCommand,
     reference::ExtendedErlangBTrafficCommand,
     {{loss::kLines, "2.69005e+15"},
      {loss::kDesiredBlocking, "0.05516"},
      {loss::kRecall, "66.3"}}},
    // Erlang C page.
    {"ErlangCWaiting",
     "typical",
     ErlangCWaitingCommand,
     reference::ErlangCWaitingCommand,
     {{delay::kTraffic, "10"}, {delay::kLines, "12"}}},
    {"ErlangCWaiting",
     "worst",
     ErlangCWaitingCommand,
     reference::ErlangCWaitingCommand,
     {{delay::kTraffic, "238048405"}, {delay::kLines, "238121439"}}},
    {"ErlangCLines",
     "typical",
     ErlangCLinesCommand,
     reference::ErlangCLinesCommand,
     {{delay::kDesiredWaiting, "20"}, {delay::kTraffic, "10"}}},
    {"ErlangCLines",
     "worst",
     ErlangCLinesCommand,
     reference::ErlangCLinesCommand,
     {{delay::kDesiredWaiting, "0.027569"}, {delay::kTraffic, "489498754"}}},
    {"ErlangCTraffic",
     "typical",
     ErlangCTrafficCommand,
     reference::ErlangCTrafficCommand,
     {{delay::kDesiredWaiting, "20"}, {delay::kLines, "15"}}},
    {"ErlangCTraffic",
     "worst",
     ErlangCTrafficCommand,
     reference::ErlangCTrafficCommand,
     {{delay::kDesiredWaiting, "7.800134"}, {delay::kLines, "495870069"}}},
    {"ErlangCWaitTime",
     "typical",
     ErlangCWaitTimeCommand,
     reference::ErlangCWaitTimeCommand,
     {{delay::kTraffic, "10"},
      {delay::kLines, "13"},
      {delay::kHoldTime, "180"}}},
    {"ErlangCWaitTime",
     "worst",
     ErlangCWaitTimeCommand,
     reference::ErlangCWaitTimeCommand,
     {{delay::kTraffic, "238037044"},
      {delay::kLines, "238110150"},
      {delay::kHoldTime, "250.314649"}}},
    {"ErlangCLinesForWaitTime",
     "typical",
     ErlangCLinesForWaitTimeCommand,
     reference::ErlangCLinesForWaitTimeCommand,
     {{delay::kDesiredWaitTime, "20"},
      {delay::kTraffic, "10"},
      {delay::kHoldTime, "180"}}},
    {"ErlangCLinesForWaitTime",
     "worst",
     ErlangCLinesForWaitTimeCommand,
     reference::ErlangCLinesForWaitTimeCommand,
     {{delay::kDesiredWaitTime, "0.000575"},
      {delay::kTraffic, "479253856"},
      {delay::kHoldTime, "225.189058"}}},
    {"ErlangCLinesForQueueLength",
     "typical",
     ErlangCLinesForQueueLengthCommand,
     reference::ErlangCLinesForQueueLengthCommand,
     {{delay::kDesiredQueueLength, "0.5"}, {delay::kTraffic, "10"}}},
    {"ErlangCLinesForQueueLength",
     "worst",
     ErlangCLinesForQueueLengthCommand,
     reference::ErlangCLinesForQueueLengthCommand,
     {{delay::kDesiredQueueLength, "0.022051"},
      {delay::kTraffic, "484567273"}}},
    {"ErlangCWaitBeyond",
     "typical",
     ErlangCWaitBeyondCommand,
     reference::ErlangCWaitBeyondCommand,
     {{delay::kTraffic, "10"},
      {delay::kLines, "13"},
      {delay::kHoldTime, "180"},
      {delay::kThreshold, "20"}}},
    {"ErlangCWaitBeyond",
     "worst",
     ErlangCWaitBeyondCommand,
     reference::ErlangCWaitBeyondCommand,
     {{delay::kTraffic, "238033420"},
      {delay::kLines, "238110146"},
      {delay::kHoldTime, "250.314649"},
      {delay::kThreshold, "0.177193"}}},
    {"ErlangCLinesForWaitBeyond",
     "typical",
     ErlangCLinesForWaitBeyondCommand,
     reference::ErlangCLinesForWaitBeyondCommand,
     {{delay::kDesiredBeyond, "20"},
      {delay::kTraffic, "10"},
      {delay::kHoldTime, "180"},
      {delay::kThreshold, "20"}}},
    {"ErlangCLinesForWaitBeyond",
     "worst",
     ErlangCLinesForWaitBeyondCommand,
     reference::ErlangCLinesForWaitBeyondCommand,
     {{delay::kDesiredBeyond, "16.150558"},
      {delay::kTraffic, "500000000"},
      {delay::kHoldTime, "5334.45756"},
      {delay::kThreshold, "2313.663376"}}},
};

// Google Benchmark repeats a run until half a second has passed, so a run of
// seconds or minutes is timed once.
int RegisterCases() {
  // Each row gives two benchmarks, registered next to each other so that the shipped and literal
  // times of an input can be read side by side. The 32 rows make 64 benchmarks, the slow literal
  // ones among them, so a run without a filter takes them all.
  for (const BenchCase& c : kCases) {
    const std::string name = std::string(c.command) + "/" + c.input;
    // The arguments after RunCommand are stored with the benchmark and passed to it after the
    // state. The library copies the name too, so the temporary string behind c_str() need last
    // only for this call.
    benchmark::RegisterBenchmark(("Shipped/" + name).c_str(), RunCommand,
                                 c.shipped, c.fields)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Literal/" + name).c_str(), RunCommand,
                                 c.literal, c.fields)
        ->Unit(benchmark::kMillisecond);
  }
  return 0;
}

// Initialising this constant is what runs RegisterCases, before main begins, so the benchmarks are
// known by the time the library applies the filter. It has to stay below kCases: the maps there
// are built at start-up in order of definition, and from above it the loop would read rows not yet
// built.
const int kRegistered = RegisterCases();

}  // namespace
}  // namespace zandrel
