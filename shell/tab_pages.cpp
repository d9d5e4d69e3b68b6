/*
 * Keeps one calculator page alive behind the tab control. Each selection change reaches
 * ShowSelectedPage through the main window's WM_NOTIFY, and the old page is destroyed with its
 * controls and their text before the new one is built. BuildTabControl sends the first such
 * notification itself, so start-up and tab clicks take the same path.
 */
#include "shell/tab_pages.h"

#include <commctrl.h>

#include "shell/app_state.h"
#include "shell/focus_cycle.h"

namespace zandrel {
namespace {

struct PageKindRow {
  PageKind kind;
  const char* tabCaption;
  const char* windowName;
  int width;   // The creation size is never seen: the page is resized
  int height;  // to the display area before it is shown.
};

// The tab index is used directly as a row index, so the order of the rows is the order of the
// tabs.
constexpr PageKindRow kPageKinds[kPageKindCount] = {
    {kErlangBPage, "Erlang B V4.0", "TabWnd0", 380, 280},
    {kExtendedErlangBPage, "Extended Erlang B V2.1", "TabWnd1", 380, 310},
    {kErlangCPage, "Erlang C V2.1", "TabWnd2", 380, 500},
};

constexpr DWORD kTabControlStyle = WS_CHILD | WS_VISIBLE;
constexpr DWORD kPageStyle = WS_CHILD;  // hidden until positioned
constexpr UINT kShowPageFlags = SWP_SHOWWINDOW | SWP_NOZORDER;
static_assert(kShowPageFlags == 0x44, "page positioning flags");

void InsertTab(HWND tabControl, int index, const char* caption) {
  TCITEMA item;
  ZeroMemory(&item, sizeof(item));
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<char*>(caption);
  SendMessageA(tabControl, TCM_INSERTITEMA, index,
               reinterpret_cast<LPARAM>(&item));
}

// The same notification a click on a tab sends, with hwndFrom and idFrom 0.
void NotifySelectionChange(HWND mainWindow) {
  NMHDR header;
  ZeroMemory(&header, sizeof(header));
  header.code = static_cast<UINT>(TCN_SELCHANGE);
  // SendMessageA returns only after the page has been built, so the header may live on the stack.
  SendMessageA(mainWindow, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
}

RECT DisplayArea(HWND tabControl) {
  RECT area;
  ZeroMemory(&area, sizeof(area));
  GetClientRect(tabControl, &area);
  // FALSE turns the control's whole rectangle into the area left below the tabs. The result
  // depends on the tab font and is in the tab control's client coordinates, which suit a page that
  // is its child.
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
    InsertTab(app.tabControl, index, kPageKinds[index].tabCaption);
  }
  // Inserting tabs sends no selection change. This has to follow the inserts: with no tabs there
  // is no selection, and ShowSelectedPage would create no page.
  NotifySelectionChange(mainWindow);
}

void ShowSelectedPage() {
  AppState& app = App();
  if (app.currentPage != NULL) {
    DestroyWindow(app.currentPage);
    // Cleared at once, so that the early return below cannot leave a destroyed handle for the next
    // call.
    app.currentPage = NULL;
  }
  RECT area = DisplayArea(app.tabControl);
  LRESULT selection = SendMessageA(app.tabControl, TCM_GETCURSEL, 0, 0);
  // The control answers -1 when no tab is selected.
  if (selection < 0 || selection >= kPageKindCount) return;
  app.currentPage =
      CreatePage(app.tabControl, kPageKinds[selection].windowName);
  // SWP_NOZORDER makes the system ignore HWND_TOP. The size is the difference of the edges: from 4
  // to 370 is 366 wide.
  SetWindowPos(app.currentPage, HWND_TOP, area.left, area.top,
               area.right - area.left, area.bottom - area.top, kShowPageFlags);
}

HWND CreatePage(HWND parent, const char* windowName) {
  for (const PageKindRow& row : kPageKinds) {
    if (lstrcmpA(windowName, row.windowName) != 0) continue;
    HWND page =
        CreateWindowExA(0, "NORMALDLG", row.windowName, kPageStyle,
                        CW_USEDEFAULT, CW_USEDEFAULT, row.width, row.height,
                        parent, NULL, GetModuleHandleA(NULL), NULL);
    // Recorded before the procedure is replaced, because FieldProc looks up this handle for each
    // message it gets.
    App().pages[row.kind] = page;
    // The class procedure is not kept: FieldProc hands the page's own
    // messages to its PageProc.
    SetWindowLongPtrA(page, GWLP_WNDPROC,
                      reinterpret_cast<LONG_PTR>(FieldProcOf(row.kind)));
    // The page is a plain window, not a dialog, so the system does not send this message itself.
    // It must follow the change of procedure, as PageClassProc would build no controls.
    SendMessageA(page, WM_INITDIALOG, 0, 0);
    return page;
  }
  return NULL;
}

}  // namespace zandrel
