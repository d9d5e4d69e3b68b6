// The risk figures of staffing rows: one 100-calls row (10 erlang, 14
// agents) at 10,000 replications on one thread and on every core, the
// same with a confidence of 90 % (two counts simulated), and the 48 rows
// of the staffing example's day, one after another, on every core.
//
//   build/native/bench/zandrel_staffing_risk_bench
//     RiskRow/threads:1 ...    (aimed at: under 50 ms)
//     RiskDay/threads:15 ...   (aimed at: under 0.5 s)
#include <benchmark/benchmark.h>

#include <string>

#include "staffing/staffing.h"
#include "tables/available_cpus.h"
#include "tables/replication_threads.h"

namespace zandrel {
namespace {

StaffingInput Row(const std::string& calls) {
  StaffingInput in;
  in.calls = calls;
  in.aht = "180";
  in.serviceLevel = "80";
  in.answerWithin = "20";
  in.risk = "1";
  return in;
}

int Threads(const benchmark::State& state) {
  return state.range(0) == 0 ? AvailableCpus()
                             : static_cast<int>(state.range(0));
}

void RiskRow(benchmark::State& state, bool confident) {
  SetReplicationRunner(ReplicationThreads(Threads(state)));
  StaffingInput in = Row("100");
  if (confident) in.confidence = "90";
  std::string agents;
  for (auto _ : state) {
    StaffingRow row = ComputeStaffing(in);
    agents = row.agents;
    benchmark::DoNotOptimize(row);
  }
  state.SetLabel("agents " + agents + ", threads " +
                 std::to_string(Threads(state)));
  SetReplicationRunner({});
}

constexpr int kDayCalls[48] = {12,  8,   5,   4,   0,   0,   0,   3,   0,   3,
                               6,   10,  18,  30,  52,  85,  130, 175, 210, 228,
                               236, 231, 219, 198, 176, 168, 180, 201, 214, 209,
                               196, 184, 171, 158, 140, 118, 96,  80,  66,  55,
                               44,  36,  30,  25,  20,  17,  14,  12};

void RiskDay(benchmark::State& state) {
  SetReplicationRunner(ReplicationThreads(Threads(state)));
  StaffingInput in = Row("0");
  in.aht = "240";
  in.maxOccupancy = "85";
  for (auto _ : state) {
    for (int calls : kDayCalls) {
      in.calls = std::to_string(calls);
      benchmark::DoNotOptimize(ComputeStaffing(in));
    }
  }
  state.SetLabel("threads " + std::to_string(Threads(state)));
  SetReplicationRunner({});
}

// Arg 0: every core.
BENCHMARK_CAPTURE(RiskRow, plain, false)
    ->Name("RiskRow")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(RiskRow, confidence, true)
    ->Name("RiskRow/confidence90")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(RiskDay)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace zandrel
