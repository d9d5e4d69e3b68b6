// The handles the shell keeps for the life of the process, in one place.
//
//   start-up            -> tabFont, pageFonts[0..2], backgroundBrush
//   main WM_CREATE      -> mainWindow, tabControl
//   tab 1 selected      -> pages[kExtendedErlangBPage] == currentPage
//   main WM_DESTROY     -> fonts and brush deleted
#ifndef ZANDREL_SHELL_APP_STATE_H_
#define ZANDREL_SHELL_APP_STATE_H_

#include <windows.h>

#include "pages/page_catalogue.h"

namespace zandrel {

// Page kinds in tab order, the order of WindowPages(): tab index 1 shows
// the Extended Erlang B page.
enum PageKind {
  kErlangBPage = 0,          // "TabWnd0"
  kExtendedErlangBPage = 1,  // "TabWnd1"
  kErlangCPage = 2,          // "TabWnd2"
  kPageKindCount = 3
};
static_assert(kPageKindCount == kWindowPageCount, "one kind per window page");

// The definition of a kind's page and its window part.
const PageEntry& PageOf(PageKind kind);
const WindowPage& WindowOf(PageKind kind);

struct AppState {
  HFONT tabFont;
  HFONT pageFonts[kPageKindCount];
  HBRUSH backgroundBrush;
  HWND mainWindow;
  HWND tabControl;
  // The most recently created page of each kind; only currentPage is alive.
  HWND pages[kPageKindCount];
  HWND currentPage;
};

AppState& App();

}  // namespace zandrel

#endif  // ZANDREL_SHELL_APP_STATE_H_
