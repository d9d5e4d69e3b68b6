// Batches of rows computed on several threads and written in the order they
// were read.
//
// RunOrderedBatches fills batches on the calling thread until fill returns
// false, computes each on one of `threads` worker threads, and hands each
// computed batch to write, on the calling thread, in the order the batches
// were filled. At most `window` batches are in flight at once, so memory
// stays bounded however long the input is, and the first batches are
// written while later ones are still being read. write returning false
// (a closed pipe, an interrupt) stops the filling; the batches in flight
// are finished but not written.
//
//   threads 1            -> fill, compute, write, fill, ... on the calling
//                           thread alone, with no other thread started
//   threads 4, window 8  -> batches 0..7 filled and queued; 4 threads compute
//                           them; batch 0 is written as soon as it is done,
//                           then batch 8 is filled, and so on
//
// compute must touch nothing but its batch and what no thread changes.
#ifndef ZANDREL_TABLES_ORDERED_BATCHES_H_
#define ZANDREL_TABLES_ORDERED_BATCHES_H_

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace zandrel {

// The threads to use when none are asked for: one for each core.
int DefaultThreads();

// Starts count threads that run body, with every signal blocked in them, so
// that Ctrl+C always reaches the thread that reads and writes and wakes it
// where it waits.
std::vector<std::thread> StartWorkers(int count,
                                      const std::function<void()>& body);

template <typename Batch>
bool RunOrderedBatches(int threads, std::size_t window,
                       const std::function<bool(Batch&)>& fill,
                       const std::function<void(Batch&)>& compute,
                       const std::function<bool(Batch&)>& write) {
  if (threads <= 1) {
    for (;;) {
      Batch batch;
      if (!fill(batch)) return true;
      compute(batch);
      if (!write(batch)) return false;
    }
  }
  struct Slot {
    Batch batch;
    bool done = false;
  };
  std::mutex mutex;
  std::condition_variable workReady;
  std::condition_variable slotDone;
  std::deque<Slot*> pending;  // filled, not yet taken by a worker
  bool closing = false;

  std::vector<std::thread> workers = StartWorkers(threads, [&] {
    for (;;) {
      Slot* slot = nullptr;
      {
        std::unique_lock<std::mutex> lock(mutex);
        workReady.wait(lock, [&] { return closing || !pending.empty(); });
        if (pending.empty()) return;
        slot = pending.front();
        pending.pop_front();
      }
      compute(slot->batch);
      {
        std::lock_guard<std::mutex> lock(mutex);
        slot->done = true;
      }
      slotDone.notify_all();
    }
  });

  std::deque<std::unique_ptr<Slot>> inFlight;  // in fill order
  bool more = true;
  bool written = true;
  const std::size_t limit = window < 1 ? 1 : window;
  for (;;) {
    while (more && inFlight.size() < limit) {
      auto slot = std::make_unique<Slot>();
      if (!fill(slot->batch)) {
        more = false;
        break;
      }
      {
        std::lock_guard<std::mutex> lock(mutex);
        pending.push_back(slot.get());
      }
      workReady.notify_one();
      inFlight.push_back(std::move(slot));
    }
    if (inFlight.empty()) break;
    Slot& front = *inFlight.front();
    {
      std::unique_lock<std::mutex> lock(mutex);
      slotDone.wait(lock, [&] { return front.done; });
    }
    if (written) written = write(front.batch);
    if (!written) more = false;
    inFlight.pop_front();
  }
  {
    std::lock_guard<std::mutex> lock(mutex);
    closing = true;
  }
  workReady.notify_all();
  for (std::thread& worker : workers) worker.join();
  return written;
}

}  // namespace zandrel

#endif  // ZANDREL_TABLES_ORDERED_BATCHES_H_
