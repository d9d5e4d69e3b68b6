// zandrel-cli.exe as a Command Prompt starts it: a UTF-16 command line, so
// a name outside the console's code page reaches it whole, with standard
// input from a file as Excel saved it and both outputs to files. Whatever
// the file's encoding, a kept "Période" is found, the output is UTF-8 (with
// a mark after a marked input) and every line of standard error ends in LF,
// as the native build writes them.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "tests/cli/windows_child.h"
#include "tests/utf16_bytes.h"

namespace zandrel {
namespace {

struct ConsoleRun {
  DWORD exitCode = 0xFFFFFFFF;
  std::string out;
  std::string err;
};

void WriteFileBytes(const std::wstring& path, const std::string& bytes) {
  HANDLE file = OpenInherited(path, true);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written,
            nullptr);
  CloseHandle(file);
}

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

// Every argument in quotes (none here holds a quote or ends in a
// backslash), so a tab stays one argument.
ConsoleRun RunCli(const std::vector<std::wstring>& args,
                  const std::string& input) {
  std::wstring line = L"\"" + CliPath() + L"\"";
  for (const std::wstring& arg : args) line += L" \"" + arg + L"\"";
  const std::wstring in = TemporaryFile(L"zcl");
  const std::wstring out = TemporaryFile(L"zcl");
  const std::wstring err = TemporaryFile(L"zcl");
  WriteFileBytes(in, input);
  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = OpenInherited(in, false);
  startup.hStdOutput = OpenInherited(out, true);
  startup.hStdError = OpenInherited(err, true);
  PROCESS_INFORMATION info = {};
  ConsoleRun run;
  if (CreateProcessW(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr,
                     nullptr, &startup, &info)) {
    WaitForSingleObject(info.hProcess, INFINITE);
    GetExitCodeProcess(info.hProcess, &run.exitCode);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
  }
  CloseHandle(startup.hStdInput);
  CloseHandle(startup.hStdOutput);
  CloseHandle(startup.hStdError);
  run.out = ReadFileBytes(out);
  run.err = ReadFileBytes(err);
  for (const std::wstring& path : {in, out, err}) DeleteFileW(path.c_str());
  return run;
}

const std::wstring kPeriode = L"P\u00e9riode";

TEST(WindowsConsoleTest, KeepsAPeriodeColumnFromEveryEncoding) {
  const std::string out =
      "P\xC3\xA9riode\ttraffic\tblocking\terror\n"
      "\xC3\xA9t\xC3\xA9\t10\t3.650\t\n"
      "ao\xC3\xBBt\t10\xC3\xA9\t\t\"traffic \"\"10\xC3\xA9\"\" is not a "
      "number\"\n";
  const struct {
    const char* name;
    std::string bytes;
    std::string mark;  // of the output
  } files[] = {
      {"UTF-8",
       "P\xC3\xA9riode\ttraffic\r\n\xC3\xA9t\xC3\xA9\t10\r\n"
       "ao\xC3\xBBt\t10\xC3\xA9\r\n",
       ""},
      {"UTF-16 LE",
       Utf16WithMark(u"P\u00e9riode\ttraffic\r\n\u00e9t\u00e9\t10\r\n"
                     u"ao\u00fbt\t10\u00e9\r\n",
                     true),
       "\xEF\xBB\xBF"},
      {"Windows-1252",
       "P\xE9riode\ttraffic\r\n\xE9t\xE9\t10\r\nao\xFBt\t10\xE9\r\n", ""},
  };
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    const ConsoleRun run =
        RunCli({L"erlang-b", L"blocking", L"--csv", L"--delimiter", L"\t",
                L"--lines", L"15", L"--keep", kPeriode},
               file.bytes);
    EXPECT_EQ(run.exitCode, 1u);
    EXPECT_EQ(run.out, file.mark + out);
    EXPECT_EQ(run.err, "zandrel-cli: 1 of 2 rows have errors\n");
  }
}

// Messages quote an argument in UTF-8 and end their lines in LF alone.
TEST(WindowsConsoleTest, MessagesEndInLfAndQuoteArgumentsWhole) {
  const struct {
    std::vector<std::wstring> args;
    std::string input;
    std::string err;
    DWORD exitCode;
  } cases[] = {
      {{L"erlang-b", L"blocking", L"--csv", L"--lines", L"15", L"--keep",
        kPeriode},
       "traffic\n10\n",
       "zandrel-cli: --keep P\xC3\xA9riode: the CSV header has no such "
       "column\nTry 'zandrel-cli erlang-b blocking --help'.\n",
       2},
      {{L"erlang-b", L"blocking", L"--traffic", L"10\u00e9\u6771", L"--lines",
        L"15"},
       "",
       "Input Error: traffic \"10\xC3\xA9\xE6\x9D\xB1\" is not a number\n",
       1},
      {{L"erlang-b", L"blocking", L"--csv"},
       "traffic\n10\n",
       "zandrel-cli: erlang-b needs --lines or a \"lines\" column\n"
       "Try 'zandrel-cli erlang-b blocking --help'.\n",
       2},
  };
  for (const auto& c : cases) {
    const ConsoleRun run = RunCli(c.args, c.input);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.exitCode, c.exitCode);
  }
}

}  // namespace
}  // namespace zandrel
