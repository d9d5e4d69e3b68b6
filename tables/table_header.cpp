#include "tables/table_header.h"

#include <cstddef>

#include "tables/message_quote.h"
#include "tables/table_pages.h"

namespace zandrel {

// Names are matched without regard to ASCII case; a kept name is never read
// as a field, so "interval" can carry the time of day past staffing's
// --interval.
std::string ReadHeader(const TableJob& job,
                       const std::vector<std::string>& names,
                       std::vector<const FieldEntry*>& inputs) {
  const PageEntry& page = *job.page;
  std::vector<bool> keptFound(job.keep.size(), false);
  for (const std::string& name : names) {
    const int kept = KeptIndex(job, name);
    if (kept >= 0) {
      if (keptFound[kept]) {
        return "CSV header: " + QuotedForMessage(name) + " appears twice";
      }
      keptFound[kept] = true;
      inputs.push_back(nullptr);
      continue;
    }
    const FieldEntry* field = FindFieldAnyCase(page, name);
    if (field == nullptr) {
      return "CSV header: " + std::string(page.name) + " has no field " +
             QuotedForMessage(name) + UnknownFieldHint(page, name);
    }
    for (const FieldEntry* seen : inputs) {
      if (seen == field) {
        return "CSV header: " + QuotedForMessage(name) + " appears twice";
      }
    }
    if (GivenAsOption(job, field)) {
      return "CSV header: " + QuotedForMessage(name) + " is also given as --" +
             std::string(field->name);
    }
    inputs.push_back(field);
  }
  for (std::size_t k = 0; k < job.keep.size(); ++k) {
    const std::string& kept = job.keep[k];
    if (!keptFound[k]) {
      return "--keep " + kept + ": the CSV header has no such column";
    }
    bool clash = EqualsAnyCase(kept, "error");
    for (const OutputEntry* output : CommandOutputs(page, *job.command)) {
      clash = clash || EqualsAnyCase(kept, output->name);
    }
    if (clash) {
      return "--keep " + kept + ": an output column has that name";
    }
  }
  if (const FieldEntry* missing = MissingRequiredField(job, inputs)) {
    return std::string(page.name) + " needs --" + std::string(missing->name) +
           " or a \"" + std::string(missing->name) + "\" column";
  }
  return {};
}

// Two files joined with cat repeat the header; it is no row.
bool IsRepeatedHeader(const std::vector<std::string>& record,
                      const std::vector<std::string>& header) {
  if (record.size() != header.size()) return false;
  for (std::size_t i = 0; i < record.size(); ++i) {
    if (!EqualsAnyCase(record[i], header[i])) return false;
  }
  return true;
}

}  // namespace zandrel
