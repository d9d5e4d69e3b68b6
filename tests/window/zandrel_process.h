// Drives a running zandrel.exe from another process, through Win32 calls only.
//
//   ZandrelProcess app;                       starts zandrel.exe, waits for
//                                             "Zandrel V2.2"
//   app.SetFieldText(1011, "10");             WM_SETTEXT into the live field
//   app.SetFieldText(1009, "15");
//   app.ClickButton(1008);                    BM_CLICK; returns after the
//   command app.FieldText(1006)   -> "3.650"          WM_GETTEXT
//   app.FocusedId()       -> 1011             GetGUIThreadInfo
//   app.SelectTab(2);                         a left click on the third tab
//   app.Close(WM_CLOSE)   -> 0                the exit code
#ifndef ZANDREL_TESTS_WINDOW_ZANDREL_PROCESS_H_
#define ZANDREL_TESTS_WINDOW_ZANDREL_PROCESS_H_

#include <windows.h>

#include <string>
#include <vector>

namespace zandrel {

// Set once by main() from --zandrel=PATH.
void SetZandrelPath(const std::string& path);
const std::string& ZandrelPath();

// The text of any window, read with WM_GETTEXT (works across processes,
// unlike GetWindowTextA on another process's controls).
std::string WindowText(HWND window);
std::string ClassNameOf(HWND window);
// A window's rectangle in the client coordinates of another window.
RECT RectIn(HWND window, HWND reference);
// Children of a window in Z order (GetWindow GW_CHILD, then GW_HWNDNEXT).
std::vector<HWND> ChildrenOf(HWND parent);

class ZandrelProcess {
 public:
  ZandrelProcess();
  ~ZandrelProcess();
  ZandrelProcess(const ZandrelProcess&) = delete;
  ZandrelProcess& operator=(const ZandrelProcess&) = delete;

  bool Started() const { return mainWindow_ != NULL; }
  // GetLastError of the last start that failed, 0 when none did.
  DWORD StartError() const { return startError_; }
  HANDLE Process() const { return process_; }
  DWORD ProcessId() const { return processId_; }
  DWORD ThreadId() const { return threadId_; }
  HWND MainWindow() const { return mainWindow_; }
  HWND TabControl() const;
  // The page windows that exist now (class "NORMALDLG" under the tab control).
  std::vector<HWND> Pages() const;
  // The single page, or NULL when there is not exactly one.
  HWND Page() const;
  HWND Control(int id) const { return GetDlgItem(Page(), id); }

  std::string FieldText(int id) const { return WindowText(Control(id)); }
  void SetFieldText(int id, const std::string& text) const;
  // Clicks and waits for the command to finish.
  void ClickButton(int id) const;
  // Clicks and returns at once: the command may be showing a modal box.
  void PostClickButton(int id) const;
  // WM_COMMAND as a control would send it, waiting for the page to handle it.
  void SendCommand(int id, int notification) const;
  // WM_KEYDOWN then WM_KEYUP to the window that has the focus.
  void PressKey(WPARAM key) const;

  HWND Focus() const;
  // The control ID of the focused window when it is a control of the page,
  // otherwise -1.
  int FocusedId() const;

  int TabCount() const;
  std::string TabCaption(int index) const;
  int SelectedTab() const;
  RECT TabItemRect(int index) const;
  // The display area of the tab control, in its client coordinates.
  RECT DisplayArea() const;
  // A left click on the tab header; returns once the new page is built.
  void SelectTab(int index) const;

  // The "Calculation Error" box of this process, waiting up to timeoutMs.
  HWND WaitForErrorBox(DWORD timeoutMs) const;
  // True once no window of the process is a "#32770" box.
  bool WaitUntilNoBox(DWORD timeoutMs) const;

  // Asks the window to close with the message and waits for the exit code.
  DWORD Close(UINT message, WPARAM wParam = 0);

 private:
  HANDLE process_ = NULL;
  DWORD processId_ = 0;
  DWORD threadId_ = 0;
  HWND mainWindow_ = NULL;
  DWORD startError_ = 0;
};

}  // namespace zandrel

#endif  // ZANDREL_TESTS_WINDOW_ZANDREL_PROCESS_H_
