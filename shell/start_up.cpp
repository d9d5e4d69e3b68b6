/*
 * Sets up what the whole shell shares, opens the main window and pumps its messages. The order
 * matters: the window classes take their background brush from App(), and creating the main window
 * already builds the tabs and the first page, which need the fonts and both classes. The fonts and
 * brush stay in App() until the main window's WM_DESTROY calls DeleteFontsAndBrush.
 */
#include "shell/start_up.h"

#include <commctrl.h>

#include "shell/app_state.h"
#include "shell/main_window.h"
#include "shell/resource_ids.h"

namespace zandrel {
namespace {

constexpr char kPageClassName[] = "NORMALDLG";
constexpr char kMainClassName[] = "NORMAL0";
constexpr char kMainWindowTitle[] = "Zandrel V2.2";
// This is the outer size, caption and borders included; the tab control gets the smaller client
// area.
constexpr int kMainWidth = 380;
constexpr int kMainHeight = 550;
// No sizing border and no maximize box: the window keeps its 380 x 550.
constexpr DWORD kMainStyle =
    WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
// The sum is 0x10000000 (visible) + 0xC00000 (caption) + 0x80000 (system menu) + 0x20000 (minimize
// box).
static_assert(kMainStyle == 0x10CA0000, "main window style");
constexpr UINT kClassStyle = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
static_assert(kClassStyle == 11, "class style");

// Every page font and the tab font are alike: 13-pixel Tahoma.
HFONT CreateShellFont() {
  // A negative height asks for a character height of 13, internal leading not counted; a positive
  // one would give smaller letters.
  return CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET,
                     OUT_STROKE_PRECIS, CLIP_STROKE_PRECIS, DRAFT_QUALITY,
                     VARIABLE_PITCH | FF_SWISS, "Tahoma");
}

// Pages start out with this procedure; CreatePage replaces it at once.
LRESULT CALLBACK PageClassProc(HWND hwnd, UINT message, WPARAM wParam,
                               LPARAM lParam) {
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

void RegisterOneClass(const char* className, WNDPROC procedure, HICON icon,
                      HICON smallIcon) {
  WNDCLASSEXA windowClass;
  // Fields not set below stay zero: no extra class or window bytes and no menu.
  ZeroMemory(&windowClass, sizeof(windowClass));
  windowClass.cbSize = sizeof(WNDCLASSEXA);
  windowClass.style = kClassStyle;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleA(NULL);
  windowClass.hIcon = icon;
  windowClass.hCursor = LoadCursorA(NULL, IDC_ARROW);
  windowClass.hbrBackground = App().backgroundBrush;
  windowClass.lpszClassName = className;
  windowClass.hIconSm = smallIcon;
  RegisterClassExA(&windowClass);
}

}  // namespace

void InitShellControls() {
  INITCOMMONCONTROLSEX controls;
  controls.dwSize = sizeof(INITCOMMONCONTROLSEX);
  // This set of classes includes the tab control that BuildTabControl creates.
  controls.dwICC = ICC_WIN95_CLASSES;
  InitCommonControlsEx(&controls);
}

void CreateFontsAndBrush() {
  AppState& app = App();
  app.tabFont = CreateShellFont();
  for (int kind = 0; kind < kPageKindCount; ++kind) {
    app.pageFonts[kind] = CreateShellFont();
  }
  app.backgroundBrush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
}

void DeleteFontsAndBrush() {
  AppState& app = App();
  DeleteObject(app.tabFont);
  for (int kind = 0; kind < kPageKindCount; ++kind) {
    DeleteObject(app.pageFonts[kind]);
  }
  DeleteObject(app.backgroundBrush);
}

void RegisterWindowClasses() {
  HINSTANCE instance = GetModuleHandleA(NULL);
  RegisterOneClass(kPageClassName, PageClassProc,
                   LoadIconA(NULL, IDI_APPLICATION),
                   LoadIconA(NULL, IDI_WINLOGO));
  // The application icon comes from the program's own resources, while the page class uses system
  // icons, hence the NULL instance above.
  HICON appIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_ZANDREL));
  RegisterOneClass(kMainClassName, MainWindowProc, appIcon, appIcon);
}

HWND CreateMainWindow() {
  // WS_VISIBLE shows it: no ShowWindow, no UpdateWindow.
  return CreateWindowExA(0, kMainClassName, kMainWindowTitle, kMainStyle,
                         CW_USEDEFAULT, CW_USEDEFAULT, kMainWidth, kMainHeight,
                         NULL, NULL, GetModuleHandleA(NULL), NULL);
}

// No accelerators and no IsDialogMessage: Tab and Enter reach the focused
// field as plain key messages.
void RunMessageLoop() {
  MSG msg;
  for (;;) {
    BOOL got = GetMessageA(&msg, NULL, 0, 0);
    // GetMessageA returns -1 on an error, which a plain test for nonzero would take for a message
    // and so dispatch stale data.
    if (got == 0 || got == -1) return;
    // Turns key presses into the WM_CHAR messages from which the edit fields take their text.
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

void StartUp() {
  InitShellControls();
  CreateFontsAndBrush();
  RegisterWindowClasses();
  CreateMainWindow();
}

}  // namespace zandrel
