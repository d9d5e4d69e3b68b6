// Commands of the Extended Erlang B page ("Extended Erlang B V2.1").
//
//   Traffic "10", Lines "15", Recall "50", button 1008 -> Blocking "4.069"
//   Traffic "100", Desired "5", Recall "50", button 1003 -> Lines "107",
//                                                          Blocking "5.094"
//   Lines "18", Desired "1", Recall "50", button 1002 -> Traffic "10.385",
//                                                        Blocking "1.000"
//   Recall "150" -> "Recall factor is out of range(0.0%-100.0%). > 150",
//                   focus 1014
#ifndef ZANDREL_PAGES_EXTENDED_ERLANG_B_PAGE_H_
#define ZANDREL_PAGES_EXTENDED_ERLANG_B_PAGE_H_

#include <string>

#include "pages/page_form.h"

namespace zandrel {

// A desired blocking in percent, made with the single factor 0.01f.
//   "1" -> {0.0099999998f, true}   "0.009" -> {9.0000001e-05f, true}
struct DesiredBlockingSingle {
  float p;
  bool valid;
};
DesiredBlockingSingle ReadDesiredBlockingSingle(const std::string& text);

// A recall factor in percent, as a double fraction; valid from 0 to 1.
//   "50" -> {0.5, true}   "" -> {0, true}   "150" -> {1.5, false}
struct RecallFactor {
  double r;
  bool valid;
};
RecallFactor ReadRecallFactor(const std::string& text);

void ExtendedErlangBBlockingCommand(PageForm& form);  // button 1008
void ExtendedErlangBLinesCommand(PageForm& form);     // button 1003
void ExtendedErlangBTrafficCommand(PageForm& form);   // button 1002

}  // namespace zandrel

#endif  // ZANDREL_PAGES_EXTENDED_ERLANG_B_PAGE_H_
