// Commands of the Erlang C page ("Erlang C V2.1").
//
//   a "10", n "12", button 1008  -> P(>0) "44.939", Lq "2.247", focus 1011
//   P(>0) "20", a "10", button 1003 -> n "14", P(>0) "17.413", Lq "0.435"
//   P(>0) "20", n "15", button 1002 -> a "11.093", P(>0) "20.000", Lq "0.568",
//                                      focus 1009
//   a "10", n "10", button 1008 -> "Offerd Traffic greater than Lines.",
//                                  focus 1009, the Output group empty
#ifndef ZANDREL_PAGES_ERLANG_C_PAGE_H_
#define ZANDREL_PAGES_ERLANG_C_PAGE_H_

#include "pages/page_form.h"

namespace zandrel {

void ErlangCWaitingCommand(PageForm& form);              // button 1008
void ErlangCLinesCommand(PageForm& form);                // button 1003
void ErlangCTrafficCommand(PageForm& form);              // button 1002
void ErlangCWaitTimeCommand(PageForm& form);             // button 1035
void ErlangCLinesForWaitTimeCommand(PageForm& form);     // button 1036
void ErlangCLinesForQueueLengthCommand(PageForm& form);  // button 1037
void ErlangCWaitBeyondCommand(PageForm& form);           // button 1038
void ErlangCLinesForWaitBeyondCommand(PageForm& form);   // button 1039
void ErlangCClearCommand(PageForm& form);                // button 1048

}  // namespace zandrel

#endif  // ZANDREL_PAGES_ERLANG_C_PAGE_H_
