// One press of a page button, run on fields held in memory.
//
//   erlang-b lines, fields {1011: "10", 1004: "1"}
//       -> outputs {"0.714", "18"} (blocking, lines), no message, focus 1011
//   erlang-b blocking, fields {1011: "1e19"}
//       -> outputs {""}, message "Offerd Traffic Overflow.", focus 1011
#ifndef ZANDREL_TABLES_RUN_COMMAND_H_
#define ZANDREL_TABLES_RUN_COMMAND_H_

#include <map>
#include <string>
#include <vector>

#include "pages/memory_page_form.h"
#include "pages/page_catalogue.h"

namespace zandrel {

struct CommandRun {
  // One text per entry of the outputs asked for; all "" once a message showed.
  std::vector<std::string> outputs;
  bool failed = false;
  std::string message;  // the "Calculation Error" message, when failed
  int focus = 0;        // the control ID that has the focus at the end
};

// Fields not in `fields` start empty, as on a freshly built page.
CommandRun RunCommand(const CommandEntry& command,
                      const std::vector<const OutputEntry*>& outputs,
                      std::map<int, std::string> fields);

// RunCommand on a form kept from run to run (a table's rows): the form's
// fields are emptied and take `fields`, and run's texts keep their storage.
void RunCommandOn(MemoryPageForm& form, const CommandEntry& command,
                  const std::vector<const OutputEntry*>& outputs,
                  const std::map<int, std::string>& fields, CommandRun& run);

}  // namespace zandrel

#endif  // ZANDREL_TABLES_RUN_COMMAND_H_
