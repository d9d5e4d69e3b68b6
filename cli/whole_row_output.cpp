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

namespace zandrel {
namespace {

// Lock-free, so a handler may store it; on Windows the console runs the
// SIGINT handler on a thread of its own.
std::atomic<int> caughtSignal{0};
std::atomic<bool> pipeClosed{false};
std::atomic<int> readError{0};
static_assert(std::atomic<int>::is_always_lock_free);

#ifdef _WIN32
// A read of standard input that a Ctrl+C finds blocked is cancelled, as a
// signal ends a blocked read elsewhere.
HANDLE mainThread = nullptr;
std::atomic<bool> reading{false};

void NoteSignal(int number) {
  caughtSignal.store(number);
  // Again for a while: the read may start just after the first cancel.
  for (int i = 0; i < 20 && reading.load() && mainThread != nullptr; ++i) {
    CancelSynchronousIo(mainThread);
    Sleep(5);
  }
}

// Whether standard input is a pipe whose writer still holds it open: a read
// that found no bytes there was ended by a Ctrl+C (so Wine ends it), not by
// the end of the input.
bool PipeStillOpen() {
  const HANDLE input = reinterpret_cast<HANDLE>(_get_osfhandle(0));
  DWORD available = 0;
  return GetFileType(input) == FILE_TYPE_PIPE &&
         PeekNamedPipe(input, nullptr, 0, nullptr, &available, nullptr);
}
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
  DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(),
                  &mainThread, 0, FALSE, DUPLICATE_SAME_ACCESS);
#endif
  Catch(SIGINT);
  Catch(SIGTERM);
#ifndef _WIN32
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
  const unsigned count =
      size > 1u << 30 ? 1u << 30 : static_cast<unsigned>(size);
  for (;;) {
    if (CaughtSignal() != 0) return kCsvReadStopped;
    reading.store(true);
    const long got = _read(0, buffer, count);
    const int error = errno;
    reading.store(false);
    if (got > 0) return got;
    if (got < 0 && CaughtSignal() == 0) {
      readError.store(error);
      return -1;
    }
    if (got == 0 && !PipeStillOpen())
      return CaughtSignal() != 0 ? kCsvReadStopped : 0;
    // Ended by a Ctrl+C whose handler is still to run: wait for it, then
    // stop, or read on if none comes.
    for (int i = 0; i < 200 && CaughtSignal() == 0; ++i) Sleep(5);
  }
#else
  for (;;) {
    if (!AwaitReady(0, POLLIN)) return kCsvReadStopped;
    const long got = static_cast<long>(read(0, buffer, size));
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
