/*
 * Plans a table from a page, command, sweep and fields, then hands out its rows in slices.
 * PlanTable checks the parts in turn, stops at the first problem and reports it as a message and
 * as JSON. A good plan is kept in this file's state, and TableRows runs it for the range asked. So
 * PlanTable must succeed before TableRows has rows to give, and a new call drops the earlier plan
 * even when it fails.
 */
#include "web/table_calls.h"

#include <optional>

#include "tables/classic_table.h"
#include "tables/table_job.h"
#include "tables/table_pages.h"
#include "tables/table_run.h"
#include "tables/windows_1252.h"
#include "web/ansi_text.h"
#include "web/problem_words.h"

namespace zandrel {

namespace {

// At most one of these two is set, as PlanTable clears both before it plans.
std::optional<TableJob> plannedTable;
std::optional<ClassicTable> plannedClassic;

// The classic table, command "table": the row field's FROM:TO and the
// column field's targets are among the fields, as zandrel-cli takes them.
TablePlan PlanClassic(
    std::string_view page,
    const std::vector<std::pair<std::string, std::string>>& fields,
    const ReadingRules& rules) {
  TableJob job;
  job.rules = rules;
  job.page = FindAnyPage(page);
  Problem problem;
  if (job.page == nullptr) {
    problem.kind = ProblemKind::kUnknownPage;
    problem.name = std::string(page);
  } else if (job.page->table == nullptr) {
    problem.kind = ProblemKind::kNoTable;
    problem.page = job.page;
  } else {
    job.command = &job.page->table->cell;
  }
  for (const auto& [name, text] : fields) {
    // Covers a problem with the page as well, so FindNewField is not called while job.page is
    // null.
    if (problem) break;
    const FieldEntry* field = nullptr;
    problem = FindNewField(job, name, field);
    if (!problem) job.fields.push_back({field, Utf8ToAnsi(text)});
  }
  ClassicTable table;
  if (!problem) problem = SetJobTable(job, table);
  TablePlan plan;
  if (problem) {
    plan.message = TextAsUtf8(ModuleWords(problem));
    plan.problem = ProblemJson(problem);
    return plan;
  }
  // This limit is checked here and is not a Problem, so only the message is set and plan.problem
  // is left alone.
  if (table.job.sweep.rows > kMaxTableRows) {
    plan.message =
        "A table has at most " + std::to_string(kMaxTableRows) + " rows.";
    return plan;
  }
  plan.ok = true;
  plan.rows = table.job.sweep.rows;
  plannedClassic = std::move(table);
  return plan;
}

}  // namespace

TablePlan PlanTable(
    std::string_view page, std::string_view command, std::string_view sweep,
    const std::vector<std::pair<std::string, std::string>>& fields,
    const ReadingRules& rules) {
  plannedTable.reset();
  plannedClassic.reset();
  // A "table" command that comes with a sweep takes the ordinary path below.
  if (command == "table" && sweep.empty()) {
    return PlanClassic(page, fields, rules);
  }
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
  // Checks the job as a whole, so it has to follow the loop that adds the fields.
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
  // The move comes last, after the row count has been read from job.
  plannedTable = std::move(job);
  return plan;
}

std::string TableRows(std::int64_t first, std::int64_t count) {
  std::string out;
  // A negative start or a count below one gives an empty string, the same answer as having no
  // plan.
  if (first < 0 || count <= 0) return out;
  if (plannedClassic) {
    RunClassicTableRows(*plannedClassic, first, count,
                        [&out](std::string_view text) {
                          out += text;
                          return true;
                        });
    return out;
  }
  if (!plannedTable) return out;
  RunSweepRows(*plannedTable, first, count, [&out](std::string_view text) {
    out += text;
    return true;
  });
  return out;
}

}  // namespace zandrel
