#include "pages/memory_page_form.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

TEST(MemoryPageForm, HoldsTextsFocusMessagesAndCallOrder) {
  MemoryPageForm form({{1011, "10"}});
  EXPECT_EQ(form.GetFieldText(1011), "10");
  EXPECT_EQ(form.GetFieldText(1009), "");  // never set
  form.SetFieldText(1006, "3.650");
  form.ShowCalculationError("Lines Overflow.");
  form.FocusField(1009);

  EXPECT_EQ(form.Text(1006), "3.650");
  EXPECT_EQ(form.Focus(), 1009);
  ASSERT_EQ(form.Messages().size(), 1u);
  EXPECT_EQ(form.Messages()[0], "Lines Overflow.");
  const std::vector<FormCall> expected = {
      {FormCallKind::kGet, 1011, ""},
      {FormCallKind::kGet, 1009, ""},
      {FormCallKind::kSet, 1006, "3.650"},
      {FormCallKind::kError, 0, "Lines Overflow."},
      {FormCallKind::kFocus, 1009, ""},
  };
  EXPECT_EQ(form.Calls(), expected);

  form.ClearRecord();
  EXPECT_TRUE(form.Calls().empty());
  EXPECT_EQ(form.Text(1011), "10");
}

// A table's rows run on one form: each row must find it as a fresh one would
// be, whatever the row before wrote, showed or focused.
TEST(MemoryPageForm, RefillReadsAsAFreshForm) {
  MemoryPageForm form({{1011, "10"}, {1009, "15"}});
  form.SetFieldText(1006, "3.650");
  form.ShowCalculationError("Lines Overflow.");
  form.FocusField(1009);

  form.Refill({{1011, "20"}});
  EXPECT_EQ(form.Text(1011), "20");
  EXPECT_EQ(form.Text(1009), "");
  EXPECT_EQ(form.Text(1006), "");
  EXPECT_EQ(form.Focus(), 0);
  EXPECT_TRUE(form.Messages().empty());
  EXPECT_TRUE(form.Calls().empty());
}

}  // namespace
}  // namespace zandrel
