// The catalogue of the pages this layer defines, which every front end reads
// (the window, the CLI, the browser binding): which name stands for which
// field, which command name presses which button, and which outputs a
// command writes, each with the page's own label. Each page is one
// definition (pages/*_definition.h); a page shown in the window also has its
// window part (pages/window_page.h).
//
//   FindPage("erlang-b")->title                -> "Erlang B V4.0"
//   FindField(*erlangB, "desired")->controlId  -> 1004
//   FindCommand(*erlangB, "lines")->buttonId   -> 1003
//   CommandOutputs(*erlangB, *lines)           -> blocking 1006, lines 1009
//                                                 (top-to-bottom order)
//   FieldName(*erlangC, 1019)                  -> "desired-waiting"
//   FindCommand(*erlangC, "lines-for-wait-beyond")->readers
//     -> quantity, quantity, plain, plain
//        (a, h by TextToNumber; T, P(>T) by ParseValue)
//   WindowPages()[1]->name                     -> "extended-erlang-b" (tab 1)
//   RoutedCommand(*erlangC, 1048)              -> ErlangCClearCommand
//   RoutedCommand(*erlangB, 1011)              -> nullptr (a field runs
//                                                 nothing)
#ifndef ZANDREL_PAGES_PAGE_CATALOGUE_H_
#define ZANDREL_PAGES_PAGE_CATALOGUE_H_

#include <string_view>
#include <vector>

#include "pages/page_form.h"
#include "pages/window_page.h"

namespace zandrel {

// An input field: option --name fills field controlId.
// Its unit says what a number in it means ("erl", "%", "s", "" for a count);
// its example is a text with which every command of the page runs without a
// message, for help texts, placeholders and the tests. A field that may be
// empty gives its empty text a meaning of its own (no target).
struct FieldEntry {
  std::string_view name;
  int controlId;
  std::string_view label;
  std::string_view unit = {};
  std::string_view example = {};
  bool mayBeEmpty = false;
};

// A field a command writes its result to. An output the browser can plot
// against lines n has the curve's axis title and the field of its target.
struct OutputEntry {
  std::string_view name;
  int controlId;
  std::string_view label;
  std::string_view curveTitle = {};  // "Blocking B (%)", or "" for none
  std::string_view target = {};      // "desired": the field of its target
};

// One line of the browser's curve after a command: an output of a command
// at each lines n. A curve's first series is always drawn; a later one only
// when the fields its command reads beyond traffic and lines are given.
struct CurveSeries {
  std::string_view command;
  std::string_view output;
};

// How a command reads the text of a field.
enum class FieldReader {
  kTextToNumber,  // TextToNumber: sign, number and exponent ("1e3" is 1000)
  kParseValue,    // ParseValue: no exponent ("1e3" is 1)
  kWord,          // a word the command checks itself (service-level-of)
};

struct CommandEntry {
  std::string_view name;
  int buttonId;
  std::string_view caption;  // the button's caption, blanks included
  void (*run)(PageForm& form);
  std::vector<int> reads;   // input fields, in the order the command gets them
  std::vector<int> writes;  // output fields, in top-to-bottom page order
  std::vector<FieldReader> readers;     // the reader of each of reads
  std::vector<CurveSeries> curve = {};  // what the browser plots after it
};

// The classic table of a page: one row per lines n, one column per target,
// each cell one output of the cell command run at that n and target (the
// largest traffic whose blocking is at most the target, to its shown
// digits).
//   erlang-b: rows "lines", columns "desired", cells "traffic"
struct TableEntry {
  std::string_view rowField;
  std::string_view columnField;
  std::string_view output;  // an output the cell command writes
  CommandEntry cell;        // reads the row and column fields
};

struct PageEntry {
  std::string_view name;
  std::string_view title;          // the tab's text
  std::vector<FieldEntry> fields;  // top-to-bottom page order
  std::vector<CommandEntry> commands;
  std::vector<OutputEntry> outputs;    // top-to-bottom page order
  const WindowPage* window = nullptr;  // for a page the window shows
  const TableEntry* table = nullptr;   // for a page with a classic table
};

// erlang-b, extended-erlang-b, erlang-c (the window's tabs, in tab order),
// then engset and finite-queue.
const std::vector<PageEntry>& CataloguePages();

// The window's tabs: the pages with a window part, in catalogue order.
inline constexpr int kWindowPageCount = 3;
const std::vector<const PageEntry*>& WindowPages();

// The command a press of the control runs: a catalogue command's button
// (on the window, or on the browser's form of a page without a window part)
// or one of the window's extra buttons; nullptr otherwise.
PageCommand RoutedCommand(const PageEntry& page, int controlId);

// nullptr when there is no such name.
const PageEntry* FindPage(std::string_view name);
const CommandEntry* FindCommand(const PageEntry& page, std::string_view name);
const FieldEntry* FindField(const PageEntry& page, std::string_view name);

// The outputs a command writes, in top-to-bottom page order.
std::vector<const OutputEntry*> CommandOutputs(const PageEntry& page,
                                               const CommandEntry& command);

// The name of a field or output by control ID, inputs first; "" if none.
std::string_view FieldName(const PageEntry& page, int controlId);

}  // namespace zandrel

#endif  // ZANDREL_PAGES_PAGE_CATALOGUE_H_
