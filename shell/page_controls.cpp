/*
 * Turns a page's layout table into child windows of the page, in table order. The compile-time
 * checks tie the table's numeric styles to Win32 flags, so a differing number stops the build. The
 * kind's font must exist before a page is built.
 */
#include "shell/page_controls.h"

namespace zandrel {
namespace {

// The layout tables spell their styles as numbers; these are the Win32 names.
static_assert(control_style::kPlain == (WS_CHILD | WS_VISIBLE), "plain style");
static_assert(control_style::kRightLabel == (WS_CHILD | WS_VISIBLE | SS_RIGHT),
              "right label style");
static_assert(control_style::kScrollingField ==
                  (WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL |
                   ES_RIGHT),
              "scrolling field style");
static_assert(control_style::kFixedField ==
                  (WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_RIGHT),
              "fixed field style");
static_assert(control_style::kDelayField == (WS_CHILD | WS_VISIBLE | ES_RIGHT),
              "Erlang C field style");
static_assert(control_style::kGroupBox == (WS_CHILD | WS_VISIBLE | BS_GROUPBOX),
              "group box style");
static_assert(control_style::kFieldEdge == WS_EX_CLIENTEDGE, "field edge");
static_assert(control_style::kDropField ==
                  (WS_EX_CLIENTEDGE | WS_EX_ACCEPTFILES),
              "drop field edge");

}  // namespace

void BuildPageControls(HWND page, PageKind kind) {
  HINSTANCE instance = GetModuleHandleA(NULL);
  WPARAM font = reinterpret_cast<WPARAM>(App().pageFonts[kind]);
  for (const ControlSpec& control : WindowOf(kind).controls) {
    // For a child window the menu argument carries the control ID, by which GetDlgItem and
    // WM_COMMAND identify it later.
    CreateWindowExA(control.exStyle, control.className, control.caption,
                    control.style, control.x, control.y, control.width,
                    control.height, page,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)),
                    instance, NULL);
    // The new control is looked up by ID, so an ID shared by two controls would leave one in the
    // system font.
    SendMessageA(GetDlgItem(page, control.id), WM_SETFONT, font, 0);
  }
}

}  // namespace zandrel
