/*
 * Starts threads that share one body while the creating thread briefly holds back its signals.
 */
#include "tables/ordered_batches.h"

#ifndef _WIN32
#include <signal.h>
#endif

namespace zandrel {

std::vector<std::thread> StartWorkers(int count,
                                      const std::function<void()>& body) {
#ifndef _WIN32
  // A new thread starts with its creator's mask.
  sigset_t all;
  sigset_t before;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &before);
#endif
  std::vector<std::thread> workers;
  for (int t = 0; t < count; ++t) workers.emplace_back(body);
#ifndef _WIN32
  // Restores the caller's own mask once the last thread has started, since an earlier thread keeps
  // what it inherited.
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
#endif
  return workers;
}

}  // namespace zandrel
