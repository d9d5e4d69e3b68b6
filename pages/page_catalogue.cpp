/*
 * Builds the page table once and answers lookups in it by name or control ID. The window's list
 * points into that table, which stays unchanged once built, so its pointers hold. Lookups scan in
 * order and the first match wins.
 */
#include "pages/page_catalogue.h"

#include <algorithm>

#include "pages/engset_definition.h"
#include "pages/erlang_b_definition.h"
#include "pages/erlang_c_definition.h"
#include "pages/extended_erlang_b_definition.h"
#include "pages/finite_queue_definition.h"

namespace zandrel {

const std::vector<PageEntry>& CataloguePages() {
  // Built on the first call, which C++ makes thread-safe; the vector holds its own copy of each
  // definition.
  static const std::vector<PageEntry> tables = {
      ErlangBDefinition(), ExtendedErlangBDefinition(), ErlangCDefinition(),
      EngsetDefinition(), FiniteQueueDefinition()};
  return tables;
}

const std::vector<const PageEntry*>& WindowPages() {
  static const std::vector<const PageEntry*> pages = [] {
    std::vector<const PageEntry*> windowed;
    // Bound by reference: the address of a loop copy would dangle.
    for (const PageEntry& page : CataloguePages()) {
      if (page.window != nullptr) windowed.push_back(&page);
    }
    return windowed;
  }();
  return pages;
}

PageCommand RoutedCommand(const PageEntry& page, int controlId) {
  // Catalogue commands come first, so they win over an extra button with the same ID.
  for (const CommandEntry& command : page.commands) {
    if (command.buttonId == controlId) return command.run;
  }
  if (page.window == nullptr) return nullptr;
  for (const ExtraButton& button : page.window->extraButtons) {
    if (button.buttonId == controlId) return button.run;
  }
  return nullptr;
}

const PageEntry* FindPage(std::string_view name) {
  for (const PageEntry& page : CataloguePages()) {
    if (page.name == name) return &page;
  }
  return nullptr;
}

const CommandEntry* FindCommand(const PageEntry& page, std::string_view name) {
  for (const CommandEntry& command : page.commands) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

const FieldEntry* FindField(const PageEntry& page, std::string_view name) {
  for (const FieldEntry& field : page.fields) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

std::vector<const OutputEntry*> CommandOutputs(const PageEntry& page,
                                               const CommandEntry& command) {
  std::vector<const OutputEntry*> outputs;
  // Walking the page's outputs, not writes, gives page order: writes {1009, 1006} on Erlang B
  // still yields blocking, then lines. An ID listed twice yields one entry, and one matching no
  // output is dropped.
  for (const OutputEntry& output : page.outputs) {
    if (std::find(command.writes.begin(), command.writes.end(),
                  output.controlId) != command.writes.end()) {
      outputs.push_back(&output);
    }
  }
  return outputs;
}

std::string_view FieldName(const PageEntry& page, int controlId) {
  for (const FieldEntry& field : page.fields) {
    if (field.controlId == controlId) return field.name;
  }
  // A control that is both input and output has already returned its field name.
  for (const OutputEntry& output : page.outputs) {
    if (output.controlId == controlId) return output.name;
  }
  return {};
}

}  // namespace zandrel
