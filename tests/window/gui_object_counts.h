// How many windows and GDI objects a process holds.
//
//   GuiObjectCounts counts = CountGuiObjects(process, processId);
//   counts.windows         -> 17   (top-level windows and all their children)
//   counts.gdiObjects      -> 181  (used rows of the process's GDI handle
//                                   table)
//   counts.cachedDcObjects -> 108  (36 DCs waiting in Wine's window DC cache,
//                                   their surfaces and visible regions)
//   counts.gdiHeld         -> 73   (181 - 108: the program's own objects)
//   counts.gdiReported     -> GetGuiResources(GR_GDIOBJECTS); Wine says 0
//   counts.userReported    -> GetGuiResources(GR_USEROBJECTS); Wine says 0
#ifndef ZANDREL_TESTS_WINDOW_GUI_OBJECT_COUNTS_H_
#define ZANDREL_TESTS_WINDOW_GUI_OBJECT_COUNTS_H_

#include <windows.h>

namespace zandrel {

struct GuiObjectCounts {
  int windows;
  int gdiObjects;       // -1 when the handle table cannot be read
  int cachedDcObjects;  // how many of them Wine's window DC cache keeps
  int gdiHeld;  // gdiObjects - cachedDcObjects; -1 when either is unknown
  DWORD gdiReported;
  DWORD userReported;
};

GuiObjectCounts CountGuiObjects(HANDLE process, DWORD processId);

}  // namespace zandrel

#endif  // ZANDREL_TESTS_WINDOW_GUI_OBJECT_COUNTS_H_
