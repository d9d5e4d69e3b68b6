#include "tables/run_command.h"

#include <utility>

#include "pages/memory_page_form.h"

namespace zandrel {

CommandRun RunCommand(const CommandEntry& command,
                      const std::vector<const OutputEntry*>& outputs,
                      std::map<int, std::string> fields) {
  MemoryPageForm form(std::move(fields));
  form.SetRecording(false);
  command.run(form);

  CommandRun run;
  run.focus = form.Focus();
  // A command stops at its first message, so there is at most one.
  run.failed = !form.Messages().empty();
  if (run.failed) run.message = form.Messages().front();
  run.outputs.reserve(outputs.size());
  for (const OutputEntry* output : outputs) {
    run.outputs.push_back(run.failed ? std::string()
                                     : form.Text(output->controlId));
  }
  return run;
}

}  // namespace zandrel
