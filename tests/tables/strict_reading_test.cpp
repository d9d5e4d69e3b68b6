/*
 * Checks how typed texts are judged and rewritten before a page command reads them. ReadsWhole is
 * tried alone, text by text, for both readers. PrepareFields then gets a page, a command, reading
 * rules and a map of texts keyed by control ID; it reports the first refused field with its
 * message and changes the map in place, so accepted texts are read back from that map. The last
 * test goes through RunUnderRules, where the rules reach the output texts as well.
 */
#include "tables/strict_reading.h"

#include <gtest/gtest.h>

#include <string>

#include "tables/table_pages.h"

namespace zandrel {
namespace {

// Neither reader's set contains the other's, so each text carries two expectations: "1e3" is whole
// only as a quantity, "&HE" only as a plain value. Blanks at either end are refused here, although
// PrepareFields accepts " 10\t" below, because the trimming is done outside ReadsWhole.
TEST(StrictReadingTest, WholeTextsOfEachReader) {
  struct Case {
    std::string text;
    bool quantity;  // TextToNumber takes it whole
    bool plain;     // ParseValue takes it whole
  };
  // The last text needs its explicit length: from a plain literal the string would end at the NUL,
  // and "1" would be tested instead of "1" followed by a zero byte.
  const Case cases[] = {
      {"10", true, true},
      {"-2.5", true, true},
      {".5", true, true},
      {"5.", true, true},
      {" \t7", false, false},  // blanks are taken off before reading
      {"&H1F", true, true},
      {"&h1f", true, true},
      {"&O17", true, true},
      {"1e3", true, false},  // ParseValue stops at the "e"
      {"2.5E-3", true, false},
      {"1e2.5", true, false},
      {"--5", false, false},  // one sign at most
      {"- 5", false, false},
      {"+-5", false, false},
      {"-&H10", true, false},  // TextToNumber takes a sign off first
      {"1e-3", true, false},
      {"1e--3", false, false},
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
      {"\xE9", false, false},
      {"1\xC3\xA9", false, false},
      {std::string("1\0", 2), false, false},
  };
  for (const Case& c : cases) {
    // The quotes around the printed text keep an empty text or a trailing blank visible when a
    // case fails.
    EXPECT_EQ(ReadsWhole(FieldReader::kQuantity, c.text), c.quantity)
        << '"' << c.text << '"';
    EXPECT_EQ(ReadsWhole(FieldReader::kPlain, c.text), c.plain)
        << '"' << c.text << '"';
  }
}

// Which reader judges a field depends on the command, not on the field alone: threshold "1e2"
// passes for wait-beyond and is refused for lines-for-wait-beyond.
TEST(StrictReadingTest, FirstRefusedFieldInReadingOrder) {
  // The page names must be known to FindTablePage, since the results are dereferenced at once.
  const PageEntry& erlangB = *FindTablePage("erlang-b");
  const PageEntry& erlangC = *FindTablePage("erlang-c");
  const PageEntry& staffing = *FindTablePage("staffing");
  struct Case {
    const PageEntry* page;
    std::string command;
    // Keyed by field name. A name left out and a name with an empty text are different cases: the
    // first gives "lines is missing", the second "lines is empty".
    std::map<std::string, std::string> texts;
    std::string message;  // "" when nothing is refused
    // Name of the field the outcome points at, or "" when nothing is refused.
    std::string focus;
  };
  // Long enough to show that a message quotes the refused text in full, with no shortening: all
  // 100 nines and the "x" must come back.
  const std::string longText(100, '9');
  // Where two fields are bad, only the one the command reads first is reported: "10abc" hides
  // "1,5". A negative traffic is refused here for Erlang B, but calls of -5 pass for staffing.
  // Blanks alone count as empty, so a shrinkage of two spaces passes as an optional input left
  // out.
  const Case cases[] = {
      {&erlangB, "blocking", {{"traffic", "10"}, {"lines", "15"}}, "", ""},
      {&erlangB,
       "blocking",
       {{"traffic", "10abc"}, {"lines", "1,5"}},
       "traffic \"10abc\" is not a number",
       "traffic"},
      {&erlangB, "blocking", {{"traffic", "10"}}, "lines is missing", "lines"},
      {&erlangB,
       "blocking",
       {{"traffic", "10"}, {"lines", ""}},
       "lines is empty",
       "lines"},
      {&erlangB,
       "blocking",
       {{"traffic", " 10\t"}, {"lines", "\t15 "}},
       "",
       ""},
      {&erlangB,
       "blocking",
       {{"traffic", "-10"}, {"lines", "15"}},
       "traffic -10 is below 0",
       "traffic"},
      {&erlangB,
       "blocking",
       {{"traffic", "10"}, {"lines", "--5"}},
       "lines \"--5\" is not a number",
       "lines"},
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
      // Erlang A's inputs are read as the others are.
      {&staffing,
       "staffing",
       {{"calls", "100"},
        {"aht", "180"},
        {"service-level", "80"},
        {"answer-within", "20"},
        {"patience", "2 min"}},
       "patience \"2 min\" is not a number",
       "patience"},
      {&staffing,
       "staffing",
       {{"calls", "100"},
        {"aht", "180"},
        {"service-level", "80"},
        {"answer-within", "20"},
        {"patience", "120"},
        {"max-abandoned", "5%"},
        {"asa-target", ""},
        {"what-if-agents", " 12 "}},
       "max-abandoned \"5%\" is not a number",
       "max-abandoned"},
      {&staffing,
       "staffing",
       {{"calls", "100"},
        {"aht", "180"},
        {"service-level", "80"},
        {"answer-within", "20"},
        {"what-if-agents", "twelve"}},
       "what-if-agents \"twelve\" is not a number",
       "what-if-agents"},
      // Staffing checks its own ranges, with its own words.
      {&staffing,
       "staffing",
       {{"calls", "-5"},
        {"aht", "180"},
        {"service-level", "80"},
        {"answer-within", "20"},
        {"shrinkage", "  "}},
       "",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.page->name) + " " + c.command);
    std::map<int, std::string> fields;
    for (const auto& [name, text] : c.texts) {
      // PrepareFields works on control IDs, so the names are translated first; a name the page
      // lacks would leave no entry to dereference.
      fields[FindField(*c.page, name)->controlId] = text;
    }
    // Default rules are strict, as the refusals above come about without setting anything.
    const StrictOutcome outcome = PrepareFields(
        *c.page, *FindCommand(*c.page, c.command), ReadingRules(), fields);
    // A refusal must come with a message and a message with a refusal, so the flag is derived from
    // the expected text.
    EXPECT_EQ(outcome.refused, !c.message.empty());
    EXPECT_EQ(outcome.message, c.message);
    EXPECT_EQ(FieldName(*c.page, outcome.focus), c.focus);
  }
}

// With a decimal comma, strict reading refuses a point outright instead of choosing a meaning for
// it. Messages quote the text as typed: "-1,5" is reported with its comma, not as -1.5.
TEST(StrictReadingTest, DecimalCommaAndAsTyped) {
  const PageEntry& erlangB = *FindTablePage("erlang-b");
  const CommandEntry& blocking = *FindCommand(erlangB, "blocking");
  struct Case {
    bool strict;
    std::string traffic;
    std::string message;  // "" when the traffic goes on as given next
    // The traffic text left in the map afterwards. Strict reading also trims it, " 12,25 "
    // becoming "12.25", while the as-typed reading keeps the blank and the "x" of " 1.234x".
    std::string given;
  };
  const Case cases[] = {
      {true, "1,5", "", "1.5"},
      {true, " 12,25 ", "", "12.25"},
      {true, "1.234",
       "traffic \"1.234\" is not a number with a decimal comma (no points, "
       "blanks or apostrophes)",
       ""},
      {true, "1 234",
       "traffic \"1 234\" is not a number with a decimal comma "
       "(no points, blanks or apostrophes)",
       ""},
      {true, "1,2,3", "traffic \"1,2,3\" is not a number", ""},
      {true, "-1,5", "traffic -1,5 is below 0", ""},
      // As typed, the window's reading: only the comma becomes a point.
      {false, "1,5", "", "1.5"},
      {false, " 1.234x", "", " 1.234x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.traffic);
    // Lines is a valid 15 throughout, so a message can only be about the traffic.
    std::map<int, std::string> fields = {
        {FindField(erlangB, "traffic")->controlId, c.traffic},
        {FindField(erlangB, "lines")->controlId, "15"}};
    ReadingRules rules;
    rules.strict = c.strict;
    rules.decimalComma = true;
    const StrictOutcome outcome =
        PrepareFields(erlangB, blocking, rules, fields);
    EXPECT_EQ(outcome.message, c.message);
    // The map is compared only for accepted texts; what a refusal leaves in it is not fixed by
    // this test.
    if (c.message.empty()) {
      EXPECT_EQ(fields[FindField(erlangB, "traffic")->controlId], c.given);
    }
  }
}

// Covers both directions of the rule in one run: "10,0" must be read as 10, and the result must be
// written back with a comma.
TEST(StrictReadingTest, DecimalCommaOutputs) {
  const PageEntry& erlangB = *FindTablePage("erlang-b");
  const CommandEntry& blocking = *FindCommand(erlangB, "blocking");
  ReadingRules rules;
  rules.decimalComma = true;
  const RuledRun ruled =
      RunUnderRules(erlangB, blocking, CommandOutputs(erlangB, blocking), rules,
                    {{FindField(erlangB, "traffic")->controlId, "10,0"},
                     {FindField(erlangB, "lines")->controlId, "15"}});
  // Stops here on a failed run, whose outputs would say nothing about the comma.
  ASSERT_FALSE(ruled.run.failed);
  // Blocking has a single output. 10 erlang on 15 lines lose about 3.65 % of calls by Erlang B, so
  // the text is 3.650 with its point replaced.
  EXPECT_EQ(ruled.run.outputs, std::vector<std::string>{"3,650"});
}

}  // namespace
}  // namespace zandrel
