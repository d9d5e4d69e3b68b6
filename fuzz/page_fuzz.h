// The page fuzz targets: one page command on arbitrary field texts, run
// through MemoryPageForm, and the outcome checked against the page's rules.
//
// Input: the first byte picks the command ('0' the first of the page's table,
// '1' the next, and so on, wrapping around); the rest, after an optional
// "\n", holds the texts of the page's fields in table order, separated by
// "\n" (missing ones are empty). On the Erlang B page
//   "0\n10\n15\n\n"  -> ErlangBBlockingCommand with Traffic "10", Lines "15"
//
// Every run must end in one of two ways, and the record of form calls must
// show it call by call:
//   - the command gets its texts in its order, writes each of its outputs
//     (well-formed number texts) in its order, changes no other field, shows
//     no message and moves the focus to its field;
//   - or it gets its texts, shows exactly one of its messages (a
//     number-carrying message ends in a well-formed number text, cut to six
//     characters where the page says so), moves the focus to the field that
//     message names, and changes no field.
// A page that empties a group of fields before anything else (Erlang C)
// lists them in `clearedFirst`; they are then expected empty in both cases.
#ifndef ZANDREL_FUZZ_PAGE_FUZZ_H_
#define ZANDREL_FUZZ_PAGE_FUZZ_H_

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "pages/page_form.h"

namespace zandrel::fuzz {

// What a message appends to its fixed text.
enum class MessageNumber { kNone, kWhole, kFirstSix };

struct PageMessage {
  const char* text;  // the whole message, or its start before the number
  MessageNumber number;
  int focus;
};

// How an output is written.
enum class OutputForm {
  kNumberText,  // NumberToText
  kResultText,  // ResultText
  kEmpty,       // ""
};

struct PageOutput {
  int id;
  OutputForm form;
};

struct PageCommand {
  const char* name;
  void (*run)(PageForm&);
  std::vector<int> reads;             // fields got, in order
  std::vector<PageOutput> writes;     // fields written, in order, on success
  int focus;                          // the focus after success
  std::vector<PageMessage> messages;  // every message it may show
};

struct PageRules {
  std::vector<int> fields;  // every field of the page, in input order
  std::vector<int> clearedFirst;
  bool emptiesBeforeWrite;  // each write is Set "" then Set text
  std::vector<PageCommand> commands;
};

// The page's fields as the input sets them, and the command it picks.
struct PageInput {
  std::map<int, std::string> fields;
  const PageCommand* command;
};
PageInput ParsePageInput(const PageRules& rules, const std::uint8_t* data,
                         std::size_t size);

// Runs the command on the input's fields and checks the outcome; a broken
// rule aborts with the input and the record of calls.
void CheckPageCommand(const PageRules& rules, const PageInput& input);

}  // namespace zandrel::fuzz

#endif  // ZANDREL_FUZZ_PAGE_FUZZ_H_
