/*
 * Describes the Erlang B page as data: its fields, three commands, classic table and window
 * layout, joined in one PageEntry. Commands point to the functions of erlang_b_page.h, while
 * captions, curve and outputs come from the shared loss page parts. The entry holds addresses of
 * the window and table objects, so both have static lifetime.
 */
#include "pages/erlang_b_definition.h"

#include "pages/control_ids.h"
#include "pages/erlang_b_page.h"
#include "pages/loss_page_parts.h"

namespace zandrel {
namespace {

namespace b = loss_page;
using namespace control_style;

// The two readers are not interchangeable: the desired blocking goes through ParseValue in the
// commands, while traffic and lines are read as single-precision quantities.
constexpr FieldReader kTextToNumber = FieldReader::kTextToNumber;
constexpr FieldReader kParseValue = FieldReader::kParseValue;

// The last four numbers are left, top, width and height. The lowest button ends at 247 + 22 = 269,
// inside the window height of 280, and the label of the desired blocking ends at 10 + 139 = 149,
// just before its field at 152.
constexpr ControlSpec kErlangBControls[] = {
    {1000, "STATIC", "", kPlain, 0, 31, 42, 300, 18},
    {1001, "STATIC", "Desired Blocking range 0.01%-99.99%", kPlain, 0, 31, 20,
     282, 18},
    {1002, "BUTTON", "Lines:n,Desired Blocking -> Traffic:a", kPlain, 0, 32,
     247, 300, 22},
    {1003, "BUTTON", "Traffic:a,Desired Blocking -> Lines:n", kPlain, 0, 32,
     217, 300, 22},
    {1004, "EDIT", "", kFixedField, kFieldEdge, 152, 157, 170, 20},
    {1005, "STATIC", "Desired Blocking(%)", kRightLabel, 0, 10, 156, 139, 18},
    {1006, "EDIT", "", kScrollingField, kFieldEdge, 152, 67, 170, 20},
    {1007, "STATIC", "Blocking:B(%)", kRightLabel, 0, 32, 67, 114, 18},
    {1008, "BUTTON", "Traffic:a,Lines:n -> Blocking:B ", kPlain, 0, 32, 187,
     300, 22},
    {1009, "EDIT", "", kScrollingField, kFieldEdge, 152, 127, 170, 20},
    {1010, "STATIC", "Lines:n", kRightLabel, 0, 32, 127, 115, 18},
    {1011, "EDIT", "", kScrollingField, kFieldEdge, 152, 97, 170, 20},
    {1012, "STATIC", "Traffic:a(erl)", kRightLabel, 0, 32, 97, 115, 18},
};

// Each pair is a field and the one that gets the focus next, so the inputs form a closed ring:
// 1011, 1009, 1004 and back to 1011.
constexpr CycleField kErlangBCycle[] = {
    {1011, 1009},         // Traffic:a(erl)
    {1009, 1004},         // Lines:n
    {1006, kFocusStays},  // Blocking:B(%), a result
    {1004, 1011},         // Desired Blocking(%)
};

constexpr WindowPage kWindow{
    "TabWnd0", 380, 280, kErlangBControls, kErlangBCycle, {},
};

// The table has its own command because the traffic button's answer may block slightly more than
// the target: for 18 lines and 1 % the button gives 10.437, the table 10.436. That command writes
// the traffic alone, hence the single output.
const TableEntry& Table() {
  static const TableEntry table{
      "lines",
      "desired",
      "traffic",
      {"table",
       0,
       "",
       ErlangBTableTrafficCommand,
       {b::kDesiredBlocking, b::kLines},
       {b::kTraffic},
       {kParseValue, kTextToNumber}},
  };
  return table;
}

// Inputs stand in the order in which the commands check them, with one reader for each. The lines
// and traffic commands list an input field among their outputs, since the answer replaces the text
// there.
PageEntry MakeDefinition() {
  return PageEntry{
      "erlang-b",
      "Erlang B V4.0",
      {
          {"traffic", b::kTraffic, "Traffic:a(erl)", "erl", "10"},
          {"lines", b::kLines, "Lines:n", "", "15"},
          {"desired", b::kDesiredBlocking, "Desired Blocking(%)", "%", "1"},
      },
      {
          {"blocking",
           b::kBlockingButton,
           kLossBlockingCaption,
           ErlangBBlockingCommand,
           {b::kTraffic, b::kLines},
           {b::kBlocking},
           {kTextToNumber, kTextToNumber},
           LossCurve()},
          {"lines",
           b::kLinesButton,
           kLossLinesCaption,
           ErlangBLinesCommand,
           {b::kDesiredBlocking, b::kTraffic},
           {b::kBlocking, b::kLines},
           {kParseValue, kTextToNumber},
           LossCurve()},
          {"traffic",
           b::kTrafficButton,
           kLossTrafficCaption,
           ErlangBTrafficCommand,
           {b::kDesiredBlocking, b::kLines},
           {b::kBlocking, b::kTraffic},
           {kParseValue, kTextToNumber},
           LossCurve()},
      },
      LossOutputs(),
      &kWindow,
      &Table(),
  };
}

}  // namespace

const PageEntry& ErlangBDefinition() {
  static const PageEntry definition = MakeDefinition();
  return definition;
}

}  // namespace zandrel
