// Every button of every page runs its command in the live window; labels,
// group boxes and fields run nothing.
#include <set>

#include "tests/window/window_fixture.h"

namespace zandrel {
namespace {

// The name follows the suite's instance prefix, so it must be letters and digits and unique: tab 0
// with button 1008 gives Tab0Button1008. A second case for the same button on the same tab would
// clash.
std::string CaseName(const ButtonCase& c) {
  return "Tab" + std::to_string(c.tabIndex) + "Button" +
         std::to_string(c.buttonId);
}

class ButtonRouteTest : public WindowTest,
                        public testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonRouteTest, ClickWritesTheCommandResults) {
  const ButtonCase& c = GetParam();
  // The tab index doubles as the position in ExpectedPages(), so that list must stay in tab order.
  const ExpectedPage& page = ExpectedPages()[c.tabIndex];
  ShowTab(c.tabIndex);
  SetFields(c.inputs);
  // Focus starts on a known control, so the focus check at the end doesn't depend on what ran
  // before.
  FocusControl(page.cycle.back());
  app().ClickButton(c.buttonId);
  // Goes through the page's fields rather than c.after, so a field the case doesn't list must be
  // empty. Inputs that survive the click therefore have to be listed too.
  for (int id : page.fields) {
    std::string want;
    for (const FieldText& field : c.after) {
      if (field.id == id) want = field.text;
    }
    EXPECT_EQ(app().FieldText(id), want) << "field " << id;
  }
  EXPECT_EQ(app().FocusedId(), c.focus);
}

INSTANTIATE_TEST_SUITE_P(AllButtons, ButtonRouteTest,
                         testing::ValuesIn(ButtonCases()),
                         [](const testing::TestParamInfo<ButtonCase>& info) {
                           return CaseName(info.param);
                         });

// The table above must press every push button of every layout.
TEST(ButtonRouteCoverage, EveryPushButtonHasACase) {
  for (const ExpectedPage& page : ExpectedPages()) {
    for (const ExpectedControl& control : page.controls) {
      // The low four style bits hold the button's type: 0 is a plain push button, 7 a group box,
      // which is skipped here.
      bool pushButton = std::string(control.className) == "BUTTON" &&
                        (control.style & 0xF) == 0;
      if (!pushButton) continue;
      bool covered = false;
      for (const ButtonCase& c : ButtonCases()) {
        covered |= c.tabIndex == page.tabIndex && c.buttonId == control.id;
      }
      EXPECT_TRUE(covered) << page.windowName << " button " << control.id;
    }
  }
}

class InertControlTest : public WindowTest {
 protected:
  // Fills the page with inputs that every command could work on.
  void FillPage(const ExpectedPage& page) {
    for (const ButtonCase& c : ButtonCases()) {
      // The inputs come from the page's case for button 1008; a page without one keeps the texts
      // it has.
      if (c.tabIndex == page.tabIndex && c.buttonId == 1008)
        SetFields(c.inputs);
    }
  }

  std::vector<std::string> Texts(const ExpectedPage& page) {
    std::vector<std::string> texts;
    for (int id : page.fields) texts.push_back(app().FieldText(id));
    return texts;
  }
};

TEST_F(InertControlTest, LabelsGroupBoxesAndFieldsRunNothing) {
  for (const ExpectedPage& page : ExpectedPages()) {
    ShowTab(page.tabIndex);
    FillPage(page);
    // 1009 marks where focus was, so a control that takes it shows up below.
    FocusControl(1009);
    const std::vector<std::string> before = Texts(page);
    for (const ExpectedControl& control : page.controls) {
      bool pushButton = std::string(control.className) == "BUTTON" &&
                        (control.style & 0xF) == 0;
      if (pushButton) continue;
      SCOPED_TRACE(testing::Message() << page.windowName << " " << control.id);
      HWND window = app().Control(control.id);
      DWORD_PTR result = 0;
      if (std::string(control.className) == "BUTTON") {
        // A group box lets clicks through to what lies under it.
        RECT box = {};
        // WM_NCHITTEST takes screen coordinates, as GetWindowRect gives them. The mouse messages
        // in the other branch take client coordinates, hence the plain 2, 2.
        GetWindowRect(window, &box);
        SendMessageTimeoutA(window, WM_NCHITTEST, 0,
                            MAKELPARAM(box.left + 2, box.top + 10), SMTO_NORMAL,
                            5000, &result);
        // HTTRANSPARENT is -1, so the unsigned result has to be compared as signed.
        EXPECT_EQ(static_cast<LONG_PTR>(result), HTTRANSPARENT);
      } else {
        SendMessageTimeoutA(window, WM_LBUTTONDOWN, MK_LBUTTON,
                            MAKELPARAM(2, 2), SMTO_NORMAL, 5000, &result);
        SendMessageTimeoutA(window, WM_LBUTTONUP, 0, MAKELPARAM(2, 2),
                            SMTO_NORMAL, 5000, &result);
      }
      // The WM_COMMAND a notifying control would send.
      app().SendCommand(control.id, BN_CLICKED);
      // The texts were taken once for the page, so after a change later controls fail as well; the
      // first trace names the culprit.
      EXPECT_EQ(Texts(page), before);
      // An edit field rightly takes focus when clicked, so it is exempt, and focus goes back to
      // 1009 before the next control.
      if (std::string(control.className) != "EDIT") {
        EXPECT_EQ(app().FocusedId(), 1009);
      }
      FocusControl(1009);
    }
  }
}

TEST_F(InertControlTest, ButtonNotificationsOtherThanClickRunNothing) {
  // BN_CLICKED is 0 and these codes are not, so a handler that looked only at the button's id
  // would run the command and fail here.
  const int kNotifications[] = {EN_CHANGE, EN_SETFOCUS, BN_DOUBLECLICKED};
  for (const ExpectedPage& page : ExpectedPages()) {
    ShowTab(page.tabIndex);
    FillPage(page);
    const std::vector<std::string> before = Texts(page);
    for (const ButtonCase& c : ButtonCases()) {
      if (c.tabIndex != page.tabIndex) continue;
      for (int notification : kNotifications) {
        app().SendCommand(c.buttonId, notification);
        EXPECT_EQ(Texts(page), before)
            << page.windowName << " " << c.buttonId << " code " << notification;
      }
    }
  }
}

}  // namespace
}  // namespace zandrel
