// Which command a press of a button on a page runs: plain data, shared by the
// Win32 window (shell/) and the browser page (web/).
//
//   RoutedCommand(0, 1008)  -> ErlangBBlockingCommand
//   RoutedCommand(2, 1048)  -> ErlangCClearCommand ("All Clear")
//   RoutedCommand(0, 1011)  -> nullptr (a field runs nothing)
#ifndef ZANDREL_PAGES_BUTTON_ROUTES_H_
#define ZANDREL_PAGES_BUTTON_ROUTES_H_

#include "pages/page_form.h"

namespace zandrel {

using PageCommand = void (*)(PageForm& form);

// page is the tab index: 0 Erlang B, 1 Extended Erlang B, 2 Erlang C. The
// command bound to the control on that page, or nullptr.
PageCommand RoutedCommand(int page, int controlId);

}  // namespace zandrel

#endif  // ZANDREL_PAGES_BUTTON_ROUTES_H_
