#include "shell/page_window.h"

#include "pages/control_ids.h"
#include "shell/command_routes.h"
#include "shell/focus_cycle.h"
#include "shell/page_controls.h"

namespace zandrel {
namespace {

// The page is still hidden here; the selection change shows it.
LRESULT OnInitDialog(PageKind kind, HWND page) {
  App().pages[kind] = page;
  BuildPageControls(page, kind);
  SubclassCycleFields(page, kind);
  // Typing goes to the traffic field at once, on every page.
  SetFocus(GetDlgItem(page, loss_page::kTraffic));
  return 0;
}

LRESULT OnCommand(PageKind kind, WPARAM wParam) {
  RouteCommand(kind, wParam);
  return 0;
}

LRESULT OnClose(HWND page) {
  DestroyWindow(page);
  return 0;
}

}  // namespace

LRESULT PageProc(PageKind kind, HWND hwnd, UINT message, WPARAM wParam,
                 LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      return OnInitDialog(kind, hwnd);
    case WM_COMMAND:
      return OnCommand(kind, wParam);
    case WM_CLOSE:
      return OnClose(hwnd);
    case WM_DESTROY:
      return 0;
    default:
      return DefWindowProcA(hwnd, message, wParam, lParam);
  }
}

}  // namespace zandrel
