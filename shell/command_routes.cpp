#include "shell/command_routes.h"

#include "pages/erlang_b_page.h"
#include "pages/erlang_c_page.h"
#include "pages/extended_erlang_b_page.h"
#include "shell/win32_page_form.h"

namespace zandrel {
namespace {

struct CommandRoute {
  int buttonId;
  PageCommand command;
};

constexpr CommandRoute kErlangBRoutes[] = {
    {1008, ErlangBBlockingCommand},
    {1003, ErlangBLinesCommand},
    {1002, ErlangBTrafficCommand},
};

constexpr CommandRoute kExtendedErlangBRoutes[] = {
    {1008, ExtendedErlangBBlockingCommand},
    {1003, ExtendedErlangBLinesCommand},
    {1002, ExtendedErlangBTrafficCommand},
};

constexpr CommandRoute kErlangCRoutes[] = {
    {1048, ErlangCClearCommand},
    {1008, ErlangCWaitingCommand},
    {1003, ErlangCLinesCommand},
    {1002, ErlangCTrafficCommand},
    {1035, ErlangCWaitTimeCommand},
    {1036, ErlangCLinesForWaitTimeCommand},
    {1037, ErlangCLinesForQueueLengthCommand},
    {1038, ErlangCWaitBeyondCommand},
    {1039, ErlangCLinesForWaitBeyondCommand},
};

template <int N>
PageCommand FindRoute(const CommandRoute (&routes)[N], int controlId) {
  for (const CommandRoute& route : routes) {
    if (route.buttonId == controlId) return route.command;
  }
  return nullptr;
}

}  // namespace

PageCommand RoutedCommand(PageKind kind, int controlId) {
  switch (kind) {
    case kErlangBPage:
      return FindRoute(kErlangBRoutes, controlId);
    case kExtendedErlangBPage:
      return FindRoute(kExtendedErlangBRoutes, controlId);
    default:
      return FindRoute(kErlangCRoutes, controlId);
  }
}

void RouteCommand(PageKind kind, WPARAM wParam) {
  // EN_CHANGE, EN_SETFOCUS and the like run nothing.
  if (HIWORD(wParam) != BN_CLICKED) return;
  PageCommand command = RoutedCommand(kind, LOWORD(wParam));
  if (command == nullptr) return;
  Win32PageForm form(kind);
  command(form);
}

}  // namespace zandrel
