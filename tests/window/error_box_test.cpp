// The "Calculation Error" box: modal, owned by the page's window, one OK
// button and no icon; once it is dismissed the focus is on the offending
// field and no field has changed.
#include "tests/window/window_fixture.h"

namespace zandrel {
namespace {

struct BoxContents {
  std::vector<std::string> staticTexts;
  std::vector<HWND> visibleButtons;
  int visibleIcons = 0;
};

BoxContents ContentsOf(HWND box) {
  BoxContents contents;
  for (HWND child : ChildrenOf(box)) {
    if (!IsWindowVisible(child)) continue;
    std::string name = ClassNameOf(child);
    if (lstrcmpiA(name.c_str(), "Button") == 0) {
      contents.visibleButtons.push_back(child);
    } else if (lstrcmpiA(name.c_str(), "Static") == 0) {
      LONG style = GetWindowLongA(child, GWL_STYLE);
      if ((style & SS_TYPEMASK) == SS_ICON) {
        DWORD_PTR icon = 0;
        SendMessageTimeoutA(child, STM_GETICON, 0, 0, SMTO_NORMAL, 5000, &icon);
        if (icon != 0) ++contents.visibleIcons;
      } else {
        contents.staticTexts.push_back(WindowText(child));
      }
    }
  }
  return contents;
}

class ErrorBoxTest : public WindowTest,
                     public testing::WithParamInterface<ErrorCase> {};

TEST_P(ErrorBoxTest, ShowsTheMessageThenFocusesTheOffendingField) {
  const ErrorCase& c = GetParam();
  const ExpectedPage& page = ExpectedPages()[c.tabIndex];
  ShowTab(c.tabIndex);
  SetFields(c.inputs);
  // Results from an earlier run must survive a failed one on the loss pages.
  if (c.tabIndex != 2) app().SetFieldText(1006, "earlier");
  std::vector<std::string> before;
  for (int id : page.fields) before.push_back(app().FieldText(id));

  app().PostClickButton(c.buttonId);
  HWND box = app().WaitForErrorBox(20000);
  ASSERT_NE(box, static_cast<HWND>(NULL)) << "no \"Calculation Error\" box";

  // Owned by the page: Windows makes the page's top-level window the owner
  // and disables it while the box is up.
  HWND pageWindow = app().Page();
  EXPECT_EQ(GetWindow(box, GW_OWNER), GetAncestor(pageWindow, GA_ROOT));
  EXPECT_FALSE(IsWindowEnabled(app().MainWindow()));

  BoxContents contents = ContentsOf(box);
  EXPECT_EQ(contents.staticTexts, std::vector<std::string>{c.message});
  EXPECT_EQ(contents.visibleIcons, 0);
  ASSERT_EQ(contents.visibleButtons.size(), 1u);
  HWND ok = contents.visibleButtons[0];
  EXPECT_EQ(GetDlgCtrlID(ok), IDOK);
  EXPECT_EQ(WindowText(ok), "OK");

  // The command waits inside the box: nothing has been written yet.
  std::vector<std::string> during;
  for (int id : page.fields) during.push_back(app().FieldText(id));
  std::vector<std::string> expectedDuring = before;
  if (c.tabIndex == 2) {
    // The Erlang C commands empty the Output group before they check.
    for (size_t i = 0; i < page.fields.size(); ++i) {
      if (page.fields[i] >= 1028) expectedDuring[i] = "";
    }
  }
  EXPECT_EQ(during, expectedDuring);

  PostMessageA(ok, BM_CLICK, 0, 0);
  ASSERT_TRUE(app().WaitUntilNoBox(10000));
  EXPECT_TRUE(WaitUntil([&] { return app().FocusedId() == c.focus; }))
      << "focus on " << app().FocusedId();
  EXPECT_TRUE(IsWindowEnabled(app().MainWindow()));

  std::vector<std::string> after;
  for (int id : page.fields) after.push_back(app().FieldText(id));
  EXPECT_EQ(after, expectedDuring);
}

INSTANTIATE_TEST_SUITE_P(AllChecks, ErrorBoxTest,
                         testing::ValuesIn(ErrorCases()),
                         [](const testing::TestParamInfo<ErrorCase>& info) {
                           return "Tab" + std::to_string(info.param.tabIndex) +
                                  "Button" +
                                  std::to_string(info.param.buttonId) + "Case" +
                                  std::to_string(info.index);
                         });

}  // namespace
}  // namespace zandrel
