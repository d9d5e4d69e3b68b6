// The processors this process may run on, for the threads a table uses when
// none are asked for.
//
//   a 15-core machine                    -> 15
//   taskset -c 3 zandrel-cli ...         -> 1 (the rows run on one thread,
//                                            as with --jobs 1)
//   taskset -c 0-3, or a container's
//   cpuset of 4                          -> 4
//
// On Linux this is the process's affinity mask, on Windows the process's
// affinity mask in its processor group; elsewhere (the browser) the cores
// the runtime reports. Never less than 1.
#ifndef ZANDREL_TABLES_AVAILABLE_CPUS_H_
#define ZANDREL_TABLES_AVAILABLE_CPUS_H_

namespace zandrel {

int AvailableCpus();

}  // namespace zandrel

#endif  // ZANDREL_TABLES_AVAILABLE_CPUS_H_
