/*
 * Builds the catalogue entry of the finite-source page from plain data and hands out one shared
 * reference to it. The entry ties text names such as "sources" to the control IDs of engset_page
 * and to the command functions that work on a PageForm. The curves, the table and the outputs
 * refer to fields and commands by those names, so a renamed entry has to be renamed wherever it is
 * quoted. Entry and table are built on the first call and then stay for the life of the program.
 */
#include "pages/engset_definition.h"

#include "pages/engset_page.h"

namespace zandrel {
namespace {

namespace e = engset_page;

constexpr FieldReader kTextToNumber = FieldReader::kTextToNumber;

// Every command is followed by the call congestion curve, with the time
// congestion beside it.
std::vector<CurveSeries> CongestionCurve() {
  // Each pair is a command name and the name of one of its outputs; both series come from
  // "blocking", which lists both congestions among its outputs.
  return {{"blocking", "call-congestion"}, {"blocking", "time-congestion"}};
}

// The classic table: the traffic command's answer in each cell.
const TableEntry& Table() {
  // Static, because the page entry keeps only the address of this object.
  static const TableEntry table{
      "lines",
      "desired",
      "traffic",
      {"table",
       0,
       "",
       EngsetTrafficCommand,
       {e::kSources, e::kLines, e::kDesired},
       {e::kTraffic, e::kTimeCongestion, e::kCallCongestion,
        e::kTrafficCongestion, e::kCarried},
       {kTextToNumber, kTextToNumber, kTextToNumber}},
  };
  return table;
}

PageEntry MakeDefinition() {
  // Members are filled by position. In a command the reader list runs parallel to the input list,
  // so an input that is added or moved takes its reader with it.
  return PageEntry{
      "engset",
      "Engset",
      {
          {"sources", e::kSources, "Sources S", "", "40"},
          {"traffic", e::kTraffic, "Traffic A (erl)", "erl", "5"},
          {"lines", e::kLines, "Lines n", "", "12"},
          {"desired", e::kDesired, "Desired call congestion (%)", "%", "2"},
      },
      {
          {"blocking",
           e::kBlockingButton,
           "S,A,n -> E,B,C,Y",
           EngsetBlockingCommand,
           {e::kSources, e::kTraffic, e::kLines},
           {e::kTimeCongestion, e::kCallCongestion, e::kTrafficCongestion,
            e::kCarried},
           {kTextToNumber, kTextToNumber, kTextToNumber},
           CongestionCurve()},
          {"lines",
           e::kLinesButton,
           "S,A,Desired B -> n",
           EngsetLinesCommand,
           {e::kSources, e::kTraffic, e::kDesired},
           {e::kLines, e::kTimeCongestion, e::kCallCongestion,
            e::kTrafficCongestion, e::kCarried},
           {kTextToNumber, kTextToNumber, kTextToNumber},
           CongestionCurve()},
          {"traffic",
           e::kTrafficButton,
           "S,n,Desired B -> A",
           EngsetTrafficCommand,
           {e::kSources, e::kLines, e::kDesired},
           {e::kTraffic, e::kTimeCongestion, e::kCallCongestion,
            e::kTrafficCongestion, e::kCarried},
           {kTextToNumber, kTextToNumber, kTextToNumber},
           CongestionCurve()},
      },
      {
          {"traffic", e::kTraffic, "Traffic A (erl)"},
          {"lines", e::kLines, "Lines n"},
          {"time-congestion", e::kTimeCongestion, "Time congestion E (%)",
           "Time congestion E (%)", "desired"},
          {"call-congestion", e::kCallCongestion, "Call congestion B (%)",
           "Call congestion B (%)", "desired"},
          {"traffic-congestion", e::kTrafficCongestion,
           "Traffic congestion C (%)"},
          {"carried", e::kCarried, "Carried Y (erl)"},
      },
      nullptr,
      &Table(),
  };
}

}  // namespace

const PageEntry& EngsetDefinition() {
  // A function-local static is initialised once, even when several threads make the first call
  // together.
  static const PageEntry definition = MakeDefinition();
  return definition;
}

}  // namespace zandrel
