// Megabyte texts in the live fields of the shell run in this process (a
// megabyte WM_SETTEXT from another process ends the receiver's GetMessageA
// under Wine, and no paste brings more than the field's limit).
#include <windows.h>
// windows.h first: commctrl.h and psapi.h build on it.
#include <commctrl.h>
#include <gtest/gtest.h>
#include <psapi.h>

#include <string>

#include "shell/app_state.h"
#include "shell/start_up.h"
#include "tests/window/expected_pages.h"

namespace zandrel {
namespace {

constexpr size_t kMegabyte = 1 << 20;

std::string Padded(const std::string& text) {
  std::string padded = text;
  if (padded.find('.') == std::string::npos) padded += '.';
  padded.resize(kMegabyte, '0');
  return padded;
}

// Every byte value but NUL, over and over.
std::string AllBytes() {
  std::string text(kMegabyte, '\0');
  for (size_t i = 0; i < text.size(); ++i) {
    text[i] = static_cast<char>(1 + i % 255);
  }
  return text;
}

std::string TextOf(HWND field) {
  int length = GetWindowTextLengthA(field);
  std::string text(static_cast<size_t>(length) + 1, '\0');
  text.resize(GetWindowTextA(field, &text[0], length + 1));
  return text;
}

// Dismisses every message box as it comes up and counts them: the command
// under test runs on this very thread, inside its modal box.
HHOOK boxHook = NULL;
int boxesSeen = 0;

LRESULT CALLBACK DismissBoxes(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE) {
    HWND window = reinterpret_cast<HWND>(wParam);
    char name[32] = {};
    GetClassNameA(window, name, sizeof(name));
    if (lstrcmpA(name, "#32770") == 0) {
      ++boxesSeen;
      PostMessageA(window, WM_COMMAND, IDOK, 0);
    }
  }
  return CallNextHookEx(boxHook, code, wParam, lParam);
}

size_t PrivateBytes() {
  PROCESS_MEMORY_COUNTERS_EX memory = {};
  memory.cb = sizeof(memory);
  GetProcessMemoryInfo(GetCurrentProcess(),
                       reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                       sizeof(memory));
  return memory.PrivateUsage;
}

class ShellInProcessBigTextTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!IsWindow(App().mainWindow)) StartUp();
    boxHook =
        SetWindowsHookExA(WH_CBT, DismissBoxes, NULL, GetCurrentThreadId());
  }

  static void TearDownTestSuite() {
    UnhookWindowsHookEx(boxHook);
    SendMessageA(App().mainWindow, WM_CLOSE, 0, 0);
  }

  // A fresh page of the tab, as a click on its header would build it.
  static HWND ShowTab(int index) {
    SendMessageA(App().tabControl, TCM_SETCURSEL, index, 0);
    NMHDR header = {};
    header.code = static_cast<UINT>(TCN_SELCHANGE);
    SendMessageA(App().mainWindow, WM_NOTIFY, 0,
                 reinterpret_cast<LPARAM>(&header));
    return App().currentPage;
  }
};

TEST_F(ShellInProcessBigTextTest, MegabyteInputsGiveTheShortInputsResults) {
  for (const ButtonCase& c : ButtonCases()) {
    SCOPED_TRACE(testing::Message()
                 << "tab " << c.tabIndex << " button " << c.buttonId);
    HWND page = ShowTab(c.tabIndex);
    ASSERT_NE(page, static_cast<HWND>(NULL));
    for (const FieldText& field : c.inputs) {
      SetWindowTextA(GetDlgItem(page, field.id), Padded(field.text).c_str());
      ASSERT_EQ(GetWindowTextLengthA(GetDlgItem(page, field.id)),
                static_cast<int>(kMegabyte))
          << "field " << field.id << " took less than the whole text";
    }
    boxesSeen = 0;
    SendMessageA(GetDlgItem(page, c.buttonId), BM_CLICK, 0, 0);
    EXPECT_EQ(boxesSeen, 0);
    for (int id : ExpectedPages()[c.tabIndex].fields) {
      bool input = false;
      std::string want;
      for (const FieldText& field : c.inputs) input |= field.id == id;
      for (const FieldText& field : c.after) {
        if (field.id == id) want = field.text;
      }
      if (input && c.buttonId != 1048) continue;  // "All Clear" empties all
      EXPECT_EQ(TextOf(GetDlgItem(page, id)), want) << "field " << id;
    }
  }
}

TEST_F(ShellInProcessBigTextTest, MegabytesOfEveryByteRunEveryButton) {
  const std::string bytes = AllBytes();
  for (const ButtonCase& c : ButtonCases()) {
    SCOPED_TRACE(testing::Message()
                 << "tab " << c.tabIndex << " button " << c.buttonId);
    HWND page = ShowTab(c.tabIndex);
    for (int id : ExpectedPages()[c.tabIndex].fields) {
      SetWindowTextA(GetDlgItem(page, id), bytes.c_str());
    }
    SendMessageA(GetDlgItem(page, c.buttonId), BM_CLICK, 0, 0);
    // Still alive, still the same page, and a result of display size.
    EXPECT_EQ(App().currentPage, page);
    for (const FieldText& field : c.after) {
      bool input = false;
      for (const FieldText& in : c.inputs) input |= in.id == field.id;
      if (input) continue;
      std::string text = TextOf(GetDlgItem(page, field.id));
      EXPECT_TRUE(text.size() < 64 || text == bytes) << "field " << field.id;
    }
  }
}

TEST_F(ShellInProcessBigTextTest, PagesFullOfMegabyteTextsFreeThemWhenGone) {
  constexpr int kRounds = 60;
  const std::string big(kMegabyte, '7');
  for (int tab : {1, 2, 0}) ShowTab(tab);
  size_t before = PrivateBytes();
  for (int round = 0; round < kRounds; ++round) {
    int tab = round % 3;
    HWND page = ShowTab(tab);
    for (int id : ExpectedPages()[tab].fields) {
      SetWindowTextA(GetDlgItem(page, id), big.c_str());
    }
  }
  ShowTab(1);
  ShowTab(0);
  size_t after = PrivateBytes();
  std::printf(
      "[ memory   ] private bytes %zu before, %zu after %d pages "
      "full of megabyte texts\n",
      before, after, kRounds);
  ASSERT_GT(before, 0u);
  // Kept, the texts would add up to over 400 megabytes.
  EXPECT_LT(after, before + 64 * kMegabyte);
}

}  // namespace
}  // namespace zandrel
