// How many windows and GDI objects a process holds.
//
//   GuiObjectCounts counts = CountGuiObjects(process, processId);
//   counts.windows          -> 60   (top-level windows and all their children)
//   counts.gdiObjects       -> 35   (used rows of the process's GDI handle
//   table) counts.gdiReported      -> GetGuiResources(GR_GDIOBJECTS); Wine says
//   0 counts.userReported     -> GetGuiResources(GR_USEROBJECTS); Wine says 0
#ifndef ZANDREL_TESTS_WINDOW_GUI_OBJECT_COUNTS_H_
#define ZANDREL_TESTS_WINDOW_GUI_OBJECT_COUNTS_H_

#include <windows.h>

namespace zandrel {

struct GuiObjectCounts {
  int windows;
  int gdiObjects;  // -1 when the handle table cannot be read
  DWORD gdiReported;
  DWORD userReported;
};

GuiObjectCounts CountGuiObjects(HANDLE process, DWORD processId);

}  // namespace zandrel

#endif  // ZANDREL_TESTS_WINDOW_GUI_OBJECT_COUNTS_H_
