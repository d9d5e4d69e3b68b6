// The runner of a simulation's blocks of replications on threads
// (staffing/interval_risk.h), for a front end to install once: the blocks
// are taken one by one from a shared counter by the calling thread and up
// to threads - 1 helpers, which block every signal (StartWorkers), so
// Ctrl+C still reaches the thread that reads and writes. The helpers are a
// budget shared by the whole process: rows computed side by side on the
// table's threads take what is left of it, and a row that finds none runs
// its blocks alone. The figures are the same on any threads.
//
//   SetReplicationRunner(ReplicationThreads(15)) -> a single row's 40
//     blocks of 256 replications on up to 15 threads
//   ReplicationThreads(1) -> every block on the calling thread
#ifndef ZANDREL_TABLES_REPLICATION_THREADS_H_
#define ZANDREL_TABLES_REPLICATION_THREADS_H_

#include "staffing/interval_risk.h"

namespace zandrel {

ReplicationRunner ReplicationThreads(int threads);

}  // namespace zandrel

#endif  // ZANDREL_TABLES_REPLICATION_THREADS_H_
