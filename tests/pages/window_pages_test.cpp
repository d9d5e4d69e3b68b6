// Each page's window part against the rest of its definition: every command
// button stands on its page with the command's caption and is routed to the
// command; every field and output is an edit control; every focus cycle runs
// over edit controls, fits the shell's storage and closes on 1011; the
// window's tabs are exactly the pages with a window part, named TabWnd0.. in
// order. A page whose definition lacks a part the window needs fails here.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "pages/erlang_c_page.h"
#include "pages/page_catalogue.h"
#include "pages/window_page.h"

namespace zandrel {
namespace {

const ControlSpec* FindControl(const WindowPage& window, int id) {
  for (const ControlSpec& control : window.controls) {
    if (control.id == id) return &control;
  }
  return nullptr;
}

bool IsEdit(const WindowPage& window, int id) {
  const ControlSpec* control = FindControl(window, id);
  return control != nullptr && std::string_view(control->className) == "EDIT";
}

bool IsButton(const WindowPage& window, int id) {
  const ControlSpec* control = FindControl(window, id);
  return control != nullptr && std::string_view(control->className) == "BUTTON";
}

TEST(WindowPagesTest, TheTabsAreThePagesWithAWindowInCatalogueOrder) {
  ASSERT_EQ(WindowPages().size(), static_cast<std::size_t>(kWindowPageCount));
  const char* const kNames[] = {"erlang-b", "extended-erlang-b", "erlang-c"};
  for (int tab = 0; tab < kWindowPageCount; ++tab) {
    const PageEntry& page = *WindowPages()[tab];
    EXPECT_EQ(page.name, kNames[tab]);
    EXPECT_EQ(std::string(page.window->windowName),
              "TabWnd" + std::to_string(tab));
  }
}

TEST(WindowPagesTest, ControlIdsAreUniqueOnEachPage) {
  for (const PageEntry* page : WindowPages()) {
    std::set<int> ids;
    for (const ControlSpec& control : page->window->controls) {
      EXPECT_TRUE(ids.insert(control.id).second)
          << page->name << " " << control.id;
    }
  }
}

TEST(WindowPagesTest, CommandButtonsStandOnTheirPagesAndRunTheirCommands) {
  for (const PageEntry* page : WindowPages()) {
    const WindowPage& window = *page->window;
    for (const CommandEntry& command : page->commands) {
      SCOPED_TRACE(std::string(page->name) + " " + std::string(command.name));
      const ControlSpec* button = FindControl(window, command.buttonId);
      ASSERT_NE(button, nullptr);
      EXPECT_STREQ(button->className, "BUTTON");
      EXPECT_EQ(button->caption, command.caption);
      EXPECT_EQ(RoutedCommand(*page, command.buttonId), command.run);
    }
    for (const ExtraButton& extra : window.extraButtons) {
      EXPECT_TRUE(IsButton(window, extra.buttonId)) << extra.buttonId;
      EXPECT_EQ(RoutedCommand(*page, extra.buttonId), extra.run);
    }
    // Fields, labels and group boxes run nothing.
    for (const ControlSpec& control : window.controls) {
      if (!IsButton(window, control.id) ||
          (control.style & 0xF) == (control_style::kGroupBox & 0xF)) {
        EXPECT_EQ(RoutedCommand(*page, control.id), nullptr) << control.id;
      }
    }
  }
  const PageEntry& erlangC = *WindowPages()[2];
  EXPECT_EQ(RoutedCommand(erlangC, 1048), &ErlangCClearCommand);
  EXPECT_EQ(RoutedCommand(*WindowPages()[1], 1048), nullptr);
}

TEST(WindowPagesTest, FieldsAndOutputsAreEditControls) {
  for (const PageEntry* page : WindowPages()) {
    for (const FieldEntry& field : page->fields) {
      EXPECT_TRUE(IsEdit(*page->window, field.controlId)) << field.name;
    }
    for (const OutputEntry& output : page->outputs) {
      EXPECT_TRUE(IsEdit(*page->window, output.controlId)) << output.name;
    }
  }
}

TEST(WindowPagesTest, EachFocusCycleRunsOverEditsAndClosesOnTraffic) {
  for (const PageEntry* page : WindowPages()) {
    SCOPED_TRACE(std::string(page->name));
    const WindowPage& window = *page->window;
    const auto& cycle = window.focusCycle;
    ASSERT_LE(static_cast<int>(cycle.size()), kMaxCycleFields);
    std::set<int> members;
    for (const CycleField& field : cycle) members.insert(field.id);
    for (const CycleField& field : cycle) {
      EXPECT_TRUE(IsEdit(window, field.id));
      const int next = field.successor;
      EXPECT_TRUE(next == kFocusStays || members.count(next) == 1) << next;
    }
    // From 1011 the successors come back to 1011.
    int at = 1011;
    int steps = 0;
    do {
      int next = kFocusStays;
      for (const CycleField& field : cycle) {
        if (field.id == at) next = field.successor;
      }
      ASSERT_NE(next, kFocusStays) << "at " << at;
      at = next;
    } while (at != 1011 && ++steps < static_cast<int>(cycle.size()));
    EXPECT_EQ(at, 1011);
  }
}

}  // namespace
}  // namespace zandrel
