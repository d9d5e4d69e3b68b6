/*
 * Runs a browser request against the page catalogue and returns the outcome as JSON text. A named
 * call collects its fields in a job, runs the command on texts keyed by control id and wraps the
 * outputs; a button press runs the routed command on an in-memory form and lists the calls that
 * form recorded. Both convert between UTF-8 and the ANSI text the commands work on.
 */
#include "web/web_calls.h"

#include <utility>

#include "pages/memory_page_form.h"
#include "pages/page_catalogue.h"
#include "tables/json.h"
#include "tables/result_output.h"
#include "tables/run_command.h"
#include "tables/strict_reading.h"
#include "tables/table_job.h"
#include "tables/table_pages.h"
#include "web/ansi_text.h"
#include "web/problem_words.h"

namespace zandrel {

NamedCall RunNamedCommand(
    std::string_view page, std::string_view command,
    const std::vector<std::pair<std::string, std::string>>& fields,
    const ReadingRules& rules) {
  TableJob job;
  job.rules = rules;
  const auto unmade = [](const Problem& problem) {
    return NamedCall{true, ModuleWords(problem), ProblemJson(problem)};
  };
  // The job needs its page and command first, because the field lookups below are made against it.
  if (Problem problem = SetJobCommand(job, page, command)) {
    return unmade(problem);
  }
  for (const auto& [name, text] : fields) {
    const FieldEntry* field = nullptr;
    if (Problem problem = FindNewField(job, name, field)) {
      return unmade(problem);
    }
    job.fields.push_back({field, text});
  }
  std::vector<const FieldEntry*> missing = MissingRequiredFields(job, {});
  if (!missing.empty()) {
    return unmade(MissingFieldsProblem(job, std::move(missing), false));
  }
  // A text that passes strict reading is ASCII, the same in both encodings,
  // so strictly the texts stay UTF-8 and a refusal quotes them as given, as
  // zandrel-cli --json does; as typed they are what the window gets.
  std::map<int, std::string> texts;
  for (const GivenField& given : job.fields) {
    texts[given.field->controlId] =
        rules.strict ? given.text : Utf8ToAnsi(given.text);
  }
  const std::vector<const OutputEntry*> outputs =
      CommandOutputs(*job.page, *job.command);
  RuledRun ruled =
      RunUnderRules(*job.page, *job.command, outputs, rules, std::move(texts));
  CommandRun& run = ruled.run;
  // Valid UTF-8 passes through the JSON writer unchanged.
  for (std::string& output : run.outputs) output = AnsiToUtf8(output);
  // A refusal's message already holds UTF-8, and converting it again would garble it: "é", bytes
  // C3 A9, would come out as "Ã©".
  if (!ruled.refused) run.message = AnsiToUtf8(run.message);
  return {false, ResultJson(*job.page, outputs, run),
          ProblemJson(ruled.problem)};
}

std::string PressButton(int page, int buttonId,
                        const std::map<int, std::string>& fields) {
  // The range test comes before the indexing, so page -1 gives a null command, just as a button
  // without a route does.
  const PageCommand command =
      page >= 0 && page < static_cast<int>(CataloguePages().size())
          ? RoutedCommand(CataloguePages()[page], buttonId)
          : nullptr;
  if (command == nullptr) return "[]";
  std::map<int, std::string> texts;
  for (const auto& [id, text] : fields) texts[id] = Utf8ToAnsi(text);
  MemoryPageForm form(std::move(texts));
  command(form);

  std::string out = "[";
  for (const FormCall& call : form.Calls()) {
    // Reads are recorded too, but they leave nothing to replay.
    if (call.kind == FormCallKind::kGet) continue;
    // Length 1 is the bare bracket. Testing the length rather than a loop index keeps a skipped
    // read from leaving a leading comma.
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
      // Any further kind would be written as a focus move, so a new one needs its own case.
      default:
        out += "{\"focus\": " + std::to_string(call.controlId) + '}';
        break;
    }
  }
  out += ']';
  return out;
}

}  // namespace zandrel
