/*
 * Gives all callers one AppState, whose handles start as null.
 */
#include "shell/app_state.h"

namespace zandrel {

AppState& App() {
  static AppState state = {};
  return state;
}

}  // namespace zandrel
