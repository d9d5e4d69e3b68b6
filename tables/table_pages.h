// The pages zandrel-cli runs: the catalogue's three, then staffing, which
// has one command and so no COMMAND word on the command line.
//
//   FindAnyPage("erlang-c") -> the Erlang C page
//   FindAnyPage("staffing") -> StaffingPage()
//   FindAnyPage("erlang-d") -> nullptr
//   FieldMayBeEmpty(staffing, "shrinkage") -> true (empty is none)
//   FieldMayBeEmpty(staffing, "calls")     -> false
//   FieldMayBeEmpty(erlangB, "traffic")    -> false
#ifndef ZANDREL_TABLES_TABLE_PAGES_H_
#define ZANDREL_TABLES_TABLE_PAGES_H_

#include <string>
#include <string_view>
#include <vector>

#include "pages/page_catalogue.h"

namespace zandrel {

const PageEntry* FindAnyPage(std::string_view name);
// Every page zandrel-cli runs, in the order its help lists them.
std::vector<const PageEntry*> AllPages();
bool IsStaffing(const PageEntry& page);

// Whether an empty text of the field has a meaning of its own.
bool FieldMayBeEmpty(const PageEntry& page, std::string_view field);

// Whether the field is a switch: given bare, as "--risk", it is "1".
bool FieldIsSwitch(const PageEntry& page, std::string_view field);

// The fields that a run must be given (staffing's required inputs).
std::vector<const FieldEntry*> RequiredFields(const PageEntry& page);

// The fields the command reads whose empty text has no meaning of its own,
// in the order it reads them.
//   erlang-b blocking -> traffic, lines
//   staffing          -> calls, aht, service-level, answer-within
std::vector<const FieldEntry*> ReadFields(const PageEntry& page,
                                          const CommandEntry& command);

// FindField with the name matched without regard to ASCII case.
const FieldEntry* FindFieldAnyCase(const PageEntry& page,
                                   std::string_view name);
bool EqualsAnyCase(std::string_view a, std::string_view b);

// The text without the blanks (spaces, tabs) around it: " calls\t" -> "calls".
std::string_view BlanksTrimmed(std::string_view text);

// Two column names alike in any ASCII case, each read as a field text
// (tables/windows_1252.h), so a name given in UTF-8 matches a header saved
// in Windows-1252 or in UTF-16 (decoded to UTF-8):
//   ("P\xC3\xA9riode", "p\xE9riode") -> true   ("Queue", "queue") -> true
//   ("P\xC3\xA9riode", "P\xC9riode") -> false  (no case but ASCII's)
bool SameColumnName(std::string_view a, std::string_view b);

}  // namespace zandrel

#endif  // ZANDREL_TABLES_TABLE_PAGES_H_
