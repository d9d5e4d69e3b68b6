// One staffing row, Erlang C beside Erlang A (a mean patience of 120 s), at
// 10 to 100,000 agents, and a day of 48 half-hour intervals (the calls of
// docs/staffing-example.csv, AHT 240 s, 80 % within 20 s).
//
//   build/native/bench/zandrel_staffing_bench
//     StaffingRow/ErlangA/10000 calls ...   (about 140 agents)
//     StaffingDay/ErlangA ...               the 48 rows one after another
#include <benchmark/benchmark.h>

#include <string>

#include "models/erlang_a.h"
#include "staffing/staffing.h"

namespace zandrel {
namespace {

StaffingInput Row(double calls, bool patience) {
  StaffingInput in;
  in.calls = std::to_string(static_cast<long long>(calls));
  in.aht = "180";
  in.serviceLevel = "80";
  in.answerWithin = "20";
  if (patience) in.patience = "120";
  return in;
}

// Calls per half hour: 100 calls of 180 s are 10 erlang, so about 10 to
// 100,000 agents.
void StaffingRowBench(benchmark::State& state, bool patience) {
  const StaffingInput in = Row(static_cast<double>(state.range(0)), patience);
  std::string agents;
  for (auto _ : state) {
    StaffingRow row = ComputeStaffing(in);
    benchmark::DoNotOptimize(row);
    agents = row.agents;
  }
  state.SetLabel("agents " + agents);
}

void RowErlangC(benchmark::State& state) { StaffingRowBench(state, false); }
void RowErlangA(benchmark::State& state) { StaffingRowBench(state, true); }

// The calls of one row, for both models.
void RowCalls(benchmark::internal::Benchmark* bench) {
  for (int calls : {100, 1000, 10000, 100000, 1200000}) bench->Arg(calls);
  bench->Unit(benchmark::kMicrosecond);
}

BENCHMARK(RowErlangC)->Name("StaffingRow/ErlangC")->Apply(RowCalls);
BENCHMARK(RowErlangA)->Name("StaffingRow/ErlangA")->Apply(RowCalls);

constexpr int kDayCalls[48] = {12,  8,   5,   4,   0,   0,   0,   3,   0,   3,
                               6,   10,  18,  30,  52,  85,  130, 175, 210, 228,
                               236, 231, 219, 198, 176, 168, 180, 201, 214, 209,
                               196, 184, 171, 158, 140, 118, 96,  80,  66,  55,
                               44,  36,  30,  25,  20,  17,  14,  12};

void StaffingDay(benchmark::State& state, bool patience) {
  StaffingInput in = Row(0, patience);
  in.aht = "240";
  for (auto _ : state) {
    for (int calls : kDayCalls) {
      in.calls = std::to_string(calls);
      benchmark::DoNotOptimize(ComputeStaffing(in));
    }
  }
}

void DayErlangC(benchmark::State& state) { StaffingDay(state, false); }
void DayErlangA(benchmark::State& state) { StaffingDay(state, true); }

BENCHMARK(DayErlangC)
    ->Name("StaffingDay/ErlangC")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(DayErlangA)
    ->Name("StaffingDay/ErlangA")
    ->Unit(benchmark::kMillisecond);

// The model alone at a count, the cost of each probe of the search.
void ModelAlone(benchmark::State& state) {
  const double n = static_cast<double>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(ErlangA(0.95 * n, n, 180, 120, 20));
  }
}
BENCHMARK(ModelAlone)
    ->Name("ErlangA/agents")
    ->Arg(12)
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

// The estimate that guides the search, at the same counts.
void EstimateAlone(benchmark::State& state) {
  const double n = static_cast<double>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(ErlangAEstimate(0.95 * n, n, 180, 120, 20));
  }
}
BENCHMARK(EstimateAlone)
    ->Name("ErlangAEstimate/agents")
    ->Arg(12)
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zandrel
