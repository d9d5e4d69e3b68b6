// A fresh zandrel.exe for every test, closed at the end with its exit code
// checked, plus small waits for what happens in the other process.
#ifndef ZANDREL_TESTS_WINDOW_WINDOW_FIXTURE_H_
#define ZANDREL_TESTS_WINDOW_WINDOW_FIXTURE_H_

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "tests/window/expected_pages.h"
#include "tests/window/zandrel_process.h"

namespace zandrel {

// Polls until the condition holds or the time is up; true when it held.
template <typename Condition>
bool WaitUntil(Condition condition, DWORD timeoutMs = 5000) {
  DWORD start = GetTickCount();
  while (!condition()) {
    if (GetTickCount() - start > timeoutMs) return false;
    Sleep(5);
  }
  return true;
}

class WindowTest : public testing::Test {
 protected:
  void SetUp() override {
    app_ = std::make_unique<ZandrelProcess>();
    ASSERT_TRUE(app_->Started())
        << "no \"Zandrel V2.2\" window from " << ZandrelPath()
        << " (last failed start: error " << app_->StartError() << ")";
  }

  void TearDown() override {
    if (app_ == nullptr || !app_->Started()) return;
    if (WaitForSingleObject(app_->Process(), 0) == WAIT_TIMEOUT) {
      EXPECT_EQ(app_->Close(WM_CLOSE), 0u);
    }
  }

  ZandrelProcess& app() { return *app_; }

  // Shows the page of the tab, clicking its header unless it is shown.
  void ShowTab(int index) {
    if (app().SelectedTab() != index) app().SelectTab(index);
    ASSERT_EQ(app().SelectedTab(), index);
    ASSERT_NE(app().Page(), static_cast<HWND>(NULL));
  }

  // Gives the focus to a control of the page, as a click would, by sharing
  // the input state of the window's thread for a moment.
  void FocusControl(int id) {
    DWORD self = GetCurrentThreadId();
    AttachThreadInput(self, app().ThreadId(), TRUE);
    SetFocus(app().Control(id));
    AttachThreadInput(self, app().ThreadId(), FALSE);
  }

  void SetFields(const std::vector<FieldText>& fields) {
    for (const FieldText& field : fields) {
      app().SetFieldText(field.id, field.text);
    }
  }

  std::unique_ptr<ZandrelProcess> app_;
};

}  // namespace zandrel

#endif  // ZANDREL_TESTS_WINDOW_WINDOW_FIXTURE_H_
