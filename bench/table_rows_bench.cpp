// Rows per second of the table engine at 1, 2, 4, 8 and all threads, for a
// cheap command (Erlang B blocking), an Erlang C search (lines for P(>T))
// and staffing; and one row's cost beside its command run alone.
//
//   build/bench/zandrel_table_bench --benchmark_filter=Staffing
//     TableRows/Staffing/threads:1/real_time   ... items_per_second=86k/s
//     TableRows/Staffing/threads:15/real_time  ... items_per_second=1.1M/s
//     CommandAlone/Staffing                    ... items_per_second=90k/s
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "tables/available_cpus.h"
#include "tables/run_command.h"
#include "tables/strict_reading.h"
#include "tables/table_job.h"
#include "tables/table_pages.h"
#include "tables/table_run.h"

namespace zandrel {
namespace {

// One workload, measured two ways: TableRows turns it into CSV text for the whole engine,
// CommandAlone into ready field maps. The page, command, field and column names must all exist,
// because the results of looking them up are dereferenced without a test.
struct TableKind {
  const char* name;
  const char* page;
  const char* command;
  std::vector<std::pair<const char*, const char*>> fields;  // every row
  const char* column;                                       // from the rows
  std::string (*value)(int row);
  int rows;
};

// Cycles through 97 loads from 0.25 to 96.25 erlang: row 100 gives 100 % 97 = 3, so "3.25".
std::string Traffic(int row) { return std::to_string(row % 97) + ".25"; }
std::string Calls(int row) { return std::to_string(row % 400); }

const TableKind kKinds[] = {
    {"ErlangBBlocking",
     "erlang-b",
     "blocking",
     {{"lines", "15"}},
     "traffic",
     Traffic,
     400'000},
    {"ErlangCLinesForWaitBeyond",
     "erlang-c",
     "lines-for-wait-beyond",
     {{"hold-time", "180"}, {"threshold", "20"}, {"desired-beyond", "20"}},
     "traffic",
     Traffic,
     100'000},
    {"Staffing",
     "staffing",
     "staffing",
     {{"aht", "240"},
      {"service-level", "80"},
      {"answer-within", "20"},
      {"max-occupancy", "85"}},
     "calls",
     Calls,
     100'000},
};

// Sets only the fields that stay the same in every row. The varying column is left out here:
// TableRows names it in the header of its input, and CommandAlone puts it into each field map.
TableJob JobOf(const TableKind& kind, int threads) {
  TableJob job;
  job.page = FindAnyPage(kind.page);
  job.command = FindCommand(*job.page, kind.command);
  for (const auto& [name, text] : kind.fields) {
    job.fields.push_back({FindField(*job.page, name), text});
  }
  job.threads = threads;
  return job;
}

// Builds a one-column CSV text, for Staffing "calls", "0", "1" and so on, before the timed loop
// starts, so that making the numbers is not measured.
std::string InputOf(const TableKind& kind) {
  std::string input = std::string(kind.column) + "\n";
  for (int row = 0; row < kind.rows; ++row) input += kind.value(row) + "\n";
  return input;
}

void TableRows(benchmark::State& state, const TableKind& kind, int threads) {
  const TableJob job = JobOf(kind, threads);
  const std::string input = InputOf(kind);
  std::size_t written = 0;
  for (auto _ : state) {
    // Each iteration reads the same input from its start. Without this reset the second one would
    // find nothing left to read.
    std::size_t at = 0;
    written = 0;
    const TableOutcome outcome = RunCsvTable(
        job,
        [&](char* buffer, std::size_t size) -> long {
          // With 10 bytes left and a buffer of 4, successive calls hand over 4, 4 and 2 bytes,
          // then 0, which marks the end of the input.
          const std::size_t count = std::min(size, input.size() - at);
          std::memcpy(buffer, input.data() + at, count);
          at += count;
          return static_cast<long>(count);
        },
        [&](std::string_view text) {
          written += text.size();
          return true;
        });
    benchmark::DoNotOptimize(outcome.rows);
  }
  // Counts data rows without the header, which makes items_per_second the rows per second.
  // bytes_out is the output of one run, not a sum, because written is cleared in each iteration.
  state.SetItemsProcessed(state.iterations() * kind.rows);
  state.counters["bytes_out"] = static_cast<double>(written);
}

// The command on the same field texts, with the reading rules, and nothing
// of the table around it.
void CommandAlone(benchmark::State& state, const TableKind& kind) {
  const TableJob job = JobOf(kind, 1);
  const std::vector<const OutputEntry*> outputs =
      CommandOutputs(*job.page, *job.command);
  const int column = FindField(*job.page, kind.column)->controlId;
  std::vector<std::map<int, std::string>> rows;
  // The maps are filled ahead of the timing. A thousand rows are enough to hit all 97 loads and
  // all 400 call counts, and the timed loop goes round them again and again.
  for (int row = 0; row < 1000; ++row) {
    std::map<int, std::string> fields;
    for (const GivenField& given : job.fields) {
      fields[given.field->controlId] = given.text;
    }
    fields[column] = kind.value(row);
    rows.push_back(fields);
  }
  std::size_t next = 0;
  for (auto _ : state) {
    const RuledRun run =
        RunUnderRules(*job.page, *job.command, outputs, job.rules, rows[next]);
    benchmark::DoNotOptimize(run.run.outputs.data());
    next = (next + 1) % rows.size();
  }
  state.SetItemsProcessed(state.iterations());
}

// Registers at run time instead of with the BENCHMARK macro, since the last thread count depends
// on the machine: 15 CPUs give 1, 2, 4, 8 and 15, while 8 CPUs add nothing, so that no benchmark
// is registered twice.
int Register() {
  std::vector<int> counts = {1, 2, 4, 8};
  if (std::find(counts.begin(), counts.end(), AvailableCpus()) ==
      counts.end()) {
    counts.push_back(AvailableCpus());
  }
  for (const TableKind& kind : kKinds) {
    for (int threads : counts) {
      // kind may be captured by reference because kKinds lives as long as the program. threads
      // must be copied, as counts is gone when Register returns, before the benchmark runs.
      benchmark::RegisterBenchmark(("TableRows/" + std::string(kind.name) +
                                    "/threads:" + std::to_string(threads))
                                       .c_str(),
                                   [&kind, threads](benchmark::State& state) {
                                     TableRows(state, kind, threads);
                                   })
          ->UseRealTime()
          ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark(
        ("CommandAlone/" + std::string(kind.name)).c_str(),
        [&kind](benchmark::State& state) { CommandAlone(state, kind); });
  }
  return 0;
}

// Registers during static initialisation, ahead of main. It has to stay below kKinds: within one
// source file such objects are initialised in order, and Register reads that array.
const int registered = Register();

}  // namespace
}  // namespace zandrel
