// The window's tables against the one catalogue: every catalogue button
// stands on its page with the catalogue's caption and is routed to the
// catalogue's command; every catalogue field is an edit control; every focus
// cycle runs over edit controls and closes on 1011.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "pages/button_routes.h"
#include "pages/focus_cycles.h"
#include "pages/page_layouts.h"
#include "pages/erlang_c_page.h"
#include "pages/page_catalogue.h"

namespace zandrel {
namespace {

// Returns the first control with this id, or null when the page has none. The pointer leaves the
// function while layout does not, so the controls have to live outside the PageLayout object.
const ControlSpec* FindControl(int page, int id) {
  const PageLayout layout = LayoutOf(page);
  for (int i = 0; i < layout.count; ++i) {
    if (layout.controls[i].id == id) return &layout.controls[i];
  }
  return nullptr;
}

bool IsEdit(int page, int id) {
  const ControlSpec* control = FindControl(page, id);
  return control != nullptr && std::string_view(control->className) == "EDIT";
}

TEST(LayoutsTest, ControlIdsAreUniqueOnEachPage) {
  for (int page = 0; page < 3; ++page) {
    std::set<int> ids;
    const PageLayout layout = LayoutOf(page);
    for (int i = 0; i < layout.count; ++i) {
      // insert reports false for an id already seen; a repeat would hide behind the first match in
      // FindControl.
      EXPECT_TRUE(ids.insert(layout.controls[i].id).second)
          << page << " " << layout.controls[i].id;
    }
  }
}

TEST(LayoutsTest, CatalogueButtonsStandOnTheirPagesAndRunTheirCommands) {
  const std::vector<PageEntry>& pages = PageTables();
  // The position in PageTables doubles as the page number for the layouts and routes, so the two
  // orders must agree.
  for (int page = 0; page < static_cast<int>(pages.size()); ++page) {
    for (const CommandEntry& command : pages[page].commands) {
      SCOPED_TRACE(std::string(pages[page].name) + " " +
                   std::string(command.name));
      const ControlSpec* button = FindControl(page, command.buttonId);
      ASSERT_NE(button, nullptr);
      EXPECT_STREQ(button->className, "BUTTON");
      EXPECT_EQ(button->caption, command.caption);
      // Compares function addresses, so a different function with the same effect would not pass.
      EXPECT_EQ(RoutedCommand(page, command.buttonId), command.run);
    }
  }
  // The one button the catalogue leaves out: All Clear.
  EXPECT_EQ(RoutedCommand(2, 1048), &ErlangCClearCommand);
  // An edit control's id routes to nothing, and 1048 is bound on page 2 but not on page 1.
  EXPECT_EQ(RoutedCommand(0, 1011), nullptr);
  EXPECT_EQ(RoutedCommand(1, 1048), nullptr);
}

TEST(LayoutsTest, CatalogueFieldsAndOutputsAreEditControls) {
  const std::vector<PageEntry>& pages = PageTables();
  for (int page = 0; page < static_cast<int>(pages.size()); ++page) {
    for (const FieldEntry& field : pages[page].fields) {
      EXPECT_TRUE(IsEdit(page, field.controlId)) << field.name;
    }
    for (const OutputEntry& output : pages[page].outputs) {
      EXPECT_TRUE(IsEdit(page, output.controlId)) << output.name;
    }
  }
}

TEST(LayoutsTest, EachFocusCycleRunsOverEditsAndClosesOnTraffic) {
  for (int page = 0; page < 3; ++page) {
    const FocusCycle cycle = CycleOf(page);
    std::set<int> members;
    // The ids are gathered first because a successor may stand later in the table than the field
    // naming it.
    for (int i = 0; i < cycle.count; ++i) members.insert(cycle.fields[i].id);
    for (int i = 0; i < cycle.count; ++i) {
      EXPECT_TRUE(IsEdit(page, cycle.fields[i].id));
      const int next = cycle.fields[i].successor;
      EXPECT_TRUE(next == kFocusStays || members.count(next) == 1) << next;
    }
    // From 1011 the successors come back to 1011.
    int at = 1011;
    // Caps the walk at cycle.count moves: with 3 fields, steps reaches 3 after the third move and
    // the loop ends. A chain that circles without meeting 1011 then fails the check below instead
    // of running forever.
    int steps = 0;
    do {
      int next = kFocusStays;
      for (int i = 0; i < cycle.count; ++i) {
        if (cycle.fields[i].id == at) next = cycle.fields[i].successor;
      }
      ASSERT_NE(next, kFocusStays) << "page " << page << " at " << at;
      at = next;
    } while (at != 1011 && ++steps < cycle.count);
    EXPECT_EQ(at, 1011) << "page " << page;
  }
}

}  // namespace
}  // namespace zandrel
