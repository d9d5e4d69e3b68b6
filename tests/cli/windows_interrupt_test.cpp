// zandrel-cli.exe interrupted by Ctrl+C while a slow producer feeds its
// standard input through a pipe, as zandrel-cli is natively: whatever the
// moment, the output is the start of the uninterrupted run's, ending at a
// whole row, and the exit status is 130.
//
// This process takes a console of its own and shares it with the child, so
// that a Ctrl+C sent to the console reaches both; its own handler ignores it.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "slow_producer_input.h"
#include "tests/cli/windows_child.h"

namespace zandrel {
namespace {

std::string ReadFileBytes(const std::wstring& path) {
  HANDLE file = OpenInherited(path, false);
  std::string bytes;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) {
    bytes.append(buffer, got);
  }
  CloseHandle(file);
  return bytes;
}

BOOL WINAPI IgnoreCtrlC(DWORD event) { return event == CTRL_C_EVENT; }

// A console of this process's own (the one it was started with, if any, may
// hold other programs), which the children share.
bool TakeAConsole() {
  static const bool taken = [] {
    FreeConsole();
    return AllocConsole() && SetConsoleCtrlHandler(IgnoreCtrlC, TRUE);
  }();
  return taken;
}

// zandrel-cli.exe with its standard input a pipe this process writes and
// standard output and error files.
struct PipedCli {
  HANDLE process = nullptr;
  HANDLE toChild = nullptr;  // nullptr once closed
  HANDLE unread = nullptr;   // the pipe's reading end, to see what is left
  std::wstring out;
  std::wstring err;
};

std::wstring CommandLine(const std::vector<std::wstring>& args) {
  std::wstring line = L"\"" + CliPath() + L"\"";
  for (const std::wstring& arg : args) line += L" \"" + arg + L"\"";
  return line;
}

PipedCli StartCliPiped(const std::vector<std::wstring>& args) {
  PipedCli child;
  SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
  HANDLE childInput = nullptr;
  if (!CreatePipe(&childInput, &child.toChild, &inherit, 0)) return child;
  SetHandleInformation(child.toChild, HANDLE_FLAG_INHERIT, 0);
  DuplicateHandle(GetCurrentProcess(), childInput, GetCurrentProcess(),
                  &child.unread, 0, FALSE, DUPLICATE_SAME_ACCESS);
  child.out = TemporaryFile(L"zci");
  child.err = TemporaryFile(L"zci");
  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = childInput;
  startup.hStdOutput = OpenInherited(child.out, true);
  startup.hStdError = OpenInherited(child.err, true);
  std::wstring line = CommandLine(args);
  PROCESS_INFORMATION info = {};
  if (CreateProcessW(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr,
                     nullptr, &startup, &info)) {
    CloseHandle(info.hThread);
    child.process = info.hProcess;
  }
  CloseHandle(startup.hStdInput);
  CloseHandle(startup.hStdOutput);
  CloseHandle(startup.hStdError);
  return child;
}

bool Ended(const PipedCli& child) {
  return WaitForSingleObject(child.process, 0) == WAIT_OBJECT_0;
}

void Write(PipedCli& child, const char* bytes, std::size_t count) {
  DWORD wrote = 0;
  ASSERT_TRUE(WriteFile(child.toChild, bytes, static_cast<DWORD>(count), &wrote,
                        nullptr));
  ASSERT_EQ(wrote, count);
}

void CloseInput(PipedCli& child) {
  if (child.toChild != nullptr) CloseHandle(child.toChild);
  child.toChild = nullptr;
}

// Returns once the child read all that was written to it, or ended.
void AwaitInputRead(const PipedCli& child) {
  DWORD unread = 0;
  while (PeekNamedPipe(child.unread, nullptr, 0, nullptr, &unread, nullptr) &&
         unread > 0 && !Ended(child)) {
    Sleep(1);
  }
}

struct CliResult {
  DWORD exitCode = 0xFFFFFFFF;
  std::string out;
  std::string err;
};

// A child that does not end (a read that went on after the Ctrl+C) fails
// after a minute, however loaded the machine.
CliResult AwaitEnd(PipedCli& child) {
  CloseInput(child);
  if (WaitForSingleObject(child.process, 60'000) != WAIT_OBJECT_0) {
    ADD_FAILURE() << "still running a minute after Ctrl+C";
    TerminateProcess(child.process, 0xFFFFFFFF);
    WaitForSingleObject(child.process, INFINITE);
  }
  CliResult result;
  GetExitCodeProcess(child.process, &result.exitCode);
  CloseHandle(child.process);
  CloseHandle(child.unread);
  result.out = ReadFileBytes(child.out);
  result.err = ReadFileBytes(child.err);
  DeleteFileW(child.out.c_str());
  DeleteFileW(child.err.c_str());
  return result;
}

CliResult RunCli(const std::vector<std::wstring>& args,
                 const std::string& input) {
  PipedCli child = StartCliPiped(args);
  if (child.process == nullptr) return {};
  Write(child, input.data(), input.size());
  return AwaitEnd(child);
}

// The input comes a few bytes at a time, and the Ctrl+C finds the child with
// a record half read, blank lines held, or rows being computed; in half the
// moments the producer ends with it (as the same Ctrl+C ends both sides of
// a pipe in a console) and the input ends in the middle of a line, which the
// child may read to its end before its handler runs.
TEST(WindowsInterruptTest, CtrlCNeverComputesARecordHalfRead) {
  ASSERT_TRUE(TakeAConsole());
  const std::string input = SlowProducerInput();
  const std::size_t headerBytes = input.find('\n') + 1;
  std::mt19937 random(25);
  std::uniform_int_distribution<std::size_t> moment(headerBytes + 1,
                                                    input.size() - 1);
  std::uniform_int_distribution<std::size_t> piece(1, 7);
  for (const std::vector<std::wstring>& jobs :
       {std::vector<std::wstring>{L"--jobs", L"1"},
        std::vector<std::wstring>{}}) {
    std::vector<std::wstring> args = {L"erlang-b", L"blocking", L"--csv"};
    args.insert(args.end(), jobs.begin(), jobs.end());
    const CliResult whole = RunCli(args, input);
    const std::size_t wholeHeader = whole.out.find('\n') + 1;
    ASSERT_GT(whole.out.size(), wholeHeader);
    for (int m = 0; m < 8; ++m) {
      std::size_t before = moment(random);
      const bool producerEnds = m % 2 == 1;
      // The Ctrl+C may reach the child after an input that ended at a line
      // break was read to its end: that run is whole, and no test of the
      // record half read. So the input the producer closes ends in mid-line.
      while (producerEnds && input[before - 1] == '\n') ++before;
      SCOPED_TRACE("Ctrl+C after " + std::to_string(before) + " input bytes" +
                   (producerEnds ? ", the input closed" : "") +
                   (jobs.empty() ? "" : ", --jobs 1"));
      PipedCli child = StartCliPiped(args);
      ASSERT_NE(child.process, nullptr);
      // Once it read the header, its handler is in place.
      Write(child, input.data(), headerBytes);
      AwaitInputRead(child);
      for (std::size_t at = headerBytes; at < before;) {
        const std::size_t count = std::min(piece(random), before - at);
        Write(child, input.data() + at, count);
        at += count;
        Sleep(1);
      }
      ASSERT_TRUE(GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0));
      if (producerEnds) {
        CloseInput(child);
      } else if (WaitForSingleObject(child.process, 60'000) != WAIT_OBJECT_0) {
        ADD_FAILURE() << "the input left open, still running a minute after "
                         "Ctrl+C";
      }
      const CliResult result = AwaitEnd(child);
      EXPECT_EQ(result.exitCode, 130u);
      EXPECT_EQ(result.err, "");
      ASSERT_GE(result.out.size(), wholeHeader);
      EXPECT_EQ(result.out, whole.out.substr(0, result.out.size()));
      EXPECT_EQ(result.out.back(), '\n');
    }
  }
}

}  // namespace
}  // namespace zandrel
