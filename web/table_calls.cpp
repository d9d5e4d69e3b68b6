#include "web/table_calls.h"

#include <optional>

#include "cli/arguments.h"
#include "tables/table_run.h"
#include "tables/windows_1252.h"
#include "web/ansi_text.h"

namespace zandrel {

namespace {

std::optional<Invocation> plannedTable;

}  // namespace

std::vector<std::string> RuleOptions(const ReadingRules& rules) {
  std::vector<std::string> options;
  if (!rules.strict) options.emplace_back("--as-typed");
  if (rules.decimalComma) options.emplace_back("--decimal-comma");
  return options;
}

TablePlan PlanTable(
    std::string_view page, std::string_view command, std::string_view sweep,
    const std::vector<std::pair<std::string, std::string>>& fields,
    const ReadingRules& rules) {
  plannedTable.reset();
  // The command line zandrel-cli would get, so its checks and messages apply.
  std::vector<std::string> args = {std::string(page), std::string(command),
                                   "--sweep=" + Utf8ToAnsi(sweep)};
  for (const auto& [name, text] : fields) {
    args.push_back("--" + name + "=" + Utf8ToAnsi(text));
  }
  for (std::string& option : RuleOptions(rules))
    args.push_back(std::move(option));
  const std::vector<std::string_view> views(args.begin(), args.end());
  ArgumentParse parse = ParseArguments(views);
  TablePlan plan;
  if (!parse.error.empty()) {
    plan.message = TextAsUtf8(UsageMessage(parse.error, parse.invocation.job));
    return plan;
  }
  if (parse.invocation.job.sweep.rows > kMaxTableRows) {
    plan.message =
        "A table has at most " + std::to_string(kMaxTableRows) + " rows.";
    return plan;
  }
  plan.ok = true;
  plan.rows = parse.invocation.job.sweep.rows;
  plannedTable = std::move(parse.invocation);
  return plan;
}

std::string TableRows(std::int64_t first, std::int64_t count) {
  std::string out;
  if (!plannedTable || first < 0 || count <= 0) return out;
  RunSweepRows(plannedTable->job, first, count, [&out](std::string_view text) {
    out += text;
    return true;
  });
  return out;
}

}  // namespace zandrel
