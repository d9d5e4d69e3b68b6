// Each problem of the table engine in each front end's words: zandrel-cli's
// (options, columns, as it always said them), zandrel.mjs's (its option
// keys, no dashes, no zandrel-cli) and the browser page's (the field's
// label). Every kind has a row here.
#include "cli/problem_words.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tables/problem.h"
#include "tables/table_pages.h"
#include "web/problem_words.h"

namespace zandrel {
namespace {

// The result of FindAnyPage is dereferenced unchecked, so name must be a page the tables hold. Of
// stores the address of what comes back, so this has to return a reference to the table's own
// entry; a copy would leave the problem pointing at a dead object.
const PageEntry& Page(std::string_view name) { return *FindAnyPage(name); }

// The lookup is within one page because the same name has another label on each: "lines" is
// labelled "Lines:n" on erlang-b, "n" on erlang-c and "Lines n" on engset. The labelled words in
// the cases depend on getting the right page's entry.
const FieldEntry* Field(std::string_view page, std::string_view name) {
  return FindField(Page(page), name);
}

const CommandEntry* Command(std::string_view page, std::string_view name) {
  // Staffing has a single command, so its first entry is taken and name is ignored; the rows can
  // pass "" there. Other pages look the name up.
  return IsStaffing(Page(page)) ? &Page(page).commands.front()
                                : FindCommand(Page(page), name);
}

// A problem on page and command, about field, with name, text and details.
Problem Of(ProblemKind kind, std::string_view page = {},
           std::string_view command = {}, std::string_view field = {},
           std::string name = {}, std::string text = {},
           std::string detail = {}, std::string more = {}) {
  Problem problem;
  problem.kind = kind;
  // An empty page leaves page and command as Problem sets them by default, which suits the kinds
  // that concern no page, such as most sweep and rename shapes. Looking up an empty name would
  // break Page's precondition.
  if (!page.empty()) {
    problem.page = &Page(page);
    // Set even when the caller gives no command: Command then gets an empty name, which on
    // staffing still yields its one command.
    problem.command = Command(page, command);
  }
  // The field is searched for on page, so a row that gives a field must give a page as well.
  if (!field.empty()) problem.field = Field(page, field);
  // The name is what the user wrote and can differ from the field it stands for. For
  // kColumnAlsoGiven the name "Calls" is quoted as it came, while the field supplies the option:
  // "Calls" is also given as --calls.
  problem.name = std::move(name);
  problem.text = std::move(text);
  problem.detail = std::move(detail);
  problem.more = std::move(more);
  return problem;
}

// Builds the one kind here that concerns a list of fields, which Of has no parameter for. Each
// name must be a field of page.
Problem Missing(std::string_view page, std::string_view command,
                std::vector<std::string_view> fields, bool withColumns) {
  Problem problem = Of(ProblemKind::kMissingFields, page, command);
  // The order is kept, as the words list the fields in it and ProblemJson reports the first one:
  // traffic before lines gives "erlang-c needs --traffic and --lines" and the field "traffic".
  for (std::string_view name : fields) {
    problem.fields.push_back(Field(page, name));
  }
  // Says whether a table column could supply the fields too, which lengthens the sentence. With
  // one field it ends in 'or a "calls" column', with several in "or columns of those names";
  // without it the sentence stops after the fields.
  problem.withColumns = withColumns;
  return problem;
}

// A field text's problem as strict reading gives it: the field by name.
Problem Refusal(ProblemKind kind, std::string_view page, std::string_view field,
                std::string text = {}, std::string detail = {},
                std::string more = {}) {
  // The field is passed twice on purpose: once to find the entry whose label the browser shows,
  // once as the plain name that the other two front ends print. That is why a refusal reads "aht
  // is empty" for the command line, without dashes. No command is named, since these words don't
  // mention one.
  return Of(kind, page, {}, field, std::string(field), std::move(text),
            std::move(detail), std::move(more));
}

// One problem and the exact sentence expected from each front end. The texts cli and module must
// not be null, because they are compared as strings and cli is also appended to the trace.
struct WordsCase {
  Problem problem;
  const char* cli;
  const char* module;
  // Null means that the label form has no sentence of its own and is expected to equal module, so
  // such a row need not repeat the text.
  const char* labelled;
};

using K = ProblemKind;

// Built on first use: the pages are built from tables of their own, which
// a static array here could reach before they are.
const std::vector<WordsCase>& Cases() {
  // Arguments of Of after the kind are positional: page, command, field, name, text, detail, more.
  // What the last four hold depends on the kind. For kRenameUnknownField the name "AHT (s)" and
  // the detail "ahtt" join to "AHT (s)=ahtt"; for kMayBeThousands the detail "1.234" and more
  // "1234" are the two readings offered. A kind may have several rows where its wording branches,
  // as kMissingFields does for one or more fields, with or without columns.
  static const std::vector<WordsCase> cases = {
      {Of(K::kUnknownPage, {}, {}, {}, "erlang"), "unknown page \"erlang\"",
       "unknown page \"erlang\"; the pages are erlang-b, extended-erlang-b, "
       "erlang-c, engset, finite-queue, staffing",
       nullptr},
      {Of(K::kUnknownCommand, "erlang-b", "", {}, "wait"),
       "erlang-b has no command \"wait\"",
       "erlang-b has no command \"wait\"; its commands are blocking, lines, "
       "traffic",
       nullptr},
      {Of(K::kUnknownCommand, "staffing", "", {}, "agents"),
       "staffing has no command \"agents\"",
       "staffing has no command \"agents\"; its one command is staffing, or "
       "\"\"",
       nullptr},
      {Of(K::kUnknownField, "erlang-b", "lines", {}, "recall"),
       "erlang-b has no field --recall",
       "erlang-b has no field \"recall\"; its fields are traffic, lines, "
       "desired",
       nullptr},
      {Of(K::kUnknownField, "staffing", "", {}, "interval"),
       "staffing has no field --interval; keep it with --keep interval, or "
       "name "
       "its length interval-minutes",
       "staffing has no field \"interval\"; an interval's length is "
       "interval-minutes",
       nullptr},
      {Of(K::kFieldTwice, "erlang-b", "lines", "traffic", "traffic"),
       "--traffic is given twice", "traffic is given twice", nullptr},
      {Missing("erlang-b", "blocking", {"lines"}, false),
       "erlang-b needs --lines", "erlang-b needs lines", "Lines:n is empty"},
      {Missing("erlang-c", "waiting", {"traffic", "lines"}, false),
       "erlang-c needs --traffic and --lines",
       "erlang-c needs traffic and lines", "a (erl) and n are empty"},
      {Missing("staffing", "", {"calls"}, true),
       "staffing needs --calls or a \"calls\" column",
       "staffing needs calls or a \"calls\" column",
       "Calls is empty, and the table has no \"calls\" column"},
      {Missing("staffing", "", {"aht", "service-level", "answer-within"}, true),
       "staffing needs --aht, --service-level and --answer-within, or columns "
       "of those names",
       "staffing needs aht, service-level and answer-within, or columns of "
       "those names",
       "AHT (sec), Service level (%) and Answer within (sec) are empty, and "
       "the table has no columns of those names"},
      {Of(K::kSweptAndGiven, "erlang-b", "lines", "traffic"),
       "--traffic is given and also swept", "traffic is given and also swept",
       nullptr},
      {Of(K::kSweepNotRead, "erlang-b", "lines", "lines"),
       "erlang-b lines does not read \"lines\"; sweeping it repeats one row",
       "erlang-b lines does not read \"lines\"; sweeping it repeats one row",
       nullptr},
      {Of(K::kSweepShape), "--sweep needs NAME=FROM:TO:STEP",
       "sweep needs NAME=FROM:TO:STEP", nullptr},
      {Of(K::kSweepNumber, {}, {}, {}, {}, "", "FROM"),
       "--sweep FROM \"\" is not a finite decimal number",
       "sweep FROM \"\" is not a finite decimal number", "From is empty"},
      {Of(K::kSweepNumber, {}, {}, {}, {}, "1--2", "TO"),
       "--sweep TO \"1--2\" is not a finite decimal number",
       "sweep TO \"1--2\" is not a finite decimal number",
       "To \"1--2\" is not a number"},
      {Of(K::kSweepStepZero), "--sweep STEP must not be 0",
       "sweep STEP must not be 0", "Step must not be 0"},
      {Of(K::kSweepTooWide), "--sweep range is too wide for its STEP",
       "sweep range is too wide for its STEP",
       "From and To are too far apart for Step"},
      {Of(K::kSweepAway), "--sweep STEP goes away from TO",
       "sweep STEP goes away from TO", "Step goes away from To"},
      {Of(K::kSweepTooManyRows, {}, {}, {}, {}, {}, "10000000"),
       "--sweep would make more than 10000000 rows",
       "sweep would make more than 10000000 rows",
       "From, To and Step would make more than 10000000 rows"},
      {Of(K::kSweepUnknownField, "erlang-b", "lines", {}, "recall"),
       "erlang-b has no field \"recall\" to sweep",
       "erlang-b has no field \"recall\" to sweep", nullptr},
      {Of(K::kSweepNoValueText, "erlang-c", "lines-for-wait-beyond",
          "threshold", {}, "threshold=0:1e-300:1e-301", "1e-301"),
       "--sweep threshold=0:1e-300:1e-301: 1e-301 has no plain decimal text "
       "that \"threshold\" reads (it takes 0 and magnitudes 1e-294 to "
       "1.79769313486231e+308)",
       "sweep threshold=0:1e-300:1e-301: 1e-301 has no plain decimal text that "
       "\"threshold\" reads (it takes 0 and magnitudes 1e-294 to "
       "1.79769313486231e+308)",
       "T (sec) 1e-301 has no text the field reads (it takes 0 and magnitudes "
       "1e-294 to 1.79769313486231e+308)"},
      {Of(K::kSweepWordField, "staffing", "", "service-level-of"),
       "staffing reads \"service-level-of\" as a word, not a number; it "
       "cannot be swept",
       "staffing reads \"service-level-of\" as a word, not a number; it "
       "cannot be swept",
       nullptr},
      {Of(K::kKeepShape), "--keep needs NAME[,NAME...]",
       "keep needs NAME[,NAME...]", nullptr},
      {Of(K::kKeepTwice, {}, {}, {}, "a \" --b"),
       "--keep names \"a \\\" --b\" twice", "keep names \"a \\\" --b\" twice",
       nullptr},
      {Of(K::kRenameShape), "--rename needs OLD=NEW", "rename needs OLD=NEW",
       nullptr},
      {Of(K::kRenameTwice, {}, {}, {}, "AHT (s)"),
       "--rename names \"AHT (s)\" twice", "rename names \"AHT (s)\" twice",
       nullptr},
      {Of(K::kRenameUnknownField, "staffing", "", {}, "AHT (s)", {}, "ahtt"),
       "--rename \"AHT (s)=ahtt\": staffing has no field \"ahtt\" and --keep "
       "does not name it",
       "rename \"AHT (s)=ahtt\": staffing has no field \"ahtt\" and keep does "
       "not name it",
       nullptr},
      {Of(K::kColumnUnknown, "erlang-b", "blocking", {}, "speed"),
       "CSV header: erlang-b has no field \"speed\"; erlang-b blocking reads "
       "traffic, lines (--rename maps a column to one, --keep carries it "
       "unchanged)",
       "CSV header: erlang-b has no field \"speed\"; erlang-b blocking reads "
       "traffic, lines (rename maps a column to one, keep carries it "
       "unchanged)",
       nullptr},
      {Of(K::kColumnComputed, "erlang-b", "lines", {}, "lines"),
       "CSV header: lines is what erlang-b lines computes: rename the column, "
       "or keep it with --keep lines",
       "CSV header: lines is what erlang-b lines computes: rename the column, "
       "or keep it with keep lines",
       nullptr},
      {Of(K::kColumnTwice, {}, {}, {}, "--x"),
       "CSV header: \"--x\" appears twice", "CSV header: \"--x\" appears twice",
       nullptr},
      {Of(K::kColumnAlsoGiven, "staffing", "", "calls", "Calls"),
       "CSV header: \"Calls\" is also given as --calls",
       "CSV header: \"Calls\" is also given as calls", nullptr},
      {Of(K::kRenameNoColumn, {}, {}, {}, "AHT (s)", {}, "aht"),
       "--rename \"AHT (s)=aht\": the CSV header has no such column",
       "rename \"AHT (s)=aht\": the CSV header has no such column", nullptr},
      {Of(K::kKeepNoColumn, {}, {}, {}, "queue"),
       "--keep queue: the CSV header has no such column",
       "keep queue: the CSV header has no such column", nullptr},
      {Refusal(K::kFieldNotGiven, "erlang-b", "lines"), "lines is missing",
       "lines is missing", "Lines:n is empty"},
      {Refusal(K::kFieldEmpty, "staffing", "aht"), "aht is empty",
       "aht is empty", "AHT (sec) is empty"},
      {Refusal(K::kNotNumber, "staffing", "aht", "3m"),
       "aht \"3m\" is not a number", "aht \"3m\" is not a number",
       "AHT (sec) \"3m\" is not a number"},
      {Refusal(K::kNotPlainNumber, "erlang-c", "threshold", "1e2"),
       "threshold \"1e2\" is not a number without exponent",
       "threshold \"1e2\" is not a number without exponent",
       "T (sec) \"1e2\" is not a number without exponent"},
      {Refusal(K::kNotDecimalCommaNumber, "erlang-b", "traffic", "1.234"),
       "traffic \"1.234\" is not a number with a decimal comma (no points, "
       "blanks or apostrophes)",
       "traffic \"1.234\" is not a number with a decimal comma (no points, "
       "blanks or apostrophes)",
       "Traffic:a(erl) \"1.234\" is not a number with a decimal comma (no "
       "points, blanks or apostrophes)"},
      {Refusal(K::kTooLarge, "erlang-b", "traffic", "1e400"),
       "traffic 1e400 is too large", "traffic 1e400 is too large",
       "Traffic:a(erl) 1e400 is too large"},
      {Refusal(K::kTooSmall, "erlang-b", "traffic", "1e-310"),
       "traffic 1e-310 is too small", "traffic 1e-310 is too small",
       "Traffic:a(erl) 1e-310 is too small"},
      {Refusal(K::kMayBeThousands, "staffing", "calls", "1.234", "1.234",
               "1234"),
       "calls \"1.234\" may be 1.234 or 1234: give --decimal-point or "
       "--decimal-comma",
       "calls \"1.234\" may be 1.234 or 1234: give decimalPoint or "
       "decimalComma",
       "Calls \"1.234\" may be 1.234 or 1234: tick Decimal comma for 1234"},
      {Refusal(K::kBelowZero, "erlang-b", "traffic", "-10"),
       "traffic -10 is below 0", "traffic -10 is below 0",
       "Traffic:a(erl) -10 is below 0"},
      {Refusal(K::kPercentAsFraction, "staffing", "service-level", "0.8", "80"),
       "service-level 0.8 is 0.8 %: write 80 for 80 %, or 0.8% for 0.8 %",
       "service-level 0.8 is 0.8 %: write 80 for 80 %, or 0.8% for 0.8 %",
       "Service level (%) 0.8 is 0.8 %: write 80 for 80 %, or 0.8% for 0.8 %"},
      {Refusal(K::kDurationInDays, "staffing", "aht", "0.00208333", "180",
               "0:03:00"),
       "aht 0.00208333 looks like a spreadsheet duration in days (180 s): "
       "write 180 or 0:03:00",
       "aht 0.00208333 looks like a spreadsheet duration in days (180 s): "
       "write 180 or 0:03:00",
       "AHT (sec) 0.00208333 looks like a spreadsheet duration in days (180 "
       "s): write 180 or 0:03:00"},
      {Refusal(K::kBelowOneSecond, "staffing", "aht", "1e-09"),
       "aht 1e-09 is below 1 s: write the handle time in seconds",
       "aht 1e-09 is below 1 s: write the handle time in seconds",
       "AHT (sec) 1e-09 is below 1 s: write the handle time in seconds"},
      // A page's classic table: the rows' and the columns' fields by option,
      // key and label.
      {Of(K::kNoTable, "erlang-c"), "erlang-c has no table",
       "erlang-c has no table", nullptr},
      {Of(K::kTableRowsShape, "erlang-b", {}, "lines", {}, "1:x"),
       "--lines \"1:x\" is not FROM:TO with whole FROM and TO from 0",
       "lines \"1:x\" is not FROM:TO with whole FROM and TO from 0",
       "Lines:n \"1:x\" is not FROM:TO with whole FROM and TO from 0"},
      {Of(K::kTableRowsBackward, "engset", {}, "lines", {}, "5:1"),
       "--lines 5:1: FROM is above TO", "lines 5:1: FROM is above TO",
       "Lines n 5:1: FROM is above TO"},
      {Of(K::kTableTooManyRows, "erlang-b", {}, "lines", {}, "1:2000000",
          "1000000"),
       "--lines 1:2000000: a table has at most 1000000 rows",
       "lines 1:2000000: a table has at most 1000000 rows",
       "Lines:n 1:2000000: a table has at most 1000000 rows"},
      {Of(K::kTableTargets, "finite-queue", {}, "desired-blocking", {}, "1,,2",
          "100"),
       "--desired-blocking \"1,,2\" is not a list of up to 100 targets",
       "desired-blocking \"1,,2\" is not a list of up to 100 targets",
       "Desired blocking (%) \"1,,2\" is not a list of up to 100 targets"},
  };
  return cases;
}

// Works in two passes: the first compares the sentences and notes the kind of each row, the second
// uses those notes to find kinds that no row covered.
TEST(ProblemWordsTest, EachFrontEndWordsEachKind) {
  std::set<ProblemKind> worded;
  for (const WordsCase& c : Cases()) {
    // The comparisons below share their lines between all rows, so the trace is what tells which
    // row failed.
    SCOPED_TRACE(std::string(ProblemKindName(c.problem.kind)) + ": " + c.cli);
    worded.insert(c.problem.kind);
    EXPECT_EQ(CliWords(c.problem), c.cli);
    EXPECT_EQ(ModuleWords(c.problem), c.module);
    // A problem about nothing the page shows gets the module's words.
    EXPECT_EQ(LabelWords(c.problem), c.labelled ? c.labelled : c.module);
  }
  // Walks the enumerators by number, from 1 to kBelowOneSecond inclusive, which needs them to be
  // consecutive. Value 0 is not asked for a row.
  for (int kind = 1; kind <= static_cast<int>(K::kBelowOneSecond); ++kind) {
    // A set holds a kind once however many rows use it, so the count is 1 for kUnknownCommand with
    // its two rows and 0 only for a kind without a row.
    EXPECT_EQ(worded.count(static_cast<ProblemKind>(kind)), 1u)
        << ProblemKindName(static_cast<ProblemKind>(kind));
  }
}

// The browser's words never send the reader to zandrel-cli or an option:
// outside the quoted texts (the user's own) no "--" starts a word.
TEST(ProblemWordsTest, TheBrowsersWordsNameNoCommandLine) {
  // Drops quoted runs, leaving one quote mark for each. From keep names "a \" --b" twice it makes
  // keep names " twice, so the dashes in the user's own column name don't count.
  const auto unquoted = [](std::string_view text) {
    std::string out;
    bool quoted = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
      // An escaped character inside quotes is skipped with its backslash, before the quote test
      // below. Otherwise the \" in "a \" --b" would end the quoted run early, and the --b after it
      // would be taken for an option.
      if (quoted && text[at] == '\\') {
        ++at;
        continue;
      }
      // The state flips before the append, so an opening quote is already inside and is dropped,
      // while a closing one is outside again and is kept.
      if (text[at] == '"') quoted = !quoted;
      if (!quoted) out += text[at];
    }
    return out;
  };
  for (const WordsCase& c : Cases()) {
    // Both texts are checked because the page falls back on the module's sentence when there is no
    // labelled one. The list of temporaries lives until the loop ends, so the reference stays
    // valid.
    for (const std::string& words :
         {ModuleWords(c.problem), LabelWords(c.problem)}) {
      const std::string bare = unquoted(words);
      EXPECT_EQ(bare.find("zandrel-cli"), std::string::npos) << words;
      // The blank before the dashes limits this to the start of a word in mid-sentence; the next
      // check covers the start of the text, where no blank precedes them.
      EXPECT_EQ(bare.find(" --"), std::string::npos) << words;
      // Searching backwards from position 0 can match only there, so this is a "starts with" test:
      // any other text gives npos, which also differs from 0.
      EXPECT_NE(bare.rfind("--", 0), 0u) << words;
      EXPECT_EQ(bare.find("Try '"), std::string::npos) << words;
    }
  }
}

// Pins the JSON form of a problem. A problem about a field names it and has a null part; one about
// the sweep has a null field and names the part in lower case.
TEST(ProblemWordsTest, TheValueNamesTheFieldOrTheSweepsPart) {
  // A default-constructed problem becomes the JSON literal null, not an object with empty members,
  // so a reader can tell "no problem" with one test.
  EXPECT_EQ(ProblemJson({}), "null");
  // The field is given by its option name, "aht", while labelled uses the label, "AHT (sec)".
  // Quotes within the sentence must come out escaped, or the JSON would end the string at them.
  EXPECT_EQ(ProblemJson(Refusal(K::kNotNumber, "staffing", "aht", "3m")),
            "{\"kind\": \"not-a-number\", \"field\": \"aht\", \"part\": null, "
            "\"text\": \"3m\", \"labelled\": \"AHT (sec) \\\"3m\\\" is not a "
            "number\"}");
  // The part comes from the detail, "TO" turned into "to". The empty text is still written as "",
  // and it selects the wording "To is empty" over "is not a number".
  EXPECT_EQ(ProblemJson(Of(K::kSweepNumber, {}, {}, {}, {}, "", "TO")),
            "{\"kind\": \"sweep-number\", \"field\": null, \"part\": \"to\", "
            "\"text\": \"\", \"labelled\": \"To is empty\"}");
  // This problem has nothing but its kind, so the part "step" must follow from the kind, not from
  // a detail as in the case above. Only that member is searched for; the sentence is already
  // compared in the table of cases.
  EXPECT_NE(ProblemJson(Of(K::kSweepStepZero)).find("\"part\": \"step\""),
            std::string::npos);
  // Of several missing fields, the first gets the focus.
  EXPECT_EQ(
      ProblemJson(Missing("erlang-c", "waiting", {"traffic", "lines"}, false)),
      "{\"kind\": \"missing-fields\", \"field\": \"traffic\", \"part\": "
      "null, \"text\": \"\", \"labelled\": \"a (erl) and n are "
      "empty\"}");
}

}  // namespace
}  // namespace zandrel
