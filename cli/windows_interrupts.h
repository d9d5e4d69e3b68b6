// The console's control events as the interruptions of a table on Windows,
// and standard input read so that one of them ends a read at once.
//
//   Ctrl+C                          -> note(SIGINT): exit status 130
//   Ctrl+Break, the console closed,
//   logoff or shutdown              -> note(SIGTERM): exit status 143
//   a second event                  -> the system's default: ends at once
//
// Ctrl+Break is how a program asks another, in a process group of its own,
// to end (Ctrl+C reaches a whole console), and closing the console asks the
// same of all: both are a Unix SIGTERM. After a close, logoff or shutdown
// the system ends the process once the handler returns, so the handler waits
// for the main thread to finish its last whole row and exit first.
//
// A blocked read of a pipe does not return on a control event (not on
// Windows, nor under Wine for a Unix pipe), so standard input is read on a
// thread of its own and the caller waits for its bytes or for the event,
// whichever comes first:
//
//   "traffic,lines\n10,15\n10,1", then Ctrl+C, the pipe left open
//     -> the bytes, then kCsvReadStopped (the record begun is dropped)
//
// A producer that the same Ctrl+C ended closes the pipe at once, and its end
// may be read before the handler has run (it runs on a thread the console
// starts): so the end of a pipe or console in the middle of a line waits a
// moment for an event on its way before it counts as the end.
//
//   "traffic,lines\n10,15\n10,1", then Ctrl+C and the pipe closed
//     -> the bytes, then kCsvReadStopped
//   "traffic,lines\n10,15\n10,1", the pipe closed       -> the bytes, then 0
#ifndef ZANDREL_CLI_WINDOWS_INTERRUPTS_H_
#define ZANDREL_CLI_WINDOWS_INTERRUPTS_H_

#include <cstddef>

namespace zandrel {

// Installs the console control handler; the first event calls note (from the
// handler's thread) with SIGINT or SIGTERM.
void CatchConsoleControlEvents(void (*note)(int signalNumber));

// Whether a control event came since CatchConsoleControlEvents.
bool ConsoleControlEventCame();

// Up to size bytes of standard input: the count, 0 at the end,
// kCsvReadStopped once a control event came, or -1 with errorNumber (an
// errno value) when reading failed.
long ReadStandardInputUntilControlEvent(char* buffer, std::size_t size,
                                        int& errorNumber);

}  // namespace zandrel

#endif  // ZANDREL_CLI_WINDOWS_INTERRUPTS_H_
