// Timing of the page commands at typical inputs, run through a memory form.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "pages/erlang_b_page.h"
#include "pages/memory_page_form.h"

namespace zandrel {
namespace {

void RunCommand(benchmark::State& state, void (*command)(PageForm&),
                const std::map<int, std::string>& fields) {
  for (auto _ : state) {
    MemoryPageForm form(fields);
    form.SetRecording(false);
    command(form);
    benchmark::DoNotOptimize(form.Fields());
  }
}

BENCHMARK_CAPTURE(RunCommand, ErlangBBlocking_10_15, ErlangBBlockingCommand,
                  {{1011, "10"}, {1009, "15"}});
BENCHMARK_CAPTURE(RunCommand, ErlangBLines_10_1pct, ErlangBLinesCommand,
                  {{1011, "10"}, {1004, "1"}});
BENCHMARK_CAPTURE(RunCommand, ErlangBTraffic_18_1pct, ErlangBTrafficCommand,
                  {{1009, "18"}, {1004, "1"}});

}  // namespace
}  // namespace zandrel
