// What the staffing tests share: the Erlang C page's field IDs, written out
// here rather than taken from the code, a value's shortest fixed text, and a
// press of a page command on typed texts.
//
//   Shortest(0.1)  -> "0.1"     Shortest(1e20) -> "100000000000000000000"
//   Press(ErlangCLinesForWaitBeyondCommand, {{kTraffic, "10"}, ...})
//     -> the page's fields after the press (no message expected)
#ifndef ZANDREL_TESTS_TABLES_STAFFING_TEST_SUPPORT_H_
#define ZANDREL_TESTS_TABLES_STAFFING_TEST_SUPPORT_H_

#include <gtest/gtest.h>

#include <charconv>
#include <map>
#include <string>

#include "pages/memory_page_form.h"

namespace zandrel::staffing_test {

constexpr int kTraffic = 1011;
constexpr int kLines = 1009;
constexpr int kHoldTime = 1006;
constexpr int kThreshold = 1020;
constexpr int kDesiredBeyond = 1021;
constexpr int kLinesOut = 1029;
constexpr int kWaitingOut = 1030;
constexpr int kQueueLengthOut = 1031;
constexpr int kWaitTimeOut = 1034;
constexpr int kBeyondOut = 1032;

inline std::string Shortest(double value) {
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                    std::chars_format::fixed);
  return std::string(buffer, result.ptr);
}

// What the page shows after a press, field by field.
inline std::map<int, std::string> Press(
    void (*command)(PageForm&), const std::map<int, std::string>& typed) {
  MemoryPageForm form(typed);
  command(form);
  EXPECT_TRUE(form.Messages().empty()) << form.Messages().front();
  return form.Fields();
}

}  // namespace zandrel::staffing_test

#endif  // ZANDREL_TESTS_TABLES_STAFFING_TEST_SUPPORT_H_
