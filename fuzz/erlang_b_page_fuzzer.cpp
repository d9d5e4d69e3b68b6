// The three commands of the Erlang B page on arbitrary field texts
// (input format and the rules checked: fuzz/page_fuzz.h).
//   "1\n10\n\n\n1" -> ErlangBLinesCommand, Traffic "10", Desired "1"
#include <cstddef>
#include <cstdint>

#include "fuzz/page_fuzz.h"
#include "pages/control_ids.h"
#include "pages/erlang_b_page.h"
#include "pages/page_steps.h"

namespace zandrel::fuzz {
namespace {

using namespace loss_page;

// Listed for the two commands that read kTraffic; kLinesOverflow likewise for the two that read
// kLines.
const PageMessage kTrafficOverflow{kTrafficOverflowMessage,
                                   MessageNumber::kNone, kTraffic};
const PageMessage kLinesOverflow{kLinesOverflowMessage, MessageNumber::kNone,
                                 kLines};

// The order of the fields and of the commands is part of the input format. In "1\n10\n\n\n1" the 1
// picks the second command, and the texts after it fill kTraffic, kLines, kBlocking and
// kDesiredBlocking in turn, so reordering either list changes what saved seeds mean. The same
// controls serve as inputs and results here: kLines is read by two commands and written by the
// third.
const PageRules& ErlangBPageRules() {
  static const PageRules rules{
      {kTraffic, kLines, kBlocking, kDesiredBlocking},
      {},
      true,
      {
          {"ErlangBBlockingCommand",
           ErlangBBlockingCommand,
           {kTraffic, kLines},
           {{kBlocking, OutputForm::kResultText}},
           kTraffic,
           {kTrafficOverflow, kLinesOverflow}},
          {"ErlangBLinesCommand",
           ErlangBLinesCommand,
           {kDesiredBlocking, kTraffic},
           {{kLines, OutputForm::kNumberText},
            {kBlocking, OutputForm::kResultText}},
           kTraffic,
           {{kDesiredBlockingRangeMessage, MessageNumber::kWhole,
             kDesiredBlocking},
            kTrafficOverflow}},
          {"ErlangBTrafficCommand",
           ErlangBTrafficCommand,
           {kDesiredBlocking, kLines},
           {{kTraffic, OutputForm::kResultText},
            {kBlocking, OutputForm::kResultText}},
           kLines,
           {{kDesiredBlockingRangeMessage, MessageNumber::kFirstSix,
             kDesiredBlocking},
            kLinesOverflow}},
      }};
  return rules;
}

}  // namespace
}  // namespace zandrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  using namespace zandrel::fuzz;
  // Parsing and checking must get the same table, since the command is picked by its place in it.
  CheckPageCommand(ErlangBPageRules(),
                   ParsePageInput(ErlangBPageRules(), data, size));
  // libFuzzer expects 0 for an input that was run; a broken rule has to show itself inside the
  // check.
  return 0;
}
