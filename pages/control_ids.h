// Control IDs of the three pages. One ID may name different quantities on
// different pages: 1006 is Blocking:B(%) on both Erlang B pages and h (sec)
// on the Erlang C page.
#ifndef ZANDREL_PAGES_CONTROL_IDS_H_
#define ZANDREL_PAGES_CONTROL_IDS_H_

namespace zandrel {

// Erlang B and Extended Erlang B pages ("TabWnd0", "TabWnd1").
namespace loss_page {
constexpr int kTraffic = 1011;          // "Traffic:a(erl)"
constexpr int kLines = 1009;            // "Lines:n"
constexpr int kBlocking = 1006;         // "Blocking:B(%)"
constexpr int kDesiredBlocking = 1004;  // "Desired Blocking(%)"
constexpr int kRecall = 1014;           // "Recall:r(%)", Extended Erlang B only
constexpr int kBlockingButton = 1008;   // "Traffic:a,Lines:n -> Blocking:B "
constexpr int kLinesButton = 1003;    // "Traffic:a,Desired Blocking -> Lines:n"
constexpr int kTrafficButton = 1002;  // "Lines:n,Desired Blocking -> Traffic:a"
}  // namespace loss_page

// Erlang C page ("TabWnd2").
namespace delay_page {
// Input group.
constexpr int kTraffic = 1011;             // "a (erl)"
constexpr int kLines = 1009;               // "n"
constexpr int kDesiredWaiting = 1019;      // "P(>0) (%)"
constexpr int kDesiredQueueLength = 1014;  // "Lq"
constexpr int kHoldTime = 1006;            // "h (sec)"
constexpr int kDesiredWaitTime = 1004;     // "Wq (sec)"
constexpr int kThreshold = 1020;           // "T (sec)"
constexpr int kDesiredBeyond = 1021;       // "P(>T) (%)"
// Output group.
constexpr int kTrafficOut = 1028;      // "a (erl)"
constexpr int kLinesOut = 1029;        // "n"
constexpr int kWaitingOut = 1030;      // "P(>0) (%)"
constexpr int kQueueLengthOut = 1031;  // "Lq"
constexpr int kWaitTimeOut = 1034;     // "Wq (sec)"
constexpr int kBeyondOut = 1032;       // "P(>T) (%)"
// Buttons.
constexpr int kClearButton = 1048;                // "All Clear"
constexpr int kWaitingButton = 1008;              // "a,n -> P(>0),Lq"
constexpr int kLinesButton = 1003;                // "P(>0),a -> n"
constexpr int kTrafficButton = 1002;              // "P(>0),n -> a"
constexpr int kWaitTimeButton = 1035;             // "a,n,h -> Wq"
constexpr int kLinesForWaitTimeButton = 1036;     // "Wq,a,h -> n"
constexpr int kLinesForQueueLengthButton = 1037;  // "Lq,a -> n"
constexpr int kWaitBeyondButton = 1038;           // "a,n,h,T -> P(>T)"
constexpr int kLinesForWaitBeyondButton = 1039;   // "P(>T),a,h,T -> n"
}  // namespace delay_page

}  // namespace zandrel

#endif  // ZANDREL_PAGES_CONTROL_IDS_H_
