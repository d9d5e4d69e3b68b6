// What the window must show, written down apart from the shell's own tables
// so that a wrong row in the shell fails a test.
//
//   ExpectedPages()[0].windowName            -> "TabWnd0"
//   ExpectedPages()[0].controls[11]          -> {1011, "EDIT", "", 0x50010082,
//                                                0x200, 152, 97, 170, 20}
//   ExpectedPages()[2].cycle                 -> 1011, 1009, 1019, 1014, 1006,
//                                               1004, 1020, 1021
#ifndef ZANDREL_TESTS_WINDOW_EXPECTED_PAGES_H_
#define ZANDREL_TESTS_WINDOW_EXPECTED_PAGES_H_

#include <string>
#include <vector>

namespace zandrel {

struct ExpectedControl {
  int id;
  const char* className;
  const char* caption;
  unsigned long style;
  unsigned long exStyle;
  int x;
  int y;
  int width;
  int height;
};

struct ExpectedPage {
  int tabIndex;
  const char* tabCaption;
  const char* windowName;
  std::vector<ExpectedControl> controls;
  // The fields Tab and Enter walk through, starting at the focused 1011.
  std::vector<int> cycle;
  // Fields and buttons where Tab and Enter leave the focus alone.
  std::vector<int> focusStays;
  // Every field (EDIT) of the page.
  std::vector<int> fields;
};

const std::vector<ExpectedPage>& ExpectedPages();

struct FieldText {
  int id;
  const char* text;
};

// One press of a button with its inputs and what it must write.
struct ButtonCase {
  int tabIndex;
  int buttonId;
  std::vector<FieldText> inputs;
  // Every field of the page after the command, inputs included; fields not
  // listed must be empty.
  std::vector<FieldText> after;
  int focus;
};

const std::vector<ButtonCase>& ButtonCases();

// One press that must end in the "Calculation Error" box.
struct ErrorCase {
  int tabIndex;
  int buttonId;
  std::vector<FieldText> inputs;
  const char* message;
  int focus;
};

const std::vector<ErrorCase>& ErrorCases();

}  // namespace zandrel

#endif  // ZANDREL_TESTS_WINDOW_EXPECTED_PAGES_H_
