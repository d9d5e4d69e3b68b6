/*
 * Pins down which texts the two number readers take to the last character, and which field of a
 * command is refused first when its text is not taken. The first test puts each text to ReadsWhole
 * once per reader. The second hands StrictRefusal a page, a command and the field texts, and
 * compares the outcome with a message and a field name. The reader a command uses for a field
 * links the two: "1e2" as a threshold passes under one command and is refused under another.
 */
#include "cli/strict_reading.h"

#include <gtest/gtest.h>

#include <string>

#include "cli/cli_pages.h"

namespace zandrel {
namespace {

TEST(StrictReadingTest, WholeTextsOfEachReader) {
  struct Case {
    std::string text;
    bool quantity;  // TextToNumber takes it whole
    bool plain;     // ParseValue takes it whole
  };
  // Blanks may lead but not trail: " \t7" is whole, "12 " is not. The last text needs the length 2
  // to keep its NUL; from the bare literal it would be just "1".
  const Case cases[] = {
      {"10", true, true},
      {"-2.5", true, true},
      {".5", true, true},
      {"5.", true, true},
      {" \t7", true, true},  // leading blanks belong to the number
      {"&H1F", true, true},
      {"&h1f", true, true},
      {"&O17", true, true},
      {"1e3", true, false},  // ParseValue stops at the "e"
      {"2.5E-3", true, false},
      {"1e2.5", true, false},
      {"--5", true, false},  // SignedValue takes one sign, ParseValue another
      {"- 5", true, false},
      {"+-5", true, false},
      {"&HE", false, true},  // TextToNumber splits at the hexadecimal E
      {"&H1E", false, true},
      {"", false, false},
      {"10abc", false, false},
      {"1,5", false, false},
      {"12 ", false, false},
      {"12 34", false, false},
      {"1.5.3", false, false},
      {".", false, false},
      {"-", false, false},
      {"e5", false, false},
      {"1e", false, false},
      {"&H", false, false},
      {"&O8", false, false},
      {"&X5", false, false},
      {"-&H10", true, false},
      {"\xE9", false, false},
      {"1\xC3\xA9", false, false},
      {std::string("1\0", 2), false, false},
  };
  for (const Case& c : cases) {
    // Both readers get every text because neither is simply the stricter: "1e3" is whole only as a
    // quantity, "&HE" only as plain.
    EXPECT_EQ(ReadsWhole(FieldReader::kQuantity, c.text), c.quantity)
        << '"' << c.text << '"';
    EXPECT_EQ(ReadsWhole(FieldReader::kPlain, c.text), c.plain)
        << '"' << c.text << '"';
  }
}

TEST(StrictReadingTest, FirstRefusedFieldInReadingOrder) {
  // These names must be known pages, since the results are dereferenced at once; the cases then
  // point at the same entries.
  const PageEntry& erlangB = *FindCliPage("erlang-b");
  const PageEntry& erlangC = *FindCliPage("erlang-c");
  const PageEntry& staffing = *FindCliPage("staffing");
  struct Case {
    const PageEntry* page;
    std::string command;
    // Keyed by field name. A required field left out is refused as empty, just as one given as ""
    // is.
    std::map<std::string, std::string> texts;
    std::string message;  // "" when nothing is refused
    std::string focus;
  };
  // With the "x" behind it the text has 101 characters, and the expected message quotes them all:
  // a long text is not shortened.
  const std::string longText(100, '9');
  const Case cases[] = {
      {&erlangB, "blocking", {{"traffic", "10"}, {"lines", "15"}}, "", ""},
      {&erlangB,
       "blocking",
       {{"traffic", "10abc"}, {"lines", "1,5"}},
       "traffic \"10abc\" is not a number",
       "traffic"},
      {&erlangB, "blocking", {{"traffic", "10"}}, "lines is empty", "lines"},
      {&erlangB,
       "lines",  // reads desired first, with ParseValue
       {{"traffic", "x"}, {"desired", "1e0"}},
       "desired \"1e0\" is not a number without exponent",
       "desired"},
      {&erlangB,
       "blocking",  // a field the command does not read is not looked at
       {{"traffic", "10"}, {"lines", "15"}, {"desired", "junk"}},
       "",
       ""},
      {&erlangC,
       "wait-beyond",
       {{"traffic", "10"},
        {"lines", "13"},
        {"hold-time", "180"},
        {"threshold", "1e2"}},
       "",
       ""},
      {&erlangC,
       "lines-for-wait-beyond",
       {{"traffic", "10"},
        {"hold-time", "180"},
        {"threshold", "1e2"},
        {"desired-beyond", "20"}},
       "threshold \"1e2\" is not a number without exponent",
       "threshold"},
      {&erlangC,
       "waiting",
       {{"traffic", "\xE9"}, {"lines", "2"}},
       "traffic \"\xC3\xA9\" is not a number",  // é in the ANSI code page
       "traffic"},
      {&erlangC,
       "waiting",
       {{"traffic", "10"}, {"lines", longText + "x"}},
       "lines \"" + longText + "x\" is not a number",
       "lines"},
      // Staffing's optional inputs may be empty; its required ones not.
      {&staffing,
       "staffing",
       {{"calls", "100"},
        {"aht", "180"},
        {"service-level", "80"},
        {"answer-within", "20"}},
       "",
       ""},
      {&staffing,
       "staffing",
       {{"calls", "100"},
        {"aht", "180"},
        {"service-level", "80"},
        {"answer-within", "20"},
        {"shrinkage", "30%"}},
       "shrinkage \"30%\" is not a number",
       "shrinkage"},
      {&staffing,
       "staffing",
       {{"calls", ""},
        {"aht", "180"},
        {"service-level", "80"},
        {"answer-within", "20"}},
       "calls is empty",
       "calls"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.page->name) + " " + c.command);
    std::map<int, std::string> fields;
    for (const auto& [name, text] : c.texts) {
      // StrictRefusal takes the texts by control id. Each name must be a field of the page, but
      // the command need not read it: "desired" under blocking gets its id here and its "junk" is
      // then passed over.
      fields[FindField(*c.page, name)->controlId] = text;
    }
    const StrictOutcome outcome =
        StrictRefusal(*c.page, *FindCommand(*c.page, c.command), fields);
    EXPECT_EQ(outcome.refused, !c.message.empty());
    EXPECT_EQ(outcome.message, c.message);
    // When nothing is refused the expected name is "", so focus must then be an id for which
    // FieldName gives an empty name.
    EXPECT_EQ(FieldName(*c.page, outcome.focus), c.focus);
  }
}

}  // namespace
}  // namespace zandrel
