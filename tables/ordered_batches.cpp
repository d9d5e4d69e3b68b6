#include "tables/ordered_batches.h"

namespace zandrel {

int DefaultThreads() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : static_cast<int>(cores);
}

}  // namespace zandrel
