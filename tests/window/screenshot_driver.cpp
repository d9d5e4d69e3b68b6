// Shows each tab of a fresh zandrel.exe with a worked example on it, for
// screenshots taken from outside (scripts/windows-screenshots.sh).
//
//   zandrel_screenshot_driver.exe --zandrel=PATH
//   stdout: "0 x y width height"   the Erlang B tab is up; send a line to go on
//           "1 ..." "2 ..."        the other two tabs
//           "exit 0"               the window was closed; its exit code
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "tests/window/zandrel_process.h"

namespace {

struct Example {
  std::vector<std::pair<int, const char*>> inputs;
  int button;
};

// Traffic 10 on 15 lines; with half the blocked callers trying again; and a
// delay system of 13 lines with 180-second calls and a 20-second threshold.
const Example kExamples[3] = {
    {{{1011, "10"}, {1009, "15"}}, 1008},
    {{{1011, "10"}, {1009, "15"}, {1014, "50"}}, 1008},
    {{{1011, "10"}, {1009, "13"}, {1006, "180"}, {1020, "20"}}, 1038},
};

}  // namespace

int main(int argc, char** argv) {
  constexpr char kFlag[] = "--zandrel=";
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], kFlag, sizeof(kFlag) - 1) == 0) {
      zandrel::SetZandrelPath(argv[i] + sizeof(kFlag) - 1);
    }
  }
  zandrel::ZandrelProcess app;
  if (!app.Started()) {
    std::printf("exit no-window\n");
    return 1;
  }
  for (int tab = 0; tab < 3; ++tab) {
    if (app.SelectedTab() != tab) app.SelectTab(tab);
    for (const auto& [id, text] : kExamples[tab].inputs) {
      app.SetFieldText(id, text);
    }
    app.ClickButton(kExamples[tab].button);
    SetForegroundWindow(app.MainWindow());
    Sleep(500);  // let the window repaint before the picture is taken
    RECT rect = {};
    GetWindowRect(app.MainWindow(), &rect);
    std::printf("%d %ld %ld %ld %ld\n", tab, rect.left, rect.top,
                rect.right - rect.left, rect.bottom - rect.top);
    std::fflush(stdout);
    char line[64];
    if (std::fgets(line, sizeof(line), stdin) == nullptr) break;
  }
  DWORD code = app.Close(WM_CLOSE);
  std::printf("exit %lu\n", static_cast<unsigned long>(code));
  std::fflush(stdout);
  return code == 0 ? 0 : 1;
}
