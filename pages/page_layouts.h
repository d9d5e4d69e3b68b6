// The controls of each page, in the order the page creates them: plain data,
// shared by the Win32 window (shell/) and the browser page (web/).
//
//   LayoutOf(0)  (the Erlang B page, tab 0)
//     -> 13 controls, from label 1000 at (31, 42) to label 1012
//        "Traffic:a(erl)" at (32, 97)
//   LayoutOf(2).controls[8]
//     -> {1018, "BUTTON", "Input", kGroupBox, 0, 16, 177, 200, 175}
//
// Styles are the Win32 bit values, so this header needs no <windows.h>; the
// shell checks them against the Win32 names.
#ifndef ZANDREL_PAGES_PAGE_LAYOUTS_H_
#define ZANDREL_PAGES_PAGE_LAYOUTS_H_

#include <cstdint>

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

struct PageLayout {
  const ControlSpec* controls;
  int count;
};

// page is the tab index: 0 Erlang B, 1 Extended Erlang B, 2 Erlang C.
PageLayout LayoutOf(int page);

}  // namespace zandrel

#endif  // ZANDREL_PAGES_PAGE_LAYOUTS_H_
