/*
 * Handles the main window's messages: creation builds the tabs, a selection change rebuilds the
 * page, and destruction frees the shared fonts and brush and ends the message loop.
 */
#include "shell/main_window.h"

#include <commctrl.h>

#include "shell/app_state.h"
#include "shell/start_up.h"
#include "shell/tab_pages.h"

namespace zandrel {
namespace {

LRESULT OnCreate(HWND hwnd) {
  App().mainWindow = hwnd;
  BuildTabControl(hwnd);
  return 0;
}

LRESULT OnClose(HWND hwnd) {
  DestroyWindow(hwnd);
  return 0;
}

LRESULT OnDestroy() {
  DeleteFontsAndBrush();
  PostQuitMessage(0);
  return 0;
}

// Only the code decides: the notification the window sends itself at
// creation has hwndFrom and idFrom both zero.
bool IsSelectionChange(UINT message, LPARAM lParam) {
  // Only WM_NOTIFY carries an NMHDR pointer in lParam, so the message is tested before the pointer
  // is read.
  return message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code ==
                                     static_cast<UINT>(TCN_SELCHANGE);
}

}  // namespace

LRESULT CALLBACK MainWindowProc(HWND hwnd, UINT message, WPARAM wParam,
                                LPARAM lParam) {
  // The notification is not used up here; it still goes on to DefWindowProcA below.
  if (IsSelectionChange(message, lParam)) ShowSelectedPage();
  switch (message) {
    case WM_CREATE:
      return OnCreate(hwnd);
    case WM_CLOSE:
      return OnClose(hwnd);
    case WM_DESTROY:
      return OnDestroy();
    default:
      return DefWindowProcA(hwnd, message, wParam, lParam);
  }
}

}  // namespace zandrel
