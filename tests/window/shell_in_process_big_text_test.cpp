// Long texts in the live fields of the shell run in this process. A paste
// brings at most the field's limit (PasteTest), so only WM_SETTEXT fills a
// field beyond it; from another process, a megabyte WM_SETTEXT makes the
// receiver's GetMessageA fail under Wine, hence this process.
//
// Wine's edit control takes time quadratic in the length of its text (a
// SetWindowTextA of 120,000 characters takes it 17 s, a megabyte some twenty
// minutes), so the texts here are 33,000 characters: past the 30,000 that a
// paste keeps and past the 32,767 of a 16-bit count.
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

constexpr size_t kLongText = 33000;

std::string Padded(const std::string& text) {
  std::string padded = text;
  if (padded.find('.') == std::string::npos) padded += '.';
  padded.resize(kLongText, '0');
  return padded;
}

// Every byte value but NUL, over and over.
std::string AllBytes() {
  std::string text(kLongText, '\0');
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

// Committed memory of this process (Wine reports PrivateUsage as 0).
size_t CommittedBytes() {
  PROCESS_MEMORY_COUNTERS memory = {};
  memory.cb = sizeof(memory);
  GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof(memory));
  return memory.PagefileUsage;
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

TEST_F(ShellInProcessBigTextTest, LongInputsGiveTheShortInputsResults) {
  for (const ButtonCase& c : ButtonCases()) {
    SCOPED_TRACE(testing::Message()
                 << "tab " << c.tabIndex << " button " << c.buttonId);
    HWND page = ShowTab(c.tabIndex);
    ASSERT_NE(page, static_cast<HWND>(NULL));
    for (const FieldText& field : c.inputs) {
      SetWindowTextA(GetDlgItem(page, field.id), Padded(field.text).c_str());
      ASSERT_EQ(GetWindowTextLengthA(GetDlgItem(page, field.id)),
                static_cast<int>(kLongText))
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

TEST_F(ShellInProcessBigTextTest, LongTextsOfEveryByteRunACommandOnEachPage) {
  const std::string bytes = AllBytes();
  const int kButtons[] = {1003, 1002, 1039};  // the ones reading most fields
  for (int tab = 0; tab < 3; ++tab) {
    SCOPED_TRACE(testing::Message() << "tab " << tab);
    HWND page = ShowTab(tab);
    for (int id : ExpectedPages()[tab].fields) {
      SetWindowTextA(GetDlgItem(page, id), bytes.c_str());
    }
    SendMessageA(GetDlgItem(page, kButtons[tab]), BM_CLICK, 0, 0);
    // Still the same page, every field either untouched or a display result.
    EXPECT_EQ(App().currentPage, page);
    for (int id : ExpectedPages()[tab].fields) {
      std::string text = TextOf(GetDlgItem(page, id));
      EXPECT_TRUE(text.size() < 32 || text == bytes) << "field " << id;
    }
  }
}

// Each field's own procedure must still get WM_NCDESTROY when its page goes,
// or the edit control keeps its text: a thousand pages of 5,000-character
// texts would hold tens of megabytes.
TEST_F(ShellInProcessBigTextTest, DestroyedPagesGiveTheirTextsBack) {
  constexpr int kRounds = 300;
  const std::string text(5000, '7');
  for (int tab : {1, 2, 0}) ShowTab(tab);
  size_t before = CommittedBytes();
  for (int round = 0; round < kRounds; ++round) {
    int tab = round % 3;
    HWND page = ShowTab(tab);
    for (int id : ExpectedPages()[tab].cycle) {
      SetWindowTextA(GetDlgItem(page, id), text.c_str());
    }
  }
  ShowTab(1);
  ShowTab(0);
  size_t after = CommittedBytes();
  std::printf(
      "[ memory   ] committed bytes %zu before, %zu after %d pages "
      "with filled fields\n",
      before, after, kRounds);
  ASSERT_GT(before, 0u);
  EXPECT_LT(after, before + (1 << 20));
}

}  // namespace
}  // namespace zandrel
