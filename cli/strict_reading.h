// --strict: a field text the command's reader would not take whole is
// refused, where the window would read what it can ("10abc" as 10, "" as 0).
//
// ReadsWhole follows the readers' grammar (numtext/text_to_number.h) and asks
// whether the number they read ends where the text ends:
//   kQuantity: "10", "1e3", "-2.5E-3", " 7", "&H1F", "--5"  -> whole
//              "10abc", "1,5", "", "e5", "1e", "&HE", "12 " -> not whole
//   kPlain:    "10", "&O17", ".5", "5."                      -> whole
//              "1e3" (no exponent here), "- 5", "+-5"        -> not whole
//
// StrictRefusal looks at the fields a command reads, in the order it reads
// them, and gives the first refusal; a field not given counts as empty.
// Staffing's optional inputs may be empty (it gives them a meaning).
//   erlang-b blocking, {traffic "10abc", lines "5"}
//     -> "traffic \"10abc\" is not a number", focus traffic
//   erlang-c lines-for-wait-beyond, threshold "1e2"
//     -> "threshold \"1e2\" is not a number without exponent"
//   erlang-b blocking, lines not given -> "lines is empty"
//   traffic "\xE9" (é in the ANSI code page) -> "traffic \"\xC3\xA9\" is
//   not a number" (the text quoted whole by cli/message_quote.h)
#ifndef ZANDREL_CLI_STRICT_READING_H_
#define ZANDREL_CLI_STRICT_READING_H_

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "cli/run_command.h"
#include "pages/page_catalogue.h"

namespace zandrel {

bool ReadsWhole(FieldReader reader, std::string_view text);

struct StrictOutcome {
  bool refused = false;
  std::string message;
  int focus = 0;  // the control ID of the refused field
};

StrictOutcome StrictRefusal(const PageEntry& page, const CommandEntry& command,
                            const std::map<int, std::string>& fields);

// The run a refusal stands for: every output "", failed with the refusal's
// message and focus.
CommandRun RefusedRun(StrictOutcome refusal, std::size_t outputCount);

}  // namespace zandrel

#endif  // ZANDREL_CLI_STRICT_READING_H_
