// Keys and clicks through the system's own input queue (SendInput), as a
// user's keyboard and mouse deliver them, with the window in front.
#include "tests/window/window_fixture.h"

namespace zandrel {
namespace {

class RealInputTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so the failure has to be
    // asked for here.
    if (HasFatalFailure()) return;
    SetForegroundWindow(app().MainWindow());
    // SendInput goes to whichever window is in front; without this wait the keys could land in
    // another program.
    ASSERT_TRUE(WaitUntil([&] {
      return GetForegroundWindow() == app().MainWindow();
    })) << "the window did not come to the front";
  }

  // Press and release are separate so that a test can hold a key down while it sends others.
  static void Key(WORD key, bool up) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof(input));
  }

  static void Tap(WORD key) {
    Key(key, false);
    Key(key, true);
  }

  // Waits until the focus is on the field; false when it never gets there.
  bool FocusReaches(int id) {
    // SendInput only queues the input and returns before the program has handled it, so the focus
    // has to be polled.
    return WaitUntil([&] { return app().FocusedId() == id; }, 3000);
  }

  void ClickAt(HWND window, int x, int y) {
    POINT point = {x, y};
    ClientToScreen(window, &point);
    // The button events below carry no position; they act where the cursor is, in screen
    // coordinates.
    SetCursorPos(point.x, point.y);
    INPUT inputs[2] = {};
    inputs[0].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].type = INPUT_MOUSE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    // Sent in one call, so no other input can come between press and release.
    SendInput(2, inputs, sizeof(INPUT));
  }

  void ClickControl(int id) {
    RECT rect = {};
    GetClientRect(app().Control(id), &rect);
    ClickAt(app().Control(id), rect.right / 2, rect.bottom / 2);
  }
};

TEST_F(RealInputTest, TypingGoesIntoTrafficWithoutAClick) {
  ASSERT_TRUE(FocusReaches(1011));
  Tap('1');
  Tap('2');
  EXPECT_TRUE(WaitUntil([&] { return app().FieldText(1011) == "12"; }))
      << app().FieldText(1011);
}

TEST_F(RealInputTest, TabEnterAndShiftTabAllMoveForward) {
  ASSERT_TRUE(FocusReaches(1011));
  Tap(VK_TAB);
  EXPECT_TRUE(FocusReaches(1009));
  Key(VK_SHIFT, false);
  Tap(VK_TAB);
  // Released before the wait, because a held Shift would alter later keys.
  Key(VK_SHIFT, true);
  EXPECT_TRUE(FocusReaches(1004)) << "Shift+Tab moves forward too";
  Tap(VK_RETURN);
  EXPECT_TRUE(FocusReaches(1011));
}

TEST_F(RealInputTest, HeldTabMovesOneFieldPerRepeat) {
  ASSERT_TRUE(FocusReaches(1011));
  Key(VK_TAB, false);
  Key(VK_TAB, false);  // auto-repeat: a second key-down without a key-up
  Key(VK_TAB, true);
  // Two key-downs make two moves, 1011 to 1009 to 1004; the key-up adds none.
  EXPECT_TRUE(FocusReaches(1004));
}

TEST_F(RealInputTest, MouseClicksRunButtonsAndNotLabels) {
  ASSERT_TRUE(FocusReaches(1011));
  app().SetFieldText(1011, "10");
  app().SetFieldText(1009, "15");
  ClickControl(1012);  // the label "Traffic:a(erl)"
  ClickControl(1001);  // the range note
  // There is no change to wait for, so a fixed pause gives an unwanted calculation time to show.
  Sleep(200);
  EXPECT_EQ(app().FieldText(1006), "");
  ClickControl(1008);
  EXPECT_TRUE(WaitUntil([&] { return app().FieldText(1006) == "3.650"; }))
      << app().FieldText(1006);
  EXPECT_TRUE(FocusReaches(1011));
}

TEST_F(RealInputTest, ClickOnATabHeaderShowsItsPage) {
  RECT item = app().TabItemRect(2);
  ClickAt(app().TabControl(), (item.left + item.right) / 2,
          (item.top + item.bottom) / 2);
  EXPECT_TRUE(WaitUntil([&] {
    // Looked up anew at each poll, as the change of tab replaces the page window.
    HWND page = app().Page();
    return page != NULL && WindowText(page) == "TabWnd2";
  }));
  EXPECT_TRUE(FocusReaches(1011));
}

TEST_F(RealInputTest, AltF4EndsTheProcessWithExitCodeZero) {
  Key(VK_MENU, false);
  Tap(VK_F4);
  Key(VK_MENU, true);
  ASSERT_EQ(WaitForSingleObject(app().Process(), 20000),
            static_cast<DWORD>(WAIT_OBJECT_0));
  // Starts as a value other than 0, so a failed query cannot pass for a normal exit.
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(app().Process(), &code);
  EXPECT_EQ(code, 0u);
}

}  // namespace
}  // namespace zandrel
