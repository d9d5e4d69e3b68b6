// The nine commands of the Erlang C page on arbitrary field texts (input
// format and the rules checked: fuzz/page_fuzz.h). The fields come Input
// group first, then the Output group, so a seed can leave old results in the
// outputs and the target sees them emptied.
//   "0\n10\n12" -> ErlangCWaitingCommand, a "10", n "12"
#include <cstddef>
#include <cstdint>

#include "fuzz/page_fuzz.h"
#include "pages/control_ids.h"
#include "pages/erlang_c_page.h"

namespace zandrel::fuzz {
namespace {

using namespace delay_page;

// Belongs to each command that reads kTraffic, seven of the nine; a new command reading that field
// needs it in its list too.
const PageMessage kTrafficOverflow{"Offerd Traffic Overflow.",
                                   MessageNumber::kNone, kTraffic};
// Goes with the four commands that read kLines.
const PageMessage kLinesOverflow{"Lines Overflow.", MessageNumber::kNone,
                                 kLines};
// Possible only where traffic and lines are both inputs, which is so for the waiting, wait time
// and wait beyond commands. The control named is kLines, although the text begins with the
// traffic.
const PageMessage kTrafficAboveLines{"Offerd Traffic greater than Lines.",
                                     MessageNumber::kNone, kLines};
// Listed for ErlangCTrafficCommand alone, the one command that reads kLines without kTraffic.
const PageMessage kNoLines{"Line is 0.", MessageNumber::kNone, kLines};
// For the two commands that read kDesiredWaiting. It is the only message here with a number form
// other than kNone, and its text ends in "> ".
const PageMessage kWaitingRange{
    "Probability of waiting is out of range(0.01%-99.99%). > ",
    MessageNumber::kWhole, kDesiredWaiting};

// Short names that keep the table below readable. kNumber is used for kLinesOut alone, kEmpty only
// by the clear command, and kResult for the other outputs.
constexpr OutputForm kResult = OutputForm::kResultText;
constexpr OutputForm kNumber = OutputForm::kNumberText;
constexpr OutputForm kEmpty = OutputForm::kEmpty;

// Positions carry meaning: the first text of an input picks a command counted from 0, and the
// following ones fill the first list in order. In "0\n10\n12" that gives kTraffic "10" and kLines
// "12"; an old result for kTrafficOut, the ninth field, has to stand on the tenth line. New fields
// and commands therefore fit best at the end of their lists, or saved seeds change meaning. The
// clear command reads nothing, has no messages and must leave all fourteen fields empty, so a
// field added to the first list belongs in its list as well.
const PageRules& ErlangCPageRules() {
  static const PageRules rules{
      {kTraffic, kLines, kDesiredWaiting, kDesiredQueueLength, kHoldTime,
       kDesiredWaitTime, kThreshold, kDesiredBeyond, kTrafficOut, kLinesOut,
       kWaitingOut, kQueueLengthOut, kWaitTimeOut, kBeyondOut},
      {kTrafficOut, kLinesOut, kWaitingOut, kWaitTimeOut, kQueueLengthOut,
       kBeyondOut},
      false,
      {
          {"ErlangCWaitingCommand",
           ErlangCWaitingCommand,
           {kTraffic, kLines},
           {{kWaitingOut, kResult}, {kQueueLengthOut, kResult}},
           kTraffic,
           {kTrafficOverflow, kLinesOverflow, kTrafficAboveLines}},
          {"ErlangCLinesCommand",
           ErlangCLinesCommand,
           {kDesiredWaiting, kTraffic},
           {{kLinesOut, kNumber},
            {kWaitingOut, kResult},
            {kQueueLengthOut, kResult}},
           kTraffic,
           {kWaitingRange, kTrafficOverflow}},
          {"ErlangCTrafficCommand",
           ErlangCTrafficCommand,
           {kLines, kDesiredWaiting},
           {{kTrafficOut, kResult},
            {kWaitingOut, kResult},
            {kQueueLengthOut, kResult}},
           kLines,
           {kWaitingRange, kLinesOverflow, kNoLines}},
          {"ErlangCWaitTimeCommand",
           ErlangCWaitTimeCommand,
           {kTraffic, kLines, kHoldTime},
           {{kWaitTimeOut, kResult},
            {kWaitingOut, kResult},
            {kQueueLengthOut, kResult}},
           kTraffic,
           {kTrafficOverflow, kLinesOverflow, kTrafficAboveLines}},
          {"ErlangCLinesForWaitTimeCommand",
           ErlangCLinesForWaitTimeCommand,
           {kTraffic, kHoldTime, kDesiredWaitTime},
           {{kLinesOut, kNumber},
            {kWaitTimeOut, kResult},
            {kWaitingOut, kResult},
            {kQueueLengthOut, kResult}},
           kTraffic,
           {kTrafficOverflow}},
          {"ErlangCLinesForQueueLengthCommand",
           ErlangCLinesForQueueLengthCommand,
           {kTraffic, kDesiredQueueLength},
           {{kLinesOut, kNumber},
            {kWaitingOut, kResult},
            {kQueueLengthOut, kResult}},
           kTraffic,
           {kTrafficOverflow}},
          {"ErlangCWaitBeyondCommand",
           ErlangCWaitBeyondCommand,
           {kTraffic, kLines, kHoldTime, kThreshold},
           {{kBeyondOut, kResult},
            {kWaitTimeOut, kResult},
            {kWaitingOut, kResult},
            {kQueueLengthOut, kResult}},
           kTraffic,
           {kTrafficOverflow, kLinesOverflow, kTrafficAboveLines}},
          {"ErlangCLinesForWaitBeyondCommand",
           ErlangCLinesForWaitBeyondCommand,
           {kTraffic, kHoldTime, kThreshold, kDesiredBeyond},
           {{kLinesOut, kNumber},
            {kBeyondOut, kResult},
            {kWaitTimeOut, kResult},
            {kWaitingOut, kResult},
            {kQueueLengthOut, kResult}},
           kTraffic,
           {kTrafficOverflow}},
          {"ErlangCClearCommand",
           ErlangCClearCommand,
           {},
           {{kTraffic, kEmpty},
            {kLines, kEmpty},
            {kDesiredWaiting, kEmpty},
            {kHoldTime, kEmpty},
            {kDesiredWaitTime, kEmpty},
            {kDesiredQueueLength, kEmpty},
            {kThreshold, kEmpty},
            {kDesiredBeyond, kEmpty},
            {kTrafficOut, kEmpty},
            {kLinesOut, kEmpty},
            {kWaitingOut, kEmpty},
            {kWaitTimeOut, kEmpty},
            {kQueueLengthOut, kEmpty},
            {kBeyondOut, kEmpty}},
           kTraffic,
           {}},
      }};
  // The table is built on the first call, which comes from the fuzz target, when the message
  // constants above are already initialised; later inputs reuse it.
  return rules;
}

}  // namespace
}  // namespace zandrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  using namespace zandrel::fuzz;
  // The parsed input refers to a command by its place in the table, so both calls have to be given
  // the same rules.
  CheckPageCommand(ErlangCPageRules(),
                   ParsePageInput(ErlangCPageRules(), data, size));
  return 0;
}
