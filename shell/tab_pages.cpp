/*
 * Swaps page windows inside a tab control as the selection changes. Building the control ends with
 * a selection notice to the main window, which has the selected page shown. Showing destroys the
 * old page, builds the new one hidden, then sizes and reveals it. The handles pass through App(),
 * so the tab control must exist before a page is shown.
 */
#include "shell/tab_pages.h"

#include <commctrl.h>

#include <string>
#include <string_view>

#include "shell/app_state.h"
#include "shell/focus_cycle.h"

namespace zandrel {
namespace {

constexpr DWORD kTabControlStyle = WS_CHILD | WS_VISIBLE;
constexpr DWORD kPageStyle = WS_CHILD;  // hidden until positioned
constexpr UINT kShowPageFlags = SWP_SHOWWINDOW | SWP_NOZORDER;
static_assert(kShowPageFlags == 0x44, "page positioning flags");

void InsertTab(HWND tabControl, int index, std::string_view title) {
  // The copy supplies the terminating null and writable pointer that TCITEMA takes; it need only
  // outlive the message, because the tab control keeps its own text.
  std::string caption(title);
  TCITEMA item;
  ZeroMemory(&item, sizeof(item));
  item.mask = TCIF_TEXT;
  item.pszText = caption.data();
  SendMessageA(tabControl, TCM_INSERTITEMA, index,
               reinterpret_cast<LPARAM>(&item));
}

// The same notification a click on a tab sends, with hwndFrom and idFrom 0.
void NotifySelectionChange(HWND mainWindow) {
  NMHDR header;
  ZeroMemory(&header, sizeof(header));
  header.code = static_cast<UINT>(TCN_SELCHANGE);
  SendMessageA(mainWindow, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
}

RECT DisplayArea(HWND tabControl) {
  RECT area;
  ZeroMemory(&area, sizeof(area));
  GetClientRect(tabControl, &area);
  // FALSE converts the control's window rectangle into the area left for a page, below the row of
  // tabs.
  SendMessageA(tabControl, TCM_ADJUSTRECT, FALSE,
               reinterpret_cast<LPARAM>(&area));
  return area;
}

}  // namespace

void BuildTabControl(HWND mainWindow) {
  AppState& app = App();
  RECT client;
  GetClientRect(mainWindow, &client);
  app.tabControl = CreateWindowExA(0, WC_TABCONTROLA, "", kTabControlStyle, 0,
                                   0, client.right, client.bottom, mainWindow,
                                   NULL, GetModuleHandleA(NULL), NULL);
  SendMessageA(app.tabControl, WM_SETFONT,
               reinterpret_cast<WPARAM>(app.tabFont), 0);
  for (int index = 0; index < kPageKindCount; ++index) {
    InsertTab(app.tabControl, index, PageOf(PageKind(index)).title);
  }
  // Inserting tabs sends no TCN_SELCHANGE, so without this no page would appear until a click.
  NotifySelectionChange(mainWindow);
}

void ShowSelectedPage() {
  AppState& app = App();
  if (app.currentPage != NULL) {
    DestroyWindow(app.currentPage);
    // Cleared at once, because the early return below would otherwise leave a destroyed window's
    // handle here.
    app.currentPage = NULL;
  }
  RECT area = DisplayArea(app.tabControl);
  LRESULT selection = SendMessageA(app.tabControl, TCM_GETCURSEL, 0, 0);
  // TCM_GETCURSEL gives -1 when no tab is selected; the tab area then stays empty.
  if (selection < 0 || selection >= kPageKindCount) return;
  app.currentPage =
      CreatePage(app.tabControl,
                 WindowOf(PageKind(static_cast<int>(selection))).windowName);
  SetWindowPos(app.currentPage, HWND_TOP, area.left, area.top,
               area.right - area.left, area.bottom - area.top, kShowPageFlags);
}

HWND CreatePage(HWND parent, const char* windowName) {
  for (int index = 0; index < kPageKindCount; ++index) {
    const PageKind kind = PageKind(index);
    const WindowPage& window = WindowOf(kind);
    if (lstrcmpA(windowName, window.windowName) != 0) continue;
    HWND page = CreateWindowExA(0, "NORMALDLG", window.windowName, kPageStyle,
                                CW_USEDEFAULT, CW_USEDEFAULT, window.width,
                                window.height, parent, NULL,
                                GetModuleHandleA(NULL), NULL);
    // Stored before the procedure is replaced, since FieldProc recognises the page window by this
    // handle.
    App().pages[kind] = page;
    // The class procedure is not kept: FieldProc hands the page's own
    // messages to its PageProc.
    SetWindowLongPtrA(page, GWLP_WNDPROC,
                      reinterpret_cast<LONG_PTR>(FieldProcOf(kind)));
    // CreateWindowExA does not send this message. It must follow the procedure change to reach
    // PageProc, which builds the controls before the call returns.
    SendMessageA(page, WM_INITDIALOG, 0, 0);
    return page;
  }
  return NULL;
}

}  // namespace zandrel
