#include "tables/available_cpus.h"

#include <gtest/gtest.h>

#if defined(_WIN32)
#include <windows.h>
#elif defined(__linux__)
#include <sched.h>
#endif

namespace zandrel {
namespace {

#if defined(_WIN32)
// The process's mask narrowed to its first one and two processors, then as
// it was.
TEST(AvailableCpusTest, CountsTheProcessAffinityMask) {
  DWORD_PTR process = 0;
  DWORD_PTR system = 0;
  ASSERT_TRUE(GetProcessAffinityMask(GetCurrentProcess(), &process, &system));
  int all = 0;
  for (DWORD_PTR rest = process; rest != 0; rest &= rest - 1) ++all;
  EXPECT_EQ(AvailableCpus(), all);
  DWORD_PTR narrowed = 0;
  int kept = 0;
  for (DWORD_PTR rest = process; rest != 0 && kept < 2; rest &= rest - 1) {
    narrowed |= rest & (~rest + 1);  // the lowest processor left
    ++kept;
    ASSERT_TRUE(SetProcessAffinityMask(GetCurrentProcess(), narrowed));
    EXPECT_EQ(AvailableCpus(), kept);
  }
  ASSERT_TRUE(SetProcessAffinityMask(GetCurrentProcess(), process));
  EXPECT_EQ(AvailableCpus(), all);
}
#elif defined(__linux__)
// The thread's mask narrowed to its first one and two CPUs, then as it was:
// what taskset -c 3 or a container's cpuset leaves.
TEST(AvailableCpusTest, CountsTheAffinityMask) {
  cpu_set_t before;
  ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
  const int all = CPU_COUNT(&before);
  EXPECT_EQ(AvailableCpus(), all);
  cpu_set_t narrowed;
  CPU_ZERO(&narrowed);
  int kept = 0;
  for (int cpu = 0; cpu < CPU_SETSIZE && kept < 2; ++cpu) {
    if (!CPU_ISSET(cpu, &before)) continue;
    CPU_SET(cpu, &narrowed);
    ++kept;
    ASSERT_EQ(sched_setaffinity(0, sizeof narrowed, &narrowed), 0);
    EXPECT_EQ(AvailableCpus(), kept);
  }
  ASSERT_EQ(sched_setaffinity(0, sizeof before, &before), 0);
  EXPECT_EQ(AvailableCpus(), all);
}
#endif

}  // namespace
}  // namespace zandrel
