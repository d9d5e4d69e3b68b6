#include "web/table_calls.h"

#include <optional>

#include "tables/table_job.h"
#include "tables/table_run.h"
#include "tables/windows_1252.h"
#include "web/ansi_text.h"
#include "web/problem_words.h"

namespace zandrel {

namespace {

std::optional<TableJob> plannedTable;

}  // namespace

TablePlan PlanTable(
    std::string_view page, std::string_view command, std::string_view sweep,
    const std::vector<std::pair<std::string, std::string>>& fields,
    const ReadingRules& rules) {
  plannedTable.reset();
  // The parts in the order zandrel-cli would check them.
  TableJob job;
  job.rules = rules;
  Problem problem = SetJobCommand(job, page, command);
  if (!problem) problem = SetJobSweep(job, Utf8ToAnsi(sweep));
  for (const auto& [name, text] : fields) {
    if (problem) break;
    const FieldEntry* field = nullptr;
    problem = FindNewField(job, name, field);
    if (!problem) job.fields.push_back({field, Utf8ToAnsi(text)});
  }
  if (!problem) problem = CheckJob(job, false);
  TablePlan plan;
  if (problem) {
    plan.message = TextAsUtf8(ModuleWords(problem));
    plan.problem = ProblemJson(problem);
    return plan;
  }
  if (job.sweep.rows > kMaxTableRows) {
    plan.message =
        "A table has at most " + std::to_string(kMaxTableRows) + " rows.";
    return plan;
  }
  plan.ok = true;
  plan.rows = job.sweep.rows;
  plannedTable = std::move(job);
  return plan;
}

std::string TableRows(std::int64_t first, std::int64_t count) {
  std::string out;
  if (!plannedTable || first < 0 || count <= 0) return out;
  RunSweepRows(*plannedTable, first, count, [&out](std::string_view text) {
    out += text;
    return true;
  });
  return out;
}

}  // namespace zandrel
