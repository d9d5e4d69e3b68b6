// The one definition of the Erlang C page ("Erlang C V2.1"; delay: eight
// inputs, six outputs, eight commands): its fields, commands and outputs for
// every front end, and its window part (layout, focus cycle, All Clear).
//
//   ErlangCDefinition().commands[7].name     -> "lines-for-wait-beyond"
//   ErlangCDefinition().window->focusCycle
//     -> 1011 -> 1009 -> 1019 -> 1014 -> 1006 -> 1004 -> 1020 -> 1021 -> 1011
//   ErlangCDefinition().window->extraButtons -> {1048, ErlangCClearCommand}
#ifndef ZANDREL_PAGES_ERLANG_C_DEFINITION_H_
#define ZANDREL_PAGES_ERLANG_C_DEFINITION_H_

#include "pages/page_catalogue.h"

namespace zandrel {

const PageEntry& ErlangCDefinition();

}  // namespace zandrel

#endif  // ZANDREL_PAGES_ERLANG_C_DEFINITION_H_
