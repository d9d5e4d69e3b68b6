// zandrel.exe: reads no command line, no files, no registry, no environment;
// shows the window until it is closed, then ends with exit code 0.
#include <windows.h>

#include "shell/start_up.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  zandrel::StartUp();
  zandrel::RunMessageLoop();
  ExitProcess(0);
}
