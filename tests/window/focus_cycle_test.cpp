// Tab and Enter in the fields of each page: the focus walks the page's cycle
// and stays put everywhere else.
#include "tests/window/window_fixture.h"

namespace zandrel {
namespace {

struct CycleKey {
  const char* name;
  WPARAM key;
};

// The two page-walking tests loop over this table, so a key added here is tried on each page; the
// name only labels the failure trace.
const CycleKey kCycleKeys[] = {{"Tab", VK_TAB}, {"Enter", VK_RETURN}};

using FocusCycleTest = WindowTest;

TEST_F(FocusCycleTest, TabAndEnterWalkEachPageCycleBackToTraffic) {
  for (const ExpectedPage& page : ExpectedPages()) {
    ShowTab(page.tabIndex);
    for (const CycleKey& key : kCycleKeys) {
      SCOPED_TRACE(testing::Message() << page.windowName << " " << key.name);
      FocusControl(1011);
      ASSERT_EQ(app().FocusedId(), 1011);
      // Twice round: the last field leads back to 1011 and on again.
      for (size_t step = 1; step <= 2 * page.cycle.size(); ++step) {
        app().PressKey(key.key);
        // cycle[0] is the starting field 1011. With the eight fields of TabWnd2, press 8 gives
        // index 0 (1011 again) and press 9 gives index 1 (1009).
        EXPECT_EQ(app().FocusedId(), page.cycle[step % page.cycle.size()])
            << "after " << step << " presses";
      }
    }
  }
}

TEST_F(FocusCycleTest, TabAndEnterLeaveTheFocusOnResultsAndButtons) {
  for (const ExpectedPage& page : ExpectedPages()) {
    ShowTab(page.tabIndex);
    for (int id : page.focusStays) {
      for (const CycleKey& key : kCycleKeys) {
        SCOPED_TRACE(testing::Message()
                     << page.windowName << " " << id << " " << key.name);
        FocusControl(id);
        // Stops here if the focus never arrived, so that a mismatch below can be put down to the
        // key press.
        ASSERT_EQ(app().FocusedId(), id);
        app().PressKey(key.key);
        EXPECT_EQ(app().FocusedId(), id);
      }
    }
  }
}

TEST_F(FocusCycleTest, NeitherKeyStartsACalculation) {
  ShowTab(0);
  app().SetFieldText(1011, "10");
  app().SetFieldText(1009, "15");
  app().SetFieldText(1004, "1");
  FocusControl(1011);
  // Even i sends Tab, odd i Enter. Page 0 cycles through three fields, so six presses try each key
  // once in each of them.
  for (int i = 0; i < 6; ++i) app().PressKey(i % 2 ? VK_RETURN : VK_TAB);
  // A calculation would write its result to 1006.
  EXPECT_EQ(app().FieldText(1006), "");
  EXPECT_EQ(app().FieldText(1011), "10");
  EXPECT_EQ(app().FieldText(1009), "15");
}

}  // namespace
}  // namespace zandrel
