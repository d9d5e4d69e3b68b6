// What the Windows tests of zandrel-cli.exe need to start it themselves:
// its path as Wine's drive Z: sees the build tree, fresh temporary files,
// and files a child inherits as its standard handles.
//
//   CliPath()               -> L"Z:\\work\\...\\cli\\zandrel-cli.exe"
//   TemporaryFile(L"zci")   -> an empty new file in the temporary folder
//   OpenInherited(path, true) -> a handle the child writes to
#ifndef ZANDREL_TESTS_CLI_WINDOWS_CHILD_H_
#define ZANDREL_TESTS_CLI_WINDOWS_CHILD_H_

#include <windows.h>

#include <string>

namespace zandrel {

inline std::wstring CliPath() {
  std::wstring path = L"Z:";
  for (const char* c = ZANDREL_CLI_PATH; *c != '\0'; ++c) {
    path += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
  }
  return path;
}

inline std::wstring TemporaryFile(const wchar_t* prefix) {
  wchar_t folder[MAX_PATH];
  wchar_t path[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  GetTempFileNameW(folder, prefix, 0, path);
  return path;
}

inline HANDLE OpenInherited(const std::wstring& path, bool write) {
  SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
  return CreateFileW(path.c_str(), write ? GENERIC_WRITE : GENERIC_READ,
                     FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                     write ? CREATE_ALWAYS : OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace zandrel

#endif  // ZANDREL_TESTS_CLI_WINDOWS_CHILD_H_
