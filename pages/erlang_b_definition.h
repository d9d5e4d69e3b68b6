// The one definition of the Erlang B page ("Erlang B V4.0"; loss: any two
// of traffic, lines and blocking give the third): its fields, commands and
// outputs for every front end, and its window part (layout, focus cycle).
//
//   ErlangBDefinition().name                 -> "erlang-b"
//   ErlangBDefinition().commands[1].name     -> "lines" (button 1003)
//   ErlangBDefinition().window->windowName   -> "TabWnd0", 13 controls
#ifndef ZANDREL_PAGES_ERLANG_B_DEFINITION_H_
#define ZANDREL_PAGES_ERLANG_B_DEFINITION_H_

#include "pages/page_catalogue.h"

namespace zandrel {

const PageEntry& ErlangBDefinition();

}  // namespace zandrel

#endif  // ZANDREL_PAGES_ERLANG_B_DEFINITION_H_
