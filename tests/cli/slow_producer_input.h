// The CSV input that the interrupt tests feed to zandrel-cli a few bytes at
// a time, natively and under Wine: a header, then 600 rows of traffic and
// lines with blank records between some of them.
//
//   "traffic,lines\n1.0,15\n2.1,150\n3.2,150\n4.3,15\n..."
#ifndef ZANDREL_TESTS_CLI_SLOW_PRODUCER_INPUT_H_
#define ZANDREL_TESTS_CLI_SLOW_PRODUCER_INPUT_H_

#include <string>

namespace zandrel {

inline std::string SlowProducerInput() {
  std::string input = "traffic,lines\n";
  for (int i = 0; i < 600; ++i) {
    input += std::to_string(i % 97 + 1) + "." + std::to_string(i % 10) +
             (i % 3 == 0 ? ",15\n" : ",150\n");
    if (i % 50 == 7) input += "\n,\n";  // blank rows between the rows
  }
  return input;
}

}  // namespace zandrel

#endif  // ZANDREL_TESTS_CLI_SLOW_PRODUCER_INPUT_H_
