#include "tests/window/gui_object_counts.h"

#include <winternl.h>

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
  std::uint64_t user;
};
static_assert(sizeof(GdiHandleEntry) == 24, "GDI handle table row");
constexpr size_t kGdiHandleRows = 0x10000;
constexpr size_t kPebGdiTableOffset = 0xF8;  // x64 PEB.GdiSharedHandleTable

using QueryProcess = LONG(WINAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG,
                                   PULONG);

int CountGdiHandles(HANDLE process, DWORD processId) {
  QueryProcess query =
      reinterpret_cast<QueryProcess>(reinterpret_cast<void*>(GetProcAddress(
          GetModuleHandleA("ntdll.dll"), "NtQueryInformationProcess")));
  if (query == nullptr) return -1;
  PROCESS_BASIC_INFORMATION basic = {};
  ULONG length = 0;
  if (query(process, ProcessBasicInformation, &basic, sizeof(basic), &length) !=
      0) {
    return -1;
  }
  std::uint64_t table = 0;
  if (!ReadProcessMemory(
          process,
          static_cast<char*>(static_cast<void*>(basic.PebBaseAddress)) +
              kPebGdiTableOffset,
          &table, sizeof(table), NULL) ||
      table == 0) {
    return -1;
  }
  std::vector<GdiHandleEntry> rows(kGdiHandleRows);
  if (!ReadProcessMemory(process, reinterpret_cast<void*>(table), rows.data(),
                         rows.size() * sizeof(GdiHandleEntry), NULL)) {
    return -1;
  }
  int count = 0;
  for (const GdiHandleEntry& row : rows) {
    std::uint32_t pid = row.owner & 0xFFFF;
    if (row.type != 0 && (pid == 0 || pid == (processId & 0xFFFF))) ++count;
  }
  return count;
}

}  // namespace

GuiObjectCounts CountGuiObjects(HANDLE process, DWORD processId) {
  GuiObjectCounts counts = {};
  WindowCount windows = {processId, 0};
  EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&windows));
  counts.windows = windows.count;
  counts.gdiObjects = CountGdiHandles(process, processId);
  counts.gdiReported = GetGuiResources(process, GR_GDIOBJECTS);
  counts.userReported = GetGuiResources(process, GR_USEROBJECTS);
  return counts;
}

}  // namespace zandrel
