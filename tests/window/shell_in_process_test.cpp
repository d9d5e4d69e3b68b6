// The shell run inside the test process, for what another process cannot
// see: the fonts and the brush themselves, the registered classes, the
// self-sent selection notification and the clean-up on WM_DESTROY.
#include <windows.h>
// windows.h first: commctrl.h builds on it.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <set>

#include "shell/app_state.h"
#include "shell/main_window.h"
#include "shell/start_up.h"
#include "shell/tab_pages.h"

namespace zandrel {
namespace {

// Copies the handles out of the shared state, so a test can still ask about the objects after the
// shell has deleted them.
std::vector<HGDIOBJ> FontsAndBrush() {
  const AppState& app = App();
  return {app.tabFont, app.pageFonts[0], app.pageFonts[1], app.pageFonts[2],
          app.backgroundBrush};
}

// A failed ASSERT returns from this helper only; the calling test runs on.
void ExpectShellFont(HFONT font) {
  ASSERT_EQ(GetObjectType(font), static_cast<DWORD>(OBJ_FONT));
  LOGFONTA logFont = {};
  ASSERT_EQ(GetObjectA(font, sizeof(logFont), &logFont),
            static_cast<int>(sizeof(logFont)));
  // A negative height asks for characters 13 units high, without the internal leading; a positive
  // one would mean the whole cell.
  EXPECT_EQ(logFont.lfHeight, -13);
  EXPECT_EQ(logFont.lfWidth, 0);
  EXPECT_EQ(logFont.lfEscapement, 0);
  EXPECT_EQ(logFont.lfOrientation, 0);
  EXPECT_EQ(logFont.lfWeight, 400);
  EXPECT_EQ(logFont.lfItalic, 0);
  EXPECT_EQ(logFont.lfUnderline, 0);
  EXPECT_EQ(logFont.lfStrikeOut, 0);
  EXPECT_EQ(logFont.lfCharSet, 0);
  EXPECT_EQ(logFont.lfOutPrecision, 3);
  EXPECT_EQ(logFont.lfClipPrecision, 2);
  EXPECT_EQ(logFont.lfQuality, 1);
  EXPECT_EQ(logFont.lfPitchAndFamily, 0x22);
  EXPECT_STREQ(logFont.lfFaceName, "Tahoma");
}

// TCM_SETCURSEL moves the selection without sending TCN_SELCHANGE, so the test has to send it. The
// header names no sender: hwndFrom and idFrom stay zero. SendMessageA returns after the window has
// handled it, so callers can look at the new page at once.
void NotifySelectionChangeFromNobody() {
  NMHDR header = {};
  header.code = static_cast<UINT>(TCN_SELCHANGE);
  SendMessageA(App().mainWindow, WM_NOTIFY, 0,
               reinterpret_cast<LPARAM>(&header));
}

// Walks the direct children in Z order and keeps those of the page class, so the result also shows
// a page left behind by a tab change.
std::vector<HWND> PagesUnder(HWND tab) {
  std::vector<HWND> pages;
  for (HWND child = GetWindow(tab, GW_CHILD); child != NULL;
       child = GetWindow(child, GW_HWNDNEXT)) {
    char name[64] = {};
    GetClassNameA(child, name, sizeof(name));
    if (lstrcmpA(name, "NORMALDLG") == 0) pages.push_back(child);
  }
  return pages;
}

TEST(ShellInProcessTest, FontsAreFourAlikeTahomasAndTheBrushIsButtonFace) {
  CreateFontsAndBrush();
  std::vector<HGDIOBJ> objects = FontsAndBrush();
  // A set drops duplicates: two tabs sharing one font would leave 4 handles, not 5.
  EXPECT_EQ(std::set<HGDIOBJ>(objects.begin(), objects.end()).size(), 5u);
  const AppState& app = App();
  ExpectShellFont(app.tabFont);
  for (HFONT font : app.pageFonts) ExpectShellFont(font);
  LOGBRUSH brush = {};
  ASSERT_EQ(GetObjectA(app.backgroundBrush, sizeof(brush), &brush),
            static_cast<int>(sizeof(brush)));
  EXPECT_EQ(brush.lbStyle, static_cast<UINT>(BS_SOLID));
  EXPECT_EQ(brush.lbColor, GetSysColor(COLOR_BTNFACE));

  DeleteFontsAndBrush();
  // GetObjectType gives 0 for a handle that no longer names a GDI object.
  for (HGDIOBJ object : objects) EXPECT_EQ(GetObjectType(object), 0u);
}

// One test, because each stage needs the one before: start-up, the registered classes, page
// changes on the live window, then closing.
TEST(ShellInProcessTest, LivesFromStartUpToWmDestroy) {
  StartUp();
  AppState& app = App();
  ASSERT_NE(app.mainWindow, static_cast<HWND>(NULL));
  ASSERT_NE(app.tabControl, static_cast<HWND>(NULL));
  // Taken while the shell is alive, for the check after WM_CLOSE.
  std::vector<HGDIOBJ> objects = FontsAndBrush();

  WNDCLASSEXA pageClass = {};
  pageClass.cbSize = sizeof(pageClass);
  // A class is looked up by the module that registered it; the shell is part of this executable,
  // so the test's own module handle finds it.
  ASSERT_TRUE(GetClassInfoExA(GetModuleHandleA(NULL), "NORMALDLG", &pageClass));
  // 11 is CS_VREDRAW (1) + CS_HREDRAW (2) + CS_DBLCLKS (8).
  EXPECT_EQ(pageClass.style, 11u);
  EXPECT_EQ(pageClass.cbClsExtra, 0);
  EXPECT_EQ(pageClass.cbWndExtra, 0);
  EXPECT_EQ(pageClass.hbrBackground, app.backgroundBrush);
  // With a NULL instance the system hands out shared handles, so loading the cursor again gives an
  // equal one.
  EXPECT_EQ(pageClass.hCursor, LoadCursorA(NULL, IDC_ARROW));
  EXPECT_EQ(pageClass.hIcon, LoadIconA(NULL, IDI_APPLICATION));
  EXPECT_EQ(pageClass.hIconSm, LoadIconA(NULL, IDI_WINLOGO));
  EXPECT_EQ(pageClass.lpszMenuName, nullptr);
  WNDCLASSEXA mainClass = {};
  mainClass.cbSize = sizeof(mainClass);
  ASSERT_TRUE(GetClassInfoExA(GetModuleHandleA(NULL), "NORMAL0", &mainClass));
  EXPECT_EQ(mainClass.style, 11u);
  EXPECT_EQ(mainClass.lpfnWndProc, MainWindowProc);
  EXPECT_EQ(mainClass.hbrBackground, app.backgroundBrush);
  EXPECT_EQ(mainClass.hCursor, LoadCursorA(NULL, IDC_ARROW));

  EXPECT_EQ(
      reinterpret_cast<HFONT>(SendMessageA(app.tabControl, WM_GETFONT, 0, 0)),
      app.tabFont);

  // The selection change acts on the code alone: a WM_NOTIFY from nobody
  // after the selection moved builds that page with its own font.
  for (int kind : {2, 0, 1, 2}) {
    SCOPED_TRACE(testing::Message() << "kind " << kind);
    // Must be read before the notification, which replaces currentPage.
    HWND old = app.currentPage;
    SendMessageA(app.tabControl, TCM_SETCURSEL, kind, 0);
    NotifySelectionChangeFromNobody();
    EXPECT_FALSE(IsWindow(old));
    HWND page = app.currentPage;
    ASSERT_NE(page, static_cast<HWND>(NULL));
    EXPECT_EQ(page, app.pages[kind]);
    // Exactly one page, the new one: a second page, or a leftover, fails here.
    EXPECT_EQ(PagesUnder(app.tabControl), std::vector<HWND>{page});
    for (HWND control = GetWindow(page, GW_CHILD); control != NULL;
         control = GetWindow(control, GW_HWNDNEXT)) {
      EXPECT_EQ(
          reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)),
          app.pageFonts[kind])
          << GetDlgCtrlID(control);
    }
    // GetFocus sees only the calling thread's focus, which is enough here as the shell runs on
    // this thread.
    EXPECT_EQ(GetFocus(), GetDlgItem(page, 1011));
  }

  // An unknown window name makes no page.
  EXPECT_EQ(CreatePage(app.tabControl, "TabWnd3"), static_cast<HWND>(NULL));
  // Still the page from the last round of the loop.
  EXPECT_EQ(PagesUnder(app.tabControl).size(), 1u);

  // No selection: the old page goes and none replaces it.
  SendMessageA(app.tabControl, TCM_SETCURSEL, static_cast<WPARAM>(-1), 0);
  // Checked only if the control really reports no selection after the request.
  if (SendMessageA(app.tabControl, TCM_GETCURSEL, 0, 0) == -1) {
    NotifySelectionChangeFromNobody();
    EXPECT_TRUE(PagesUnder(app.tabControl).empty());
  }

  SendMessageA(app.mainWindow, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(app.mainWindow));
  for (HGDIOBJ object : objects) EXPECT_EQ(GetObjectType(object), 0u);
  MSG quit = {};
  // Takes WM_QUIT out of the queue, so it cannot end a later message loop on this thread.
  ASSERT_TRUE(PeekMessageA(&quit, NULL, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(quit.wParam, 0u);
}

}  // namespace
}  // namespace zandrel
