/*
 * Keeps a page's texts, focus and messages in memory, so commands run without a window. With
 * recording on, each form operation logs itself first, then acts on the stored state.
 */
#include "pages/memory_page_form.h"

#include <utility>

namespace zandrel {

namespace {
// Lets Text return a reference for an absent field without inserting it.
const std::string kEmpty;
}  // namespace

MemoryPageForm::MemoryPageForm(std::map<int, std::string> fields)
    : fields_(std::move(fields)) {}

std::string MemoryPageForm::GetFieldText(int controlId) {
  if (recording_) calls_.push_back({FormCallKind::kGet, controlId, ""});
  return Text(controlId);
}

void MemoryPageForm::SetFieldText(int controlId, const std::string& text) {
  if (recording_) calls_.push_back({FormCallKind::kSet, controlId, text});
  fields_[controlId] = text;
}

void MemoryPageForm::FocusField(int controlId) {
  if (recording_) calls_.push_back({FormCallKind::kFocus, controlId, ""});
  focus_ = controlId;
}

void MemoryPageForm::ShowCalculationError(const std::string& message) {
  if (recording_) calls_.push_back({FormCallKind::kError, 0, message});
  // Kept even with recording off, so messages pile up until ClearRecord or Refill.
  messages_.push_back(message);
}

const std::string& MemoryPageForm::Text(int controlId) const {
  auto it = fields_.find(controlId);
  return it == fields_.end() ? kEmpty : it->second;
}

void MemoryPageForm::Refill(const std::map<int, std::string>& fields) {
  // Emptied in place, not erased, so the map's nodes are reused.
  for (auto& [id, text] : fields_) text.clear();
  for (const auto& [id, text] : fields) fields_[id] = text;
  focus_ = 0;
  ClearRecord();
}

void MemoryPageForm::ClearRecord() {
  calls_.clear();
  messages_.clear();
}

}  // namespace zandrel
