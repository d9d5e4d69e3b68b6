// Where Tab and Enter move the focus on each page: plain data, shared by the
// Win32 window (shell/) and the browser page (web/).
//
//   Erlang B page (0):          1011 -> 1009 -> 1004 -> 1011; 1006 keeps the
//                               focus
//   Extended Erlang B page (1): 1011 -> 1009 -> 1004 -> 1014 -> 1011
//   Erlang C page (2):          1011 -> 1009 -> 1019 -> 1014 -> 1006 -> 1004
//                               -> 1020 -> 1021 -> 1011
//
//   CycleOf(0).fields[2]  -> {1006, kFocusStays}
#ifndef ZANDREL_PAGES_FOCUS_CYCLES_H_
#define ZANDREL_PAGES_FOCUS_CYCLES_H_

namespace zandrel {

inline constexpr int kFocusStays = 0;
inline constexpr int kMaxCycleFields = 8;

struct CycleField {
  int id;
  int successor;  // where Tab or Enter sends the focus, or kFocusStays
};

// The cycle fields in the order the page subclasses them.
struct FocusCycle {
  const CycleField* fields;
  int count;
};

// page is the tab index: 0 Erlang B, 1 Extended Erlang B, 2 Erlang C.
FocusCycle CycleOf(int page);

}  // namespace zandrel

#endif  // ZANDREL_PAGES_FOCUS_CYCLES_H_
