// The two calls the browser makes, with every text in UTF-8 on both sides
// and in Windows-1252 inside (web/ansi_text.h).
//
// RunNamedCommand: the CLI's names in, the CLI's --json object out, read
// under the CLI's rules (tables/strict_reading.h): strictly by default, as the
// window reads with rules.strict false (--as-typed). A call that cannot be
// made gives the module's message (web/problem_words.h).
//   erlang-b lines, {traffic "10", desired "1"}
//     -> {false, "{\"outputs\": {\"blocking\": \"0.714\", \"lines\": \"18\"},
//                  \"error\": null, \"focus\": \"traffic\"}\n"}
//   erlang-b lines, {traffic "#N/A", desired "1"}
//     -> {false, "{\"outputs\": {}, \"error\": \"traffic \\\"#N/A\\\" is not a
//                  number\", \"focus\": \"traffic\"}\n"}, and the problem
//        {"kind": "not-a-number", "field": "traffic", ..., "labelled":
//        "Traffic:a(erl) \"#N/A\" is not a number"}
//      as typed: "#N/A" reads as 0, as in the window: blocking "100.000",
//      lines "0"
//   erlang-b blocking, {traffic "10"} -> {true, "erlang-b needs lines"}
//      as typed: lines "" as the window reads it
//   staffing staffing (or staffing ""), {calls "100", aht "180",
//                       service-level "80", answer-within "20"}
//     -> {false, "{\"outputs\": {\"traffic\": \"10.000\", \"agents\": \"14\",
//                  ...}, \"error\": null, \"focus\": null}\n"}
//   erlang-x ...      -> {true, "unknown page \"erlang-x\"; the pages are
//                               erlang-b, extended-erlang-b, erlang-c,
//                               staffing"}
//   erlang-b lines, {recall "5"}
//                     -> {true, "erlang-b has no field \"recall\"; its fields
//                               are traffic, lines, desired"}
//
// PressButton: a press of a button on a whole page, as the window routes it;
// the page's calls in order, as a JSON array, so the page can replay them
// (set a text, open the error box and wait, move the focus):
//   page 0, button 1008, {1011 "1e19"}
//     -> [{"set": 1006, "text": ""}, {"error": "Offerd Traffic Overflow."},
//         {"focus": 1011}]        (what the command does, in its order)
//   page 0, button 1011 (a field) -> []
#ifndef ZANDREL_WEB_WEB_CALLS_H_
#define ZANDREL_WEB_WEB_CALLS_H_

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tables/strict_reading.h"

namespace zandrel {

struct NamedCall {
  bool usageError = false;
  std::string text;     // the JSON object, or why the call cannot be made
  std::string problem;  // why, or the refused field, as a value
                        // (web/problem_words.h: ProblemJson), or "null"
};

// fields: (name, text) pairs in the order given; a field not given is empty
// as typed, and strictly a usage error when the command reads it.
NamedCall RunNamedCommand(
    std::string_view page, std::string_view command,
    const std::vector<std::pair<std::string, std::string>>& fields,
    const ReadingRules& rules = {});

std::string PressButton(int page, int buttonId,
                        const std::map<int, std::string>& fields);

}  // namespace zandrel

#endif  // ZANDREL_WEB_WEB_CALLS_H_
