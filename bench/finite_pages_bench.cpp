// Timing of the Engset and finite-queue commands, run through a memory form,
// at 100, 10,000 and 1,000,000 sources, lines and places (each command is
// to answer within 1 ms up to 10,000 and 50 ms up to 10^6), and of the
// classic Erlang B table of 1 to 1,000 lines by 10 targets (within 0.1 s).
//
//   zandrel_finite_pages_bench --benchmark_filter=Engset
//   zandrel_finite_pages_bench --benchmark_filter=ClassicTable
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "pages/engset_page.h"
#include "pages/finite_queue_page.h"
#include "pages/memory_page_form.h"
#include "tables/classic_table.h"

namespace zandrel {
namespace {

using Fields = std::map<int, std::string>;
using Command = void (*)(PageForm&);

void Run(benchmark::State& state, Command command, const Fields& fields) {
  for (auto _ : state) {
    MemoryPageForm form(fields);
    form.SetRecording(false);
    command(form);
    if (!form.Messages().empty()) {
      state.SkipWithError(form.Messages().front().c_str());
      return;
    }
    benchmark::DoNotOptimize(form.Fields());
  }
}

std::string Text(double x) { return std::to_string(static_cast<long long>(x)); }

namespace e = engset_page;
namespace f = finite_queue_page;

// Size: S (Engset) or n and q (finite queue); the traffic is 80 % of it.
void EngsetBlocking(benchmark::State& state) {
  const double s = static_cast<double>(state.range(0));
  Run(state, EngsetBlockingCommand,
      {{e::kSources, Text(s)},
       {e::kTraffic, Text(0.8 * s)},
       {e::kLines, Text(0.8 * s)}});
}
void EngsetLines(benchmark::State& state) {
  const double s = static_cast<double>(state.range(0));
  Run(state, EngsetLinesCommand,
      {{e::kSources, Text(s)},
       {e::kTraffic, Text(0.8 * s)},
       {e::kDesired, "1"}});
}
void EngsetTraffic(benchmark::State& state) {
  const double s = static_cast<double>(state.range(0));
  Run(state, EngsetTrafficCommand,
      {{e::kSources, Text(s)}, {e::kLines, Text(0.8 * s)}, {e::kDesired, "1"}});
}
void FiniteQueueFigures(benchmark::State& state) {
  const double n = static_cast<double>(state.range(0));
  Run(state, FiniteQueueFiguresCommand,
      {{f::kTraffic, Text(0.8 * n)},
       {f::kLines, Text(n)},
       {f::kPlaces, Text(n)},
       {f::kHoldTime, "180"},
       {f::kThreshold, "20"}});
}
// Traffic equal to the lines: every place's term counts, none is left out.
void FiniteQueueFiguresFullLoad(benchmark::State& state) {
  const double n = static_cast<double>(state.range(0));
  Run(state, FiniteQueueFiguresCommand,
      {{f::kTraffic, Text(n)},
       {f::kLines, Text(n)},
       {f::kPlaces, Text(n)},
       {f::kHoldTime, "180"},
       {f::kThreshold, "20"}});
}
void FiniteQueueLines(benchmark::State& state) {
  const double n = static_cast<double>(state.range(0));
  Run(state, FiniteQueueLinesCommand,
      {{f::kTraffic, Text(0.8 * n)},
       {f::kPlaces, Text(n)},
       {f::kHoldTime, "180"},
       {f::kThreshold, "20"},
       {f::kDesiredBlocking, "1"},
       {f::kDesiredBeyond, "10"}});
}
void FiniteQueuePlaces(benchmark::State& state) {
  const double n = static_cast<double>(state.range(0));
  // Just above the lines, where blocking falls slowest with the places.
  Run(state, FiniteQueuePlacesCommand,
      {{f::kTraffic, Text(n - 1) + ".5"},
       {f::kLines, Text(n - 1)},
       {f::kDesiredBlocking, "1"}});
}

BENCHMARK(EngsetBlocking)
    ->Arg(100)
    ->Arg(10000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(EngsetLines)
    ->Arg(100)
    ->Arg(10000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(EngsetTraffic)
    ->Arg(100)
    ->Arg(10000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(FiniteQueueFigures)
    ->Arg(100)
    ->Arg(10000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(FiniteQueueFiguresFullLoad)
    ->Arg(100)
    ->Arg(10000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(FiniteQueueLines)
    ->Arg(100)
    ->Arg(10000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(FiniteQueuePlaces)
    ->Arg(100)
    ->Arg(10000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

void ClassicTable(benchmark::State& state) {
  TableJob job;
  job.page = FindPage("erlang-b");
  job.command = &job.page->table->cell;
  job.fields = {
      {FindField(*job.page, "lines"), "1:1000"},
      {FindField(*job.page, "desired"), "0.01,0.05,0.1,0.5,1,2,3,5,10,20"}};
  zandrel::ClassicTable table;
  if (SetJobTable(job, table)) {
    state.SkipWithError("no table");
    return;
  }
  for (auto _ : state) {
    std::size_t bytes = 0;
    RunClassicTable(table, [&](std::string_view text) {
      bytes += text.size();
      return true;
    });
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(ClassicTable)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zandrel
