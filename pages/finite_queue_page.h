// Commands of the finite-queue page (Erlang C with q waiting places,
// M/M/n/n+q): shares in percent and times in seconds with three decimals,
// as the Erlang C page shows them.
//
//   a "10", n "12", q "5", h "180", T "20", figures -> blocking "3.543",
//     waiting "32.803", Lq "0.696", Wq "12.993", P(>T) "21.886",
//     carried "9.646", occupancy "80.381", focus 3001
//   a "10", q "5", h "180", T "20", desired blocking "1", desired P(>T) ""
//     lines -> n "14" and its figures
//   a "10", n "12", desired blocking "1", places -> q "12" and the figures
//     that need no h or T
//   a "20", n "10", desired blocking "40", places -> "Desired blocking (%)
//     is out of range (above 1 - n / a = 50.000 with traffic above the
//     lines). > 40", focus 3006
//   q "2.5" -> "Places q is out of range (a whole number from 0 to
//     1000000). > 2.5", focus 3003
#ifndef ZANDREL_PAGES_FINITE_QUEUE_PAGE_H_
#define ZANDREL_PAGES_FINITE_QUEUE_PAGE_H_

#include "pages/page_form.h"

namespace zandrel {

namespace finite_queue_page {
constexpr int kTraffic = 3001;
constexpr int kLines = 3002;   // also the lines command's output
constexpr int kPlaces = 3003;  // also the places command's output
constexpr int kHoldTime = 3004;
constexpr int kThreshold = 3005;
constexpr int kDesiredBlocking = 3006;  // "" is no target for lines
constexpr int kDesiredBeyond = 3007;    // "" is no target for lines
constexpr int kBlocking = 3011;
constexpr int kWaiting = 3012;
constexpr int kQueueLength = 3013;
constexpr int kWaitTime = 3014;
constexpr int kBeyond = 3015;
constexpr int kCarried = 3016;
constexpr int kOccupancy = 3017;
constexpr int kFiguresButton = 3021;
constexpr int kLinesButton = 3022;
constexpr int kPlacesButton = 3023;
// The most traffic, lines and places a field takes.
constexpr double kMostCount = 1000000;
}  // namespace finite_queue_page

inline const char kNoQueueTargetMessage[] =
    "Give Desired blocking (%) or Desired P(>T) (%), or both.";

void FiniteQueueFiguresCommand(PageForm& form);
void FiniteQueueLinesCommand(PageForm& form);
void FiniteQueuePlacesCommand(PageForm& form);
// The classic table's cell: the largest traffic of three decimals that n
// lines and q places carry with blocking at most the desired blocking.
//   n "12", q "5", desired blocking "1" -> traffic "8.453"
void FiniteQueueTableTrafficCommand(PageForm& form);

}  // namespace zandrel

#endif  // ZANDREL_PAGES_FINITE_QUEUE_PAGE_H_
