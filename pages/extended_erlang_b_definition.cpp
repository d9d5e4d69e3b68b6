/*
 * Builds the description of the loss-with-recall page once and hands every caller the same object.
 * The layout and the focus cycle are fixed arrays that the window part gathers up, while the
 * fields, commands, curve and outputs are put together on the first call. Control numbers tie
 * these parts together, so a field that is renumbered must change in the layout, the cycle and the
 * shared constants alike.
 */
#include "pages/extended_erlang_b_definition.h"

#include "pages/control_ids.h"
#include "pages/extended_erlang_b_page.h"
#include "pages/loss_page_parts.h"

namespace zandrel {
namespace {

namespace b = loss_page;
using namespace control_style;

constexpr FieldReader kTextToNumber = FieldReader::kTextToNumber;
constexpr FieldReader kParseValue = FieldReader::kParseValue;

// A label and its edit box form one row: 1012 and 1011 both stand at 98, the label ending at 32 +
// 115 = 147 and the box starting at 152. The entries don't follow the screen from top to bottom;
// the result box 1006, at 67, comes after the rows at 98 and 128.
constexpr ControlSpec kExtendedErlangBControls[] = {
    {1012, "STATIC", "Traffic:a(erl)", kRightLabel, 0, 32, 98, 115, 18},
    {1011, "EDIT", "", kScrollingField, kFieldEdge, 152, 98, 170, 20},
    {1010, "STATIC", "Lines:n", kRightLabel, 0, 32, 128, 115, 18},
    {1009, "EDIT", "", kScrollingField, kFieldEdge, 152, 128, 170, 20},
    {1008, "BUTTON", "Traffic:a,Lines:n -> Blocking:B ", kPlain, 0, 32, 218,
     300, 22},
    {1007, "STATIC", "Blocking:B(%)", kRightLabel, 0, 32, 68, 115, 18},
    {1006, "EDIT", "", kScrollingField, kFieldEdge, 152, 67, 170, 20},
    {1005, "STATIC", "Desired Blocking(%)", kRightLabel, 0, 5, 158, 144, 18},
    {1004, "EDIT", "", kFixedField, kFieldEdge, 152, 158, 170, 20},
    {1003, "BUTTON", "Traffic:a,Desired Blocking -> Lines:n", kPlain, 0, 32,
     247, 300, 22},
    {1002, "BUTTON", "Lines:n,Desired Blocking -> Traffic:a", kPlain, 0, 32,
     278, 300, 22},
    {1001, "STATIC", "Desired Blocking range 0.01%-99.99%", kPlain, 0, 31, 18,
     300, 18},
    {1000, "STATIC", "", kPlain, 0, 31, 38, 300, 18},
    {1013, "STATIC", "Recall:r(%)", kRightLabel, 0, 32, 188, 115, 18},
    {1014, "EDIT", "", kScrollingField, kFieldEdge, 152, 188, 170, 20},
};

// The inputs form a closed ring, so a new input needs its own pair and a changed target in the
// pair before it.
constexpr CycleField kExtendedErlangBCycle[] = {
    {1011, 1009},         // Traffic:a(erl)
    {1009, 1004},         // Lines:n
    {1006, kFocusStays},  // Blocking:B(%), a result
    {1004, 1014},         // Desired Blocking(%)
    {1014, 1011},         // Recall:r(%)
};

constexpr WindowPage kWindow{
    "TabWnd1", 380, 310, kExtendedErlangBControls, kExtendedErlangBCycle, {},
};

// Inputs and readers of a command are matched by position, so reordering one list means reordering
// the other. The lines command takes desired blocking, traffic, recall and therefore lists
// kParseValue, kTextToNumber, kParseValue; percentages use kParseValue in all three commands.
PageEntry MakeDefinition() {
  return PageEntry{
      "extended-erlang-b",
      "Extended Erlang B V2.1",
      {
          {"traffic", b::kTraffic, "Traffic:a(erl)", "erl", "10"},
          {"lines", b::kLines, "Lines:n", "", "15"},
          {"desired", b::kDesiredBlocking, "Desired Blocking(%)", "%", "1"},
          {"recall", b::kRecall, "Recall:r(%)", "%", "50"},
      },
      {
          {"blocking",
           b::kBlockingButton,
           kLossBlockingCaption,
           ExtendedErlangBBlockingCommand,
           {b::kTraffic, b::kLines, b::kRecall},
           {b::kBlocking},
           {kTextToNumber, kTextToNumber, kParseValue},
           LossCurve()},
          {"lines",
           b::kLinesButton,
           kLossLinesCaption,
           ExtendedErlangBLinesCommand,
           {b::kDesiredBlocking, b::kTraffic, b::kRecall},
           {b::kBlocking, b::kLines},
           {kParseValue, kTextToNumber, kParseValue},
           LossCurve()},
          {"traffic",
           b::kTrafficButton,
           kLossTrafficCaption,
           ExtendedErlangBTrafficCommand,
           {b::kDesiredBlocking, b::kLines, b::kRecall},
           {b::kBlocking, b::kTraffic},
           {kParseValue, kTextToNumber, kParseValue},
           LossCurve()},
      },
      LossOutputs(),
      &kWindow,
  };
}

}  // namespace

const PageEntry& ExtendedErlangBDefinition() {
  // Built on the first call, and by one thread even if several arrive together. The stored address
  // of kWindow stays good because that object has static storage.
  static const PageEntry definition = MakeDefinition();
  return definition;
}

}  // namespace zandrel
