/*
 * Finds page definitions by tab index and holds the process-wide handles, which start null.
 */
#include "shell/app_state.h"

namespace zandrel {

const PageEntry& PageOf(PageKind kind) { return *WindowPages()[kind]; }

const WindowPage& WindowOf(PageKind kind) { return *PageOf(kind).window; }

AppState& App() {
  static AppState state = {};
  return state;
}

}  // namespace zandrel
