// Tab and Enter move the focus through a fixed cycle of fields per page.
//
//   Erlang B page:           1011 -> 1009 -> 1004 -> 1011; 1006 keeps the focus
//   Extended Erlang B page:  1011 -> 1009 -> 1004 -> 1014 -> 1011
//   Erlang C page:           1011 -> 1009 -> 1019 -> 1014 -> 1006 -> 1004
//                            -> 1020 -> 1021 -> 1011
// Shift and Ctrl are not looked at, so Shift+Tab also moves forward.
#ifndef ZANDREL_SHELL_FOCUS_CYCLE_H_
#define ZANDREL_SHELL_FOCUS_CYCLE_H_

#include <windows.h>

#include "shell/app_state.h"

namespace zandrel {

// The FieldProc of a page kind: the window procedure of the page window and
// of each of its cycle fields.
WNDPROC FieldProcOf(PageKind kind);

// Gives each cycle field of the page the kind's FieldProc, in cycle table
// order, keeping the procedure it had.
void SubclassCycleFields(HWND page, PageKind kind);

}  // namespace zandrel

#endif  // ZANDREL_SHELL_FOCUS_CYCLE_H_
