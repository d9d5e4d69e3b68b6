#include "tests/window/gui_object_counts.h"

#include <winternl.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zandrel {
namespace {

struct WindowCount {
  DWORD processId;
  int count;
};

BOOL CALLBACK CountChild(HWND, LPARAM lParam) {
  ++reinterpret_cast<WindowCount*>(lParam)->count;
  return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND window, LPARAM lParam) {
  WindowCount* count = reinterpret_cast<WindowCount*>(lParam);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != count->processId) return TRUE;
  ++count->count;
  EnumChildWindows(window, CountChild, lParam);  // all descendants
  return TRUE;
}

// One row of the GDI handle table that the PEB points to (the layout Windows
// and Wine share); a row with a type is a live object.
struct GdiHandleEntry {
  std::uint64_t object;
  std::uint32_t owner;  // low 16 bits: process ID on Windows, 0 on Wine
  std::uint16_t unique;
  std::uint8_t type;
  std::uint8_t flags;
  std::uint64_t user;  // for a DC on Wine: its DC_ATTR
};
static_assert(sizeof(GdiHandleEntry) == 24, "GDI handle table row");
constexpr size_t kGdiHandleRows = 0x10000;
constexpr size_t kPebGdiTableOffset = 0xF8;  // x64 PEB.GdiSharedHandleTable
constexpr std::uint8_t kDcType = 0x01;
constexpr std::uint8_t kRegionType = 0x04;
constexpr std::uint8_t kSurfaceType = 0x05;

// The beginning of Wine 8's DC_ATTR (include/ntgdi.h), as far as the
// visible rectangle.
struct WineDcAttr {
  std::uint32_t hdc;      // the DC's own handle: tells that the layout holds
  std::int32_t disabled;  // set while the DC waits in the window DC cache
  std::int32_t saveLevel;
  std::uint32_t colors[4];
  POINT currentPosition;
  std::int32_t modes[3];
  std::uint16_t moreModes[6];
  std::int32_t mapMode;
  std::int32_t charExtra;
  std::uint32_t mapperFlags;
  RECT visibleRect;  // {0, 0, 1, 1} once the DC is given back unassigned
};
static_assert(offsetof(WineDcAttr, visibleRect) == 72, "Wine 8 DC_ATTR");

using QueryProcess = LONG(WINAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG,
                                   PULONG);

bool ReadGdiRows(HANDLE process, std::vector<GdiHandleEntry>& rows) {
  QueryProcess query =
      reinterpret_cast<QueryProcess>(reinterpret_cast<void*>(GetProcAddress(
          GetModuleHandleA("ntdll.dll"), "NtQueryInformationProcess")));
  if (query == nullptr) return false;
  PROCESS_BASIC_INFORMATION basic = {};
  ULONG length = 0;
  if (query(process, ProcessBasicInformation, &basic, sizeof(basic), &length) !=
      0) {
    return false;
  }
  std::uint64_t table = 0;
  if (!ReadProcessMemory(
          process,
          static_cast<char*>(static_cast<void*>(basic.PebBaseAddress)) +
              kPebGdiTableOffset,
          &table, sizeof(table), NULL) ||
      table == 0) {
    return false;
  }
  rows.resize(kGdiHandleRows);
  return ReadProcessMemory(process, reinterpret_cast<void*>(table), rows.data(),
                           rows.size() * sizeof(GdiHandleEntry), NULL) != 0;
}

// Wine keeps up to 64 DCs for painting windows and hands them out again; how
// many it holds at a time depends on the order in which paints and window
// changes came, so on a busy machine it grows by tens over a run. Such a DC,
// while it waits in the cache, is no object of the program: it, the surface
// every display DC has, and its visible region while it is still assigned to
// a window, are counted in cachedDcObjects instead of gdiHeld.
void CountGdiHandles(HANDLE process, DWORD processId, GuiObjectCounts& counts) {
  counts.gdiObjects = -1;
  counts.cachedDcObjects = -1;
  counts.gdiHeld = -1;
  std::vector<GdiHandleEntry> rows;
  if (!ReadGdiRows(process, rows)) return;
  int total = 0, surfaces = 0, regions = 0;
  int dcs = 0, readDcs = 0, cachedDcs = 0, cachedRegions = 0;
  for (size_t index = 0; index < rows.size(); ++index) {
    const GdiHandleEntry& row = rows[index];
    std::uint32_t pid = row.owner & 0xFFFF;
    if (row.type == 0 || (pid != 0 && pid != (processId & 0xFFFF))) continue;
    ++total;
    if (row.type == kSurfaceType) ++surfaces;
    if (row.type == kRegionType) ++regions;
    if (row.type != kDcType) continue;
    ++dcs;
    WineDcAttr attr = {};
    // A DC deleted since the table was read no longer names itself.
    if (row.user == 0 ||
        !ReadProcessMemory(process, reinterpret_cast<void*>(row.user), &attr,
                           sizeof(attr), NULL) ||
        (attr.hdc & 0xFFFF) != index) {
      continue;
    }
    ++readDcs;
    if (attr.disabled == 0) continue;
    ++cachedDcs;
    const RECT& rect = attr.visibleRect;
    bool unassigned =
        rect.left == 0 && rect.top == 0 && rect.right == 1 && rect.bottom == 1;
    if (!unassigned) ++cachedRegions;
  }
  counts.gdiObjects = total;
  if (dcs > 0 && readDcs == 0) return;  // not Wine's layout: no count at all
  // The DCs are read after the table: one given back in between may have
  // had no region yet when the table was read.
  int cachedSurfaces = cachedDcs < surfaces ? cachedDcs : surfaces;
  if (cachedRegions > regions) cachedRegions = regions;
  counts.cachedDcObjects = cachedDcs + cachedSurfaces + cachedRegions;
  counts.gdiHeld = total - counts.cachedDcObjects;
}

}  // namespace

GuiObjectCounts CountGuiObjects(HANDLE process, DWORD processId) {
  GuiObjectCounts counts = {};
  WindowCount windows = {processId, 0};
  EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&windows));
  counts.windows = windows.count;
  CountGdiHandles(process, processId, counts);
  counts.gdiReported = GetGuiResources(process, GR_GDIOBJECTS);
  counts.userReported = GetGuiResources(process, GR_USEROBJECTS);
  return counts;
}

}  // namespace zandrel
