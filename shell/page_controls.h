// Builds the controls of a page from its definition's window part
// (pages/window_page.h).
//
//   BuildPageControls(page, kErlangBPage)
//     -> 13 controls, from label 1000 at (31, 42) to label 1012
//        "Traffic:a(erl)" at (32, 97), each with the Erlang B page font
#ifndef ZANDREL_SHELL_PAGE_CONTROLS_H_
#define ZANDREL_SHELL_PAGE_CONTROLS_H_

#include <windows.h>

#include "shell/app_state.h"

namespace zandrel {

// Creates every control of the layout on the page and gives it the page font.
void BuildPageControls(HWND page, PageKind kind);

}  // namespace zandrel

#endif  // ZANDREL_SHELL_PAGE_CONTROLS_H_
