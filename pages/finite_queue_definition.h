// The one definition of the finite-queue page (Erlang C with q waiting
// places, M/M/n/n+q: callers beyond the places get busy tone): its fields,
// commands and outputs for every front end. It has no window part; the
// browser draws it from this definition.
//
//   FiniteQueueDefinition().name              -> "finite-queue"
//   FiniteQueueDefinition().commands[2].name  -> "places"
//   FindField(FiniteQueueDefinition(), "desired-beyond")->mayBeEmpty -> true
#ifndef ZANDREL_PAGES_FINITE_QUEUE_DEFINITION_H_
#define ZANDREL_PAGES_FINITE_QUEUE_DEFINITION_H_

#include "pages/page_catalogue.h"

namespace zandrel {

const PageEntry& FiniteQueueDefinition();

}  // namespace zandrel

#endif  // ZANDREL_PAGES_FINITE_QUEUE_DEFINITION_H_
