#include "cli/whole_row_output.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#ifdef _WIN32
#include <io.h>
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace zandrel {
namespace {

// Lock-free, so a handler may store it; on Windows the console runs the
// SIGINT handler on a thread of its own.
std::atomic<int> caughtSignal{0};
std::atomic<bool> pipeClosed{false};
static_assert(std::atomic<int>::is_always_lock_free);

void NoteSignal(int number) { caughtSignal.store(number); }

void Catch(int number) {
#ifdef _WIN32
  // The handler is reset to the default before it runs, as SA_RESETHAND.
  if (std::signal(number, NoteSignal) == SIG_IGN) std::signal(number, SIG_IGN);
#else
  struct sigaction previous = {};
  sigaction(number, nullptr, &previous);
  if (previous.sa_handler == SIG_IGN) return;
  struct sigaction action = {};
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;  // no SA_RESTART: a blocked read returns
  sigaction(number, &action, nullptr);
#endif
}

// One write of up to all of text, again after EINTR: the count written, or
// -1 with closedPipe set when the reader is gone.
long WriteSome(int fd, std::string_view text, bool& closedPipe) {
#ifdef _WIN32
  // WriteFile itself, since the CRT's _write maps a closed pipe to EINVAL.
  // Wine gives ERROR_PIPE_NOT_CONNECTED where Windows gives ERROR_NO_DATA.
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  const DWORD count =
      text.size() > 1u << 30 ? 1u << 30 : static_cast<DWORD>(text.size());
  DWORD wrote = 0;
  if (WriteFile(handle, text.data(), count, &wrote, nullptr)) return wrote;
  const DWORD error = GetLastError();
  closedPipe = error == ERROR_BROKEN_PIPE || error == ERROR_NO_DATA ||
               error == ERROR_PIPE_NOT_CONNECTED;
  return -1;
#else
  for (;;) {
    const ssize_t wrote = write(fd, text.data(), text.size());
    if (wrote >= 0) return static_cast<long>(wrote);
    if (errno != EINTR) {
      closedPipe = errno == EPIPE;
      return -1;
    }
  }
#endif
}

}  // namespace

void CatchInterrupts() {
  Catch(SIGINT);
  Catch(SIGTERM);
#ifndef _WIN32
  std::signal(SIGPIPE, SIG_IGN);
#endif
}

int CaughtSignal() { return caughtSignal.load(); }

long ReadStandardInputUntilInterrupted(char* buffer, std::size_t size) {
  if (CaughtSignal() != 0) return 0;
#ifdef _WIN32
  const unsigned count =
      size > 1u << 30 ? 1u << 30 : static_cast<unsigned>(size);
  const long got = _read(0, buffer, count);
#else
  long got = -1;
  do {
    got = static_cast<long>(read(0, buffer, size));
  } while (got < 0 && errno == EINTR && CaughtSignal() == 0);
#endif
  // Bytes read still count; the input ends at the next call.
  return got < 0 && CaughtSignal() != 0 ? 0 : got;
}

bool WriteWhole(int fd, std::string_view text) {
  while (!text.empty()) {
    bool closedPipe = false;
    const long wrote = WriteSome(fd, text, closedPipe);
    if (wrote <= 0) {
      if (closedPipe) pipeClosed.store(true);
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(wrote));
  }
  return true;
}

bool WriteRowsToStandardOutput(std::string_view chunk) {
  return WriteWhole(1, chunk) && CaughtSignal() == 0;
}

int InterruptExitStatus() {
  if (const int number = CaughtSignal()) return 128 + number;
  return pipeClosed.load() ? kExitPipeClosed : 0;
}

}  // namespace zandrel
