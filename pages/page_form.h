// PageForm: a command's whole view of its page.
//
// A command reaches its page only through these four operations, so the same
// command runs against the live Win32 page (shell/) and against fields held in
// memory (MemoryPageForm, used by the tests and by zandrel-cli).
//
// clang-format off
//   form.GetFieldText(1011)            -> "10"  (the whole text of field 1011)
//   form.SetFieldText(1006, "3.650")   field 1006 now reads "3.650"
//   form.FocusField(1011)              the keyboard focus moves to 1011
//   form.ShowCalculationError("Lines Overflow.")
//                                      modal box "Calculation Error", one OK
//                                      button, no icon; returns once it is
//                                      dismissed
// clang-format on
#ifndef ZANDREL_PAGES_PAGE_FORM_H_
#define ZANDREL_PAGES_PAGE_FORM_H_

#include <string>

namespace zandrel {

class PageForm {
 public:
  virtual ~PageForm() = default;

  virtual std::string GetFieldText(int controlId) = 0;
  virtual void SetFieldText(int controlId, const std::string& text) = 0;
  virtual void FocusField(int controlId) = 0;
  virtual void ShowCalculationError(const std::string& message) = 0;
};

}  // namespace zandrel

#endif  // ZANDREL_PAGES_PAGE_FORM_H_
