/*
 * Pins down how the text of an input field is accepted, rewritten or refused before a calculation
 * uses it, from single helpers up to whole forms. ReadsWhole tells whether a reader consumes the
 * entire text, and StrictNumberFault whether a text so consumed still means the number written.
 * PrepareFields works on a command's fields under a set of ReadingRules: it changes the texts in
 * the map it is given, or returns a message and the field to focus. That map is keyed by control
 * id, so the tests translate from field names before the call and back after it.
 */
#include "tables/strict_reading.h"

#include <gtest/gtest.h>

#include <string>

#include "tables/duration_text.h"
#include "tables/percent_text.h"
#include "tables/strict_number.h"
#include "tables/table_pages.h"

namespace zandrel {
namespace {

// The two readers differ in both directions, so neither column of the table follows from the
// other. TextToNumber knows exponents and takes 1e3 whole, while ParseValue does not; &HE is whole
// for ParseValue alone.
TEST(StrictReadingTest, WholeTextsOfEachReader) {
  struct Case {
    std::string text;
    bool quantity;  // TextToNumber takes it whole
    bool plain;     // ParseValue takes it whole
  };
  // Taken whole does not mean read correctly: 1e2.5 passes here for TextToNumber and is still a
  // fault in NumbersTheReaderWouldMisread. The last text is built with a length of 2, because a
  // plain literal would end at its NUL and test just "1".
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
    // The quotes in the failure text make blanks and an empty text visible.
    EXPECT_EQ(ReadsWhole(FieldReader::kTextToNumber, c.text), c.quantity)
        << '"' << c.text << '"';
    EXPECT_EQ(ReadsWhole(FieldReader::kParseValue, c.text), c.plain)
        << '"' << c.text << '"';
  }
}

// The order is that in which the command reads its fields, not that of their names. With 10abc and
// 1,5 both bad, blocking names traffic although lines sorts first; the lines command, with both of
// its texts bad, names desired before traffic.
TEST(StrictReadingTest, FirstRefusedFieldInReadingOrder) {
  const PageEntry& erlangB = *FindAnyPage("erlang-b");
  const PageEntry& erlangC = *FindAnyPage("erlang-c");
  const PageEntry& staffing = *FindAnyPage("staffing");
  struct Case {
    const PageEntry* page;
    std::string command;
    // Keyed by field name. Leaving a name out differs from giving it an empty text: the first is
    // reported as missing, the second as empty, and staffing's optional inputs may be either.
    std::map<std::string, std::string> texts;
    std::string message;  // "" when nothing is refused
    // Name of the field that gets the focus, "" when nothing is refused.
    std::string focus;
  };
  // A hundred nines, followed by an x where it is used, show that a long text is quoted back whole
  // and not cut short.
  const std::string longText(100, '9');
  // Quotes in a message mark a text that is no number. A number that is out of range stands bare,
  // as in "traffic -10 is below 0".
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
        {"shrinkage", "30 percent"}},
       "shrinkage \"30 percent\" is not a number",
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
        {"max-abandoned", "5%%"},
        {"asa-target", ""},
        {"what-if-agents", " 12 "}},
       "max-abandoned \"5%%\" is not a number",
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
      // The lookup is dereferenced at once, so each name in the table must be a field of that
      // case's page.
      fields[FindField(*c.page, name)->controlId] = text;
    }
    // Rules built by default are strict ones: 10abc is refused with nothing set.
    const StrictOutcome outcome = PrepareFields(
        *c.page, *FindCommand(*c.page, c.command), ReadingRules(), fields);
    EXPECT_EQ(outcome.refused, !c.message.empty());
    EXPECT_EQ(outcome.message, c.message);
    // Compared for accepted cases too, where the focus must translate to an empty name.
    EXPECT_EQ(FieldName(*c.page, outcome.focus), c.focus);
  }
}

// A strict decimal comma trims the text and hands the reader a point, so " 12,25 " becomes
// "12.25". A point in the typed text is refused rather than dropped, since 1.234 could mean 1234
// to someone who writes commas. Refusals show the text as typed: -1,5 keeps its comma in the
// message.
TEST(StrictReadingTest, DecimalCommaAndAsTyped) {
  const PageEntry& erlangB = *FindAnyPage("erlang-b");
  const CommandEntry& blocking = *FindCommand(erlangB, "blocking");
  struct Case {
    bool strict;
    std::string traffic;
    std::string message;  // "" when the traffic goes on as given next
    // What the map holds for traffic after the call; not compared when the text is refused.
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
    // The lines field has to be present and good, or a refusal could come from it instead of from
    // traffic.
    std::map<int, std::string> fields = {
        {FindField(erlangB, "traffic")->controlId, c.traffic},
        {FindField(erlangB, "lines")->controlId, "15"}};
    ReadingRules rules;
    rules.strict = c.strict;
    rules.decimalComma = true;
    const StrictOutcome outcome =
        PrepareFields(erlangB, blocking, rules, fields);
    EXPECT_EQ(outcome.message, c.message);
    if (c.message.empty()) {
      EXPECT_EQ(fields[FindField(erlangB, "traffic")->controlId], c.given);
    }
  }
}

// The comma applies on the way in and on the way out. Ten erlangs offered to 15 lines block about
// 3.65 percent, so "3,650" is that value with three decimals, not a number in the thousands.
TEST(StrictReadingTest, DecimalCommaOutputs) {
  const PageEntry& erlangB = *FindAnyPage("erlang-b");
  const CommandEntry& blocking = *FindCommand(erlangB, "blocking");
  ReadingRules rules;
  rules.decimalComma = true;
  const RuledRun ruled =
      RunUnderRules(erlangB, blocking, CommandOutputs(erlangB, blocking), rules,
                    {{FindField(erlangB, "traffic")->controlId, "10,0"},
                     {FindField(erlangB, "lines")->controlId, "15"}});
  // Stops here on a failed run, whose outputs would say nothing about the decimal comma.
  ASSERT_FALSE(ruled.run.failed);
  EXPECT_EQ(ruled.run.outputs, std::vector<std::string>{"3,650"});
}

// Texts the reader takes whole but would not read as the number written.
TEST(StrictReadingTest, NumbersTheReaderWouldMisread) {
  // For &H and &O texts the limit is 2^53, from which on a double no longer holds every whole
  // number. &H1FFFFFFFFFFFFF is 2^53 - 1 and passes, &H20000000000000 is 2^53 and is too large;
  // &O377777777777777777 and &O400000000000000000 are the same pair in octal. The value counts and
  // not the number of digits, so a long run of leading zeros before a 1 is fine.
  struct Case {
    FieldReader reader;
    std::string text;
    NumberFault fault;
  };
  // The same text can be right for one reader and wrong for the other. ParseValue reads &H1E5 as
  // hexadecimal 485, but TextToNumber splits at the E and would see &H1 with exponent 5. At the
  // small end, 1e-310 lies below the smallest normal double, about 2.2e-308, and loses digits,
  // while a written zero such as 0.000 is no fault.
  const Case cases[] = {
      {FieldReader::kTextToNumber, "10", NumberFault::kNone},
      {FieldReader::kTextToNumber, "1e3", NumberFault::kNone},
      {FieldReader::kTextToNumber, "-2.5E-3", NumberFault::kNone},
      {FieldReader::kTextToNumber, "1e+300", NumberFault::kNone},
      {FieldReader::kTextToNumber, "1e-300", NumberFault::kNone},
      {FieldReader::kTextToNumber, "0e5", NumberFault::kNone},
      {FieldReader::kTextToNumber, "0.000", NumberFault::kNone},
      {FieldReader::kTextToNumber, "1e2.5", NumberFault::kNotNumber},
      {FieldReader::kTextToNumber, "83e.897", NumberFault::kNotNumber},
      {FieldReader::kTextToNumber, "1e2.", NumberFault::kNotNumber},
      {FieldReader::kTextToNumber, "1e400", NumberFault::kTooLarge},
      {FieldReader::kTextToNumber, "-1e400", NumberFault::kTooLarge},
      {FieldReader::kTextToNumber, "0e400", NumberFault::kTooLarge},  // NaN
      {FieldReader::kTextToNumber, "1e99999999999", NumberFault::kTooLarge},
      {FieldReader::kTextToNumber, std::string(400, '9'),
       NumberFault::kTooLarge},
      {FieldReader::kTextToNumber, "1e-310", NumberFault::kTooSmall},
      {FieldReader::kTextToNumber, "5e-400", NumberFault::kTooSmall},
      // "&H" and "&O" digits: exact below 2^53, wrapped or rounded above.
      {FieldReader::kTextToNumber, "&H1F", NumberFault::kNone},
      {FieldReader::kTextToNumber, "-&H10", NumberFault::kNone},
      {FieldReader::kTextToNumber, "&H1E5", NumberFault::kNotNumber},
      {FieldReader::kTextToNumber, "-&O7e1", NumberFault::kNotNumber},
      {FieldReader::kParseValue, "&H1E5", NumberFault::kNone},  // 0x1E5 there
      {FieldReader::kTextToNumber, "&H1FFFFFFFFFFFFF", NumberFault::kNone},
      {FieldReader::kTextToNumber, "&H20000000000000", NumberFault::kTooLarge},
      {FieldReader::kTextToNumber, "&HFFFFFFFFFFFFFFFF",
       NumberFault::kTooLarge},
      {FieldReader::kTextToNumber, "&H10000000000000000",
       NumberFault::kTooLarge},
      {FieldReader::kTextToNumber, "&h0000000000000000001", NumberFault::kNone},
      {FieldReader::kParseValue, "&O377777777777777777", NumberFault::kNone},
      {FieldReader::kParseValue, "&O400000000000000000",
       NumberFault::kTooLarge},
      {FieldReader::kParseValue, "&HFFFFFFFFFFFFFFFF", NumberFault::kTooLarge},
      {FieldReader::kParseValue, "&HE", NumberFault::kNone},
      {FieldReader::kParseValue, "99.99", NumberFault::kNone},
      {FieldReader::kParseValue, "0." + std::string(320, '0') + "1",
       NumberFault::kTooSmall},
  };
  for (const Case& c : cases) {
    // The fault check is asked about texts the reader takes whole, so a text that fails this
    // belongs in the table of WholeTextsOfEachReader instead.
    ASSERT_TRUE(ReadsWhole(c.reader, c.text)) << c.text;
    EXPECT_EQ(StrictNumberFault(c.reader, c.text), c.fault) << c.text;
  }
}

TEST(StrictReadingTest, PlannersWaysOfWriting) {
  // One sign at the end goes, with the blanks before it. "80%%" therefore keeps a percent sign,
  // which the number check then refuses, as with the 5%% for max-abandoned above. A lone "%"
  // leaves an empty number with the sign still reported.
  const struct {
    std::string text;
    std::string number;
    // Whether a sign was taken off. The number alone would not do, since 0.8 and 0.8% are treated
    // differently for a service level.
    bool sign;
  } percents[] = {
      {"80%", "80", true},   {"80 %", "80", true}, {"0,8\t%", "0,8", true},
      {"80", "80", false},   {"%", "", true},      {"80%%", "80%", true},
      {"%80", "%80", false},
  };
  for (const auto& c : percents) {
    const PercentText taken = TakePercentSign(c.text);
    EXPECT_EQ(taken.number, c.number) << c.text;
    EXPECT_EQ(taken.sign, c.sign) << c.text;
  }
  // Two parts are minutes and seconds, three are hours, minutes and seconds: 1:02:03.5 is 3600 +
  // 120 + 3.5 = 3723.5. The first part may pass 59, so 75:00 is 4500, but ten digits are refused
  // where nine are taken. Later parts need two digits and stay below 60, and a fraction may follow
  // the seconds alone. Blanks are not trimmed here, so "3:00 " is no duration.
  const struct {
    std::string text;
    std::string seconds;  // "" for no duration
  } durations[] = {
      {"0:03:00", "180"},
      {"00:03:00", "180"},
      {"3:00", "180"},
      {"1:02:03.5", "3723.5"},
      {"75:00", "4500"},
      {"0:00", "0"},
      {"999999999:59:59", "3599999999999"},
      {"180", ""},
      {"3:0", ""},
      {"1:60", ""},
      {"1:60:00", ""},
      {"-0:03:00", ""},
      {"1:02:03:04", ""},
      {":30", ""},
      {"3:00.", ""},
      {"3.5:00", ""},
      {"1234567890:00", ""},
      {"3:00 ", ""},
      {"0:3:00", ""},
  };
  for (const auto& c : durations) {
    EXPECT_EQ(DurationSeconds(c.text), c.seconds) << c.text;
  }
  // The way back writes the hours even when they are 0 and does not wrap at a day: 90000 / 3600
  // gives 25:00:00.
  EXPECT_EQ(DurationText(180), "0:03:00");
  EXPECT_EQ(DurationText(3723), "1:02:03");
  EXPECT_EQ(DurationText(90000), "25:00:00");
  // True where the point could be a thousands separator: one to three digits that do not start
  // with 0, then exactly three more. 0.234 fails because no grouped number starts that way,
  // 1234.567 because its first group is too long.
  const struct {
    std::string text;
    bool group;
  } points[] = {
      {"1.234", true},    {"1.050", true},   {"-12.050", true},
      {"999.000", true},  {"0.234", false},  {".234", false},
      {"1.23", false},    {"1.2345", false}, {"1234.567", false},
      {"1.234e3", false}, {"1,234", false},  {"1234", false},
  };
  for (const auto& c : points) {
    EXPECT_EQ(MayGroupThousands(c.text), c.group) << c.text;
  }
}

// What each front end's field gets, or the refusal, under the rules.
struct Prepared {
  // Empty when the texts were taken.
  std::string message;
  // Keyed by field name; filled after a refusal as well.
  std::map<std::string, std::string> texts;
};

// Lets a case be written and checked by field name, though PrepareFields works on control ids. The
// texts are copied into a map of its own, so the rewriting does not reach the caller's case.
Prepared Prepare(const PageEntry& page, std::string_view command,
                 const ReadingRules& rules,
                 const std::map<std::string, std::string>& texts) {
  std::map<int, std::string> fields;
  for (const auto& [name, text] : texts) {
    fields[FindField(page, name)->controlId] = text;
  }
  Prepared prepared;
  // This call rewrites the fields in place, so it has to come before the loop that copies them
  // out.
  prepared.message =
      PrepareFields(page, *FindCommand(page, command), rules, fields).message;
  for (const auto& [id, text] : fields) {
    prepared.texts[std::string(FieldName(page, id))] = text;
  }
  return prepared;
}

TEST(StrictReadingTest, PercentsDurationsSlipsAndLimits) {
  const PageEntry& erlangB = *FindAnyPage("erlang-b");
  const PageEntry& erlangC = *FindAnyPage("erlang-c");
  const PageEntry& staffing = *FindAnyPage("staffing");
  ReadingRules strict;
  ReadingRules comma;
  comma.decimalComma = true;
  // The rules for a file split by semicolons, where a point may be a decimal point or group
  // thousands.
  ReadingRules semicolon;
  semicolon.pointMayGroup = true;
  // Copied so that pointMayGroup stays set: decimalPoint must settle the doubt by itself and let
  // 1.234 through.
  ReadingRules pointSaid = semicolon;
  pointSaid.decimalPoint = true;
  ReadingRules asTyped;
  asTyped.strict = false;
  // Staffing's required inputs with good values, so that a case names just the field it is about.
  const std::map<std::string, std::string> kForm = {{"calls", "100"},
                                                    {"aht", "180"},
                                                    {"service-level", "80"},
                                                    {"answer-within", "20"}};
  const auto form = [&kForm](std::map<std::string, std::string> more) {
    // emplace leaves an existing key alone, so a case's own text wins: form({{"aht", "1"}}) keeps
    // 1 and gains the other three. Assigning by key would put 180 back and the case would test
    // nothing.
    for (const auto& [name, text] : kForm) more.emplace(name, text);
    return more;
  };
  struct Case {
    const PageEntry* page;
    std::string command;
    // Points at one of the rule sets above, which outlive the table.
    const ReadingRules* rules;
    std::map<std::string, std::string> texts;
    std::string message;     // "" when taken
    // The defaults let a refused case end at its message, as the field is looked up just for texts
    // that are taken.
    std::string field = {};  // with the text it is given then
    std::string given = {};
  };
  // A handle time below 1 is taken for a fraction of a day: 0.00208333 * 86400 is 180 s, and 0.5
  // is 43200 s or 12:00:00. For 1e-9 the product is far below a second, so the message asks for
  // seconds instead of offering a value. Exactly 1 is accepted, and answer-within may be 0.5, so
  // the rule does not cover every field in seconds.
  const Case cases[] = {
      // Radix and exponent texts the reader would misread.
      {&erlangB,
       "blocking",
       &strict,
       {{"traffic", "10"}, {"lines", "&HFFFFFFFFFFFFFFFF"}},
       "lines &HFFFFFFFFFFFFFFFF is too large"},
      {&erlangB,
       "blocking",
       &strict,
       {{"traffic", "1e2.5"}, {"lines", "5"}},
       "traffic \"1e2.5\" is not a number"},
      {&erlangB,
       "blocking",
       &comma,
       {{"traffic", "1,5e2,5"}, {"lines", "5"}},
       "traffic \"1,5e2,5\" is not a number"},
      {&erlangB,
       "blocking",
       &strict,
       {{"traffic", "1e400"}, {"lines", "5"}},
       "traffic 1e400 is too large"},
      {&erlangB,
       "blocking",
       &strict,
       {{"traffic", "1e-310"}, {"lines", "5"}},
       "traffic 1e-310 is too small"},
      {&staffing, "staffing", &strict,
       form({{"service-level", "&H10000000000000000"}}),
       "service-level &H10000000000000000 is too large"},
      {&staffing, "staffing", &strict, form({{"calls", "1e400"}}),
       "calls 1e400 is too large"},
      // A percent sign in every percent field, none elsewhere.
      {&erlangB,
       "lines",
       &strict,
       {{"traffic", "10"}, {"desired", "1%"}},
       "",
       "desired",
       "1"},
      {&erlangB,
       "lines",
       &strict,
       {{"traffic", "10"}, {"desired", "0.01 %"}},
       "",
       "desired",
       "0.01"},
      {&erlangB,
       "lines",
       &comma,
       {{"traffic", "10"}, {"desired", "0,5 %"}},
       "",
       "desired",
       "0.5"},
      {&erlangC,
       "lines-for-wait-beyond",
       &strict,
       {{"traffic", "10"},
        {"hold-time", "180"},
        {"threshold", "20"},
        {"desired-beyond", "20%"}},
       "",
       "desired-beyond",
       "20"},
      {&erlangB,
       "lines",
       &strict,
       {{"traffic", "10%"}, {"desired", "1"}},
       "traffic \"10%\" is not a number"},
      {&erlangB,
       "lines",
       &strict,
       {{"traffic", "10"}, {"desired", "%"}},
       "desired \"%\" is not a number without exponent"},
      {&erlangB,
       "lines",
       &strict,
       {{"traffic", "10"}, {"desired", "-1%"}},
       "desired -1% is below 0"},
      {&staffing, "staffing", &strict, form({{"shrinkage", "30 %"}}), "",
       "shrinkage", "30"},
      {&staffing, "staffing", &strict, form({{"service-level", "80%"}}), "",
       "service-level", "80"},
      // A percentage below 1 without its sign, where none is likely.
      {&staffing, "staffing", &strict, form({{"service-level", "0.8"}}),
       "service-level 0.8 is 0.8 %: write 80 for 80 %, or 0.8% for 0.8 %"},
      {&staffing, "staffing", &comma, form({{"max-occupancy", "0,85"}}),
       "max-occupancy 0,85 is 0,85 %: write 85 for 85 %, or 0,85% for "
       "0,85 %"},
      {&staffing, "staffing", &strict, form({{"service-level", "0.8%"}}), "",
       "service-level", "0.8"},
      {&staffing, "staffing", &strict, form({{"service-level", "0"}}), "",
       "service-level", "0"},
      {&staffing, "staffing", &strict, form({{"shrinkage", "0.3"}}), "",
       "shrinkage", "0.3"},
      {&staffing, "staffing", &strict, form({{"max-abandoned", "0.5"}}), "",
       "max-abandoned", "0.5"},
      {&erlangB,
       "lines",
       &strict,
       {{"traffic", "10"}, {"desired", "0.01"}},
       "",
       "desired",
       "0.01"},
      // Durations in the fields in seconds, and an AHT in days.
      {&staffing, "staffing", &strict, form({{"aht", "0:03:00"}}), "", "aht",
       "180"},
      {&staffing, "staffing", &strict, form({{"answer-within", "0:20"}}), "",
       "answer-within", "20"},
      {&staffing, "staffing", &strict, form({{"patience", "2:00"}}), "",
       "patience", "120"},
      {&staffing, "staffing", &comma, form({{"aht", "0:00:00,5"}}), "", "aht",
       "0.5"},
      {&staffing, "staffing", &strict, form({{"calls", "1:00"}}),
       "calls \"1:00\" is not a number"},
      {&erlangC,
       "waiting",
       &strict,
       {{"traffic", "1:00"}, {"lines", "2"}},
       "traffic \"1:00\" is not a number"},
      {&staffing, "staffing", &strict, form({{"aht", "0.00208333333333333"}}),
       "aht 0.00208333 looks like a spreadsheet duration in days (180 s): "
       "write 180 or 0:03:00"},
      {&staffing, "staffing", &comma, form({{"aht", "0,5"}}),
       "aht 0,5 looks like a spreadsheet duration in days (43200 s): write "
       "43200 or 12:00:00"},
      {&staffing, "staffing", &strict, form({{"aht", "1e-9"}}),
       "aht 1e-09 is below 1 s: write the handle time in seconds"},
      {&staffing, "staffing", &strict, form({{"aht", "1"}}), "", "aht", "1"},
      {&staffing, "staffing", &strict, form({{"answer-within", "0.5"}}), "",
       "answer-within", "0.5"},
      // A point before three digits in a ';' file.
      {&staffing, "staffing", &semicolon, form({{"calls", "1.234"}}),
       "calls \"1.234\" may be 1.234 or 1234: give --decimal-point or "
       "--decimal-comma"},
      {&staffing, "staffing", &semicolon, form({{"shrinkage", "12.500%"}}),
       "shrinkage \"12.500%\" may be 12.500 or 12500: give --decimal-point or "
       "--decimal-comma"},
      {&staffing, "staffing", &semicolon, form({{"calls", "1.23"}}), "",
       "calls", "1.23"},
      {&staffing, "staffing", &pointSaid, form({{"calls", "1.234"}}), "",
       "calls", "1.234"},
      {&staffing, "staffing", &strict, form({{"calls", "1.234"}}), "", "calls",
       "1.234"},
      // As typed, the window's reading of all of them.
      {&erlangB,
       "blocking",
       &asTyped,
       {{"traffic", "1e2.5"}, {"lines", "&HFFFFFFFFFFFFFFFF"}},
       "",
       "lines",
       "&HFFFFFFFFFFFFFFFF"},
      {&staffing, "staffing", &asTyped,
       form({{"service-level", "80%"}, {"aht", "0:03:00"}}), "", "aht",
       "0:03:00"},
      {&staffing, "staffing", &asTyped, form({{"service-level", "0.8"}}), "",
       "service-level", "0.8"},
  };
  for (const Case& c : cases) {
    const Prepared prepared = Prepare(*c.page, c.command, *c.rules, c.texts);
    // Prints all the texts of the case, with those form() filled in, as many cases share a page
    // and command.
    SCOPED_TRACE(testing::PrintToString(c.texts));
    EXPECT_EQ(prepared.message, c.message);
    if (c.message.empty()) {
      // One field is compared for each accepted case. at() throws for a name that is not in the
      // map, so a misspelled field fails the test.
      EXPECT_EQ(prepared.texts.at(c.field), c.given);
    }
  }
}

}  // namespace
}  // namespace zandrel
