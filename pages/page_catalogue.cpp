/*
 * Describes the three calculator pages as tables and looks entries up by name or control ID. The
 * tables are built on the first call of PageTables and then shared, and the finders return
 * pointers into them. A caller picks a page with FindPage, then a command or field within that
 * page. It can fill the controls in the command's reads, call run, and fetch the results through
 * CommandOutputs, while FieldName turns an ID back into a name.
 */
#include "pages/page_catalogue.h"

#include <algorithm>

#include "pages/control_ids.h"
#include "pages/erlang_b_page.h"
#include "pages/erlang_c_page.h"
#include "pages/extended_erlang_b_page.h"

namespace zandrel {

namespace {

namespace b = loss_page;
namespace c = delay_page;

// Short names for the readers lists below. Each list runs parallel to the reads list of its
// command, so adding or moving a control in reads needs the same change in readers.
constexpr FieldReader kQuantity = FieldReader::kQuantity;
constexpr FieldReader kPlain = FieldReader::kPlain;

// Captions of the Erlang B buttons, shared by both loss pages. The blocking
// caption ends in a blank, as on the button.
constexpr std::string_view kLossBlockingCaption =
    "Traffic:a,Lines:n -> Blocking:B ";
constexpr std::string_view kLossLinesCaption =
    "Traffic:a,Desired Blocking -> Lines:n";
constexpr std::string_view kLossTrafficCaption =
    "Lines:n,Desired Blocking -> Traffic:a";

// Blocking stands at the top of both loss pages, above traffic and lines.
const std::vector<OutputEntry> kLossOutputs = {
    {"blocking", b::kBlocking, "Blocking:B(%)"},
    {"traffic", b::kTraffic, "Traffic:a(erl)"},
    {"lines", b::kLines, "Lines:n"},
};

// Names need to be unique only within one list of one page, because each finder scans a single
// list: on the Erlang B page "lines" is a field, a command and an output at once.
std::vector<PageEntry> MakePageTables() {
  // Traffic and lines are both inputs and outputs here, using the same controls. The lines command
  // reads 1004 and 1011, then overwrites 1009, which is itself an input of the blocking and
  // traffic commands. Blocking (1006) is only written.
  PageEntry erlangB{
      "erlang-b",
      "Erlang B V4.0",
      {
          {"traffic", b::kTraffic, "Traffic:a(erl)"},
          {"lines", b::kLines, "Lines:n"},
          {"desired", b::kDesiredBlocking, "Desired Blocking(%)"},
      },
      {
          {"blocking",
           b::kBlockingButton,
           kLossBlockingCaption,
           ErlangBBlockingCommand,
           {b::kTraffic, b::kLines},
           {b::kBlocking},
           {kQuantity, kQuantity}},
          {"lines",
           b::kLinesButton,
           kLossLinesCaption,
           ErlangBLinesCommand,
           {b::kDesiredBlocking, b::kTraffic},
           {b::kBlocking, b::kLines},
           {kPlain, kQuantity}},
          {"traffic",
           b::kTrafficButton,
           kLossTrafficCaption,
           ErlangBTrafficCommand,
           {b::kDesiredBlocking, b::kLines},
           {b::kBlocking, b::kTraffic},
           {kPlain, kQuantity}},
      },
      kLossOutputs,
  };

  // Uses the control constants of the Erlang B page with its own command functions. Recall comes
  // last in every reads list and is read without an exponent, so "1e1" counts as 1 there but as 10
  // in the traffic field.
  PageEntry extendedErlangB{
      "extended-erlang-b",
      "Extended Erlang B V2.1",
      {
          {"traffic", b::kTraffic, "Traffic:a(erl)"},
          {"lines", b::kLines, "Lines:n"},
          {"desired", b::kDesiredBlocking, "Desired Blocking(%)"},
          {"recall", b::kRecall, "Recall:r(%)"},
      },
      {
          {"blocking",
           b::kBlockingButton,
           kLossBlockingCaption,
           ExtendedErlangBBlockingCommand,
           {b::kTraffic, b::kLines, b::kRecall},
           {b::kBlocking},
           {kQuantity, kQuantity, kPlain}},
          {"lines",
           b::kLinesButton,
           kLossLinesCaption,
           ExtendedErlangBLinesCommand,
           {b::kDesiredBlocking, b::kTraffic, b::kRecall},
           {b::kBlocking, b::kLines},
           {kPlain, kQuantity, kPlain}},
          {"traffic",
           b::kTrafficButton,
           kLossTrafficCaption,
           ExtendedErlangBTrafficCommand,
           {b::kDesiredBlocking, b::kLines, b::kRecall},
           {b::kBlocking, b::kTraffic},
           {kPlain, kQuantity, kPlain}},
      },
      kLossOutputs,
  };

  // Inputs and outputs are separate controls here, so a result does not replace what was typed.
  // The reads lists do not always follow the caption: "Wq,a,h -> n" gets traffic, hold time and
  // then the desired wait time. The reader belongs to the command and not to the field: a
  // threshold of "1e1" is 10 for wait-beyond but 1 for lines-for-wait-beyond. The All Clear button
  // has no entry, so FindCommand cannot reach it.
  PageEntry erlangC{
      "erlang-c",
      "Erlang C V2.1",
      {
          {"traffic", c::kTraffic, "a (erl)"},
          {"lines", c::kLines, "n"},
          {"desired-waiting", c::kDesiredWaiting, "P(>0) (%)"},
          {"desired-queue-length", c::kDesiredQueueLength, "Lq"},
          {"hold-time", c::kHoldTime, "h (sec)"},
          {"desired-wait-time", c::kDesiredWaitTime, "Wq (sec)"},
          {"threshold", c::kThreshold, "T (sec)"},
          {"desired-beyond", c::kDesiredBeyond, "P(>T) (%)"},
      },
      {
          {"waiting",
           c::kWaitingButton,
           "a,n -> P(>0),Lq",
           ErlangCWaitingCommand,
           {c::kTraffic, c::kLines},
           {c::kWaitingOut, c::kQueueLengthOut},
           {kQuantity, kQuantity}},
          {"lines",
           c::kLinesButton,
           "P(>0),a -> n",
           ErlangCLinesCommand,
           {c::kDesiredWaiting, c::kTraffic},
           {c::kLinesOut, c::kWaitingOut, c::kQueueLengthOut},
           {kPlain, kQuantity}},
          {"traffic",
           c::kTrafficButton,
           "P(>0),n -> a",
           ErlangCTrafficCommand,
           {c::kLines, c::kDesiredWaiting},
           {c::kTrafficOut, c::kWaitingOut, c::kQueueLengthOut},
           {kQuantity, kPlain}},
          {"wait-time",
           c::kWaitTimeButton,
           "a,n,h -> Wq",
           ErlangCWaitTimeCommand,
           {c::kTraffic, c::kLines, c::kHoldTime},
           {c::kWaitingOut, c::kQueueLengthOut, c::kWaitTimeOut},
           {kQuantity, kQuantity, kQuantity}},
          {"lines-for-wait-time",
           c::kLinesForWaitTimeButton,
           "Wq,a,h -> n",
           ErlangCLinesForWaitTimeCommand,
           {c::kTraffic, c::kHoldTime, c::kDesiredWaitTime},
           {c::kLinesOut, c::kWaitingOut, c::kQueueLengthOut, c::kWaitTimeOut},
           {kQuantity, kQuantity, kPlain}},
          {"lines-for-queue-length",
           c::kLinesForQueueLengthButton,
           "Lq,a -> n",
           ErlangCLinesForQueueLengthCommand,
           {c::kTraffic, c::kDesiredQueueLength},
           {c::kLinesOut, c::kWaitingOut, c::kQueueLengthOut},
           {kQuantity, kPlain}},
          {"wait-beyond",
           c::kWaitBeyondButton,
           "a,n,h,T -> P(>T)",
           ErlangCWaitBeyondCommand,
           {c::kTraffic, c::kLines, c::kHoldTime, c::kThreshold},
           {c::kWaitingOut, c::kQueueLengthOut, c::kWaitTimeOut, c::kBeyondOut},
           {kQuantity, kQuantity, kQuantity, kQuantity}},
          {"lines-for-wait-beyond",
           c::kLinesForWaitBeyondButton,
           "P(>T),a,h,T -> n",
           ErlangCLinesForWaitBeyondCommand,
           {c::kTraffic, c::kHoldTime, c::kThreshold, c::kDesiredBeyond},
           {c::kLinesOut, c::kWaitingOut, c::kQueueLengthOut, c::kWaitTimeOut,
            c::kBeyondOut},
           {kQuantity, kQuantity, kPlain, kPlain}},
      },
      {
          {"traffic", c::kTrafficOut, "a (erl)"},
          {"lines", c::kLinesOut, "n"},
          {"waiting", c::kWaitingOut, "P(>0) (%)"},
          {"queue-length", c::kQueueLengthOut, "Lq"},
          {"wait-time", c::kWaitTimeOut, "Wq (sec)"},
          {"beyond", c::kBeyondOut, "P(>T) (%)"},
      },
  };

  // The order matches the tab index that LayoutOf and CycleOf take: 0, 1, 2. The entries are
  // copied, but their string views point at literals and stay valid.
  return {erlangB, extendedErlangB, erlangC};
}

}  // namespace

const std::vector<PageEntry>& PageTables() {
  // Initialised once, even if several threads make the first call together. The vector is const
  // afterwards, so pointers from the finders stay valid until the program's statics are destroyed.
  static const std::vector<PageEntry> tables = MakePageTables();
  return tables;
}

// Compares whole names and minds case: "Erlang-B" finds nothing, and "erlang-b" does not match
// "extended-erlang-b".
const PageEntry* FindPage(std::string_view name) {
  for (const PageEntry& page : PageTables()) {
    if (page.name == name) return &page;
  }
  return nullptr;
}

// The pointer refers into the page passed in, so if that is a copy of a table entry, the copy must
// outlive the result.
const CommandEntry* FindCommand(const PageEntry& page, std::string_view name) {
  for (const CommandEntry& command : page.commands) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

// Searches inputs only: on the loss pages "blocking" gives nullptr, since it appears there only as
// an output.
const FieldEntry* FindField(const PageEntry& page, std::string_view name) {
  for (const FieldEntry& field : page.fields) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

std::vector<const OutputEntry*> CommandOutputs(const PageEntry& page,
                                               const CommandEntry& command) {
  std::vector<const OutputEntry*> outputs;
  // Walking the page's outputs rather than command.writes gives page order whatever the order of
  // writes, and lists no entry twice. For the Erlang B lines command it keeps blocking, skips
  // traffic and keeps lines. An ID in writes without an output entry would be left out silently.
  for (const OutputEntry& output : page.outputs) {
    if (std::find(command.writes.begin(), command.writes.end(),
                  output.controlId) != command.writes.end()) {
      outputs.push_back(&output);
    }
  }
  return outputs;
}

std::string_view FieldName(const PageEntry& page, int controlId) {
  for (const FieldEntry& field : page.fields) {
    if (field.controlId == controlId) return field.name;
  }
  // Reached for controls that are output only, such as blocking (1006) on the loss pages. Lines
  // (1009) is in both lists there under the same name, so it is already found above.
  for (const OutputEntry& output : page.outputs) {
    if (output.controlId == controlId) return output.name;
  }
  // This view has a null data(), so test it with empty() rather than passing data() on as a C
  // string.
  return {};
}

}  // namespace zandrel
