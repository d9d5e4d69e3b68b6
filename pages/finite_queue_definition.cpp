/*
 * Describes the finite-queue page as data: its fields, three button commands, outputs, and a table
 * that is worked by a fourth command. The entry is built on first use and shared afterwards, and
 * it points to the table entry, which is a static object of its own. Names link the parts: curves
 * refer to commands and outputs by name, and two outputs name the field that holds their target.
 */
#include "pages/finite_queue_definition.h"

#include "pages/finite_queue_page.h"

namespace zandrel {
namespace {

namespace f = finite_queue_page;

constexpr FieldReader kTextToNumber = FieldReader::kTextToNumber;

// The blocking curve, with P(>T) beside it when h and T are given.
std::vector<CurveSeries> QueueCurve() {
  // Each pair names a command and one of its outputs. Both pairs name "figures", so the lines and
  // places commands, which share this list, also refer to that command's results.
  return {{"figures", "blocking"}, {"figures", "beyond"}};
}

// The classic table: the largest traffic each n and q carry within a
// blocking target.
const TableEntry& Table() {
  // The three names are those of the lines field, the desired-blocking field and the traffic
  // output. The command inside has id 0 and an empty caption, as no button of the page starts it.
  // Places is a further input, so a cell depends on n, q and the blocking target together.
  static const TableEntry table{
      "lines",
      "desired-blocking",
      "traffic",
      {"table",
       0,
       "",
       FiniteQueueTableTrafficCommand,
       {f::kLines, f::kPlaces, f::kDesiredBlocking},
       {f::kTraffic},
       {kTextToNumber, kTextToNumber, kTextToNumber}},
  };
  return table;
}

PageEntry MakeDefinition() {
  // The final true on the two desired fields lets them be left empty, which only the lines command
  // accepts, and then for one of them at most. The places command omits wait time and P(>T) from
  // its outputs because it takes neither h nor T. Inputs and readers pair up by position, so both
  // lists must keep the same length.
  return PageEntry{
      "finite-queue",
      "Finite Queue",
      {
          {"traffic", f::kTraffic, "Traffic a (erl)", "erl", "10"},
          {"lines", f::kLines, "Lines n", "", "12"},
          {"places", f::kPlaces, "Places q", "", "5"},
          {"hold-time", f::kHoldTime, "Hold time h (s)", "s", "180"},
          {"threshold", f::kThreshold, "Threshold T (s)", "s", "20"},
          {"desired-blocking", f::kDesiredBlocking, "Desired blocking (%)", "%",
           "2", true},
          {"desired-beyond", f::kDesiredBeyond, "Desired P(>T) (%)", "%", "20",
           true},
      },
      {
          {"figures",
           f::kFiguresButton,
           "a,n,q,h,T -> figures",
           FiniteQueueFiguresCommand,
           {f::kTraffic, f::kLines, f::kPlaces, f::kHoldTime, f::kThreshold},
           {f::kBlocking, f::kWaiting, f::kQueueLength, f::kWaitTime,
            f::kBeyond, f::kCarried, f::kOccupancy},
           {kTextToNumber, kTextToNumber, kTextToNumber, kTextToNumber,
            kTextToNumber},
           QueueCurve()},
          {"lines",
           f::kLinesButton,
           "a,q,h,T,targets -> n",
           FiniteQueueLinesCommand,
           {f::kTraffic, f::kPlaces, f::kHoldTime, f::kThreshold,
            f::kDesiredBlocking, f::kDesiredBeyond},
           {f::kLines, f::kBlocking, f::kWaiting, f::kQueueLength, f::kWaitTime,
            f::kBeyond, f::kCarried, f::kOccupancy},
           {kTextToNumber, kTextToNumber, kTextToNumber, kTextToNumber,
            kTextToNumber, kTextToNumber},
           QueueCurve()},
          {"places",
           f::kPlacesButton,
           "a,n,Desired blocking -> q",
           FiniteQueuePlacesCommand,
           {f::kTraffic, f::kLines, f::kDesiredBlocking},
           {f::kPlaces, f::kBlocking, f::kWaiting, f::kQueueLength, f::kCarried,
            f::kOccupancy},
           {kTextToNumber, kTextToNumber, kTextToNumber},
           QueueCurve()},
      },
      {
          {"traffic", f::kTraffic, "Traffic a (erl)"},
          {"lines", f::kLines, "Lines n"},
          {"places", f::kPlaces, "Places q"},
          {"blocking", f::kBlocking, "Blocking (%)", "Blocking (%)",
           "desired-blocking"},
          {"waiting", f::kWaiting, "Waiting P(>0) (%)"},
          {"queue-length", f::kQueueLength, "Queue length Lq"},
          {"wait-time", f::kWaitTime, "Wait time Wq (s)"},
          {"beyond", f::kBeyond, "Beyond P(>T) (%)",
           "Accepted calls waiting over T, P(>T) (%)", "desired-beyond"},
          {"carried", f::kCarried, "Carried (erl)"},
          {"occupancy", f::kOccupancy, "Occupancy (%)"},
      },
      nullptr,
      &Table(),
  };
}

}  // namespace

const PageEntry& FiniteQueueDefinition() {
  // Table() finishes its own static object while this one is being built, so the table is
  // destroyed later and the pointer to it holds for the whole life of the entry.
  static const PageEntry definition = MakeDefinition();
  return definition;
}

}  // namespace zandrel
