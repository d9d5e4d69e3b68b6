/*
 * Fills a form held in memory, runs the command on it and reads back the focus, the message and
 * the output texts. RunCommand builds a form for a single run, while RunCommandOn refills the
 * caller's; both end in TakeRun, so their results have the same shape.
 */
#include "tables/run_command.h"

#include <cstddef>
#include <utility>

#include "pages/memory_page_form.h"

namespace zandrel {

namespace {

// What the command left on the form, into run.
void TakeRun(const MemoryPageForm& form,
             const std::vector<const OutputEntry*>& outputs, CommandRun& run) {
  run.focus = form.Focus();
  // A command stops at its first message, so there is at most one.
  run.failed = !form.Messages().empty();
  if (run.failed) {
    run.message = form.Messages().front();
  } else {
    // A run used again for the next row may still hold the last row's message.
    run.message.clear();
  }
  run.outputs.resize(outputs.size());
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    if (run.failed) {
      // After a message the form's texts are not read, so no figure can appear beside an error.
      run.outputs[i].clear();
    } else {
      run.outputs[i] = form.Text(outputs[i]->controlId);
    }
  }
}

}  // namespace

CommandRun RunCommand(const CommandEntry& command,
                      const std::vector<const OutputEntry*>& outputs,
                      std::map<int, std::string> fields) {
  MemoryPageForm form(std::move(fields));
  form.SetRecording(false);
  command.run(form);
  CommandRun run;
  TakeRun(form, outputs, run);
  return run;
}

void RunCommandOn(MemoryPageForm& form, const CommandEntry& command,
                  const std::vector<const OutputEntry*>& outputs,
                  const std::map<int, std::string>& fields, CommandRun& run) {
  form.SetRecording(false);
  form.Refill(fields);
  command.run(form);
  TakeRun(form, outputs, run);
}

}  // namespace zandrel
