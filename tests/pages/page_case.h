// A table row for page command tests: the texts typed, the button's command,
// and what the page must show afterwards.
#ifndef ZANDREL_TESTS_PAGE_CASE_H_
#define ZANDREL_TESTS_PAGE_CASE_H_

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "pages/memory_page_form.h"

namespace zandrel {

using Command = void (*)(PageForm&);
using Fields = std::map<int, std::string>;

struct PageCase {
  Fields typed;
  Command command;
  Fields shown;         // the fields that change, with their new texts
  std::string message;  // "" when the command must show none
  int focus;
};

// Runs the command on the typed texts and checks every field, the message and
// the focus. A command that shows a message must leave every field as typed.
inline void ExpectPageCase(const PageCase& c) {
  MemoryPageForm form(c.typed);
  c.command(form);
  Fields expected = c.typed;
  for (const auto& [id, text] : c.shown) expected[id] = text;
  std::string typed;
  for (const auto& [id, text] : c.typed) {
    typed += std::to_string(id) + "=\"" + text + "\" ";
  }
  SCOPED_TRACE(typed);
  EXPECT_EQ(form.Fields(), expected);
  if (c.message.empty()) {
    EXPECT_TRUE(form.Messages().empty()) << form.Messages()[0];
  } else {
    ASSERT_EQ(form.Messages().size(), 1u);
    EXPECT_EQ(form.Messages()[0], c.message);
  }
  EXPECT_EQ(form.Focus(), c.focus);
  ASSERT_FALSE(form.Calls().empty());
  EXPECT_EQ(form.Calls().back().kind, FormCallKind::kFocus);  // focus is last
}

}  // namespace zandrel

#endif  // ZANDREL_TESTS_PAGE_CASE_H_
