// Runs the command a button press on a page is routed to (RoutedCommand in
// pages/page_catalogue.h).
//
//   Erlang B page, WM_COMMAND 1008 / BN_CLICKED -> ErlangBBlockingCommand
//   Erlang C page, WM_COMMAND 1048 / BN_CLICKED -> ErlangCClearCommand
//   any page, a label's ID or EN_CHANGE from a field -> nothing
#ifndef ZANDREL_SHELL_COMMAND_ROUTES_H_
#define ZANDREL_SHELL_COMMAND_ROUTES_H_

#include <windows.h>

#include "shell/app_state.h"

namespace zandrel {

// Runs the routed command of a WM_COMMAND's wParam against the live page.
void RouteCommand(PageKind kind, WPARAM wParam);

}  // namespace zandrel

#endif  // ZANDREL_SHELL_COMMAND_ROUTES_H_
