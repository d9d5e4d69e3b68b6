// Every page after every change of tab: a fresh window of its own, filling
// the display area, holding exactly the controls of its layout.
#include "tests/window/window_fixture.h"

namespace zandrel {
namespace {

// Window class names ignore case: a control may report "Edit" where the table says "EDIT".
bool SameClass(const std::string& actual, const char* expected) {
  return lstrcmpiA(actual.c_str(), expected) == 0;
}

class PageLayoutTest : public WindowTest {
 protected:
  // Checks the page shown against the expected page. (Fonts are checked in
  // ShellInProcessTest: Wine does not pass WM_GETFONT between processes.)
  void CheckPage(const ExpectedPage& expected) {
    HWND page = app().Page();
    EXPECT_EQ(app().Pages().size(), 1u) << "exactly one page at a time";
    if (page == NULL) return;
    EXPECT_EQ(WindowText(page), expected.windowName);
    EXPECT_EQ(ClassNameOf(page), "NORMALDLG");
    // GA_PARENT gives the real parent and, unlike GetParent, never an owner.
    EXPECT_EQ(GetAncestor(page, GA_PARENT), app().TabControl());
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(page, GWL_STYLE)) &
                  ~static_cast<DWORD>(WS_CLIPSIBLINGS),
              static_cast<DWORD>(WS_CHILD | WS_VISIBLE));
    EXPECT_EQ(GetDlgCtrlID(page), 0);

    RECT area = app().DisplayArea();
    // Taken relative to the tab control so that it can be compared with the display area edge by
    // edge.
    RECT rect = RectIn(page, app().TabControl());
    EXPECT_EQ(rect.left, area.left);
    EXPECT_EQ(rect.top, area.top);
    EXPECT_EQ(rect.right, area.right);
    EXPECT_EQ(rect.bottom, area.bottom);

    std::vector<HWND> controls = ChildrenOf(page);
    EXPECT_EQ(controls.size(), expected.controls.size());
    // Controls are matched by position, so their order is checked too, and one missing control
    // shifts all that follow. Stopping at the shorter list keeps both indexes valid after the size
    // check has failed.
    for (size_t i = 0; i < controls.size() && i < expected.controls.size();
         ++i) {
      const ExpectedControl& want = expected.controls[i];
      HWND control = controls[i];
      SCOPED_TRACE(testing::Message() << expected.windowName << " control #"
                                      << i + 1 << " id " << want.id);
      EXPECT_EQ(GetDlgCtrlID(control), want.id);
      EXPECT_PRED2(SameClass, ClassNameOf(control), want.className);
      EXPECT_EQ(WindowText(control), want.caption);
      // Compared whole, with no bit masked out as for the page: 1011 on page 0 must have exactly
      // 0x50010082.
      EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE)),
                want.style)
          << std::hex;
      EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(control, GWL_EXSTYLE)),
                want.exStyle)
          << std::hex;
      RECT box = RectIn(control, page);
      EXPECT_EQ(box.left, want.x);
      EXPECT_EQ(box.top, want.y);
      EXPECT_EQ(box.right - box.left, want.width);
      EXPECT_EQ(box.bottom - box.top, want.height);
    }
    EXPECT_EQ(app().FocusedId(), 1011);
  }
};

// The 13 selections make 12 changes: 0-1, 1-2, 2-0, 0-2, 2-1 and 1-0 are the six possible moves
// between three tabs, each made twice.
TEST_F(PageLayoutTest, EveryTabChangeBuildsTheSelectedPageAnew) {
  // Every change from one tab to another, twice over.
  const int kSelections[] = {0, 1, 2, 0, 2, 1, 0, 1, 2, 0, 2, 1, 0};
  HWND oldPage = NULL;
  for (int tab : kSelections) {
    // The first round selects nothing: it checks tab 0 as the program shows it at the start.
    if (oldPage != NULL) app().SelectTab(tab);
    SCOPED_TRACE(testing::Message() << "tab " << tab);
    ASSERT_EQ(app().SelectedTab(), tab);
    if (oldPage != NULL) {
      EXPECT_FALSE(IsWindow(oldPage)) << "the old page must be destroyed";
    }
    CheckPage(ExpectedPages()[tab]);
    oldPage = app().Page();
  }
}

TEST_F(PageLayoutTest, EveryFieldIsEmptyAgainAfterAChangeOfTab) {
  for (const ExpectedPage& page : ExpectedPages()) {
    SCOPED_TRACE(page.windowName);
    ShowTab(page.tabIndex);
    for (int id : page.fields) app().SetFieldText(id, "123");
    // Moves the focus to the last field first, so that finding it on 1011 afterwards shows the new
    // page has set it.
    FocusControl(page.fields.back());
    // Goes to the next tab and back, since only a change of tab rebuilds the page; from page 2 the
    // neighbour is (2 + 1) % 3 = 0.
    app().SelectTab((page.tabIndex + 1) % 3);
    app().SelectTab(page.tabIndex);
    for (int id : page.fields) EXPECT_EQ(app().FieldText(id), "") << id;
    EXPECT_EQ(app().FocusedId(), 1011);
  }
}

}  // namespace
}  // namespace zandrel
