// PageProc: what a page window does with its own messages.
//
//   WM_INITDIALOG -> controls built, cycle fields subclassed, focus on 1011
//   WM_COMMAND    -> the routed button's command, on BN_CLICKED only
//   WM_CLOSE      -> DestroyWindow
#ifndef ZANDREL_SHELL_PAGE_WINDOW_H_
#define ZANDREL_SHELL_PAGE_WINDOW_H_

#include <windows.h>

#include "shell/app_state.h"

namespace zandrel {

LRESULT PageProc(PageKind kind, HWND hwnd, UINT message, WPARAM wParam,
                 LPARAM lParam);

}  // namespace zandrel

#endif  // ZANDREL_SHELL_PAGE_WINDOW_H_
