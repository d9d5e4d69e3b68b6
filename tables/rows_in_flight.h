// How much of a table the threads hold at once: a fixed budget of bytes,
// whatever the width of the rows and the thread count.
//
// Rows go to the threads in batches closed at kBatchRows rows or once their
// input text reaches kBatchBytes; at most kBatchesPerThread batches per
// thread are in flight, and no batch is filled while those in flight hold
// kBytesInFlight or more. A batch counts twice its input until it is
// computed (room for its output) and its input and output after.
//   rows of 20 bytes, 15 threads   -> 60 batches of 1,024 rows, about 3 MiB
//   rows of 16 KiB, 15 threads     -> 60 batches of 16 rows, about 30 MiB
//   rows of 512 KiB, any threads   -> a batch each, no more than 64 MiB and
//                                     a batch in flight
#ifndef ZANDREL_TABLES_ROWS_IN_FLIGHT_H_
#define ZANDREL_TABLES_ROWS_IN_FLIGHT_H_

#include <cstddef>

#include "tables/ordered_batches.h"

namespace zandrel {

inline constexpr std::size_t kBatchRows = 1024;
inline constexpr std::size_t kBatchBytes = std::size_t{256} << 10;
inline constexpr std::size_t kBatchesPerThread = 4;
inline constexpr std::size_t kBytesInFlight = std::size_t{64} << 20;

inline BatchWindow TableWindow(int threads) {
  const std::size_t count = threads < 1 ? 1 : static_cast<std::size_t>(threads);
  return {kBatchesPerThread * count, kBytesInFlight};
}

// What a batch with inputBytes of input text and output written so far
// holds, as the budget counts it.
//   input 300, output 0     -> 600 (not yet computed)
//   input 300, output 900   -> 1,200
inline std::size_t CountedBatchBytes(std::size_t inputBytes,
                                     std::size_t outputBytes) {
  return inputBytes + (outputBytes > inputBytes ? outputBytes : inputBytes);
}

}  // namespace zandrel

#endif  // ZANDREL_TABLES_ROWS_IN_FLIGHT_H_
