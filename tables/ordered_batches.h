// Batches of rows computed on several threads and written in the order they
// were read.
//
// RunOrderedBatches fills batches on the calling thread until fill returns
// false, computes each on one of `threads` worker threads, and hands each
// computed batch to write, on a writer thread of its own, in the order the
// batches were filled. A batch is written as soon as it and those before it
// are done, even while the calling thread waits in fill for more input, so
// rows stream through a pipe. A batch is in flight from its fill to the end
// of its write; the window bounds them in count and in bytes, so memory
// stays bounded however long the input and however wide its rows. bytes
// says what a batch holds: it is asked after the fill and again after the
// compute, and no batch is filled while those in flight hold window.bytes or
// more (one always may be, so a batch wider than the bound still runs).
// write returning false (a closed pipe, an interrupt) stops the filling
// after the batch being filled; the batches in flight are finished but not
// written.
//
//   threads 1            -> fill, compute, write, fill, ... on the calling
//                           thread alone, with no other thread started
//   threads 4, window 8 batches
//                        -> batches 0..7 filled and queued; 4 threads compute
//                           them; batch 0 is written as soon as it is done,
//                           then batch 8 is filled, and so on
//   threads 4, window 8 batches or 10 bytes, batches of 4 bytes
//                        -> batches 0..2 filled (12 bytes); batch 3 once
//                           batch 0 is written, and so on
//
// compute must touch nothing but its batch and what no thread changes; fill
// and write may each keep state of their own, as each runs on one thread.
// Signals reach the calling thread only, so a signal wakes it in fill.
#ifndef ZANDREL_TABLES_ORDERED_BATCHES_H_
#define ZANDREL_TABLES_ORDERED_BATCHES_H_

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace zandrel {

// Starts count threads that run body, with every signal blocked in them, so
// that Ctrl+C always reaches the thread that reads and writes and wakes it
// where it waits.
std::vector<std::thread> StartWorkers(int count,
                                      const std::function<void()>& body);

// What may be in flight at once.
struct BatchWindow {
  std::size_t batches = 1;
  std::size_t bytes = SIZE_MAX;
};

template <typename Batch>
bool RunOrderedBatches(int threads, BatchWindow window,
                       const std::function<bool(Batch&)>& fill,
                       const std::function<void(Batch&)>& compute,
                       const std::function<bool(Batch&)>& write,
                       const std::function<std::size_t(const Batch&)>& bytes) {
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
    std::size_t bytes = 0;  // counted in bytesInFlight
  };
  std::mutex mutex;
  std::condition_variable workReady;  // to the workers: a batch to compute
  std::condition_variable slotDone;   // to the writer: a batch computed
  std::condition_variable roomFreed;  // to the filler: a batch written
  std::deque<std::unique_ptr<Slot>> inFlight;  // in fill order
  std::deque<Slot*> pending;  // filled, not yet taken by a worker
  bool filled = false;        // fill has returned false
  bool stopped = false;       // write has returned false
  bool closing = false;       // the workers may end
  std::size_t bytesInFlight = 0;
  const std::size_t limit = window.batches < 1 ? 1 : window.batches;
  // Called with the mutex held: the slot's bytes become now.
  const auto recount = [&](Slot& slot, std::size_t now) {
    bytesInFlight = bytesInFlight - slot.bytes + now;
    slot.bytes = now;
  };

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
      const std::size_t computed = bytes(slot->batch);
      {
        std::lock_guard<std::mutex> lock(mutex);
        recount(*slot, computed);
        slot->done = true;
      }
      slotDone.notify_all();
    }
  });
  std::vector<std::thread> writer = StartWorkers(1, [&] {
    for (;;) {
      Slot* front = nullptr;
      {
        std::unique_lock<std::mutex> lock(mutex);
        slotDone.wait(lock, [&] {
          return (!inFlight.empty() && inFlight.front()->done) ||
                 (filled && inFlight.empty());
        });
        if (inFlight.empty()) return;
        front = inFlight.front().get();
      }
      // Only this thread sets stopped, so it may read it unlocked.
      const bool failed = !stopped && !write(front->batch);
      {
        std::lock_guard<std::mutex> lock(mutex);
        stopped = stopped || failed;
        recount(*front, 0);
        inFlight.pop_front();
      }
      roomFreed.notify_all();
    }
  });

  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex);
      roomFreed.wait(lock, [&] {
        return stopped || inFlight.empty() ||
               (inFlight.size() < limit && bytesInFlight < window.bytes);
      });
      if (stopped) break;
    }
    auto slot = std::make_unique<Slot>();
    if (!fill(slot->batch)) break;
    const std::size_t filledBytes = bytes(slot->batch);
    {
      std::lock_guard<std::mutex> lock(mutex);
      recount(*slot, filledBytes);
      pending.push_back(slot.get());
      inFlight.push_back(std::move(slot));
    }
    workReady.notify_one();
  }
  {
    std::lock_guard<std::mutex> lock(mutex);
    filled = true;
  }
  slotDone.notify_all();
  writer.front().join();
  {
    std::lock_guard<std::mutex> lock(mutex);
    closing = true;
  }
  workReady.notify_all();
  for (std::thread& worker : workers) worker.join();
  return !stopped;
}

}  // namespace zandrel

#endif  // ZANDREL_TABLES_ORDERED_BATCHES_H_
