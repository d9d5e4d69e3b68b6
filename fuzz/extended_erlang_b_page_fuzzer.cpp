// The three commands of the Extended Erlang B page on arbitrary field texts
// (input format and the rules checked: fuzz/page_fuzz.h).
//   "0\n10\n15\n\n\n50" -> ExtendedErlangBBlockingCommand, Traffic "10",
//                          Lines "15", Recall "50"
#include <cstddef>
#include <cstdint>

#include "fuzz/page_fuzz.h"
#include "pages/control_ids.h"
#include "pages/extended_erlang_b_page.h"
#include "pages/page_steps.h"

namespace zandrel::fuzz {
namespace {

using namespace loss_page;

const PageMessage kTrafficOverflow{kTrafficOverflowMessage,
                                   MessageNumber::kNone, kTraffic};
const PageMessage kLinesOverflow{kLinesOverflowMessage, MessageNumber::kNone,
                                 kLines};
const PageMessage kRecallRange{"Recall factor is out of range(0.0%-100.0%). > ",
                               MessageNumber::kFirstSix, kRecall};

// Each row pairs the fields a command reads with those it writes and the messages it may give. The
// overflow messages name only fields the command reads, so the Lines command, which writes kLines,
// lists kTrafficOverflow but not kLinesOverflow. The desired blocking message can't be one shared
// constant like the others, as its number form differs: kWhole for Lines, kFirstSix for Traffic.
const PageRules& ExtendedErlangBPageRules() {
  // Built on the first call and shared by later ones. The first list follows the order of the
  // field lines in the input: in "0\n10\n15\n\n\n50" the two empty lines are kBlocking and
  // kDesiredBlocking, so reordering it changes what saved inputs mean.
  static const PageRules rules{
      {kTraffic, kLines, kBlocking, kDesiredBlocking, kRecall},
      {},
      true,
      {
          {"ExtendedErlangBBlockingCommand",
           ExtendedErlangBBlockingCommand,
           {kTraffic, kLines, kRecall},
           {{kBlocking, OutputForm::kResultText}},
           kTraffic,
           {kTrafficOverflow, kLinesOverflow, kRecallRange}},
          {"ExtendedErlangBLinesCommand",
           ExtendedErlangBLinesCommand,
           {kDesiredBlocking, kTraffic, kRecall},
           {{kLines, OutputForm::kNumberText},
            {kBlocking, OutputForm::kResultText}},
           kTraffic,
           {{kDesiredBlockingRangeMessage, MessageNumber::kWhole,
             kDesiredBlocking},
            kTrafficOverflow,
            kRecallRange}},
          {"ExtendedErlangBTrafficCommand",
           ExtendedErlangBTrafficCommand,
           {kDesiredBlocking, kLines, kRecall},
           {{kTraffic, OutputForm::kResultText},
            {kBlocking, OutputForm::kResultText}},
           kLines,
           {{kDesiredBlockingRangeMessage, MessageNumber::kFirstSix,
             kDesiredBlocking},
            kLinesOverflow,
            kRecallRange}},
      }};
  return rules;
}

}  // namespace
}  // namespace zandrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  using namespace zandrel::fuzz;
  CheckPageCommand(ExtendedErlangBPageRules(),
                   ParsePageInput(ExtendedErlangBPageRules(), data, size));
  // A broken rule is reported by abort(), not through the return value; libFuzzer reserves nonzero
  // values.
  return 0;
}
