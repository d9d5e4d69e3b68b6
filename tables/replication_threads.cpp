/*
 * Spreads the blocks of a run over the calling thread and some helpers, whose number is bounded by
 * a Budget that all copies of one runner share. Helpers are taken before the work starts and given
 * back once they are joined.
 */
#include "tables/replication_threads.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "tables/ordered_batches.h"

namespace zandrel {

namespace {

// Helpers not yet taken by a running simulation.
struct Budget {
  std::atomic<int> spare{0};

  int Take(int wanted) {
    int have = spare.load();
    for (;;) {
      const int take = std::min(have, wanted);
      if (take <= 0) return 0;
      // A failed exchange reloads have with the current count, so the share is worked out again.
      // With 3 spare and 39 wanted it takes 3.
      if (spare.compare_exchange_weak(have, have - take)) return take;
    }
  }
  void Give(int count) { spare.fetch_add(count); }
};

void RunBlocks(Budget& budget, int blocks,
               const std::function<void(int)>& body) {
  std::atomic<int> next{0};
  const auto work = [&next, blocks, &body] {
    for (int block = next++; block < blocks; block = next++) body(block);
  };
  const int helpers = budget.Take(blocks - 1);
  std::vector<std::thread> threads;
  if (helpers > 0) threads = StartWorkers(helpers, work);
  work();
  // The helpers use next and body by reference, so they must end before this function returns.
  for (std::thread& thread : threads) thread.join();
  budget.Give(helpers);
}

}  // namespace

ReplicationRunner ReplicationThreads(int threads) {
  if (threads <= 1) return {};
  auto budget = std::make_shared<Budget>();
  budget->spare = threads - 1;
  return [budget](int blocks, const std::function<void(int)>& body) {
    RunBlocks(*budget, blocks, body);
  };
}

}  // namespace zandrel
