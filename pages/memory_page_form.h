// MemoryPageForm: a PageForm whose fields live in a map.
//
// It records every call in order, so a test can check the order the command
// rules demand (texts read before any is converted; each output emptied, then
// written; message, then focus; focus last):
//
//   MemoryPageForm form({{1011, "10"}, {1009, "15"}});
//   ErlangBBlockingCommand(form);
//   form.Text(1006)   -> "3.650"
//   form.Focus()      -> 1011
//   form.Calls()      -> Get 1011, Get 1009, Set 1006 "", Set 1006 "3.650",
//   Focus 1011
//
// A field that was never set reads as "".
#ifndef ZANDREL_PAGES_MEMORY_PAGE_FORM_H_
#define ZANDREL_PAGES_MEMORY_PAGE_FORM_H_

#include <map>
#include <string>
#include <vector>

#include "pages/page_form.h"

namespace zandrel {

enum class FormCallKind { kGet, kSet, kFocus, kError };

struct FormCall {
  FormCallKind kind;
  int controlId;     // 0 for kError
  std::string text;  // the text set, or the message shown; "" otherwise

  bool operator==(const FormCall&) const = default;
};

class MemoryPageForm : public PageForm {
 public:
  MemoryPageForm() = default;
  explicit MemoryPageForm(std::map<int, std::string> fields);

  std::string GetFieldText(int controlId) override;
  void SetFieldText(int controlId, const std::string& text) override;
  void FocusField(int controlId) override;
  void ShowCalculationError(const std::string& message) override;

  // Inspection, not recorded as calls.
  const std::string& Text(int controlId) const;
  const std::map<int, std::string>& Fields() const { return fields_; }
  int Focus() const { return focus_; }  // 0 until a command moves it
  const std::vector<std::string>& Messages() const { return messages_; }
  const std::vector<FormCall>& Calls() const { return calls_; }

  // Forget recorded calls and messages but keep the field texts and focus.
  void ClearRecord();
  // Start again on these texts, every other field reading "", focus 0 and
  // nothing recorded, keeping the storage of the fields (a table's rows).
  void Refill(const std::map<int, std::string>& fields);
  // Turn call recording off (zandrel-cli streams millions of rows).
  void SetRecording(bool on) { recording_ = on; }

 private:
  std::map<int, std::string> fields_;
  int focus_ = 0;
  std::vector<std::string> messages_;
  std::vector<FormCall> calls_;
  bool recording_ = true;
};

}  // namespace zandrel

#endif  // ZANDREL_PAGES_MEMORY_PAGE_FORM_H_
