// Staffing in the shape of a catalogue page, so a front end that runs page
// commands on fields in memory (zandrel-cli's options, CSV, sweep, JSON and
// help) runs staffing the same way. Fields 1 to 11 hold the inputs in the
// order of StaffingInputs(), 21 to 29 the outputs in the order of
// StaffingOutputs(); the one command, "staffing", gets the eleven texts,
// runs ComputeStaffing and writes the nine outputs, or shows the row's
// message and focuses the input it is about.
//
//   fields {1: "100", 3: "180", 4: "80", 5: "20"}, command "staffing"
//     -> 21 "10.000", 22 "14", 23 "88.835", ..., 29 ""; no message
//   fields {1: "100", 3: "180", 4: "100", 5: "20"}
//     -> message "Service level (%) is out of range (0 to below 100).
//        > 100", focus 4
#ifndef ZANDREL_STAFFING_STAFFING_PAGE_H_
#define ZANDREL_STAFFING_STAFFING_PAGE_H_

#include "pages/page_catalogue.h"

namespace zandrel {

const PageEntry& StaffingPage();

}  // namespace zandrel

#endif  // ZANDREL_STAFFING_STAFFING_PAGE_H_
