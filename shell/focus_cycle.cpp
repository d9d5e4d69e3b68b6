#include "shell/focus_cycle.h"

#include <span>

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
int CycleRowOf(HWND page, HWND hwnd, std::span<const CycleField> cycle) {
  const int count = static_cast<int>(cycle.size());
  for (int i = 0; i < count; ++i) {
    if (hwnd == GetDlgItem(page, cycle[i].id)) return i;
  }
  if (hwnd == page) return -1;
  for (int i = 0; i < count; ++i) {
    if (GetDlgCtrlID(hwnd) == cycle[i].id) return i;
  }
  return -1;
}

template <PageKind kKind>
LRESULT CALLBACK FieldProc(HWND hwnd, UINT message, WPARAM wParam,
                           LPARAM lParam) {
  HWND page = App().pages[kKind];
  std::span<const CycleField> cycle = WindowOf(kKind).focusCycle;
  int row = CycleRowOf(page, hwnd, cycle);
  if (row < 0) return PageProc(kKind, hwnd, message, wParam, lParam);
  // The key is not swallowed: the field still gets it after the move.
  int successor = cycle[row].successor;
  if (IsCycleKey(message, wParam) && successor != kFocusStays) {
    SetFocus(GetDlgItem(page, successor));
  }
  return CallWindowProcA(previousProcs[kKind][row], hwnd, message, wParam,
                         lParam);
}

// One procedure per kind, so that each knows its page without a lookup.
constexpr WNDPROC kFieldProcs[] = {
    FieldProc<kErlangBPage>,
    FieldProc<kExtendedErlangBPage>,
    FieldProc<kErlangCPage>,
};
static_assert(sizeof(kFieldProcs) / sizeof(kFieldProcs[0]) == kPageKindCount,
              "a field procedure for every page kind");

}  // namespace

WNDPROC FieldProcOf(PageKind kind) { return kFieldProcs[kind]; }

void SubclassCycleFields(HWND page, PageKind kind) {
  std::span<const CycleField> cycle = WindowOf(kind).focusCycle;
  LONG_PTR fieldProc = reinterpret_cast<LONG_PTR>(FieldProcOf(kind));
  for (int i = 0; i < static_cast<int>(cycle.size()); ++i) {
    HWND field = GetDlgItem(page, cycle[i].id);
    previousProcs[kind][i] = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(field, GWLP_WNDPROC, fieldProc));
  }
}

}  // namespace zandrel
