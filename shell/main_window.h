// The main window "Zandrel V2.2" (class "NORMAL0").
//
// clang-format off
//   WM_CREATE   -> tab control over the client area, three tabs, page of tab 0
//   WM_NOTIFY with code TCN_SELCHANGE (from anyone)
//               -> the selected page rebuilt
//   WM_CLOSE    -> DestroyWindow
//   WM_DESTROY  -> fonts and brush deleted, PostQuitMessage(0)
// clang-format on
#ifndef ZANDREL_SHELL_MAIN_WINDOW_H_
#define ZANDREL_SHELL_MAIN_WINDOW_H_

#include <windows.h>

namespace zandrel {

LRESULT CALLBACK MainWindowProc(HWND hwnd, UINT message, WPARAM wParam,
                                LPARAM lParam);

}  // namespace zandrel

#endif  // ZANDREL_SHELL_MAIN_WINDOW_H_
