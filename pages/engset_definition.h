// The one definition of the Engset page (finite sources: S sources, each
// offering A / S erlang, on n lines): its fields, commands and outputs for
// every front end. It has no window part: the window keeps its three tabs,
// and the browser draws the page from this definition.
//
//   EngsetDefinition().name               -> "engset"
//   EngsetDefinition().commands[1].name   -> "lines"
//   EngsetDefinition().window             -> nullptr
#ifndef ZANDREL_PAGES_ENGSET_DEFINITION_H_
#define ZANDREL_PAGES_ENGSET_DEFINITION_H_

#include "pages/page_catalogue.h"

namespace zandrel {

const PageEntry& EngsetDefinition();

}  // namespace zandrel

#endif  // ZANDREL_PAGES_ENGSET_DEFINITION_H_
