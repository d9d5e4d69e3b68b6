// Commands of the Engset page (finite sources): S sources offering A erlang
// to n lines; the percentages with three decimals, as the Erlang B page
// shows blocking.
//
//   S "40", A "10", n "12", blocking -> E "12.879", B "11.670",
//     C "9.015", Y "9.098", focus 2001
//   S "40", A "10", desired "1", lines -> n "17", B "0.532", ...
//   S "40", n "17", desired "1", traffic -> A "10.696", B "0.999", ...
//     (the largest traffic of three decimals whose B is at most 1 %)
//   S "40", A "50" -> "Traffic A (erl) is out of range (0 to below sources
//     S = 40). > 50", focus 2002
//   S "40", n "40", traffic -> "Lines n is out of range (a whole number
//     from 1 to sources S - 1 = 39). > 40", focus 2003
#ifndef ZANDREL_PAGES_ENGSET_PAGE_H_
#define ZANDREL_PAGES_ENGSET_PAGE_H_

#include "pages/page_form.h"

namespace zandrel {

namespace engset_page {
constexpr int kSources = 2001;
constexpr int kTraffic = 2002;  // also the traffic command's output
constexpr int kLines = 2003;    // also the lines command's output
constexpr int kDesired = 2004;
constexpr int kTimeCongestion = 2011;
constexpr int kCallCongestion = 2012;
constexpr int kTrafficCongestion = 2013;
constexpr int kCarried = 2014;
constexpr int kBlockingButton = 2021;
constexpr int kLinesButton = 2022;
constexpr int kTrafficButton = 2023;
// The most sources and lines a field takes.
constexpr double kMostCount = 1000000;
}  // namespace engset_page

void EngsetBlockingCommand(PageForm& form);
void EngsetLinesCommand(PageForm& form);
void EngsetTrafficCommand(PageForm& form);

}  // namespace zandrel

#endif  // ZANDREL_PAGES_ENGSET_PAGE_H_
