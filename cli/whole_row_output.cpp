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
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#endif

#ifdef _WIN32
#include "cli/windows_interrupts.h"
#endif

namespace zandrel {
namespace {

// Lock-free, so a handler may store it; on Windows the console runs the
// SIGINT handler on a thread of its own.
std::atomic<int> caughtSignal{0};
std::atomic<bool> pipeClosed{false};
std::atomic<int> readError{0};
static_assert(std::atomic<int>::is_always_lock_free);

#ifdef _WIN32
// Called on the console's handler thread.
void NoteSignal(int number) { caughtSignal.store(number); }
#else
// Written by the handler, so that a wait for input or for room in the
// output pipe ends on a signal however close to the wait it arrives.
int wakePipe[2] = {-1, -1};

void NoteSignal(int number) {
  caughtSignal.store(number);
  const int saved = errno;
  if (wakePipe[1] >= 0) (void)!write(wakePipe[1], "", 1);
  errno = saved;
}

// Waits until fd is ready for events (or failed). Once a signal came it
// waits no more: false unless fd is ready at once, and never for a read.
bool AwaitReady(int fd, short events) {
  for (;;) {
    const bool stopping = CaughtSignal() != 0;
    if (stopping && events == POLLIN) return false;
    pollfd waits[2] = {{fd, events, 0}, {wakePipe[0], POLLIN, 0}};
    const int ready = poll(waits, wakePipe[0] >= 0 ? 2 : 1, stopping ? 0 : -1);
    if (ready > 0 && waits[0].revents != 0) return true;
    if (stopping) return false;
    if (ready < 0 && errno != EINTR) return true;  // the read or write says why
  }
}
#endif

#ifndef _WIN32
void Catch(int number) {
  struct sigaction previous = {};
  sigaction(number, nullptr, &previous);
  if (previous.sa_handler == SIG_IGN) return;
  struct sigaction action = {};
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;  // no SA_RESTART: a blocked read returns
  sigaction(number, &action, nullptr);
}
#endif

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

// Up to this many bytes go to a pipe in one write or not at all (PIPE_BUF):
// rows are written in pieces of whole rows this long, so that a signal finds
// the output at the end of a row.
constexpr std::size_t kWholeWriteBytes = 4096;

// Where the row from `from` on ends, after its line break; in CSV a line
// break inside quotes is a field's.
std::size_t RowEnd(std::string_view text, std::size_t from, bool csv) {
  bool quoted = false;
  for (std::size_t i = from; i < text.size(); ++i) {
    if (csv && text[i] == '"') {
      quoted = !quoted;
    } else if (text[i] == '\n' && !quoted) {
      return i + 1;
    }
  }
  return text.size();
}

}  // namespace

void CatchInterrupts() {
#ifdef _WIN32
  CatchConsoleControlEvents(NoteSignal);
#else
  Catch(SIGINT);
  Catch(SIGTERM);
  if (wakePipe[0] < 0 && pipe(wakePipe) == 0) {
    for (int fd : wakePipe) fcntl(fd, F_SETFD, FD_CLOEXEC);
    fcntl(wakePipe[1], F_SETFL, O_NONBLOCK);
  }
  std::signal(SIGPIPE, SIG_IGN);
#endif
}

int CaughtSignal() { return caughtSignal.load(); }

long ReadStandardInputUntilInterrupted(char* buffer, std::size_t size) {
#ifdef _WIN32
  int error = 0;
  const long got = ReadStandardInputUntilControlEvent(buffer, size, error);
  if (got == -1) readError.store(error);
  return got;
#else
  for (;;) {
    if (!AwaitReady(0, POLLIN)) return kCsvReadStopped;
    const long got = static_cast<long>(read(0, buffer, size));
    // A signal that came while the read waited is handled before it returns:
    // an end it found then may be a producer the same signal ended.
    if (got == 0 && CaughtSignal() != 0) return kCsvReadStopped;
    if (got >= 0) return got;  // bytes read still count
    if (errno != EINTR) {
      readError.store(errno);
      return -1;
    }
  }
#endif
}

int ReadErrorNumber() { return readError.load(); }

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

bool WriteRowsToStandardOutput(std::string_view chunk, bool csv) {
  for (std::size_t at = 0; at < chunk.size();) {
    std::size_t end = RowEnd(chunk, at, csv);
    for (std::size_t next = end;
         next < chunk.size() &&
         (next = RowEnd(chunk, next, csv)) - at <= kWholeWriteBytes;) {
      end = next;
    }
#ifndef _WIN32
    if (!AwaitReady(1, POLLOUT)) return false;
#endif
    if (!WriteWhole(1, chunk.substr(at, end - at))) return false;
#ifdef _WIN32
    if (CaughtSignal() != 0) return false;  // the next write might wait
#endif
    at = end;
  }
  return CaughtSignal() == 0;
}

int InterruptExitStatus() {
  if (const int number = CaughtSignal()) return 128 + number;
  return pipeClosed.load() ? kExitPipeClosed : 0;
}

}  // namespace zandrel
