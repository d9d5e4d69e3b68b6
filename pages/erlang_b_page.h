// Commands of the Erlang B page ("Erlang B V4.0").
//
//   Traffic "10", Lines "15", button 1008 -> Blocking "3.650", focus 1011
//   Traffic "10", Desired "1", button 1003 -> Lines "18", Blocking "0.714"
//   Lines "18", Desired "1", button 1002  -> Traffic "10.437", Blocking
//   "1.000",
//                                            focus 1009
//   Traffic "1e19", button 1008 -> "Offerd Traffic Overflow.", focus 1011
#ifndef ZANDREL_PAGES_ERLANG_B_PAGE_H_
#define ZANDREL_PAGES_ERLANG_B_PAGE_H_

#include <string>

#include "pages/page_form.h"

namespace zandrel {

// A desired blocking typed in percent, as a double fraction.
//   "1" -> {0.01, true}   "0.009" -> {9e-05, false}   "150" -> {1.5, false}
struct DesiredBlocking {
  double p;
  bool valid;
};
DesiredBlocking ReadDesiredBlocking(const std::string& text);

void ErlangBBlockingCommand(PageForm& form);  // button 1008
void ErlangBLinesCommand(PageForm& form);     // button 1003
void ErlangBTrafficCommand(PageForm& form);   // button 1002

// The classic table's cell: the largest traffic of three decimals whose
// blocking (the page's kernel) is at most the desired blocking; the same
// messages as the traffic command. Runs no button of the window.
//   Lines "18", Desired "1" -> Traffic "10.436" (the traffic command's
//   10.437 blocks a little over 1 %)
void ErlangBTableTrafficCommand(PageForm& form);

}  // namespace zandrel

#endif  // ZANDREL_PAGES_ERLANG_B_PAGE_H_
