/*
 * Looks up the function that a button press runs, from constant tables, one for each page. The
 * page has to pick the table first because the pages reuse ids: 1008, 1003 and 1002 stand in all
 * three tables with a different command each time.
 */
#include "pages/button_routes.h"

#include "pages/erlang_b_page.h"
#include "pages/erlang_c_page.h"
#include "pages/extended_erlang_b_page.h"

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

// Scans in table order and returns the first match; an id that is not in the table, such as the
// traffic field's 1011, ends in nullptr.
template <int N>
PageCommand FindRoute(const CommandRoute (&routes)[N], int controlId) {
  for (const CommandRoute& route : routes) {
    if (route.buttonId == controlId) return route.command;
  }
  return nullptr;
}

}  // namespace

PageCommand RoutedCommand(int page, int controlId) {
  switch (page) {
    case 0:
      return FindRoute(kErlangBRoutes, controlId);
    case 1:
      return FindRoute(kExtendedErlangBRoutes, controlId);
    // Not just 2 but any page number other than 0 and 1 lands on the Erlang C table.
    default:
      return FindRoute(kErlangCRoutes, controlId);
  }
}

}  // namespace zandrel
