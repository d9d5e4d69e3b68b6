// Window tests: zandrel.exe runs as a child process in a real window (under
// Wine inside Xvfb on Linux) and the tests drive it through Win32 calls.
//
//   zandrel_window_tests.exe --zandrel=/path/to/zandrel.exe [gtest flags]
#include <gtest/gtest.h>

#include <cstring>

#include "tests/window/zandrel_process.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  constexpr char kFlag[] = "--zandrel=";
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], kFlag, sizeof(kFlag) - 1) == 0) {
      zandrel::SetZandrelPath(argv[i] + sizeof(kFlag) - 1);
    }
  }
  if (zandrel::ZandrelPath().empty()) {
    std::fprintf(stderr, "usage: %s --zandrel=PATH\n", argv[0]);
    return 2;
  }
  return RUN_ALL_TESTS();
}
