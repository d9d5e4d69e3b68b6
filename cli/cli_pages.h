// The pages zandrel-cli runs: the catalogue's three, then staffing, which
// has one command and so no COMMAND word on the command line.
//
//   FindCliPage("erlang-c") -> the Erlang C page
//   FindCliPage("staffing") -> StaffingPage()
//   FindCliPage("erlang-d") -> nullptr
//   FieldMayBeEmpty(staffing, "shrinkage") -> true (empty is none)
//   FieldMayBeEmpty(staffing, "calls")     -> false
//   FieldMayBeEmpty(erlangB, "traffic")    -> false
#ifndef ZANDREL_CLI_CLI_PAGES_H_
#define ZANDREL_CLI_CLI_PAGES_H_

#include <string_view>
#include <vector>

#include "pages/page_catalogue.h"

namespace zandrel {

const PageEntry* FindCliPage(std::string_view name);
// Every page zandrel-cli runs, in the order its help lists them.
std::vector<const PageEntry*> CliPages();
bool IsStaffing(const PageEntry& page);

// Whether an empty text of the field has a meaning of its own.
bool FieldMayBeEmpty(const PageEntry& page, std::string_view field);

// The fields that a run must be given (staffing's required inputs).
std::vector<const FieldEntry*> RequiredFields(const PageEntry& page);

// FindField with the name matched without regard to ASCII case.
const FieldEntry* FindFieldAnyCase(const PageEntry& page,
                                   std::string_view name);
bool EqualsAnyCase(std::string_view a, std::string_view b);

}  // namespace zandrel

#endif  // ZANDREL_CLI_CLI_PAGES_H_
