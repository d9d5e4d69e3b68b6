/*
 * Puts staffing beside the catalogue's pages, so that callers handle them all as PageEntry, and
 * answers what a page's fields need. What only staffing knows, whether an input is required or a
 * switch, is looked up by field name in its own input table. The rest compares names without
 * regard to ASCII case, for matching what users type or put in a CSV header.
 */
#include "tables/table_pages.h"

#include "numtext/ascii_case.h"
#include "staffing/staffing.h"
#include "staffing/staffing_page.h"
#include "tables/windows_1252.h"

namespace zandrel {

namespace {

const StaffingInputEntry* FindStaffingInput(std::string_view name) {
  for (const StaffingInputEntry& entry : StaffingInputs()) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

}  // namespace

const PageEntry* FindAnyPage(std::string_view name) {
  if (const PageEntry* page = FindPage(name)) return page;
  if (name == StaffingPage().name) return &StaffingPage();
  return nullptr;
}

std::vector<const PageEntry*> AllPages() {
  std::vector<const PageEntry*> pages;
  for (const PageEntry& page : CataloguePages()) pages.push_back(&page);
  pages.push_back(&StaffingPage());
  return pages;
}

// Compares addresses, so pages have to be passed by reference: a copy of the staffing page would
// not be recognised.
bool IsStaffing(const PageEntry& page) { return &page == &StaffingPage(); }

// Either source is enough: the field's own flag on any page, or an input that staffing does not
// require. A name found in neither gives false.
bool FieldMayBeEmpty(const PageEntry& page, std::string_view field) {
  if (const FieldEntry* entry = FindField(page, field)) {
    if (entry->mayBeEmpty) return true;
  }
  if (!IsStaffing(page)) return false;
  const StaffingInputEntry* entry = FindStaffingInput(field);
  return entry != nullptr && !entry->required;
}

bool FieldIsSwitch(const PageEntry& page, std::string_view field) {
  if (!IsStaffing(page)) return false;
  const StaffingInputEntry* entry = FindStaffingInput(field);
  return entry != nullptr && entry->isSwitch;
}

std::vector<const FieldEntry*> RequiredFields(const PageEntry& page) {
  std::vector<const FieldEntry*> required;
  // Other pages give an empty list, which callers read as nothing being required.
  if (!IsStaffing(page)) return required;
  for (const FieldEntry& field : page.fields) {
    const StaffingInputEntry* entry = FindStaffingInput(field.name);
    if (entry != nullptr && entry->required) required.push_back(&field);
  }
  return required;
}

std::vector<const FieldEntry*> ReadFields(const PageEntry& page,
                                          const CommandEntry& command) {
  std::vector<const FieldEntry*> read;
  // The command's ids drive the outer loop, so the result follows the order of its reads and not
  // that of the page's fields.
  for (int id : command.reads) {
    for (const FieldEntry& field : page.fields) {
      if (field.controlId == id && !FieldMayBeEmpty(page, field.name)) {
        read.push_back(&field);
      }
    }
  }
  return read;
}

bool EqualsAnyCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLowerChar(a[i]) != AsciiLowerChar(b[i])) return false;
  }
  return true;
}

// The result is a view into the text given, so that text must outlive it. A text of blanks alone
// comes back empty.
std::string_view BlanksTrimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

bool SameColumnName(std::string_view a, std::string_view b) {
  // The bytes are compared as they are first, so names already alike need no conversion.
  return EqualsAnyCase(a, b) || EqualsAnyCase(TextAsUtf8(a), TextAsUtf8(b));
}

const FieldEntry* FindFieldAnyCase(const PageEntry& page,
                                   std::string_view name) {
  for (const FieldEntry& field : page.fields) {
    if (EqualsAnyCase(field.name, name)) return &field;
  }
  return nullptr;
}

}  // namespace zandrel
