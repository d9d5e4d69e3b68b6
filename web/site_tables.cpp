#include "web/site_tables.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

#include "pages/page_catalogue.h"
#include "pages/window_page.h"
#include "staffing/day_summary.h"
#include "staffing/staffing.h"
#include "staffing/staffing_page.h"
#include "tables/json.h"

namespace zandrel {

namespace {

constexpr std::uint32_t kStaticRight = 0x2;     // SS_RIGHT
constexpr std::uint32_t kAutoHScroll = 0x80;    // ES_AUTOHSCROLL
constexpr std::uint32_t kButtonTypeMask = 0xF;  // BS_TYPEMASK
constexpr std::uint32_t kGroupBoxType = 0x7;    // BS_GROUPBOX

// Leaves the string waiting for a value: the caller must append exactly one before the next
// separator.
void Key(std::string& out, std::string_view key) {
  AppendJsonString(out, key);
  out += ": ";
}

void Text(std::string& out, std::string_view key, std::string_view value) {
  Key(out, key);
  AppendJsonString(out, value);
}

void Number(std::string& out, std::string_view key, long long value) {
  Key(out, key);
  out += std::to_string(value);
}

void Ids(std::string& out, std::string_view key, const std::vector<int>& ids) {
  Key(out, key);
  out += '[';
  for (std::size_t i = 0; i < ids.size(); ++i) {
    // The separator goes before each element but the first, so {3, 5} gives [3, 5] and an empty
    // list gives [], with no trailing comma, which JSON forbids.
    if (i > 0) out += ", ";
    out += std::to_string(ids[i]);
  }
  out += ']';
}

// What an entry adds to its name, id and label: a field its unit and
// example; an output what the browser's curve needs, its axis title and the
// field of its target ("" where it is never plotted).
void EntryExtras(std::string& out, const FieldEntry& field) {
  out += ", ";
  Text(out, "unit", field.unit);
  out += ", ";
  Text(out, "example", field.example);
}
void EntryExtras(std::string& out, const OutputEntry& output) {
  out += ", ";
  Text(out, "curveTitle", output.curveTitle);
  out += ", ";
  Text(out, "target", output.target);
}

template <typename Entry>
void NamedEntries(std::string& out, std::string_view key,
                  const std::vector<Entry>& entries) {
  Key(out, key);
  out += '[';
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) out += ", ";
    out += '{';
    Text(out, "name", entries[i].name);
    out += ", ";
    Number(out, "id", entries[i].controlId);
    out += ", ";
    Text(out, "label", entries[i].label);
    EntryExtras(out, entries[i]);
    out += '}';
  }
  out += ']';
}

void Commands(std::string& out, const PageEntry& page) {
  Key(out, "commands");
  out += '[';
  for (std::size_t i = 0; i < page.commands.size(); ++i) {
    const CommandEntry& command = page.commands[i];
    if (i > 0) out += ", ";
    out += '{';
    Text(out, "name", command.name);
    out += ", ";
    Number(out, "button", command.buttonId);
    out += ", ";
    Text(out, "caption", command.caption);
    out += ", ";
    Ids(out, "reads", command.reads);
    out += ", ";
    Ids(out, "writes", command.writes);
    out += ", ";
    Key(out, "readers");
    out += '[';
    for (std::size_t r = 0; r < command.readers.size(); ++r) {
      if (r > 0) out += ", ";
      AppendJsonString(out, ReaderName(command.readers[r]));
    }
    out += "], ";
    Key(out, "curve");
    out += '[';
    for (std::size_t s = 0; s < command.curve.size(); ++s) {
      if (s > 0) out += ", ";
      out += '{';
      Text(out, "command", command.curve[s].command);
      out += ", ";
      Text(out, "output", command.curve[s].output);
      out += '}';
    }
    out += "]}";
  }
  out += ']';
}

// What the browser draws a control as: a label, a field, a push button or a
// group box (a "BUTTON" with the group box style).
void Control(std::string& out, const ControlSpec& control) {
  // As a string_view the class name is compared by its characters and by case; a class other than
  // "EDIT" or "BUTTON" is drawn as a label.
  const std::string_view className = control.className;
  out += '{';
  Number(out, "id", control.id);
  out += ", ";
  if (className == "EDIT") {
    Text(out, "kind", "field");
    out += ", ";
    Key(out, "scrolls");
    out += (control.style & kAutoHScroll) != 0 ? "true" : "false";
  } else if (className == "BUTTON") {
    // The button type is a number in the low four bits, not a set of flags, so it is masked and
    // compared whole. A default push button, type 1, shares a bit with 7 and would pass a plain
    // bit test.
    const bool group = (control.style & kButtonTypeMask) == kGroupBoxType;
    Text(out, "kind", group ? "group" : "button");
  } else {
    Text(out, "kind", "label");
    out += ", ";
    Text(out, "align", (control.style & kStaticRight) != 0 ? "right" : "left");
  }
  out += ", ";
  Text(out, "caption", control.caption);
  out += ", ";
  Number(out, "x", control.x);
  out += ", ";
  Number(out, "y", control.y);
  out += ", ";
  Number(out, "w", control.width);
  out += ", ";
  Number(out, "h", control.height);
  out += '}';
}

void Layout(std::string& out, const PageEntry& page) {
  if (page.window == nullptr) {
    // No window part: the browser builds a form from the definition, and
    // its buttons run the catalogue's commands.
    std::vector<int> routes;
    for (const CommandEntry& command : page.commands) {
      routes.push_back(command.buttonId);
    }
    out += "\"controls\": [], \"cycle\": [], ";
    Ids(out, "routes", routes);
    return;
  }
  const WindowPage& window = *page.window;
  Key(out, "controls");
  out += '[';
  std::vector<int> routes;
  for (const ControlSpec& control : window.controls) {
    if (&control != window.controls.data()) out += ", ";
    Control(out, control);
    if (RoutedCommand(page, control.id) != nullptr) {
      routes.push_back(control.id);
    }
  }
  out += "], ";
  Key(out, "cycle");
  out += '[';
  for (const CycleField& field : window.focusCycle) {
    if (&field != window.focusCycle.data()) out += ", ";
    out += '[' + std::to_string(field.id) + ", " +
           std::to_string(field.successor) + ']';
  }
  out += "], ";
  Ids(out, "routes", routes);
}

// One staffing entry: its name, label and help line, the id of its field in
// StaffingPage(), whose fields follow the same list, and for an input whether
// it is required, whether it is a switch (on or off: "1" or empty) and its
// words (a choice of "offered" and "answered").
template <typename Entry>
void StaffingEntry(std::string& out, const Entry& entry, int id) {
  out += '{';
  Text(out, "name", entry.name);
  out += ", ";
  Number(out, "id", id);
  out += ", ";
  Text(out, "label", entry.label);
  out += ", ";
  Text(out, "about", entry.about);
  if constexpr (std::is_same_v<Entry, StaffingInputEntry>) {
    out += ", ";
    Key(out, "required");
    out += entry.required ? "true" : "false";
    if (entry.isSwitch) {
      out += ", ";
      Key(out, "switch");
      out += "true";
    }
    out += ", ";
    Key(out, "words");  // a word input's choice; [] for a number
    out += '[';
    for (std::size_t w = 0; w < entry.words.size(); ++w) {
      if (w > 0) out += ", ";
      AppendJsonString(out, entry.words[w]);
    }
    out += ']';
  }
  out += '}';
}

// "key": [entry, ...], each entry with the id of the page control beside it.
template <typename Entry, typename Control>
void StaffingEntries(std::string& out, std::string_view key,
                     const std::vector<Entry>& entries,
                     const std::vector<Control>& controls) {
  Key(out, key);
  out += '[';
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) out += ", ";
    // Entries and controls are matched by position alone, so both lists must keep the same order
    // and controls must be at least as long as entries.
    StaffingEntry(out, entries[i], controls[i].controlId);
  }
  out += ']';
}

// The day summary's figures: [{name, label, about, count}, ...].
void DaySummaryFigures(std::string& out) {
  Key(out, "summary");
  out += '[';
  const std::vector<DaySummaryEntry>& entries = DaySummaryEntries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) out += ", ";
    out += '{';
    Text(out, "name", entries[i].name);
    out += ", ";
    Text(out, "label", entries[i].label);
    out += ", ";
    Text(out, "about", entries[i].about);
    out += ", ";
    Key(out, "count");
    out += entries[i].count ? "true" : "false";
    out += '}';
  }
  out += ']';
}

void Staffing(std::string& out) {
  const PageEntry& page = StaffingPage();
  const CommandEntry& command = page.commands.front();
  Key(out, "staffing");
  out += '{';
  Text(out, "name", page.name);
  out += ", ";
  Text(out, "title", page.title);
  out += ", ";
  Text(out, "command", command.name);
  out += ", ";
  Text(out, "caption", command.caption);
  out += ", ";
  StaffingEntries(out, "fields", StaffingInputs(), page.fields);
  out += ", ";
  StaffingEntries(out, "outputs", StaffingOutputs(), page.outputs);
  out += ", ";
  DaySummaryFigures(out);
  out += '}';
}

}  // namespace

// The classic table of a page: its row and column fields and what fills a
// cell; null for a page without one.
void ClassicTableEntry(std::string& out, const PageEntry& page) {
  Key(out, "table");
  if (page.table == nullptr) {
    out += "null";
    return;
  }
  out += '{';
  Text(out, "rows", page.table->rowField);
  out += ", ";
  Text(out, "columns", page.table->columnField);
  out += ", ";
  Text(out, "cells", page.table->output);
  out += '}';
}

std::string SiteTablesJson() {
  std::string out = "{\"pages\": [";
  const std::vector<PageEntry>& pages = CataloguePages();
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const PageEntry& page = pages[i];
    if (i > 0) out += ", ";
    out += '{';
    Text(out, "name", page.name);
    out += ", ";
    Text(out, "title", page.title);
    out += ", ";
    NamedEntries(out, "fields", page.fields);
    out += ", ";
    NamedEntries(out, "outputs", page.outputs);
    out += ", ";
    Commands(out, page);
    out += ", ";
    Layout(out, page);
    out += ", ";
    ClassicTableEntry(out, page);
    out += '}';
  }
  out += "], ";
  Staffing(out);
  out += '}';
  return out;
}

std::string_view ReaderName(FieldReader reader) {
  if (reader == FieldReader::kWord) return "word";
  return reader == FieldReader::kParseValue ? "plain" : "quantity";
}

}  // namespace zandrel
