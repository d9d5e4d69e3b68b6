/*
 * Starts the program under test as a child process and works its windows from outside with Win32
 * messages. The constructor launches the path stored by SetZandrelPath, so that has to be set
 * first, and then polls for the main window. Later calls look up the tab control, page and fields
 * afresh from that window, because changing tabs replaces the page and old handles would go stale.
 * Messages that must finish before the next step go through Send, while those that may open a
 * modal box or end the process are posted.
 */
#include "tests/window/zandrel_process.h"

#include <commctrl.h>

#include "tests/window/remote_buffer.h"

namespace zandrel {
namespace {

constexpr DWORD kMessageTimeoutMs = 120000;  // a long search may run a while

std::string& PathStorage() {
  static std::string path;
  return path;
}

// "/work/main/build/x.exe" -> "Z:\work\main\build\x.exe"; Wine maps the Unix
// root to drive Z:.
std::string WindowsPath(const std::string& path) {
  // Only a leading slash gets the drive: "build/x.exe" becomes "build\x.exe" and stays relative.
  // An empty path stays empty, which main() relies on to detect a missing flag.
  std::string result = path;
  if (!result.empty() && result[0] == '/') result = "Z:" + result;
  for (char& c : result) {
    if (c == '/') c = '\\';
  }
  return result;
}

// The result starts at 0, so a call that fails without filling it in reads as 0, the same as a
// genuine zero answer.
LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD_PTR result = 0;
  SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL,
                      kMessageTimeoutMs, &result);
  return static_cast<LRESULT>(result);
}

struct WindowSearch {
  DWORD processId;
  const char* className;
  const char* title;  // nullptr: any
  HWND found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM lParam) {
  WindowSearch* search = reinterpret_cast<WindowSearch*>(lParam);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  // The owner is checked first so that WM_GETTEXT goes only to windows of the wanted process; a
  // hung window elsewhere could otherwise hold up the search until the message timeout.
  if (owner != search->processId) return TRUE;
  if (ClassNameOf(window) != search->className) return TRUE;
  if (search->title != nullptr && WindowText(window) != search->title) {
    return TRUE;
  }
  search->found = window;
  return FALSE;
}

HWND FindProcessWindow(DWORD processId, const char* className,
                       const char* title) {
  WindowSearch search = {processId, className, title, NULL};
  // The return value is no use here: EnumWindows also returns FALSE when the callback stops it at
  // a match. Only top-level windows are visited.
  EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace

void SetZandrelPath(const std::string& path) {
  PathStorage() = WindowsPath(path);
}

const std::string& ZandrelPath() { return PathStorage(); }

std::string WindowText(HWND window) {
  if (window == NULL) return std::string();
  LRESULT length = Send(window, WM_GETTEXTLENGTH, 0, 0);
  if (length <= 0) return std::string();
  // The extra byte is for the terminating NUL: "3.650" has length 5, needs a buffer of 6 and is
  // cut back to the 5 characters copied. The reported length may exceed the real one, so the
  // copied count decides.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  LRESULT copied =
      Send(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]));
  text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  return text;
}

std::string ClassNameOf(HWND window) {
  char name[256] = {};
  GetClassNameA(window, name, sizeof(name));
  return name;
}

RECT RectIn(HWND window, HWND reference) {
  RECT rect = {};
  GetWindowRect(window, &rect);
  // With a count of 2 the RECT is converted as two points, its top-left and bottom-right corners.
  MapWindowPoints(HWND_DESKTOP, reference, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

std::vector<HWND> ChildrenOf(HWND parent) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(parent, GW_CHILD); child != NULL;
       child = GetWindow(child, GW_HWNDNEXT)) {
    children.push_back(child);
  }
  return children;
}

ZandrelProcess::ZandrelProcess() {
  STARTUPINFOA startup = {};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info = {};
  // Under Wine on a loaded machine a start now and then fails at once (the
  // call itself, not the window); a second try a moment later goes through.
  bool created = false;
  for (int tries = 0; tries < 5 && !created; ++tries) {
    if (tries > 0) Sleep(200);
    // The quotes keep a path with spaces together as the program name. CreateProcessA takes a
    // writable buffer, so each try gets a new string.
    std::string commandLine = "\"" + ZandrelPath() + "\"";
    created = CreateProcessA(NULL, &commandLine[0], NULL, NULL, FALSE, 0, NULL,
                             NULL, &startup, &info) != 0;
    if (!created) startError_ = GetLastError();
  }
  if (!created) return;
  process_ = info.hProcess;
  processId_ = info.dwProcessId;
  threadId_ = info.dwThreadId;
  CloseHandle(info.hThread);
  WaitForInputIdle(process_, 20000);
  // Up to 2000 waits of 10 ms, about 20 seconds. If no window turns up, Started() is false but
  // process_ is set, and the destructor still ends the child.
  for (int tries = 0; tries < 2000 && mainWindow_ == NULL; ++tries) {
    mainWindow_ = FindProcessWindow(processId_, "NORMAL0", "Zandrel V2.2");
    if (mainWindow_ == NULL) Sleep(10);
  }
}

ZandrelProcess::~ZandrelProcess() {
  if (process_ == NULL) return;
  if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) {
    TerminateProcess(process_, 1);
    WaitForSingleObject(process_, 10000);
  }
  CloseHandle(process_);
}

HWND ZandrelProcess::TabControl() const {
  return FindWindowExA(mainWindow_, NULL, WC_TABCONTROLA, NULL);
}

std::vector<HWND> ZandrelProcess::Pages() const {
  std::vector<HWND> pages;
  for (HWND child : ChildrenOf(TabControl())) {
    if (ClassNameOf(child) == "NORMALDLG") pages.push_back(child);
  }
  return pages;
}

HWND ZandrelProcess::Page() const {
  std::vector<HWND> pages = Pages();
  return pages.size() == 1 ? pages[0] : NULL;
}

void ZandrelProcess::SetFieldText(int id, const std::string& text) const {
  // The system copies WM_SETTEXT strings between processes, so a local pointer works here, unlike
  // in the tab control messages below.
  Send(Control(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void ZandrelProcess::ClickButton(int id) const {
  Send(Control(id), BM_CLICK, 0, 0);
}

void ZandrelProcess::PostClickButton(int id) const {
  PostMessageA(Control(id), BM_CLICK, 0, 0);
}

void ZandrelProcess::SendCommand(int id, int notification) const {
  Send(Page(), WM_COMMAND, MAKEWPARAM(id, notification),
       reinterpret_cast<LPARAM>(Control(id)));
}

void ZandrelProcess::PressKey(WPARAM key) const {
  Send(Focus(), WM_KEYDOWN, key, 1);
  // Focus is asked for again because the key press may have moved it. The bits of 0xC0000001 say
  // the key was down, is now released, and has repeat count 1.
  Send(Focus(), WM_KEYUP, key, 0xC0000001);
}

HWND ZandrelProcess::Focus() const {
  GUITHREADINFO info = {};
  info.cbSize = sizeof(info);
  if (!GetGUIThreadInfo(threadId_, &info)) return NULL;
  return info.hwndFocus;
}

int ZandrelProcess::FocusedId() const {
  HWND focus = Focus();
  HWND page = Page();
  if (focus == NULL || page == NULL || GetParent(focus) != page) return -1;
  return GetDlgCtrlID(focus);
}

int ZandrelProcess::TabCount() const {
  return static_cast<int>(Send(TabControl(), TCM_GETITEMCOUNT, 0, 0));
}

std::string ZandrelProcess::TabCaption(int index) const {
  constexpr int kTextSize = 256;
  RemoteBuffer buffer(process_, sizeof(TCITEMA) + kTextSize);
  TCITEMA item = {};
  item.mask = TCIF_TEXT;
  // The tab control follows this pointer in its own process, so it must be an address there: the
  // text area lies directly behind the TCITEMA in the same remote buffer.
  item.pszText = reinterpret_cast<char*>(buffer.Address(sizeof(TCITEMA)));
  item.cchTextMax = kTextSize;
  buffer.Write(&item, sizeof(item));
  char zeros[kTextSize] = {};
  buffer.Write(zeros, sizeof(zeros), sizeof(TCITEMA));
  Send(TabControl(), TCM_GETITEMA, index, buffer.Address());
  char text[kTextSize] = {};
  // One byte less than the array is read, so the last zero always ends the string.
  buffer.ReadInto(text, sizeof(text) - 1, sizeof(TCITEMA));
  return text;
}

int ZandrelProcess::SelectedTab() const {
  return static_cast<int>(Send(TabControl(), TCM_GETCURSEL, 0, 0));
}

RECT ZandrelProcess::TabItemRect(int index) const {
  RemoteBuffer buffer(process_, sizeof(RECT));
  Send(TabControl(), TCM_GETITEMRECT, index, buffer.Address());
  return buffer.Read<RECT>();
}

RECT ZandrelProcess::DisplayArea() const {
  RECT area = {};
  GetClientRect(TabControl(), &area);
  RemoteBuffer buffer(process_, sizeof(RECT));
  buffer.Write(&area, sizeof(area));
  Send(TabControl(), TCM_ADJUSTRECT, FALSE, buffer.Address());
  return buffer.Read<RECT>();
}

void ZandrelProcess::SelectTab(int index) const {
  RECT item = TabItemRect(index);
  // The middle of the header in client coordinates: a header from (2, 2) to (82, 22) is clicked at
  // (42, 12).
  LPARAM point =
      MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
  Send(TabControl(), WM_LBUTTONDOWN, MK_LBUTTON, point);
  Send(TabControl(), WM_LBUTTONUP, 0, point);
}

HWND ZandrelProcess::WaitForErrorBox(DWORD timeoutMs) const {
  DWORD start = GetTickCount();
  for (;;) {
    HWND box = FindProcessWindow(processId_, "#32770", "Calculation Error");
    if (box != NULL && IsWindowVisible(box)) return box;
    // The unsigned difference stays right when the tick count wraps around. The window is looked
    // for before the time is checked, so a timeout of 0 still makes one attempt.
    if (GetTickCount() - start > timeoutMs) return NULL;
    Sleep(10);
  }
}

bool ZandrelProcess::WaitUntilNoBox(DWORD timeoutMs) const {
  DWORD start = GetTickCount();
  while (FindProcessWindow(processId_, "#32770", nullptr) != NULL) {
    if (GetTickCount() - start > timeoutMs) return false;
    Sleep(10);
  }
  return true;
}

DWORD ZandrelProcess::Close(UINT message, WPARAM wParam) {
  PostMessageA(mainWindow_, message, wParam, 0);
  if (WaitForSingleObject(process_, 30000) != WAIT_OBJECT_0) {
    // A process that outlasts the 30 seconds gives STILL_ACTIVE (259), so a caller expecting 0
    // sees a failure; the process is left for the destructor to terminate.
    return STILL_ACTIVE;
  }
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(process_, &code);
  return code;
}

}  // namespace zandrel
