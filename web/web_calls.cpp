#include "web/web_calls.h"

#include "cli/arguments.h"
#include "tables/table_pages.h"
#include "tables/json.h"
#include "tables/result_output.h"
#include "tables/run_command.h"
#include "pages/button_routes.h"
#include "pages/memory_page_form.h"
#include "pages/page_catalogue.h"
#include "web/ansi_text.h"

namespace zandrel {

namespace {

NamedCall UsageCall(std::string_view reason, const Invocation& invocation) {
  return {true, UsageMessage(reason, invocation.job)};
}

}  // namespace

NamedCall RunNamedCommand(
    std::string_view page, std::string_view command,
    const std::vector<std::pair<std::string, std::string>>& fields) {
  Invocation invocation;
  invocation.job.page = FindTablePage(page);
  if (invocation.job.page == nullptr) {
    return UsageCall(UnknownPageReason(page), invocation);
  }
  invocation.job.command = FindCommand(*invocation.job.page, command);
  if (invocation.job.command == nullptr) {
    return UsageCall(UnknownCommandReason(*invocation.job.page, command),
                     invocation);
  }
  std::map<int, std::string> texts;
  for (const auto& [name, text] : fields) {
    const FieldEntry* field = FindField(*invocation.job.page, name);
    if (field == nullptr) {
      return UsageCall(UnknownFieldReason(*invocation.job.page, name), invocation);
    }
    texts[field->controlId] = Utf8ToAnsi(text);
  }
  const std::vector<const OutputEntry*> outputs =
      CommandOutputs(*invocation.job.page, *invocation.job.command);
  CommandRun run = RunCommand(*invocation.job.command, outputs, std::move(texts));
  // Valid UTF-8 passes through the JSON writer unchanged.
  for (std::string& output : run.outputs) output = AnsiToUtf8(output);
  run.message = AnsiToUtf8(run.message);
  return {false, ResultJson(*invocation.job.page, outputs, run)};
}

std::string PressButton(int page, int buttonId,
                        const std::map<int, std::string>& fields) {
  const PageCommand command =
      page >= 0 && page < static_cast<int>(PageTables().size())
          ? RoutedCommand(page, buttonId)
          : nullptr;
  if (command == nullptr) return "[]";
  std::map<int, std::string> texts;
  for (const auto& [id, text] : fields) texts[id] = Utf8ToAnsi(text);
  MemoryPageForm form(std::move(texts));
  command(form);

  std::string out = "[";
  for (const FormCall& call : form.Calls()) {
    if (call.kind == FormCallKind::kGet) continue;
    if (out.size() > 1) out += ", ";
    switch (call.kind) {
      case FormCallKind::kSet:
        out += "{\"set\": " + std::to_string(call.controlId) + ", \"text\": ";
        AppendJsonString(out, AnsiToUtf8(call.text));
        out += '}';
        break;
      case FormCallKind::kError:
        out += "{\"error\": ";
        AppendJsonString(out, AnsiToUtf8(call.text));
        out += '}';
        break;
      default:
        out += "{\"focus\": " + std::to_string(call.controlId) + '}';
        break;
    }
  }
  out += ']';
  return out;
}

}  // namespace zandrel
