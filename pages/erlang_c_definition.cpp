/*
 * Describes the Erlang C page as data: eight input fields, eight commands, six outputs, and the
 * window layout with its focus ring. A command names the control IDs it reads and writes, the
 * function to run, and the curves that follow it. Inputs and outputs have separate controls here,
 * so a result never overwrites what was typed, unlike on the Erlang B page. The clear button
 * stands apart from the commands and reaches the window through the extra buttons. The finished
 * entry is built on first use and shared by reference.
 */
#include "pages/erlang_c_definition.h"

#include "pages/control_ids.h"
#include "pages/erlang_c_page.h"

namespace zandrel {
namespace {

namespace c = delay_page;
using namespace control_style;

// A reader belongs to a command's use of a field and not to the field itself. The threshold T, for
// example, is read with kTextToNumber for "wait-beyond" but with kParseValue for
// "lines-for-wait-beyond".
constexpr FieldReader kTextToNumber = FieldReader::kTextToNumber;
constexpr FieldReader kParseValue = FieldReader::kParseValue;

// The last four numbers are left, top, width and height. The Input group runs from 177 to 177 +
// 175 = 352, where the Output group starts, and that one ends at 352 + 137 = 489, inside the
// window height of 500. A row that is added or moved therefore shifts everything below it. The IDs
// are written as numbers here and must agree with delay_page, which the commands use.
constexpr ControlSpec kErlangCControls[] = {
    // Input group labels.
    {1001, "STATIC", "a (erl)", kRightLabel, 0, 21, 191, 60, 18},
    {1007, "STATIC", "n", kRightLabel, 0, 21, 209, 60, 18},
    {1005, "STATIC", "P(>0) (%)", kRightLabel, 0, 21, 229, 63, 18},
    {1000, "STATIC", "h (sec)", kRightLabel, 0, 21, 269, 60, 18},
    {1013, "STATIC", "Wq (sec)", kRightLabel, 0, 21, 289, 61, 18},
    {1015, "STATIC", "Lq", kRightLabel, 0, 21, 249, 60, 18},
    {1016, "STATIC", "T (sec)", kRightLabel, 0, 21, 309, 60, 18},
    {1017, "STATIC", "P(>T) (%)", kRightLabel, 0, 21, 329, 64, 18},
    {1018, "BUTTON", "Input", kGroupBox, 0, 16, 177, 200, 175},
    // Input group fields.
    {1011, "EDIT", "", kDelayField, kFieldEdge, 86, 189, 120, 18},
    {1006, "EDIT", "", kDelayField, kFieldEdge, 86, 269, 120, 18},
    {1009, "EDIT", "", kDelayField, kFieldEdge, 86, 209, 120, 18},
    {1019, "EDIT", "", kDelayField, kFieldEdge, 86, 229, 120, 18},
    {1004, "EDIT", "", kDelayField, kFieldEdge, 86, 289, 120, 18},
    {1014, "EDIT", "", kDelayField, kFieldEdge, 86, 249, 120, 18},
    {1020, "EDIT", "", kDelayField, kFieldEdge, 86, 309, 120, 18},
    {1021, "EDIT", "", kDelayField, kDropField, 86, 329, 120, 18},
    // Output group.
    {1022, "STATIC", "a (erl)", kRightLabel, 0, 21, 366, 60, 18},
    {1023, "STATIC", "n", kRightLabel, 0, 21, 384, 60, 18},
    {1024, "STATIC", "P(>0) (%)", kRightLabel, 0, 21, 404, 63, 18},
    {1025, "STATIC", "Wq (sec)", kRightLabel, 0, 21, 444, 61, 18},
    {1026, "STATIC", "Lq", kRightLabel, 0, 21, 419, 60, 18},
    {1027, "STATIC", "P(>T) (%)", kRightLabel, 0, 21, 464, 64, 18},
    {1028, "EDIT", "", kDelayField, kFieldEdge, 86, 364, 120, 18},
    {1029, "EDIT", "", kDelayField, kFieldEdge, 86, 384, 120, 18},
    {1030, "EDIT", "", kDelayField, kFieldEdge, 86, 404, 120, 18},
    {1031, "EDIT", "", kDelayField, kFieldEdge, 86, 424, 120, 18},
    {1032, "EDIT", "", kDelayField, kFieldEdge, 86, 464, 120, 18},
    {1033, "BUTTON", "Output", kGroupBox, 0, 16, 352, 200, 137},
    {1034, "EDIT", "", kDelayField, kFieldEdge, 86, 444, 120, 18},
    // Buttons.
    {1008, "BUTTON", "a,n -> P(>0),Lq", kPlain, 0, 221, 222, 135, 22},
    {1003, "BUTTON", "P(>0),a -> n", kPlain, 0, 221, 252, 135, 22},
    {1002, "BUTTON", "P(>0),n -> a", kPlain, 0, 221, 312, 135, 22},
    {1035, "BUTTON", "a,n,h -> Wq", kPlain, 0, 221, 357, 135, 22},
    {1036, "BUTTON", "Wq,a,h -> n", kPlain, 0, 221, 387, 135, 22},
    {1037, "BUTTON", "Lq,a -> n", kPlain, 0, 221, 282, 135, 22},
    {1038, "BUTTON", "a,n,h,T -> P(>T)", kPlain, 0, 221, 431, 135, 22},
    {1039, "BUTTON", "P(>T),a,h,T -> n", kPlain, 0, 221, 462, 135, 22},
    // Explanation lines.
    {1040, "STATIC", "a:Traffic(erl) Input:<500,000,000, <n", kPlain, 0, 15, 16,
     256, 18},
    {1041, "STATIC", "n:Lines Input:<500,000,000, >a", kPlain, 0, 15, 37, 245,
     18},
    {1042, "STATIC", "P(>0)(%):Probability of a delay>0 Input:0.01-99.9",
     kPlain, 0, 15, 57, 370, 18},
    {1043, "STATIC", "h:Average call time(sec)", kPlain, 0, 15, 77, 180, 18},
    {1044, "STATIC", "Wq:Average wait time in the queue(sec)", kPlain, 0, 15,
     97, 282, 18},
    {1045, "STATIC", "Lq:Avearge number of callers queue", kPlain, 0, 15, 117,
     258, 18},
    {1046, "STATIC", "T:Wait time(sec)", kPlain, 0, 15, 137, 115, 18},
    {1047, "STATIC", "P(>T)(%):Probability of a delay>T Input:0.01-99.9",
     kPlain, 0, 15, 157, 342, 18},
    {1048, "BUTTON", "All Clear", kPlain, 0, 221, 182, 135, 22},
};

// The order follows the rows on the screen from top 189 down to 329 and then returns to the first
// field. It differs from the order in the control list, where h (1006) comes second. The output
// fields have no entry, so a new input field has to be linked in twice: as the successor of one
// field and with a successor of its own.
constexpr CycleField kErlangCCycle[] = {
    {1011, 1009},  // a (erl)
    {1009, 1019},  // n
    {1019, 1014},  // P(>0) (%)
    {1006, 1004},  // h (sec)
    {1004, 1020},  // Wq (sec)
    {1014, 1006},  // Lq
    {1020, 1021},  // T (sec)
    {1021, 1011},  // P(>T) (%)
};

// The one button that runs no command of the catalogue.
constexpr ExtraButton kExtraButtons[] = {
    {c::kClearButton, ErlangCClearCommand},
};

// Points to the arrays above, which live as long as the program. The Erlang B window has an empty
// list in the last place; here it carries the clear button.
constexpr WindowPage kWindow{
    "TabWnd2", 380, 500, kErlangCControls, kErlangCCycle, kExtraButtons,
};

// The curves after the commands: P(>0), with P(>T) beside it when h and T
// are given; Wq after the wait time commands; Lq after "Lq,a -> n".
std::vector<CurveSeries> WaitingCurve() {
  // Each pair is a command name and the name of one of its outputs. "beyond" is paired with
  // "wait-beyond" because the plain "waiting" command reads neither h nor T and does not list
  // P(>T) among its outputs.
  return {{"waiting", "waiting"}, {"wait-beyond", "beyond"}};
}
std::vector<CurveSeries> WaitTimeCurve() {
  // Command and output happen to share the name "wait-time"; the first refers to the command list,
  // the second to the output list.
  return {{"wait-time", "wait-time"}};
}
std::vector<CurveSeries> QueueLengthCurve() {
  // Lq has no command of its own. It is the second output of "waiting", so the curve is taken from
  // that command.
  return {{"waiting", "queue-length"}};
}

// Assembles the entry by position, so the order of the groups matters: names, fields, commands,
// outputs, window. Within a command the inputs and readers are parallel lists.
// "lines-for-wait-time", for instance, pairs a and h with kTextToNumber and the desired Wq with
// kParseValue. A mismatch between the two lists would pair a field with the wrong reader.
PageEntry MakeDefinition() {
  return PageEntry{
      "erlang-c",
      "Erlang C V2.1",
      {
          {"traffic", c::kTraffic, "a (erl)", "erl", "10"},
          {"lines", c::kLines, "n", "", "13"},
          {"desired-waiting", c::kDesiredWaiting, "P(>0) (%)", "%", "20"},
          {"desired-queue-length", c::kDesiredQueueLength, "Lq", "", "0.5"},
          {"hold-time", c::kHoldTime, "h (sec)", "s", "180"},
          {"desired-wait-time", c::kDesiredWaitTime, "Wq (sec)", "s", "20"},
          {"threshold", c::kThreshold, "T (sec)", "s", "20"},
          {"desired-beyond", c::kDesiredBeyond, "P(>T) (%)", "%", "20"},
      },
      {
          {"waiting",
           c::kWaitingButton,
           "a,n -> P(>0),Lq",
           ErlangCWaitingCommand,
           {c::kTraffic, c::kLines},
           {c::kWaitingOut, c::kQueueLengthOut},
           {kTextToNumber, kTextToNumber},
           WaitingCurve()},
          {"lines",
           c::kLinesButton,
           "P(>0),a -> n",
           ErlangCLinesCommand,
           {c::kDesiredWaiting, c::kTraffic},
           {c::kLinesOut, c::kWaitingOut, c::kQueueLengthOut},
           {kParseValue, kTextToNumber},
           WaitingCurve()},
          {"traffic",
           c::kTrafficButton,
           "P(>0),n -> a",
           ErlangCTrafficCommand,
           {c::kLines, c::kDesiredWaiting},
           {c::kTrafficOut, c::kWaitingOut, c::kQueueLengthOut},
           {kTextToNumber, kParseValue},
           WaitingCurve()},
          {"wait-time",
           c::kWaitTimeButton,
           "a,n,h -> Wq",
           ErlangCWaitTimeCommand,
           {c::kTraffic, c::kLines, c::kHoldTime},
           {c::kWaitingOut, c::kQueueLengthOut, c::kWaitTimeOut},
           {kTextToNumber, kTextToNumber, kTextToNumber},
           WaitTimeCurve()},
          {"lines-for-wait-time",
           c::kLinesForWaitTimeButton,
           "Wq,a,h -> n",
           ErlangCLinesForWaitTimeCommand,
           {c::kTraffic, c::kHoldTime, c::kDesiredWaitTime},
           {c::kLinesOut, c::kWaitingOut, c::kQueueLengthOut, c::kWaitTimeOut},
           {kTextToNumber, kTextToNumber, kParseValue},
           WaitTimeCurve()},
          {"lines-for-queue-length",
           c::kLinesForQueueLengthButton,
           "Lq,a -> n",
           ErlangCLinesForQueueLengthCommand,
           {c::kTraffic, c::kDesiredQueueLength},
           {c::kLinesOut, c::kWaitingOut, c::kQueueLengthOut},
           {kTextToNumber, kParseValue},
           QueueLengthCurve()},
          {"wait-beyond",
           c::kWaitBeyondButton,
           "a,n,h,T -> P(>T)",
           ErlangCWaitBeyondCommand,
           {c::kTraffic, c::kLines, c::kHoldTime, c::kThreshold},
           {c::kWaitingOut, c::kQueueLengthOut, c::kWaitTimeOut, c::kBeyondOut},
           {kTextToNumber, kTextToNumber, kTextToNumber, kTextToNumber},
           WaitingCurve()},
          {"lines-for-wait-beyond",
           c::kLinesForWaitBeyondButton,
           "P(>T),a,h,T -> n",
           ErlangCLinesForWaitBeyondCommand,
           {c::kTraffic, c::kHoldTime, c::kThreshold, c::kDesiredBeyond},
           {c::kLinesOut, c::kWaitingOut, c::kQueueLengthOut, c::kWaitTimeOut,
            c::kBeyondOut},
           {kTextToNumber, kTextToNumber, kParseValue, kParseValue},
           WaitingCurve()},
      },
      {
          {"traffic", c::kTrafficOut, "a (erl)"},
          {"lines", c::kLinesOut, "n"},
          {"waiting", c::kWaitingOut, "P(>0) (%)", "Calls that wait, P(>0) (%)",
           "desired-waiting"},
          {"queue-length", c::kQueueLengthOut, "Lq", "Mean queue Lq (calls)",
           "desired-queue-length"},
          {"wait-time", c::kWaitTimeOut, "Wq (sec)", "Mean wait Wq (s)",
           "desired-wait-time"},
          {"beyond", c::kBeyondOut, "P(>T) (%)",
           "Calls that wait over T, P(>T) (%)", "desired-beyond"},
      },
      &kWindow,
  };
}

}  // namespace

// Callers share one object, and its address stays the same from call to call, so pointers into the
// entry remain usable until the program ends.
const PageEntry& ErlangCDefinition() {
  static const PageEntry definition = MakeDefinition();
  return definition;
}

}  // namespace zandrel
