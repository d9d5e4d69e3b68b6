#include "shell/focus_cycle.h"

#include "pages/focus_cycles.h"
#include "shell/page_window.h"

namespace zandrel {
namespace {

// The procedure each cycle field had before the page subclassed it; taken
// anew at every build of a page.
WNDPROC previousProcs[kPageKindCount][kMaxCycleFields];

bool IsCycleKey(UINT message, WPARAM wParam) {
  return message == WM_KEYDOWN && (wParam == VK_TAB || wParam == VK_RETURN);
}

// The row of the cycle field that hwnd is, or -1 for the page window itself.
// A field is found through its page; but when a page is destroyed, the
// system unlinks each field from it before the field's WM_NCDESTROY, and that
// message must still reach the field's own procedure (the edit control frees
// its text there), so a window that is not the page is also asked its ID.
int CycleRowOf(HWND page, HWND hwnd, const FocusCycle& cycle) {
  for (int i = 0; i < cycle.count; ++i) {
    if (hwnd == GetDlgItem(page, cycle.fields[i].id)) return i;
  }
  if (hwnd == page) return -1;
  for (int i = 0; i < cycle.count; ++i) {
    if (GetDlgCtrlID(hwnd) == cycle.fields[i].id) return i;
  }
  return -1;
}

template <PageKind kKind>
LRESULT CALLBACK FieldProc(HWND hwnd, UINT message, WPARAM wParam,
                           LPARAM lParam) {
  HWND page = App().pages[kKind];
  FocusCycle cycle = CycleOf(kKind);
  int row = CycleRowOf(page, hwnd, cycle);
  if (row < 0) return PageProc(kKind, hwnd, message, wParam, lParam);
  // The key is not swallowed: the field still gets it after the move.
  int successor = cycle.fields[row].successor;
  if (IsCycleKey(message, wParam) && successor != kFocusStays) {
    SetFocus(GetDlgItem(page, successor));
  }
  return CallWindowProcA(previousProcs[kKind][row], hwnd, message, wParam,
                         lParam);
}

}  // namespace

WNDPROC FieldProcOf(PageKind kind) {
  switch (kind) {
    case kErlangBPage:
      return FieldProc<kErlangBPage>;
    case kExtendedErlangBPage:
      return FieldProc<kExtendedErlangBPage>;
    default:
      return FieldProc<kErlangCPage>;
  }
}

void SubclassCycleFields(HWND page, PageKind kind) {
  FocusCycle cycle = CycleOf(kind);
  LONG_PTR fieldProc = reinterpret_cast<LONG_PTR>(FieldProcOf(kind));
  for (int i = 0; i < cycle.count; ++i) {
    HWND field = GetDlgItem(page, cycle.fields[i].id);
    previousProcs[kind][i] = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(field, GWLP_WNDPROC, fieldProc));
  }
}

}  // namespace zandrel
