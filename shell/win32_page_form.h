// The PageForm of a live page, found afresh through its kind's page handle.
//
//   Win32PageForm form(kErlangBPage);
//   form.SetFieldText(1011, "10");   SetWindowTextA on GetDlgItem(page, 1011)
//   form.GetFieldText(1011) -> "10"
//   form.ShowCalculationError("Lines Overflow.")
//       MessageBoxA(page, "Lines Overflow.", "Calculation Error", MB_OK)
#ifndef ZANDREL_SHELL_WIN32_PAGE_FORM_H_
#define ZANDREL_SHELL_WIN32_PAGE_FORM_H_

#include <string>

#include "pages/page_form.h"
#include "shell/app_state.h"

namespace zandrel {

class Win32PageForm : public PageForm {
 public:
  explicit Win32PageForm(PageKind kind) : kind_(kind) {}

  std::string GetFieldText(int controlId) override;
  void SetFieldText(int controlId, const std::string& text) override;
  void FocusField(int controlId) override;
  void ShowCalculationError(const std::string& message) override;

 private:
  HWND Page() const { return App().pages[kind_]; }

  PageKind kind_;
};

}  // namespace zandrel

#endif  // ZANDREL_SHELL_WIN32_PAGE_FORM_H_
