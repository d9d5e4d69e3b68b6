/*
 * Returns the arguments after the program name, on Windows converted from the UTF-16 command line
 * and elsewhere copied from argv.
 */
#include "cli/unicode_arguments.h"

#ifdef _WIN32
#include <windows.h>
// windows.h first: shellapi.h needs its types.
#include <shellapi.h>
#endif

namespace zandrel {

#ifdef _WIN32

namespace {

// An unpaired surrogate becomes U+FFFD, as WideCharToMultiByte has it.
std::string Utf8Of(const wchar_t* wide) {
  // The first call only measures, terminating NUL included, so 1 means an empty argument and 0 a
  // failed conversion; both give an empty string.
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, &out[0], size, nullptr, nullptr);
  out.resize(static_cast<std::size_t>(size) - 1);  // the terminating NUL
  return out;
}

}  // namespace

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) {
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
  }
  std::vector<std::string> args;
  for (int i = 1; i < count; ++i) args.push_back(Utf8Of(wide[i]));
  LocalFree(wide);
  return args;
}

#else

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  // With argc 0 the range starts at argv itself, since argv + 1 would lie past its end.
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

#endif

}  // namespace zandrel
