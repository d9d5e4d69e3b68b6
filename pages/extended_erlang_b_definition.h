// The one definition of the Extended Erlang B page ("Extended Erlang B
// V2.1"; loss with recall): its fields, commands and outputs for every front
// end, and its window part (layout, focus cycle).
//
//   ExtendedErlangBDefinition().fields[3].name   -> "recall" (field 1014)
//   ExtendedErlangBDefinition().window->focusCycle
//     -> 1011 -> 1009 -> 1004 -> 1014 -> 1011; 1006 keeps the focus
#ifndef ZANDREL_PAGES_EXTENDED_ERLANG_B_DEFINITION_H_
#define ZANDREL_PAGES_EXTENDED_ERLANG_B_DEFINITION_H_

#include "pages/page_catalogue.h"

namespace zandrel {

const PageEntry& ExtendedErlangBDefinition();

}  // namespace zandrel

#endif  // ZANDREL_PAGES_EXTENDED_ERLANG_B_DEFINITION_H_
