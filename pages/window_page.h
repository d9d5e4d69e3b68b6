// What the Win32 window needs of a page beyond its fields and commands: the
// controls it creates (in creation order), where Tab and Enter move the
// focus, the buttons that run no catalogue command, and the page window's
// name and creation size. Plain data, part of a page's one definition; the
// browser page draws its classic tabs from the same data.
//
//   ErlangBDefinition().window->controls.size()   -> 13, from label 1000 at
//                                                    (31, 42) to label 1012
//   ErlangCDefinition().window->controls[8]
//     -> {1018, "BUTTON", "Input", kGroupBox, 0, 16, 177, 200, 175}
//   ErlangBDefinition().window->focusCycle[2]     -> {1006, kFocusStays}
//   ErlangCDefinition().window->extraButtons[0]   -> {1048,
//   ErlangCClearCommand}
//
// Styles are the Win32 bit values, so this header needs no <windows.h>; the
// shell checks them against the Win32 names.
#ifndef ZANDREL_PAGES_WINDOW_PAGE_H_
#define ZANDREL_PAGES_WINDOW_PAGE_H_

#include <cstdint>
#include <span>
#include <string_view>

#include "pages/page_form.h"

namespace zandrel {

namespace control_style {
// WS_CHILD | WS_VISIBLE: push buttons and left-aligned labels.
inline constexpr std::uint32_t kPlain = 0x50000000;
// WS_CHILD | WS_VISIBLE | SS_RIGHT.
inline constexpr std::uint32_t kRightLabel = 0x50000002;
// WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | ES_RIGHT: loss page
// fields scroll sideways.
inline constexpr std::uint32_t kScrollingField = 0x50010082;
// WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_RIGHT: 1004 stops at its visible
// width.
inline constexpr std::uint32_t kFixedField = 0x50010002;
// WS_CHILD | WS_VISIBLE | ES_RIGHT: no Erlang C field scrolls.
inline constexpr std::uint32_t kDelayField = 0x50000002;
// WS_CHILD | WS_VISIBLE | BS_GROUPBOX.
inline constexpr std::uint32_t kGroupBox = 0x50000007;
// WS_EX_CLIENTEDGE.
inline constexpr std::uint32_t kFieldEdge = 0x200;
// WS_EX_CLIENTEDGE | WS_EX_ACCEPTFILES: accepts dropped files, which nothing
// reads.
inline constexpr std::uint32_t kDropField = 0x210;
}  // namespace control_style

struct ControlSpec {
  int id;
  const char* className;
  const char* caption;
  std::uint32_t style;
  std::uint32_t exStyle;
  int x;
  int y;
  int width;
  int height;
};

inline constexpr int kFocusStays = 0;
// The shell keeps each cycle field's previous procedure in storage of this
// size; a test holds every cycle to it.
inline constexpr int kMaxCycleFields = 8;

struct CycleField {
  int id;
  int successor;  // where Tab or Enter sends the focus, or kFocusStays
};

using PageCommand = void (*)(PageForm& form);

// A button that runs a command of the window only (Erlang C's "All Clear").
struct ExtraButton {
  int buttonId;
  PageCommand run;
};

struct WindowPage {
  const char* windowName;  // "TabWnd0"
  // The creation size is never seen: the page is resized to the tab
  // control's display area before it is shown.
  int width;
  int height;
  std::span<const ControlSpec> controls;   // in creation order
  std::span<const CycleField> focusCycle;  // in the order fields are subclassed
  std::span<const ExtraButton> extraButtons;
};

}  // namespace zandrel

#endif  // ZANDREL_PAGES_WINDOW_PAGE_H_
