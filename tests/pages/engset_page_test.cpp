// The Engset page's commands: the digits shown, the range messages naming
// field, range and value, and the focus, as a table of typed texts.
#include "pages/engset_page.h"

#include <gtest/gtest.h>

#include "page_case.h"

namespace zandrel {
namespace {

using namespace engset_page;

const char kTrafficRange[] =
    "Traffic A (erl) is out of range (0 to below sources S = 40). > ";
const char kSourcesRange[] =
    "Sources S is out of range (a whole number from 1 to 1000000). > ";

TEST(EngsetPageTest, CommandsShowTheFiguresOrTheRangeMessage) {
  const PageCase cases[] = {
      {{{kSources, "40"}, {kTraffic, "10"}, {kLines, "12"}},
       EngsetBlockingCommand,
       {{kTimeCongestion, "12.879"},
        {kCallCongestion, "11.670"},
        {kTrafficCongestion, "9.015"},
        {kCarried, "9.098"}},
       "",
       kSources},
      // Many sources: Erlang B's 11.974 for 10 erl on 12 lines.
      {{{kSources, "1e6"}, {kTraffic, "10"}, {kLines, "12"}},
       EngsetBlockingCommand,
       {{kTimeCongestion, "11.974"},
        {kCallCongestion, "11.974"},
        {kTrafficCongestion, "11.974"},
        {kCarried, "8.803"}},
       "",
       kSources},
      // A line for every source: nothing lost, all sources busy 0.5^10.
      {{{kSources, "10"}, {kTraffic, "5"}, {kLines, "10"}},
       EngsetBlockingCommand,
       {{kTimeCongestion, "0.098"},
        {kCallCongestion, "0.0"},
        {kTrafficCongestion, "0.0"},
        {kCarried, "5.000"}},
       "",
       kSources},
      {{{kSources, "40"}, {kTraffic, "10"}, {kDesired, "1"}},
       EngsetLinesCommand,
       {{kLines, "17"},
        {kTimeCongestion, "0.694"},
        {kCallCongestion, "0.532"},
        {kTrafficCongestion, "0.399"},
        {kCarried, "9.960"}},
       "",
       kSources},
      {{{kSources, "40"}, {kLines, "17"}, {kDesired, "1"}},
       EngsetTrafficCommand,
       {{kTraffic, "10.696"},
        {kTimeCongestion, "1.277"},
        {kCallCongestion, "0.999"},
        {kTrafficCongestion, "0.734"},
        {kCarried, "10.617"}},
       "",
       kSources},
      // Out of range: the message names the field, the range and the value.
      {{{kSources, "40"}, {kTraffic, "50"}, {kLines, "12"}},
       EngsetBlockingCommand,
       {},
       std::string(kTrafficRange) + "50",
       kTraffic},
      {{{kSources, "40"}, {kTraffic, "40"}, {kDesired, "1"}},
       EngsetLinesCommand,
       {},
       std::string(kTrafficRange) + "40",
       kTraffic},
      {{{kSources, "2.5"}, {kTraffic, "1"}, {kLines, "1"}},
       EngsetBlockingCommand,
       {},
       std::string(kSourcesRange) + "2.5",
       kSources},
      {{{kSources, "0"}, {kTraffic, "0"}, {kLines, "1"}},
       EngsetBlockingCommand,
       {},
       std::string(kSourcesRange) + "0",
       kSources},
      {{{kSources, "40"}, {kTraffic, "10"}, {kLines, "-1"}},
       EngsetBlockingCommand,
       {},
       "Lines n is out of range (a whole number from 0 to 1000000). > -1",
       kLines},
      {{{kSources, "40"}, {kLines, "40"}, {kDesired, "1"}},
       EngsetTrafficCommand,
       {},
       "Lines n is out of range (a whole number from 1 to sources S - 1 = "
       "39). > 40",
       kLines},
      {{{kSources, "40"}, {kTraffic, "10"}, {kDesired, "100"}},
       EngsetLinesCommand,
       {},
       "Desired call congestion (%) is out of range (0.01 to 99.99). > 100",
       kDesired},
      // An empty field reads as 0, as on the other pages.
      {{{kSources, "40"}, {kTraffic, "10"}, {kDesired, ""}},
       EngsetLinesCommand,
       {},
       "Desired call congestion (%) is out of range (0.01 to 99.99). > 0",
       kDesired},
  };
  for (const PageCase& c : cases) ExpectPageCase(c);
}

}  // namespace
}  // namespace zandrel
