#include "tables/ordered_batches.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <vector>

namespace zandrel {
namespace {

struct Numbered {
  int index = -1;
  std::size_t bytes = 0;
};

struct WindowCase {
  int threads;
  BatchWindow window;
  std::size_t batchBytes;
  // The most batches that may be in flight when the next is filled: the
  // window's count, or as many as stay under its bytes.
  std::size_t mostInFlight;
};

// The writer holds back the first batch a while, so that the filler runs
// into the window; whatever the timing, the filler never starts a batch
// while the window is full, and every batch is written once, in order.
TEST(OrderedBatchesTest, TheWindowBoundsBatchesAndBytesInFlight) {
  const WindowCase cases[] = {
      {4, {8, SIZE_MAX}, 4, 8},
      {4, {100, 10}, 4, 3},       // 12 bytes in flight: no fourth batch
      {2, {100, 1000}, 100, 10},  // bytes, not the count, hold it back
      {3, {5, 1000}, 100, 5},     // the count holds it back
      {3, {100, 10}, 50, 1},      // wider than the window: one at a time
  };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.threads << " threads, " << c.window.batches
                 << " batches or " << c.window.bytes << " bytes, batches of "
                 << c.batchBytes);
    constexpr int kBatches = 60;
    std::mutex mutex;
    std::condition_variable progress;
    int filled = 0;
    int written = 0;
    std::size_t mostInFlight = 0;
    std::vector<int> order;
    const bool whole = RunOrderedBatches<Numbered>(
        c.threads, c.window,
        [&](Numbered& batch) {
          std::lock_guard<std::mutex> lock(mutex);
          if (filled == kBatches) return false;
          // This batch and those filled before it, not yet written.
          mostInFlight =
              std::max<std::size_t>(mostInFlight, filled - written + 1);
          batch.index = filled++;
          batch.bytes = c.batchBytes;
          progress.notify_all();
          return true;
        },
        [](Numbered&) {},
        [&](Numbered& batch) {
          std::unique_lock<std::mutex> lock(mutex);
          if (batch.index == 0) {
            progress.wait_for(lock, std::chrono::milliseconds(100),
                              [&] { return filled == kBatches; });
          }
          order.push_back(batch.index);
          ++written;
          return true;
        },
        [](const Numbered& batch) { return batch.bytes; });
    EXPECT_TRUE(whole);
    EXPECT_LE(mostInFlight, c.mostInFlight);
    ASSERT_EQ(order.size(), static_cast<std::size_t>(kBatches));
    for (int i = 0; i < kBatches; ++i) EXPECT_EQ(order[i], i);
  }
}

}  // namespace
}  // namespace zandrel
