// Start-up and shut-down of the Win32 shell, in the order they must run.
//
//   InitShellControls();      common controls before any window
//   CreateFontsAndBrush();    four "Tahoma" -13 fonts, then the COLOR_BTNFACE
//   brush RegisterWindowClasses();  "NORMALDLG", then "NORMAL0"
//   CreateMainWindow();       "Zandrel V2.2", 380 x 550, with tabs and page 0
//   RunMessageLoop();         returns on WM_QUIT or a GetMessageA error
#ifndef ZANDREL_SHELL_START_UP_H_
#define ZANDREL_SHELL_START_UP_H_

#include <windows.h>

namespace zandrel {

void InitShellControls();
void CreateFontsAndBrush();
void DeleteFontsAndBrush();
void RegisterWindowClasses();
HWND CreateMainWindow();
void RunMessageLoop();

// The whole start-up, steps in the order above except the loop.
void StartUp();

}  // namespace zandrel

#endif  // ZANDREL_SHELL_START_UP_H_
