// The tab control and the one live page behind it.
//
//   BuildTabControl(main)   tabs "Erlang B V4.0", "Extended Erlang B V2.1",
//                           "Erlang C V2.1", then the page of tab 0 is shown
//   ShowSelectedPage()      old page destroyed, the selected one built anew
//                           and sized to the tab control's display area
//   CreatePage(tab, "TabWnd2") -> a hidden, fully built Erlang C page
//   CreatePage(tab, "TabWnd9") -> NULL
#ifndef ZANDREL_SHELL_TAB_PAGES_H_
#define ZANDREL_SHELL_TAB_PAGES_H_

#include <windows.h>

namespace zandrel {

void BuildTabControl(HWND mainWindow);
void ShowSelectedPage();
HWND CreatePage(HWND parent, const char* windowName);

}  // namespace zandrel

#endif  // ZANDREL_SHELL_TAB_PAGES_H_
