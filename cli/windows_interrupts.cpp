#include "cli/windows_interrupts.h"

#include <io.h>
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "tables/csv.h"

namespace zandrel {
namespace {

void (*noteEvent)(int) = nullptr;
std::atomic<bool> eventCame{false};
HANDLE stopEvent = nullptr;  // set by the first control event

BOOL WINAPI OnControlEvent(DWORD event) {
  if (eventCame.exchange(true)) return FALSE;  // the default handler ends it
  noteEvent(event == CTRL_C_EVENT ? SIGINT : SIGTERM);
  SetEvent(stopEvent);
  if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT ||
      event == CTRL_SHUTDOWN_EVENT) {
    Sleep(INFINITE);  // the main thread's exit ends the process
  }
  return TRUE;
}

// How long the end of a pipe or console in the middle of a line waits for a
// control event that may have caused it. Long enough for the console to
// start its handler thread on a loaded machine; paid only by an input whose
// last line has no line break.
constexpr DWORD kEndInMidLineWaitMs = 500;

// The one outstanding read of the reading thread: the caller sets size and
// the request event; the thread reads into its own bytes (the caller may
// have given up on it) and sets done.
struct InputRead {
  HANDLE input = INVALID_HANDLE_VALUE;
  HANDLE request = nullptr;
  HANDLE done = nullptr;
  DWORD size = 0;
  DWORD got = 0;
  DWORD error = 0;  // 0 when ReadFile succeeded
  char bytes[1 << 16];
};
InputRead* inputRead = nullptr;
bool readPending = false;
bool streamInput = false;  // a pipe or a console, not a disk file
char lastByte = '\0';      // of the bytes returned so far

DWORD WINAPI ReadInputForever(void* parameter) {
  InputRead& read = *static_cast<InputRead*>(parameter);
  for (;;) {
    WaitForSingleObject(read.request, INFINITE);
    read.got = 0;
    read.error = ReadFile(read.input, read.bytes, read.size, &read.got, nullptr)
                     ? 0
                     : GetLastError();
    SetEvent(read.done);
  }
}

// Starts the reading thread once; false when it cannot run.
bool StartReading() {
  if (inputRead != nullptr) return true;
  InputRead* read = new InputRead;
  read->input = reinterpret_cast<HANDLE>(_get_osfhandle(0));
  read->request = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  read->done = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  if (read->request == nullptr || read->done == nullptr) return false;
  const HANDLE thread =
      CreateThread(nullptr, 0, ReadInputForever, read, 0, nullptr);
  if (thread == nullptr) return false;
  CloseHandle(thread);
  streamInput = GetFileType(read->input) != FILE_TYPE_DISK;
  inputRead = read;
  return true;
}

int ErrnoOf(DWORD error) {
  switch (error) {
    case ERROR_INVALID_HANDLE:
      return EBADF;
    case ERROR_ACCESS_DENIED:
      return EACCES;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    default:
      return EIO;
  }
}

}  // namespace

void CatchConsoleControlEvents(void (*note)(int signalNumber)) {
  noteEvent = note;
  if (stopEvent == nullptr) {
    stopEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  }
  SetConsoleCtrlHandler(OnControlEvent, TRUE);
}

bool ConsoleControlEventCame() { return eventCame.load(); }

long ReadStandardInputUntilControlEvent(char* buffer, std::size_t size,
                                        int& errorNumber) {
  if (ConsoleControlEventCame()) return kCsvReadStopped;
  if (!StartReading()) {
    errorNumber = ENOMEM;
    return -1;
  }
  InputRead& read = *inputRead;
  if (!readPending) {
    read.size =
        static_cast<DWORD>(size < sizeof read.bytes ? size : sizeof read.bytes);
    readPending = true;
    SetEvent(read.request);
  }
  // The bytes first when both are there: bytes read still count.
  const HANDLE waits[2] = {read.done, stopEvent};
  if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0) {
    return kCsvReadStopped;
  }
  readPending = false;
  if (read.error == 0 && read.got > 0) {
    std::memcpy(buffer, read.bytes, read.got);
    lastByte = read.bytes[read.got - 1];
    return static_cast<long>(read.got);
  }
  const bool end = read.error == 0 || read.error == ERROR_BROKEN_PIPE ||
                   read.error == ERROR_HANDLE_EOF;
  if (!end && !ConsoleControlEventCame()) {
    errorNumber = ErrnoOf(read.error);
    return -1;
  }
  if (streamInput && lastByte != '\n' &&
      WaitForSingleObject(stopEvent, kEndInMidLineWaitMs) == WAIT_OBJECT_0) {
    return kCsvReadStopped;
  }
  return ConsoleControlEventCame() ? kCsvReadStopped : 0;
}

}  // namespace zandrel
