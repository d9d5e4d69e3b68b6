/*
 * Reads and changes a page's controls by ID, looking up the handles on each call, so a form still
 * works after its page is rebuilt.
 */
#include "shell/win32_page_form.h"

namespace zandrel {

std::string Win32PageForm::GetFieldText(int controlId) {
  HWND field = GetDlgItem(Page(), controlId);
  int length = GetWindowTextLengthA(field);
  if (length <= 0) return std::string();
  // One more character for the closing zero: "10" needs 3, and the resize brings it back to 2.
  std::string buffer(static_cast<size_t>(length) + 1, '\0');
  int copied = GetWindowTextA(field, &buffer[0], length + 1);
  // The length may overstate the text; keep what was really copied.
  buffer.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  return buffer;
}

void Win32PageForm::SetFieldText(int controlId, const std::string& text) {
  SetWindowTextA(GetDlgItem(Page(), controlId), text.c_str());
}

void Win32PageForm::FocusField(int controlId) {
  SetFocus(GetDlgItem(Page(), controlId));
}

void Win32PageForm::ShowCalculationError(const std::string& message) {
  MessageBoxA(Page(), message.c_str(), "Calculation Error", MB_OK);
}

}  // namespace zandrel
