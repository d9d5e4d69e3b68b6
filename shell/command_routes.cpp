#include "shell/command_routes.h"

#include "shell/win32_page_form.h"

namespace zandrel {

void RouteCommand(PageKind kind, WPARAM wParam) {
  // EN_CHANGE, EN_SETFOCUS and the like run nothing.
  if (HIWORD(wParam) != BN_CLICKED) return;
  PageCommand command = RoutedCommand(PageOf(kind), LOWORD(wParam));
  if (command == nullptr) return;
  Win32PageForm form(kind);
  command(form);
}

}  // namespace zandrel
