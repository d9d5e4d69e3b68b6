/*
 * Sets a table job's page, command and field through the table engine and builds the module's
 * message when one is refused. An unknown page, command or field gets a message made here, listing
 * names from the page catalogue. A reason the engine gives for a known field goes through
 * ModuleWords instead, which takes the dashes off option names.
 */
#include "web/module_words.h"

#include <cstddef>

#include "tables/message_quote.h"
#include "tables/table_pages.h"

namespace zandrel {

namespace {

template <typename Entries>
std::string NameList(const Entries& entries) {
  std::string list;
  for (const auto& entry : entries) {
    if (!list.empty()) list += ", ";
    list += entry.name;
  }
  return list;
}

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         (c >= '0' && c <= '9');
}

}  // namespace

std::string SetModuleCommand(TableJob& job, std::string_view page,
                             std::string_view command) {
  if (SetJobCommand(job, page, command).empty()) return {};
  // SetJobCommand has refused the call by now, so a null page means the page name was at fault;
  // otherwise the page is known and the command was refused.
  if (job.page == nullptr) {
    std::string pages;
    for (const PageEntry* entry : AllPages()) {
      if (!pages.empty()) pages += ", ";
      pages += entry->name;
    }
    return "unknown page " + QuotedForMessage(page) + "; the pages are " +
           pages;
  }
  const std::string reason = std::string(job.page->name) + " has no command " +
                             QuotedForMessage(command);
  if (IsStaffing(*job.page)) {
    return reason + "; its one command is " + std::string(job.page->name) +
           ", or \"\"";
  }
  return reason + "; its commands are " + NameList(job.page->commands);
}

std::string FindModuleField(const TableJob& job, std::string_view name,
                            const FieldEntry*& field) {
  // Needs job.page to be set already. An unknown name leaves field null for the caller.
  field = FindField(*job.page, name);
  if (field != nullptr) return ModuleWords(FindNewField(job, name, field));
  std::string reason =
      std::string(job.page->name) + " has no field " + QuotedForMessage(name);
  if (IsStaffing(*job.page) && EqualsAnyCase(name, "interval")) {
    return reason + "; an interval's length is interval-minutes";
  }
  return reason + "; its fields are " + NameList(job.page->fields);
}

std::string ModuleWords(std::string_view reason) {
  std::string out;
  bool quoted = false;
  for (std::size_t at = 0; at < reason.size(); ++at) {
    const char c = reason[at];
    // An escaped character is copied together with its backslash, so an escaped quote does not end
    // the quoted text.
    if (quoted && c == '\\' && at + 1 < reason.size()) {
      out += c;
      out += reason[++at];
      continue;
    }
    if (c == '"') quoted = !quoted;
    // In "erlang-b needs --lines" the two dashes follow a blank and precede a name character, so
    // both go; the single dash in erlang-b stays.
    const bool option =
        !quoted && reason.substr(at, 2) == "--" &&
        (at == 0 || reason[at - 1] == ' ' || reason[at - 1] == '(') &&
        at + 2 < reason.size() && IsNameChar(reason[at + 2]);
    if (option) {
      ++at;
      continue;
    }
    out += c;
  }
  return out;
}

}  // namespace zandrel
