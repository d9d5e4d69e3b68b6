// The finite-queue page's commands: the digits shown, the targets that may
// be left empty, the places search's limit message and the range messages.
#include "pages/finite_queue_page.h"

#include <gtest/gtest.h>

#include "page_case.h"

namespace zandrel {
namespace {

using namespace finite_queue_page;

// Base texts for the rows. Lines n and both targets are missing, so a figures row adds kLines and
// a lines search adds a target; the row that passes these texts unchanged expects the message
// about missing targets.
const Fields kTyped = {
    {kTraffic, "10"}, {kPlaces, "5"}, {kHoldTime, "180"}, {kThreshold, "20"}};

// Takes the base by value, so each row gets its own copy and kTyped stays the same for the next
// one.
Fields With(Fields fields, const Fields& more) {
  // Indexing overwrites as well as adds: {kPlaces, "0"} replaces the "5" of kTyped, where insert
  // would keep it.
  for (const auto& [id, text] : more) fields[id] = text;
  return fields;
}

// Shared by the three rows whose search ends at 14 lines. The figures hang together: 10 erl less
// 0.947 % blocked carries 9.905 erl, and that over 14 lines is the occupancy of 70.752 %.
const Fields kAtFourteen = {{kLines, "14"},       {kBlocking, "0.947"},
                            {kWaiting, "14.650"}, {kQueueLength, "0.244"},
                            {kWaitTime, "4.441"}, {kBeyond, "8.198"},
                            {kCarried, "9.905"},  {kOccupancy, "70.752"}};

TEST(FiniteQueuePageTest, CommandsShowTheFiguresOrTheirMessage) {
  // A row that succeeds expects the focus on the traffic field; a refused one lists no changed
  // fields and expects the focus on the field to correct. The places row types no hold time or
  // threshold, so it expects no wait time and no P(>T). At 12 lines, 5 places block 3.543 %, while
  // the 12 places found block 0.877 %, under the 1 % asked.
  const PageCase cases[] = {
      {With(kTyped, {{kLines, "12"}}),
       FiniteQueueFiguresCommand,
       {{kBlocking, "3.543"},
        {kWaiting, "32.803"},
        {kQueueLength, "0.696"},
        {kWaitTime, "12.993"},
        {kBeyond, "21.886"},
        {kCarried, "9.646"},
        {kOccupancy, "80.381"}},
       "",
       kTraffic},
      // No places: Erlang B's 11.974 and nobody waits.
      {With(kTyped, {{kLines, "12"}, {kPlaces, "0"}}),
       FiniteQueueFiguresCommand,
       {{kBlocking, "11.974"},
        {kWaiting, "0.0"},
        {kQueueLength, "0.0"},
        {kWaitTime, "0.0"},
        {kBeyond, "0.0"},
        {kCarried, "8.803"},
        {kOccupancy, "73.355"}},
       "",
       kTraffic},
      // Either target alone, or both, gives the least lines meeting all.
      {With(kTyped, {{kDesiredBlocking, "1"}}), FiniteQueueLinesCommand,
       kAtFourteen, "", kTraffic},
      {With(kTyped, {{kDesiredBeyond, "10"}}), FiniteQueueLinesCommand,
       kAtFourteen, "", kTraffic},
      {With(kTyped, {{kDesiredBlocking, "1"}, {kDesiredBeyond, "10"}}),
       FiniteQueueLinesCommand, kAtFourteen, "", kTraffic},
      {kTyped,
       FiniteQueueLinesCommand,
       {},
       kNoQueueTargetMessage,
       kDesiredBlocking},
      {{{kTraffic, "10"}, {kLines, "12"}, {kDesiredBlocking, "1"}},
       FiniteQueuePlacesCommand,
       {{kPlaces, "12"},
        {kBlocking, "0.877"},
        {kWaiting, "42.016"},
        {kQueueLength, "1.556"},
        {kCarried, "9.912"},
        {kOccupancy, "82.603"}},
       "",
       kTraffic},
      // Above the lines no count of places gets below 1 - n / a.
      {{{kTraffic, "20"}, {kLines, "10"}, {kDesiredBlocking, "40"}},
       FiniteQueuePlacesCommand,
       {},
       "Desired blocking (%) is out of range (above 1 - n / a = 50.000 with "
       "traffic above the lines). > 40",
       kDesiredBlocking},
      {With(kTyped, {{kLines, "12"}, {kPlaces, "2.5"}}),
       FiniteQueueFiguresCommand,
       {},
       "Places q is out of range (a whole number from 0 to 1000000). > 2.5",
       kPlaces},
      {With(kTyped, {{kLines, "12"}, {kThreshold, "-1"}}),
       FiniteQueueFiguresCommand,
       {},
       "Threshold T (s) is out of range (0 to 1000000000). > -1",
       kThreshold},
      {With(kTyped, {{kLines, "0"}}),
       FiniteQueueFiguresCommand,
       {},
       "Lines n is out of range (a whole number from 1 to 1000000). > 0",
       kLines},
      {With(kTyped, {{kLines, "12"}, {kHoldTime, "0"}}),
       FiniteQueueFiguresCommand,
       {},
       "Hold time h (s) is out of range (above 0 to 1000000000). > 0",
       kHoldTime},
      {With(kTyped, {{kDesiredBeyond, "100"}}),
       FiniteQueueLinesCommand,
       {},
       "Desired P(>T) (%) is out of range (0.01 to 99.99). > 100",
       kDesiredBeyond},
  };
  // A failed ASSERT inside ExpectPageCase ends that call only, so later rows still run.
  for (const PageCase& c : cases) ExpectPageCase(c);
}

}  // namespace
}  // namespace zandrel
