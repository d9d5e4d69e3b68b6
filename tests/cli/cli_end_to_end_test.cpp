// zandrel-cli run as a program: each mode's output must be what the page
// commands give through a memory form for the same field texts. The
// expectations are built here from the commands and from this file's own
// copy of the option names, not from the program's tables.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "child_process.h"
#include "numtext/number_to_text.h"
#include "pages/engset_page.h"
#include "pages/erlang_b_page.h"
#include "pages/erlang_c_page.h"
#include "pages/extended_erlang_b_page.h"
#include "pages/finite_queue_page.h"
#include "pages/memory_page_form.h"

namespace zandrel {
namespace {

// The build must define this macro as the path of the program, or the file does not compile. Each
// test hands it to RunProgram or RunProgramStreaming and so runs the program as a child process,
// while Press computes the expectation inside the test's own process.
const std::string kCli = ZANDREL_CLI_PATH;

using Command = void (*)(PageForm&);
using Texts = std::vector<std::pair<std::string, std::string>>;

// One control known three ways. A test meets the same control as an option, a JSON key or a CSV
// column through name, as a slot of the memory form through controlId, and as the left column of
// the text output through label.
struct Named {
  std::string name;
  // Ids have a meaning only together with their page. 1004 is the desired blocking on the loss
  // pages but the desired waiting time on erlang-c, and 1006 is an output on the first and the
  // hold time on the second, so look an id up through NamesOf and never across pages.
  int controlId;
  // Compared byte for byte with the start of a text line, so spacing and brackets count: "n" on
  // erlang-c, "Lines:n" on the loss pages.
  std::string label;
};

// The option names of the command line, and the outputs from top to bottom.
struct PageNames {
  // Ids must not repeat within this list, because Press turns the focused control back into a name
  // by its id. An id may well stand in both lists: on erlang-b, 1011 is the traffic typed in and
  // also the traffic computed.
  std::vector<Named> inputs;
  // The order matters. Press walks this list to order what it found, and ExpectedJson and the text
  // test then compare in that order, so swapping two entries changes the expected output.
  std::vector<Named> outputs;
};

// Returns a reference to a table that lives until the program ends. Shown keeps pointers into
// these tables, so they must stay static and unchanged; a table returned by value would leave
// those pointers dangling.
const PageNames& NamesOf(const std::string& page) {
  // Serves both erlang-b and extended-erlang-b. The recall entry belongs to the second alone: the
  // usage cases expect erlang-b to refuse --recall, so a test case for erlang-b must not give one.
  static const PageNames loss = {{{"traffic", 1011, "Traffic:a(erl)"},
                                  {"lines", 1009, "Lines:n"},
                                  {"desired", 1004, "Desired Blocking(%)"},
                                  {"recall", 1014, "Recall:r(%)"}},
                                 {{"blocking", 1006, "Blocking:B(%)"},
                                  {"traffic", 1011, "Traffic:a(erl)"},
                                  {"lines", 1009, "Lines:n"}}};
  // Here the results have controls of their own. Lines typed in sit at 1009 and lines computed at
  // 1029, so the same name leads to a different id depending on whether the inputs or the outputs
  // list is searched.
  static const PageNames delay = {{{"traffic", 1011, "a (erl)"},
                                   {"lines", 1009, "n"},
                                   {"desired-waiting", 1019, "P(>0) (%)"},
                                   {"desired-queue-length", 1014, "Lq"},
                                   {"hold-time", 1006, "h (sec)"},
                                   {"desired-wait-time", 1004, "Wq (sec)"},
                                   {"threshold", 1020, "T (sec)"},
                                   {"desired-beyond", 1021, "P(>T) (%)"}},
                                  {{"traffic", 1028, "a (erl)"},
                                   {"lines", 1029, "n"},
                                   {"waiting", 1030, "P(>0) (%)"},
                                   {"queue-length", 1031, "Lq"},
                                   {"wait-time", 1034, "Wq (sec)"},
                                   {"beyond", 1032, "P(>T) (%)"}}};
  // Traffic and lines share one control between input and output, as on the loss pages. A command
  // that computes lines writes 2003, the control the user could have typed into, and Press reports
  // it as an output because it looks at writes and not at the starting texts.
  static const PageNames engset = {
      {{"sources", 2001, "Sources S"},
       {"traffic", 2002, "Traffic A (erl)"},
       {"lines", 2003, "Lines n"},
       {"desired", 2004, "Desired call congestion (%)"}},
      {{"traffic", 2002, "Traffic A (erl)"},
       {"lines", 2003, "Lines n"},
       {"time-congestion", 2011, "Time congestion E (%)"},
       {"call-congestion", 2012, "Call congestion B (%)"},
       {"traffic-congestion", 2013, "Traffic congestion C (%)"},
       {"carried", 2014, "Carried Y (erl)"}}};
  // Lines and places are both read and written, and so stand in both lists under the same ids. The
  // computed figures from blocking to occupancy have ids from 3011 up that do not occur among the
  // inputs.
  static const PageNames finiteQueue = {
      {{"traffic", 3001, "Traffic a (erl)"},
       {"lines", 3002, "Lines n"},
       {"places", 3003, "Places q"},
       {"hold-time", 3004, "Hold time h (s)"},
       {"threshold", 3005, "Threshold T (s)"},
       {"desired-blocking", 3006, "Desired blocking (%)"},
       {"desired-beyond", 3007, "Desired P(>T) (%)"}},
      {{"lines", 3002, "Lines n"},
       {"places", 3003, "Places q"},
       {"blocking", 3011, "Blocking (%)"},
       {"waiting", 3012, "Waiting P(>0) (%)"},
       {"queue-length", 3013, "Queue length Lq"},
       {"wait-time", 3014, "Wait time Wq (s)"},
       {"beyond", 3015, "Beyond P(>T) (%)"},
       {"carried", 3016, "Carried (erl)"},
       {"occupancy", 3017, "Occupancy (%)"}}};
  if (page == "engset") return engset;
  if (page == "finite-queue") return finiteQueue;
  // The loss table is also the answer for a page name that is not known here, with no failure
  // raised. A new page therefore needs its own table and its own test above this line, or its
  // cases would be compared by the ids of the loss pages.
  return page == "erlang-c" ? delay : loss;
}

// Searches the inputs list alone, so an output name such as "blocking" is not found on erlang-b
// even though the page has that control.
int InputId(const std::string& page, const std::string& name) {
  for (const Named& input : NamesOf(page).inputs) {
    if (input.name == name) return input.controlId;
  }
  // ADD_FAILURE marks the test as failed and goes on, where an ASSERT would not compile in a
  // function that returns a value. The caller gets id 0, which no table uses, so a misspelled name
  // in a test case is reported and its text lands in no listed field.
  ADD_FAILURE() << "no field " << name;
  return 0;
}

// What the window shows after one press: the outputs given a non-empty text,
// top to bottom, the message and the focused field.
struct Shown {
  // The pointers refer to the static tables of NamesOf and stay valid after Press returns. The
  // entry is kept whole because the JSON test needs its name and the text test its label.
  std::vector<std::pair<const Named*, std::string>> outputs;
  // The bare message, without the "Calculation Error: " that the program puts before it on
  // standard error. JSON and the CSV error column carry it in this bare form.
  std::string message;
  // Decides the expected exit status, 1 when set and 0 otherwise. It is kept apart from the
  // message so that a message with an empty text would still count as a failure.
  bool failed = false;
  // The option name of the focused input, or empty when the focus is on no listed input;
  // ExpectedJson writes the empty case as null.
  std::string focus;
};

// Plays one button press without the program: it fills a memory form with the texts, runs the page
// command on it and reads back the recorded calls. This is the source of the expected results for
// the tests that do not spell them out as literals, so a change here shifts the expectations of
// many tests at once.
Shown Press(const std::string& page, Command command, const Texts& texts) {
  std::map<int, std::string> fields;
  // A name given twice keeps its later text, since both go to the same map slot. A field that is
  // not named stays out of the map altogether, which is not the same as giving it an empty text;
  // the cases use both.
  for (const auto& [name, text] : texts) fields[InputId(page, name)] = text;
  MemoryPageForm form(fields);
  command(form);
  std::map<int, std::string> written;
  // The calls are replayed in order, so the last non-empty text set on a control wins. Setting an
  // empty text is passed over and does not erase an earlier one: after "" and then "0.714" the
  // entry is "0.714", and a control that was merely cleared gets no entry and so is no output.
  for (const FormCall& call : form.Calls()) {
    if (call.kind == FormCallKind::kSet && !call.text.empty()) {
      written[call.controlId] = call.text;
    }
  }
  Shown shown;
  // Walking the table and not the map puts the outputs in page order, whatever order the command
  // wrote them in. On erlang-b the map would give 1006, 1009, 1011, that is blocking, lines,
  // traffic, while the page order is blocking, traffic, lines. A written id that is not in the
  // outputs list is dropped.
  for (const Named& output : NamesOf(page).outputs) {
    auto it = written.find(output.controlId);
    if (it != written.end()) shown.outputs.emplace_back(&output, it->second);
  }
  shown.failed = !form.Messages().empty();
  // Should a command show several messages, the first one counts. front() needs a non-empty list,
  // which the test of failed guarantees.
  if (shown.failed) shown.message = form.Messages().front();
  for (const Named& input : NamesOf(page).inputs) {
    if (input.controlId == form.Focus()) shown.focus = input.name;
  }
  return shown;
}

std::string ExpectedJson(const Shown& shown) {
  std::string json = "{\"outputs\": {";
  for (std::size_t i = 0; i < shown.outputs.size(); ++i) {
    if (i > 0) json += ", ";
    json += "\"" + shown.outputs[i].first->name + "\": \"" +
            shown.outputs[i].second + "\"";
  }
  json += "}, \"error\": ";
  // The choice stands in a statement of its own because + binds tighter than ?:, so inside a
  // longer chain it would need brackets. The null is written bare, without quotes, to be the JSON
  // null and not a text.
  json += shown.failed ? "\"" + shown.message + "\"" : "null";
  json += ", \"focus\": ";
  json += shown.focus.empty() ? "null" : "\"" + shown.focus + "\"";
  json += "}\n";
  return json;
}

// Turns a test case into a command line, keeping the order of its texts. Some cases put desired
// before traffic on purpose of that order alone being different from the page's, so the list must
// not be sorted here.
std::vector<std::string> Arguments(const std::string& page,
                                   const std::string& command,
                                   const Texts& texts) {
  std::vector<std::string> args = {page, command};
  for (const auto& [name, text] : texts) {
    // The separate form cannot carry a text that starts with "-".
    if (text.empty() || text[0] == '-') {
      args.push_back("--" + name + "=" + text);
    } else {
      args.push_back("--" + name);
      args.push_back(text);
    }
  }
  return args;
}

// Splits at "\n" and leaves it out of the pieces. A final newline ends the last line and does not
// begin another: "a\nb\n" gives two lines and "a\n\n" gives "a" and an empty one. An empty text
// gives none, which is what the text test needs when a failed command shows no outputs.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    // Without a further newline end is npos, and end - start is still larger than what remains, so
    // substr takes the rest of the text.
    lines.push_back(text.substr(start, end - start));
    // Needed before the next step: npos + 1 wraps round to 0, and the loop would start again at
    // the beginning without end.
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// One button press written twice, once in words for the program and once as a function for Press.
// Nothing checks that the two agree, so a wrong pair shows up as a difference in results and not
// as a broken case.
struct SingleCase {
  std::string page;
  std::string command;
  // Must be the page function behind the page and command names above, for instance
  // ErlangBLinesCommand for "erlang-b" and "lines".
  Command run;
  // Kept as a list of pairs and not a map, so that the options reach the program in the order
  // written in the case.
  Texts texts;
};

// Shared by the JSON and the text test, so a case added here is checked in both layouts. Both run
// with --as-typed, which lets texts like "abc", "" or "-5" reach the calculation as they would on
// the page. A page used here needs its table in NamesOf, and a message it provokes must be one
// that ExpectedJson can write without escaping.
const std::vector<SingleCase>& SingleCases() {
  static const std::vector<SingleCase> cases = {
      {"erlang-b",
       "blocking",
       ErlangBBlockingCommand,
       {{"traffic", "10"}, {"lines", "15"}}},
      {"erlang-b",
       "blocking",
       ErlangBBlockingCommand,
       {{"traffic", "1E1"}, {"lines", "15"}}},
      {"erlang-b",
       "blocking",
       ErlangBBlockingCommand,
       {{"traffic", "&H10"}, {"lines", "20"}}},
      {"erlang-b",
       "blocking",
       ErlangBBlockingCommand,
       {{"traffic", "-5"}, {"lines", "3"}}},
      {"erlang-b",
       "blocking",
       ErlangBBlockingCommand,
       {{"traffic", ""}, {"lines", ""}}},
      {"erlang-b",
       "blocking",
       ErlangBBlockingCommand,
       {{"traffic", "abc"}, {"lines", "5"}, {"desired", "7"}}},
      {"erlang-b",
       "blocking",
       ErlangBBlockingCommand,
       {{"traffic", "1e19"}, {"lines", "15"}}},
      {"erlang-b",
       "lines",
       ErlangBLinesCommand,
       {{"traffic", "10"}, {"desired", "1"}}},
      {"erlang-b",
       "lines",
       ErlangBLinesCommand,
       {{"desired", "1e3"}, {"traffic", "10"}, {"lines", "99"}}},
      {"erlang-b", "lines", ErlangBLinesCommand, {{"traffic", "10"}}},
      {"erlang-b",
       "traffic",
       ErlangBTrafficCommand,
       {{"lines", "18"}, {"desired", "1"}, {"traffic", "5"}}},
      {"erlang-b",
       "traffic",
       ErlangBTrafficCommand,
       {{"lines", "18"}, {"desired", "123.456"}, {"traffic", "5"}}},
      {"extended-erlang-b",
       "blocking",
       ExtendedErlangBBlockingCommand,
       {{"traffic", "10"}, {"lines", "15"}, {"recall", "50"}}},
      {"extended-erlang-b",
       "blocking",
       ExtendedErlangBBlockingCommand,
       {{"traffic", "10"}, {"lines", "15"}, {"recall", "150"}}},
      {"extended-erlang-b",
       "lines",
       ExtendedErlangBLinesCommand,
       {{"traffic", "100"}, {"desired", "5"}, {"recall", "50"}}},
      {"extended-erlang-b",
       "traffic",
       ExtendedErlangBTrafficCommand,
       {{"lines", "18"}, {"desired", "1"}, {"recall", "50"}}},
      {"extended-erlang-b",
       "traffic",
       ExtendedErlangBTrafficCommand,
       {{"lines", "18"}, {"desired", "-5"}}},
      {"erlang-c",
       "waiting",
       ErlangCWaitingCommand,
       {{"traffic", "10"}, {"lines", "12"}}},
      {"erlang-c",
       "waiting",
       ErlangCWaitingCommand,
       {{"traffic", "10"}, {"lines", "10"}}},
      {"erlang-c",
       "lines",
       ErlangCLinesCommand,
       {{"desired-waiting", "20"}, {"traffic", "10"}}},
      {"erlang-c",
       "lines",
       ErlangCLinesCommand,
       {{"desired-waiting", "0.009"}, {"traffic", "10"}}},
      {"erlang-c",
       "traffic",
       ErlangCTrafficCommand,
       {{"desired-waiting", "20"}, {"lines", "15"}}},
      {"erlang-c",
       "traffic",
       ErlangCTrafficCommand,
       {{"desired-waiting", "20"}, {"lines", "0"}}},
      {"erlang-c",
       "wait-time",
       ErlangCWaitTimeCommand,
       {{"traffic", "10"}, {"lines", "13"}, {"hold-time", "180"}}},
      {"erlang-c",
       "lines-for-wait-time",
       ErlangCLinesForWaitTimeCommand,
       {{"desired-wait-time", "20"}, {"traffic", "10"}, {"hold-time", "180"}}},
      {"erlang-c",
       "lines-for-queue-length",
       ErlangCLinesForQueueLengthCommand,
       {{"desired-queue-length", "0.5"}, {"traffic", "10"}}},
      {"erlang-c",
       "lines-for-queue-length",
       ErlangCLinesForQueueLengthCommand,
       {{"traffic", "0"}}},
      {"erlang-c",
       "wait-beyond",
       ErlangCWaitBeyondCommand,
       {{"traffic", "10"},
        {"lines", "13"},
        {"hold-time", "180"},
        {"threshold", "1e2"}}},
      {"erlang-c",
       "lines-for-wait-beyond",
       ErlangCLinesForWaitBeyondCommand,
       {{"desired-beyond", "20"},
        {"traffic", "10"},
        {"hold-time", "180"},
        {"threshold", "20"}}},
      {"engset",
       "blocking",
       EngsetBlockingCommand,
       {{"sources", "40"}, {"traffic", "10"}, {"lines", "12"}}},
      {"engset",
       "blocking",
       EngsetBlockingCommand,
       {{"sources", "40"}, {"traffic", "40"}, {"lines", "12"}}},
      {"engset",
       "lines",
       EngsetLinesCommand,
       {{"sources", "40"}, {"traffic", "10"}, {"desired", "1"}}},
      {"engset",
       "traffic",
       EngsetTrafficCommand,
       {{"sources", "40"}, {"lines", "17"}, {"desired", "1"}}},
      {"engset",
       "traffic",
       EngsetTrafficCommand,
       {{"sources", "40"}, {"lines", "41"}, {"desired", "1"}}},
      {"finite-queue",
       "figures",
       FiniteQueueFiguresCommand,
       {{"traffic", "10"},
        {"lines", "12"},
        {"places", "5"},
        {"hold-time", "180"},
        {"threshold", "20"}}},
      {"finite-queue",
       "figures",
       FiniteQueueFiguresCommand,
       {{"traffic", "10"},
        {"lines", "12"},
        {"places", "2.5"},
        {"hold-time", "180"},
        {"threshold", "20"}}},
      {"finite-queue",
       "lines",
       FiniteQueueLinesCommand,
       {{"traffic", "10"},
        {"places", "5"},
        {"hold-time", "180"},
        {"threshold", "20"},
        {"desired-beyond", "10"}}},
      {"finite-queue",
       "places",
       FiniteQueuePlacesCommand,
       {{"traffic", "20"}, {"lines", "10"}, {"desired-blocking", "40"}}},
      {"finite-queue",
       "places",
       FiniteQueuePlacesCommand,
       {{"traffic", "10"}, {"lines", "12"}, {"desired-blocking", "1"}}},
  };
  return cases;
}

// Names the case in a failure report, as in "erlang-b blocking traffic=10 lines=15". An empty text
// shows as "traffic=", which tells it from a field that was not given.
std::string Describe(const SingleCase& c) {
  std::string text = c.page + " " + c.command;
  for (const auto& [name, value] : c.texts) text += " " + name + "=" + value;
  return text;
}

// Compares the three channels of the program, standard output, status and standard error, with one
// Press per case. The checks are EXPECT and not ASSERT, so a case that differs does not hide the
// cases after it.
TEST(CliSingleTest, JsonIsWhatThePageShows) {
  for (const SingleCase& c : SingleCases()) {
    // Lives until the end of the loop body, so a failure inside names the case that caused it and
    // not the ones before.
    SCOPED_TRACE(Describe(c));
    const Shown shown = Press(c.page, c.run, c.texts);
    std::vector<std::string> args = Arguments(c.page, c.command, c.texts);
    args.push_back("--json");
    // The page commands take texts as typed, so the program must be told to do the same. Its
    // default reading is stricter: it refuses a text that is not a whole number and a missing
    // field, which would end many of these cases before the calculation.
    args.push_back("--as-typed");
    const ChildResult result = RunProgram(kCli, args, "");
    // The object is expected on standard output for a failed calculation too, with the message
    // under "error" and whatever outputs the page showed.
    EXPECT_EQ(result.out, ExpectedJson(shown));
    // Status 1 stands for a calculation that showed a message. The usage errors further down use
    // 2, so a case refused at the command line fails here even if it was expected to fail.
    EXPECT_EQ(result.exitCode, shown.failed ? 1 : 0);
    // The message is expected on both channels: bare inside the JSON, and here after the prefix
    // "Calculation Error: " and followed by a newline. A successful case must leave standard error
    // empty.
    EXPECT_EQ(result.err,
              shown.failed ? "Calculation Error: " + shown.message + "\n" : "");
  }
}

// Checks the layout by rule for every single case: the label comes first, the text last and
// nothing but spaces between. The exact widths are left to the literal lines of ExactTextLayout.
TEST(CliSingleTest, TextShowsLabelAndTextAligned) {
  for (const SingleCase& c : SingleCases()) {
    SCOPED_TRACE(Describe(c));
    const Shown shown = Press(c.page, c.run, c.texts);
    std::vector<std::string> args = Arguments(c.page, c.command, c.texts);
    args.push_back("--as-typed");
    const ChildResult result = RunProgram(kCli, args, "");
    EXPECT_EQ(result.exitCode, shown.failed ? 1 : 0);
    EXPECT_EQ(result.err,
              shown.failed ? "Calculation Error: " + shown.message + "\n" : "");
    const std::vector<std::string> lines = Lines(result.out);
    // ASSERT because the loop below uses the line number as an index into shown.outputs. With more
    // lines than outputs it would read past the end, so the test stops here, and the cases after
    // this one are not run.
    ASSERT_EQ(lines.size(), shown.outputs.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string& label = shown.outputs[i].first->label;
      const std::string& text = shown.outputs[i].second;
      // Compares the start of the line alone; the trace prints the whole line, since the
      // difference often lies in the part after the label.
      ASSERT_EQ(lines[i].compare(0, label.size(), label), 0) << lines[i];
      ASSERT_EQ(lines[i].substr(lines[i].size() - text.size()), text);
      // What is left after taking the label off the front and the text off the back. Both have
      // been asserted just above, since a line that lacks either would make this cut meaningless.
      const std::string gap = lines[i].substr(
          label.size(), lines[i].size() - label.size() - text.size());
      // Two spaces are the least, reached by the widest pair, and the other lines are padded. In
      // "Blocking:B(%)  0.714" the parts are 13, 2 and 5 characters, 20 in all; "Lines:n" and "18"
      // then need a gap of 11 to reach the same 20.
      EXPECT_GE(gap.size(), 2u);
      EXPECT_EQ(gap.find_first_not_of(' '), std::string::npos);
      EXPECT_EQ(lines[i].size(), lines[0].size());  // texts right-aligned
    }
  }
}

// Literal lines that do not go through Press, so a change in the page commands and a matching
// change in the program would still be noticed here. They also run without --as-typed and thereby
// show that the default reading gives plain numbers the usual results.
TEST(CliSingleTest, ExactTextLayout) {
  // The text column is as wide as its longest text. In the second case "P(>0) (%)" and "28.527"
  // make 9 + 2 + 6 = 17 characters, so "Lq" with "0.951" is padded by 10 spaces. This case also
  // mixes the joined and the separate option forms in one command line.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"erlang-b", "lines", "--traffic", "10", "--desired", "1"},
       "Blocking:B(%)  0.714\n"
       "Lines:n           18\n"},
      {{"erlang-c", "wait-beyond", "--traffic=10", "--lines=13", "--hold-time",
        "180", "--threshold", "20"},
       "P(>0) (%)  28.527\n"
       "Lq          0.951\n"
       "Wq (sec)   17.116\n"
       "P(>T) (%)  20.441\n"},
  };
  for (const auto& [args, out] : cases) {
    const ChildResult result = RunProgram(kCli, args, "");
    EXPECT_EQ(result.out, out);
    EXPECT_EQ(result.exitCode, 0);
  }
}

// Both forms are held against one expectation made by Press, not merely against each other, so an
// error common to the two would show as well.
TEST(CliSingleTest, BothOptionFormsTypeTheSameText) {
  // A text that is only partly a number makes the comparison sharper: the program must hand it on
  // unchanged and leave it to the page command what to make of "10.5abc".
  const std::string expected =
      ExpectedJson(Press("erlang-b", ErlangBBlockingCommand,
                         {{"traffic", "10.5abc"}, {"lines", "12"}}));
  const ChildResult separate =
      RunProgram(kCli,
                 {"erlang-b", "blocking", "--traffic", "10.5abc", "--lines",
                  "12", "--json", "--as-typed"},
                 "");
  const ChildResult joined =
      RunProgram(kCli,
                 {"erlang-b", "blocking", "--traffic=10.5abc", "--lines=12",
                  "--json", "--as-typed"},
                 "");
  EXPECT_EQ(separate.out, expected);
  EXPECT_EQ(joined.out, expected);
  // Everything after the first "=" is the text, "=" included.
  const ChildResult equals = RunProgram(
      kCli, {"erlang-b", "blocking", "--traffic==5", "--json", "--as-typed"},
      "");
  // Lines is given neither to the program nor to Press, so both sides compute with a field that
  // was never filled. With --as-typed that is not a usage error.
  EXPECT_EQ(equals.out, ExpectedJson(Press("erlang-b", ErlangBBlockingCommand,
                                           {{"traffic", "=5"}})));
}

// The expected CSV of a table: the input columns, the outputs not already a
// column, then "error"; outputs empty on a row that showed a message.
std::string CsvField(const std::string& text) {
  // A field is quoted when it holds a comma, a quote or a line break, and is otherwise returned as
  // it is; blanks alone do not cause quoting. The comma is built in, so this does not fit a table
  // written with another delimiter. The tests use it for the input they send as well as for the
  // output they expect.
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char ch : text) {
    quoted += ch;
    // A quote inside a quoted field is doubled: say "x" becomes "say ""x""" with the outer quotes
    // added.
    if (ch == '"') quoted += '"';
  }
  return quoted + "\"";
}

// Builds the expected table line by line through Press. Header can be called at any time, but
// Status and Errors report on the Row calls made before them, so make one Row call for each row of
// the input before asking for them.
struct TableOracle {
  std::string page;
  Command run;
  // Written by hand for the command under test. Row looks each name up among the shown outputs, so
  // the list fixes both which output columns the expected table has and their order.
  std::vector<std::string> commandOutputs;  // top to bottom
  // The input columns in the order of the CSV header, or the one swept field. The values passed to
  // Row are matched to them by position.
  std::vector<std::string> columns;
  // Fields with the same text in each row, given to the program as options. They are typed into
  // the page for each Row but get no column in the table.
  Texts constants;
  // Mutable because the tests hold their oracles as const, some of them inside const arrays, while
  // Row has to count. The count is never reset, so an oracle describes a single run of the
  // program.
  mutable int failedRows = 0;  // of the rows made so far

  // The exit status and standard error of the rows made so far.
  int Status() const { return failedRows > 0 ? 1 : 0; }
  // The caller passes the number of rows, since the oracle counts failed rows alone. One failure
  // in two rows gives "zandrel-cli: 1 of 2 rows have errors"; without failures the program is
  // expected to stay silent.
  std::string Errors(int rows) const {
    if (failedRows == 0) return "";
    return "zandrel-cli: " + std::to_string(failedRows) + " of " +
           std::to_string(rows) + " rows have errors\n";
  }

  // An exact comparison of names. Header uses it to mark a column as kept and Row to keep that
  // column's text out of the calculation, so the two agree on which columns are kept.
  bool IsOutput(const std::string& name) const {
    for (const std::string& output : commandOutputs) {
      if (output == name) return true;
    }
    return false;
  }

  // A column named like an output is kept, and written as "NAME (kept)".
  std::string Header() const {
    std::string line;
    for (const std::string& column : columns) {
      // Each name brings its own comma because "error" closes the line. With columns traffic,
      // lines, desired and outputs blocking, traffic this gives "traffic
      // (kept),lines,desired,blocking,traffic,error".
      line += column + (IsOutput(column) ? " (kept)," : ",");
    }
    for (const std::string& output : commandOutputs) line += output + ",";
    return line + "error\n";
  }

  // Makes one line of the table: the given values, a field for each output, then the message. It
  // needs a value for every column, an empty one included, because values are read by position.
  std::string Row(const std::vector<std::string>& values) const {
    Texts texts = constants;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (!IsOutput(columns[i])) texts.emplace_back(columns[i], values[i]);
    }
    const Shown shown = Press(page, run, texts);
    failedRows += shown.failed ? 1 : 0;
    std::string line;
    // The given values are echoed as texts and not as numbers, so "1E1" must come back as "1E1".
    // Kept columns are among them.
    for (const std::string& value : values) line += CsvField(value) + ",";
    for (const std::string& output : commandOutputs) {
      std::string text;
      // Outputs are matched by name, and one the page did not show leaves its field empty. The
      // number of fields in a line is therefore the same whether or not the row failed.
      for (const auto& [entry, shownText] : shown.outputs) {
        if (entry->name == output) text = shownText;
      }
      line += CsvField(text) + ",";
    }
    // The message is empty for a row without one, so such a line ends in a comma, as in
    // "10,0.714,18,". CsvField is needed here because a message may hold a comma or quotes.
    return line + CsvField(shown.message) + "\n";
  }
};

// Puts the columns in another order than the page has them, lines before traffic, so the program
// must go by the header and not by position.
TEST(CliCsvTest, EachRowIsWhatThePageShows) {
  const TableOracle oracle{"erlang-b",
                           ErlangBBlockingCommand,
                           {"blocking"},
                           {"lines", "traffic"},
                           {}};
  // The rows mix good numbers with texts that make the page show a message, because one bad row
  // must neither stop the table nor disturb its neighbours. The last four hold a comma, a byte
  // outside ASCII, quotes and a line break, which test the CSV reading and writing more than the
  // calculation.
  const std::vector<std::vector<std::string>> rows = {
      {"15", "10"},  {"15", "1E1"},      {"5", ""},          {"3", "-5"},
      {"5", "1e19"}, {"1e19", "10"},     {"20", "&H10"},     {"12", "1,5"},
      {"4", "\xE9"}, {"2", "say \"x\""}, {"7", "two\nlines"}};
  // The header ends in CR LF and the rows in LF alone, so the input mixes both line ends. The
  // expected output has LF throughout.
  std::string input = "lines,traffic\r\n";
  std::string expected = oracle.Header();
  for (const auto& row : rows) {
    // Quoting keeps "1,5" one field and lets "two\nlines" run over two physical lines while it
    // stays one row.
    input += CsvField(row[0]) + "," + CsvField(row[1]) + "\n";
    expected += oracle.Row(row);
  }
  input += "\n";  // a trailing empty line is no row, and is counted
  // The Windows-1252 "\xE9" is computed as given and written in UTF-8.
  const std::size_t ansi = expected.find("4,\xE9,");
  // replace throws if it is given npos, so a missing row has to stop the test here. The search
  // text includes the following comma to match the whole field.
  ASSERT_NE(ansi, std::string::npos);
  // Three bytes, "4," and the single byte E9, become four, with é as the pair C3 A9. The comma
  // after them is not replaced. This is done after Row, so Press computed with the original byte.
  expected.replace(ansi, 3, "4,\xC3\xA9");
  const ChildResult result =
      RunProgram(kCli, {"erlang-b", "blocking", "--csv", "--as-typed"}, input);
  // Rows with messages are written too, and counted.
  EXPECT_EQ(result.exitCode, oracle.Status());
  // Two notices in a fixed order: first the skipped empty line, then the count of failed rows. The
  // total is rows.size(), 11 here, so the empty line must not be counted as a row.
  EXPECT_EQ(result.err,
            "zandrel-cli: skipped 1 empty row at the end of the input\n" +
                oracle.Errors(static_cast<int>(rows.size())));
  EXPECT_EQ(result.out, expected);
}

// A column named like an output is refused (the usage errors), and kept
// with --keep beside the output the command computes.
TEST(CliCsvTest, AColumnNamedLikeAnOutputIsKeptBesideIt) {
  struct Case {
    TableOracle oracle;
    // Serves twice, as the command to run and as the name given to --keep. That works because each
    // command listed here is named after the output it solves for, and that output is also one of
    // the columns.
    std::string command;
    std::vector<std::vector<std::string>> rows;
  };
  // Each case has rows that compute beside rows with unusual or out-of-range texts, so the kept
  // value has to survive a failed row too. The third and fifth cases differ in where the kept
  // column stands: first in one, last in the other.
  const Case cases[] = {
      {{"erlang-b",
        ErlangBTrafficCommand,
        {"blocking", "traffic"},
        {"traffic", "lines", "desired"},
        {}},
       "traffic",
       {{"3", "18", "1"}, {"3", "18", "0"}, {"", "1e19", "1"}}},
      {{"erlang-c",
        ErlangCLinesCommand,
        {"lines", "waiting", "queue-length"},
        {"desired-waiting", "traffic", "lines"},
        {}},
       "lines",
       {{"20", "10", "99"}, {"150", "10", "99"}}},
      {{"extended-erlang-b",
        ExtendedErlangBLinesCommand,
        {"blocking", "lines"},
        {"lines", "traffic"},
        {{"desired", "5"}, {"recall", "50"}}},
       "lines",
       {{"7", "100"}, {"", "1e19"}}},
      {{"engset",
        EngsetLinesCommand,
        {"lines", "time-congestion", "call-congestion", "traffic-congestion",
         "carried"},
        {"sources", "traffic", "lines"},
        {{"desired", "1"}}},
       "lines",
       {{"40", "10", "99"}, {"40", "41", "99"}, {"1e6", "10", ""}}},
      {{"finite-queue",
        FiniteQueuePlacesCommand,
        {"places", "blocking", "waiting", "queue-length", "carried",
         "occupancy"},
        {"traffic", "lines", "places"},
        {{"desired-blocking", "1"}}},
       "places",
       {{"10", "12", "7"}, {"20", "10", "7"}, {"10", "0", "7"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.oracle.page + " " + c.command);
    std::string input;
    for (const std::string& column : c.oracle.columns) input += column + ",";
    // Turns the last comma into the line end, so "traffic,lines,desired," becomes a header line.
    // back() requires at least one column.
    input.back() = '\n';
    std::string expected = c.oracle.Header();
    for (const auto& row : c.rows) {
      // Values go in unquoted, so the rows above must not hold commas, quotes or line breaks. An
      // empty last value still works: 1e6, 10 and "" make "1e6,10,," and then "1e6,10," with its
      // third field empty.
      for (const std::string& value : row) input += value + ",";
      input.back() = '\n';
      expected += c.oracle.Row(row);
    }
    std::vector<std::string> args = {c.oracle.page, c.command};
    for (const auto& [name, text] : c.oracle.constants) {
      // The joined form suits any constant, also one that is empty or starts with "-".
      args.push_back("--" + name + "=" + text);
    }
    args.push_back("--csv");
    args.push_back("--as-typed");
    // Without --keep a column named like an output is a usage error with status 2, and no table
    // would be written.
    args.push_back("--keep=" + c.command);
    const ChildResult result = RunProgram(kCli, args, input);
    EXPECT_EQ(result.exitCode, c.oracle.Status());
    EXPECT_EQ(result.out, expected);
  }
}

// Strict reading on the pages that name their ranges: a target left empty
// is no target, a text not read whole is refused naming its field, and
// every row gives one row.
TEST(CliCsvTest, StrictRowsOfTheFiniteQueue) {
  // The expected rows are literals because Press takes texts as typed and so cannot give the
  // answers of the strict reading. The rows are, in turn, one target, the other target, neither, a
  // broken number, and both targets.
  const std::string input =
      "desired-blocking,desired-beyond\n1,\n,10\n,\n10abc,\n1,1e1\n";
  const ChildResult result =
      RunProgram(kCli,
                 {"finite-queue", "lines", "--traffic", "10", "--places", "5",
                  "--hold-time", "180", "--threshold", "20", "--csv"},
                 input);
  // Three rows share these figures, since either target alone and both together lead to 14 lines.
  // They can be checked by hand: of 10 erl offered, 0.947 % are blocked, which leaves 9.905
  // carried, and 9.905 / 14 is an occupancy of 70.75 %.
  const std::string figures = "14,0.947,14.650,0.244,4.441,8.198,9.905,70.752";
  EXPECT_EQ(result.out,
            "desired-blocking,desired-beyond,lines,blocking,waiting,"
            "queue-length,wait-time,beyond,carried,occupancy,error\n"
            "1,," +
                figures + ",\n" + ",10," + figures +
                ",\n"
                ",,,,,,,,,,line 4: the row is empty\n"
                "10abc,,,,,,,,,,\"desired-blocking \"\"10abc\"\" is not a "
                "number\"\n"
                "1,1e1," +
                figures + ",\n");
  // Two of the five rows are refused; the other three are still written, but the status reports
  // the failures.
  EXPECT_EQ(result.exitCode, 1);
}

// The classic table as a program: CSV by default, one JSON object with
// --json, rows with a message counted (status 1), usage errors status 2.
TEST(CliClassicTableTest, WritesTheTableAndRefusesWhatMakesNone) {
  const ChildResult csv = RunProgram(
      kCli, {"erlang-b", "table", "--lines", "1:2", "--desired", "1,5"}, "");
  // Rows are line counts and columns are blocking targets; the cells hold the traffic. One line
  // blocks a / (1 + a), so 5 % allows 0.05 / 0.95 = 0.0526 erl, and the cell reads 0.052, not the
  // rounded 0.053. In the same way the 0.1526 erl of two lines at 1 % reads 0.152.
  EXPECT_EQ(csv.out, "lines,1,5,error\n1,0.010,0.052,\n2,0.152,0.381,\n");
  EXPECT_EQ(csv.exitCode, 0);
  const ChildResult json =
      RunProgram(kCli,
                 {"finite-queue", "table", "--places", "5", "--lines", "12",
                  "--desired-blocking", "1", "--json"},
                 "");
  // Newlines stand inside the object, after the opening of "table" and after its last row, so a
  // row occupies a line of its own. Numbers are written as texts, in quotes, including the targets
  // and the line count.
  EXPECT_EQ(json.out,
            "{\"rows\": \"lines\", \"columns\": \"desired-blocking\", "
            "\"cells\": \"traffic\", \"targets\": [\"1\"], \"table\": [\n"
            "{\"lines\": \"12\", \"traffic\": [\"8.453\"], \"error\": "
            "null}\n]}\n");
  const ChildResult rowErrors = RunProgram(
      kCli,
      {"engset", "table", "--sources", "3", "--lines", "2:3", "--desired", "1"},
      "");
  EXPECT_EQ(rowErrors.exitCode, 1);
  // One row of the two fails and the other is computed, so the table is written and the status is
  // 1, not 2. The count on standard error has the same wording as for CSV rows.
  EXPECT_EQ(rowErrors.err, "zandrel-cli: 1 of 2 rows have errors\n");
  // In turn: no blocking target, a sweep beside the table, a range that runs downwards, and no
  // range of lines. The failure trace prints args[2], so an entry added here needs at least three
  // arguments.
  const std::vector<std::vector<std::string>> refused = {
      {"erlang-c", "table", "--lines", "1:3"},
      {"erlang-b", "table", "--lines", "1:3", "--desired", "1", "--sweep",
       "lines=1:3:1"},
      {"erlang-b", "table", "--lines", "3:1", "--desired", "1"},
      {"erlang-b", "table", "--desired", "1"},
  };
  for (const auto& args : refused) {
    const ChildResult result = RunProgram(kCli, args, "");
    EXPECT_EQ(result.exitCode, 2) << args[0] << " " << args[2];
    // A refused table leaves standard output empty, without even a header, so a script cannot
    // mistake it for a table with no rows.
    EXPECT_EQ(result.out, "");
  }
}

// Sweeps 200 values in the default reading although Press works as typed. The two agree here
// because the swept texts are plain whole numbers and the one constant is as well.
TEST(CliSweepTest, ClassicErlangBTable) {
  const TableOracle oracle{"erlang-b",
                           ErlangBLinesCommand,
                           {"blocking", "lines"},
                           {"traffic"},
                           {{"desired", "1"}}};
  std::string expected = oracle.Header();
  // The text from NumberToText is both what Press types into the traffic field and what is
  // expected in the traffic column, so the program has to write its swept values in that same
  // form.
  for (int a = 1; a <= 200; ++a) expected += oracle.Row({NumberToText(a)});
  const ChildResult result = RunProgram(
      kCli,
      {"erlang-b", "lines", "--sweep", "traffic=1:200:1", "--desired", "1"},
      "");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out, expected);
  // Known rows of the table.
  EXPECT_NE(result.out.find("\n10,0.714,18,\n"), std::string::npos);
  // 200 rows and the header. Lines adds no entry for the final newline, so the count is exact.
  EXPECT_EQ(Lines(result.out).size(), 201u);
}

TEST(CliSweepTest, FractionalAndDescendingSteps) {
  struct Case {
    // Holds the constants that args gives as options; the two lists must be kept in step by hand.
    TableOracle oracle;
    std::vector<std::string> args;
    // The numbers the sweep should visit, both ends included. They are written out here and not
    // computed from the sweep text, so an error in counting the steps cannot appear on both sides.
    std::vector<double> values;
  };
  // The tenths are the doubles that i * 0.1 gives: 3 * 0.1 is 0.30000000000000004 and 8 * 0.1 is
  // 0.8, whereas adding 0.1 eight times gives 0.7999999999999999. The recall sweep runs downwards
  // past zero, 100 - 3 * 40 = -20, and reaches its end exactly; the last case goes down by one
  // step.
  const Case cases[] = {
      {{"erlang-c",
        ErlangCWaitingCommand,
        {"waiting", "queue-length"},
        {"traffic"},
        {{"lines", "2"}}},
       {"erlang-c", "waiting", "--lines", "2", "--sweep=traffic=0:1:0.1"},
       {0, 0.1, 0.2, 0.30000000000000004, 0.4, 0.5, 0.6000000000000001,
        0.7000000000000001, 0.8, 0.9, 1}},
      {{"extended-erlang-b",
        ExtendedErlangBBlockingCommand,
        {"blocking"},
        {"recall"},
        {{"traffic", "10"}, {"lines", "15"}}},
       {"extended-erlang-b", "blocking", "--traffic", "10", "--sweep",
        "recall=100:-20:-40", "--lines", "15"},
       {100, 60, 20, -20}},
      {{"erlang-b",
        ErlangBLinesCommand,
        {"blocking", "lines"},
        {"desired"},
        {{"traffic", "10"}}},
       {"erlang-b", "lines", "--traffic", "10", "--sweep", "desired=2:1:-1"},
       {2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.oracle.page);
    std::string expected = c.oracle.Header();
    for (double value : c.values)
      expected += c.oracle.Row({NumberToText(value)});
    std::vector<std::string> args = c.args;
    args.push_back("--as-typed");  // a recall of -20 is refused otherwise
    const ChildResult result = RunProgram(kCli, args, "");
    // Asked after the loop over the values, since Status knows just the rows already made.
    EXPECT_EQ(result.exitCode, c.oracle.Status());
    EXPECT_EQ(result.out, expected);
  }
}

// Threshold and P(>T) are read without exponent; the sweep writes them as
// plain decimals, so each row is computed at the value it names (as "1e-06"
// the threshold would read as 1 s).
TEST(CliSweepTest, PlainFieldsGetPlainDecimals) {
  // The threshold is the swept column here, while lines, the first output, is what the command
  // solves for. The other three fields the command reads are constants and must be repeated in the
  // arguments below.
  const TableOracle oracle{
      "erlang-c",
      ErlangCLinesForWaitBeyondCommand,
      {"lines", "waiting", "queue-length", "wait-time", "beyond"},
      {"threshold"},
      {{"traffic", "10"}, {"hold-time", "180"}, {"desired-beyond", "20"}}};
  std::string expected = oracle.Header();
  // Written as literal texts and not through NumberToText, because the plain decimal spelling is
  // the thing under test. From 0 to 0.000001 in steps of 0.0000002 there are five steps and so six
  // rows.
  for (const char* threshold :
       {"0", "0.0000002", "0.0000004", "0.0000006", "0.0000008", "0.000001"}) {
    expected += oracle.Row({threshold});
  }
  const ChildResult result =
      RunProgram(kCli,
                 {"erlang-c", "lines-for-wait-beyond", "--traffic", "10",
                  "--hold-time", "180", "--desired-beyond", "20", "--sweep",
                  "threshold=0:0.000001:0.0000002"},
                 "");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out, expected);
  EXPECT_NE(oracle.Row({"0.000001"}), oracle.Row({"1"}));
}

// One command line that must be refused, with the complete texts the user should see. The test
// builds the whole of standard error from reason and pointer.
struct UsageCase {
  std::vector<std::string> args;
  // The bytes sent to standard input. They matter for the --csv cases that get as far as reading a
  // header; many others leave them empty.
  std::string input;
  // The text after "zandrel-cli: " up to the line end, compared in full.
  std::string reason;
  // The help command offered to the user, as narrow as the arguments allow: the general help
  // without a valid page, the page's help without a valid command, and otherwise the help of the
  // command.
  std::string pointer;
  std::string out = "";  // rows written before the error
};

// Many cases have more than one thing wrong, so they also fix which is reported. A malformed
// --keep list with empty input is reported as such, not as an empty CSV, which means options are
// judged before the input is read.
TEST(CliUsageTest, UsageErrorsExitTwoWithOneLineAndAPointer) {
  using namespace std::string_literals;
  // Inputs with a zero byte need the s suffix: a plain literal converts only up to the first \0,
  // and "traf\0fic" would arrive as "traf". Take care with what follows an escape too. \0 also
  // takes up to two more octal digits and \x takes as many hex digits as follow, so a digit or a
  // letter from a to f right after one would change the byte; splitting the literal avoids that.
  const UsageCase cases[] = {
      {{}, "", "missing PAGE", "zandrel-cli --help"},
      {{"--json"}, "", "missing PAGE before --json", "zandrel-cli --help"},
      {{"erlang-d"}, "", "unknown page \"erlang-d\"", "zandrel-cli --help"},
      {{"erlang-b"},
       "",
       "missing COMMAND after erlang-b",
       "zandrel-cli erlang-b --help"},
      {{"erlang-c", "clear"},
       "",
       "erlang-c has no command \"clear\"",
       "zandrel-cli erlang-c --help"},
      {{"erlang-b", "blocking", "--recall", "5"},
       "",
       "erlang-b has no field --recall",
       "zandrel-cli erlang-b blocking --help"},
      {{"erlang-c", "waiting", "--desired", "5"},
       "",
       "erlang-c has no field --desired",
       "zandrel-cli erlang-c waiting --help"},
      {{"erlang-b", "blocking", "--traffic", "-5"},
       "",
       "--traffic needs a value; write --traffic=TEXT for a text that starts "
       "with \"-\"",
       "zandrel-cli erlang-b blocking --help"},
      {{"erlang-b", "blocking", "--traffic"},
       "",
       "--traffic needs a value",
       "zandrel-cli erlang-b blocking --help"},
      {{"erlang-b", "blocking", "--lines", "1", "--lines=2"},
       "",
       "--lines is given twice",
       "zandrel-cli erlang-b blocking --help"},
      {{"erlang-b", "blocking", "--json", "--csv"},
       "",
       "only one of --json, --csv and --sweep may be given (--csv)",
       "zandrel-cli erlang-b blocking --help"},
      {{"erlang-b", "blocking", "--json=yes"},
       "",
       "--json takes no value",
       "zandrel-cli erlang-b blocking --help"},
      {{"erlang-b", "blocking", "10"},
       "",
       "unexpected argument \"10\"",
       "zandrel-cli erlang-b blocking --help"},
      {{"erlang-b", "blocking", "-t", "10"},
       "",
       "unknown option -t",
       "zandrel-cli erlang-b blocking --help"},
      {{"erlang-b", "lines", "--sweep", "traffic=1:200:0"},
       "",
       "--sweep STEP must not be 0",
       "zandrel-cli erlang-b lines --help"},
      {{"erlang-b", "lines", "--sweep", "traffic=1:200:-1"},
       "",
       "--sweep STEP goes away from TO",
       "zandrel-cli erlang-b lines --help"},
      {{"erlang-b", "lines", "--sweep", "traffic=0:1e300:1"},
       "",
       "--sweep would make more than 10000000 rows",
       "zandrel-cli erlang-b lines --help"},
      {{"erlang-b", "lines", "--sweep", "recall=1:2:1"},
       "",
       "erlang-b has no field \"recall\" to sweep",
       "zandrel-cli erlang-b lines --help"},
      // No plain decimal text that ParseValue reads holds 1e-301 whole.
      {{"erlang-c", "lines-for-wait-beyond", "--sweep",
        "threshold=0:1e-300:1e-301"},
       "",
       "--sweep threshold=0:1e-300:1e-301: 1e-301 has no plain decimal text "
       "that \"threshold\" reads (it takes 0 and magnitudes 1e-294 to "
       "1.79769313486231e+308)",
       "zandrel-cli erlang-c lines-for-wait-beyond --help"},
      {{"erlang-b", "lines", "--traffic", "4", "--sweep", "traffic=1:2:1"},
       "",
       "--traffic is given and also swept",
       "zandrel-cli erlang-b lines --help"},
      // A sweep of a field the command does not read would repeat one row.
      {{"erlang-b", "lines", "--traffic", "10", "--desired", "1", "--sweep",
        "lines=1:2:1"},
       "",
       "erlang-b lines does not read \"lines\"; sweeping it repeats one row",
       "zandrel-cli erlang-b lines --help"},
      {{"erlang-c", "waiting", "--lines", "5", "--sweep", "hold-time=1:2:1"},
       "",
       "erlang-c waiting does not read \"hold-time\"; sweeping it repeats "
       "one row",
       "zandrel-cli erlang-c waiting --help"},
      // A sweep's values are numbers; service-level-of takes a word, so
      // every row would be an error: refused before any row.
      {{"staffing", "--calls", "100", "--aht", "180", "--service-level", "80",
        "--answer-within", "20", "--patience", "100", "--sweep",
        "service-level-of=1:2:1"},
       "",
       "staffing reads \"service-level-of\" as a word, not a number; it "
       "cannot be swept",
       "zandrel-cli staffing --help"},
      {{"staffing", "--sweep=service-level-of=1:2:1", "--calls", "100"},
       "",
       "staffing reads \"service-level-of\" as a word, not a number; it "
       "cannot be swept",
       "zandrel-cli staffing --help"},
      {{"erlang-b", "lines", "--jsonl"},
       "",
       "--jsonl goes with --csv or --sweep",
       "zandrel-cli erlang-b lines --help"},
      {{"erlang-b", "lines", "--jsonl", "--json"},
       "",
       "--jsonl goes with --csv or --sweep",
       "zandrel-cli erlang-b lines --help"},
      {{"erlang-b", "lines", "--csv", "--jsonl=yes"},
       "",
       "--jsonl takes no value",
       "zandrel-cli erlang-b lines --help"},
      {{"erlang-b", "lines", "--strict=1"},
       "",
       "--strict takes no value",
       "zandrel-cli erlang-b lines --help"},
      {{"erlang-b", "lines", "--keep", "site"},
       "",
       "--keep goes with --csv",
       "zandrel-cli erlang-b lines --help"},
      {{"erlang-b", "lines", "--keep", "site", "--sweep", "traffic=1:2:1"},
       "",
       "--keep goes with --csv",
       "zandrel-cli erlang-b lines --help"},
      {{"erlang-b", "lines", "--csv", "--summary"},
       "",
       "--summary goes with staffing --csv",
       "zandrel-cli erlang-b lines --help"},
      {{"staffing", "--sweep", "calls=1:2:1", "--summary"},
       "",
       "--summary goes with staffing --csv",
       "zandrel-cli staffing --help"},
      {{"staffing", "--csv", "--summary", "day.json"},
       "",
       "--summary takes its file as --summary=FILE, not \"day.json\"",
       "zandrel-cli staffing --help"},
      {{"staffing", "--csv", "--summary="},
       "",
       "--summary= needs a file name",
       "zandrel-cli staffing --help"},
      {{"staffing", "--csv", "--summary", "--summary=a.json"},
       "",
       "--summary is given twice",
       "zandrel-cli staffing --help"},
      {{"erlang-b", "lines", "--csv", "--keep"},
       "",
       "--keep needs a value",
       "zandrel-cli erlang-b lines --help"},
      {{"erlang-b", "lines", "--csv", "--keep", "site,,date"},
       "",
       "--keep needs NAME[,NAME...]",
       "zandrel-cli erlang-b lines --help"},
      {{"erlang-b", "lines", "--csv", "--keep=site,"},
       "",
       "--keep needs NAME[,NAME...]",
       "zandrel-cli erlang-b lines --help"},
      {{"erlang-b", "lines", "--csv", "--keep", "site,Site"},
       "",
       "--keep names \"Site\" twice",
       "zandrel-cli erlang-b lines --help"},
      {{"erlang-b", "lines", "--csv", "--keep", "site", "--keep", "date"},
       "",
       "--keep is given twice",
       "zandrel-cli erlang-b lines --help"},
      {{"erlang-b", "lines", "--csv", "--keep", "site"},
       "traffic\n10\n",
       "--keep site: the CSV header has no such column",
       "zandrel-cli erlang-b lines --help"},
      {{"erlang-b", "lines", "--csv", "--keep", "site"},
       "site,traffic,SITE\n",
       "CSV header: \"SITE\" appears twice",
       "zandrel-cli erlang-b lines --help"},
      {{"erlang-b", "lines", "--delimiter", ";"},
       "",
       "--delimiter goes with --csv or --sweep",
       "zandrel-cli erlang-b lines --help"},
      {{"erlang-b", "lines", "--csv", "--delimiter", ";;"},
       "",
       "--delimiter must be one of , ; | or tab",
       "zandrel-cli erlang-b lines --help"},
      {{"erlang-b", "lines", "--csv", "--delimiter="},
       "",
       "--delimiter must be one of , ; | or tab",
       "zandrel-cli erlang-b lines --help"},
      {{"erlang-b", "lines", "--csv", "--delimiter", ";", "--delimiter=,"},
       "",
       "--delimiter is given twice",
       "zandrel-cli erlang-b lines --help"},
      // Header names in any case, so two spellings are one field.
      {{"erlang-b", "lines", "--csv"},
       "Traffic,TRAFFIC\n",
       "CSV header: \"TRAFFIC\" appears twice",
       "zandrel-cli erlang-b lines --help"},
      {{"erlang-b", "lines", "--desired", "1", "--csv"},
       "Desired\n1\n",
       "CSV header: \"Desired\" is also given as --desired",
       "zandrel-cli erlang-b lines --help"},
      // With --delimiter ';' a comma is no delimiter.
      {{"erlang-b", "lines", "--csv", "--delimiter", ";"},
       "traffic,desired\n",
       "CSV header: erlang-b has no field \"traffic,desired\"; erlang-b "
       "lines reads desired, traffic (--rename maps a column to one, --keep "
       "carries it unchanged)",
       "zandrel-cli erlang-b lines --help"},
      // Every missing field at once.
      {{"staffing", "--calls", "100"},
       "",
       "staffing needs --aht, --service-level and --answer-within",
       "zandrel-cli staffing --help"},
      {{"staffing", "--csv", "--service-level", "80"},
       "calls\n100\n",
       "staffing needs --aht and --answer-within, or columns of those names",
       "zandrel-cli staffing --help"},
      // A column the command computes is no input.
      {{"erlang-b", "lines", "--csv", "--desired", "1"},
       "traffic,lines\n10,15\n",
       "CSV header: lines is what erlang-b lines computes: rename the column, "
       "or keep it with --keep lines",
       "zandrel-cli erlang-b lines --help"},
      {{"erlang-b", "blocking", "--csv", "--lines", "15"},
       "traffic,Blocking:B(%)\n10,3\n",
       "CSV header: \"Blocking:B(%)\" is what erlang-b blocking computes: "
       "rename the column, or keep it with --keep \"Blocking:B(%)\"",
       "zandrel-cli erlang-b blocking --help"},
      {{"erlang-c", "lines", "--csv", "--desired-waiting", "20"},
       "traffic,n\n10,12\n",
       "CSV header: n is what erlang-c lines computes: rename the column, or "
       "keep it with --keep n",
       "zandrel-cli erlang-c lines --help"},
      {{"staffing", "--csv", "--aht", "180", "--service-level", "80",
        "--answer-within", "20"},
       "calls,agents,error\n100,14,\n",
       "CSV header: agents is what staffing computes: rename the column, or "
       "keep it with --keep agents",
       "zandrel-cli staffing --help"},
      // A label is its field's name, so it may not repeat the field.
      {{"staffing", "--csv", "--service-level", "80", "--answer-within", "20"},
       "calls,aht,AHT (sec)\n",
       "CSV header: \"AHT (sec)\" appears twice",
       "zandrel-cli staffing --help"},
      {{"staffing", "--csv", "--aht", "180", "--service-level", "80",
        "--answer-within", "20"},
       "calls, AHT (SEC) \n",
       "CSV header: \"AHT (SEC)\" is also given as --aht",
       "zandrel-cli staffing --help"},
      {{"erlang-b", "blocking", "--csv", "--rename", "Offered=traffic"},
       "lines\n15\n",
       "--rename \"Offered=traffic\": the CSV header has no such column",
       "zandrel-cli erlang-b blocking --help"},
      {{"erlang-b", "blocking", "--csv", "--rename", "Offered=offered"},
       "",
       "--rename \"Offered=offered\": erlang-b has no field \"offered\" and "
       "--keep does not name it",
       "zandrel-cli erlang-b blocking --help"},
      {{"erlang-b", "blocking", "--csv", "--rename", "Offered"},
       "",
       "--rename needs OLD=NEW",
       "zandrel-cli erlang-b blocking --help"},
      {{"erlang-b", "blocking", "--csv", "--rename", "a=traffic", "--rename",
        "A =lines"},
       "",
       "--rename names \"A\" twice",
       "zandrel-cli erlang-b blocking --help"},
      {{"erlang-b", "blocking", "--rename", "a=traffic", "--sweep",
        "traffic=1:2:1"},
       "",
       "--rename goes with --csv",
       "zandrel-cli erlang-b blocking --help"},
      {{"erlang-b", "blocking", "--csv", "--rename", "a=traffic"},
       "A,b\n",
       "CSV header: erlang-b has no field \"b\"; erlang-b blocking reads "
       "traffic, lines (--rename maps a column to one, --keep carries it "
       "unchanged)",
       "zandrel-cli erlang-b blocking --help"},
      {{"erlang-b", "blocking", "--csv", "--lines", "5"},
       "sep=;\n",
       "CSV input has no header after its sep= line",
       "zandrel-cli erlang-b blocking --help"},
      // A sep= line names the delimiter of what follows, not of itself.
      {{"erlang-b", "blocking", "--csv", "--lines", "5"},
       "sep=;\ntraffic,lines\n",
       "CSV header: erlang-b has no field \"traffic,lines\"; erlang-b "
       "blocking reads traffic, lines (--rename maps a column to one, --keep "
       "carries it unchanged)",
       "zandrel-cli erlang-b blocking --help"},
      {{"staffing", "--sweep", "calls=0:10:1", "--aht", "180",
        "--service-level", "80"},
       "",
       "staffing needs --answer-within",
       "zandrel-cli staffing --help"},
      {{"staffing", "--csv", "--keep", "interval", "--aht", "180",
        "--service-level", "80", "--answer-within", "20"},
       "interval\n08:00\n",
       "staffing needs --calls or a \"calls\" column",
       "zandrel-cli staffing --help"},
      {{"staffing", "--csv", "--aht", "180", "--service-level", "80",
        "--answer-within", "20"},
       "calls,queue\n100,sales\n",
       "CSV header: staffing has no field \"queue\"; staffing reads calls, "
       "interval-minutes, aht, service-level, answer-within, max-occupancy, "
       "shrinkage, patience, max-abandoned, asa-target, what-if-agents, "
       "service-level-of, short-abandon, "
       "risk, replications, seed, confidence "
       "(--rename maps a column to one, --keep carries it unchanged)",
       "zandrel-cli staffing --help"},
      {{"staffing", "lines"},
       "",
       "unexpected argument \"lines\"",
       "zandrel-cli staffing --help"},
      {{"staffing", "--traffic", "10"},
       "",
       "staffing has no field --traffic",
       "zandrel-cli staffing --help"},
      {{"erlang-b", "lines", "--csv"},
       "",
       "CSV input is empty; its first row must name fields",
       "zandrel-cli erlang-b lines --help"},
      {{"erlang-b", "lines", "--csv"},
       "traffic,speed\n1,2\n",
       "CSV header: erlang-b has no field \"speed\"; erlang-b lines reads "
       "desired, traffic (--rename maps a column to one, --keep carries it "
       "unchanged)",
       "zandrel-cli erlang-b lines --help"},
      {{"erlang-b", "lines", "--csv"},
       "traffic,traffic\n",
       "CSV header: \"traffic\" appears twice",
       "zandrel-cli erlang-b lines --help"},
      // A name is quoted whole, every byte shown, the quote closed.
      {{"erlang-b", "lines", "--csv"},
       "traf\0fic\n10\n"s,
       "CSV header: erlang-b has no field \"traf\\0fic\"; erlang-b lines reads "
       "desired, traffic (--rename maps a column to one, --keep carries it "
       "unchanged)",
       "zandrel-cli erlang-b lines --help"},
      {{"erlang-b", "lines", "--csv"},
       "traffic,\"\"\"date\"\"\tday\x01\"\n",
       "CSV header: erlang-b has no field \"\\\"date\\\"\\tday\\x01\"; "
       "erlang-b lines reads "
       "desired, traffic (--rename maps a column to one, --keep carries it "
       "unchanged)",
       "zandrel-cli erlang-b lines --help"},
      {{"erlang-b", "lines", "--csv"},
       "traffic,caf\xE9\n",
       "CSV header: erlang-b has no field \"caf\xC3\xA9\"; erlang-b lines "
       "reads "
       "desired, traffic (--rename maps a column to one, --keep carries it "
       "unchanged)",
       "zandrel-cli erlang-b lines --help"},
      {{"erlang-b", "lines", "--csv", "--keep", "caf\xC3\xA9"},
       "traffic,CAF\xC3\xA9,caf\xC3\xA9\n",
       "CSV header: \"caf\xC3\xA9\" appears twice",
       "zandrel-cli erlang-b lines --help"},
      // Excel's "Unicode text": UTF-16 LE with its mark, tabs between.
      {{"erlang-b", "lines", "--csv", "--delimiter", "\t"},
       "\xFF\xFEt\0r\0a\0f\0f\0i\0c\0\t\0d\0a\0t\0e\0\r\0\n\0"s,
       "CSV header: erlang-b has no field \"date\"; erlang-b lines reads "
       "desired, traffic (--rename maps a column to one, --keep carries it "
       "unchanged)",
       "zandrel-cli erlang-b lines --help"},
      // Bytes as they came when the mark is missing.
      {{"erlang-b", "lines", "--csv"},
       "t\0r\0\n\0"s,
       "CSV header: erlang-b has no field \"t\\0r\\0\"; erlang-b lines reads "
       "desired, traffic (--rename maps a column to one, --keep carries it "
       "unchanged)",
       "zandrel-cli erlang-b lines --help"},
      {{"erlang-b", "lines", "--desired", "1", "--csv"},
       "desired\n1\n",
       "CSV header: \"desired\" is also given as --desired",
       "zandrel-cli erlang-b lines --help"},
      {{"erlang-b", "blocking", "--lines", "15", "--csv"},
       "traffic\n10\n\"10\n",
       "CSV input, line 3: unclosed quote",
       "zandrel-cli erlang-b blocking --help",
       "traffic,blocking,error\n10,3.650,\n"},
      // Read strictly, every field a command reads must be given.
      {{"erlang-b", "blocking", "--csv"},
       "traffic\n10\n",
       "erlang-b needs --lines or a \"lines\" column",
       "zandrel-cli erlang-b blocking --help"},
      {{"erlang-c", "lines-for-wait-beyond", "--sweep", "traffic=1:2:1",
        "--threshold", "20", "--desired-beyond", "20"},
       "",
       "erlang-c needs --hold-time",
       "zandrel-cli erlang-c lines-for-wait-beyond --help"},
      {{"erlang-b", "lines", "--traffic", "10"},
       "",
       "erlang-b needs --desired",
       "zandrel-cli erlang-b lines --help"},
      {{"erlang-b", "lines", "--traffic", "10", "--crlf"},
       "",
       "--crlf goes with --csv or --sweep",
       "zandrel-cli erlang-b lines --help"},
      {{"erlang-b", "lines", "--traffic", "10", "--bom"},
       "",
       "--bom goes with --csv or --sweep",
       "zandrel-cli erlang-b lines --help"},
      // JSON has no byte order mark.
      {{"erlang-b", "lines", "--sweep", "traffic=1:2:1", "--desired", "1",
        "--jsonl", "--bom"},
       "",
       "--bom goes with CSV output, not --jsonl",
       "zandrel-cli erlang-b lines --help"},
      {{"erlang-b", "lines", "--csv", "--as-typed=1"},
       "",
       "--as-typed takes no value",
       "zandrel-cli erlang-b lines --help"},
      // A time-slot column named interval is no interval length.
      {{"staffing", "--csv", "--aht", "180", "--service-level", "80",
        "--answer-within", "20"},
       "interval,calls\n08:00,5\n",
       "CSV header: staffing has no field \"interval\"; keep it with --keep "
       "interval, or name its length interval-minutes",
       "zandrel-cli staffing --help"},
      {{"staffing", "--interval", "30", "--calls", "5", "--aht", "180",
        "--service-level", "80", "--answer-within", "20"},
       "",
       "staffing has no field --interval; keep it with --keep interval, or "
       "name its length interval-minutes",
       "zandrel-cli staffing --help"},
  };
  for (const UsageCase& c : cases) {
    std::string joined;
    for (const std::string& arg : c.args) joined += arg + " ";
    // The arguments alone identify the case in a failure report; cases that differ only in their
    // input, like the several headers for erlang-b lines --csv, are told apart by the reason
    // compared below.
    SCOPED_TRACE(joined);
    const ChildResult result = RunProgram(kCli, c.args, c.input);
    EXPECT_EQ(result.exitCode, 2);
    // Compares the whole of standard error, so a second message or a warning before the reason
    // would fail the case. The output always has two lines, the reason and the pointer.
    EXPECT_EQ(result.err,
              "zandrel-cli: " + c.reason + "\nTry '" + c.pointer + "'.\n");
    // Makes sure nothing was written beyond the rows the case allows, which for nearly all cases
    // means nothing at all.
    EXPECT_EQ(result.out, c.out);
  }
}

// Looks for key texts in order and leaves the wording and layout between them free, so help can be
// reworded without touching this test.
TEST(CliHelpTest, EveryLevelListsItsCommandsAndFields) {
  struct Case {
    std::vector<std::string> args;
    // Plain substrings, so a short one such as "lines" may also match inside a longer word. A
    // trailing blank, as in "--risk ", narrows the match.
    std::vector<std::string> shows;  // in this order
  };
  const Case cases[] = {
      {{"--help"},
       {"erlang-b", "Erlang B V4.0", "blocking",
        "Traffic:a,Lines:n -> Blocking:B ", "extended-erlang-b",
        "Extended Erlang B V2.1", "erlang-c", "Erlang C V2.1",
        "lines-for-wait-beyond", "P(>T),a,h,T -> n", "--sweep"}},
      {{"-h"},
       {"erlang-b", "erlang-c", "staffing", "--jsonl", "--keep", "--as-typed",
        "--decimal-comma", "--delimiter", "--crlf", "--bom"}},
      {{"staffing", "--help"},
       {"--calls N",
        "--calls TEXT",
        "Calls",
        "--interval-minutes TEXT",
        "Interval (min)",
        "--aht TEXT",
        "--service-level TEXT",
        "--answer-within TEXT",
        "--max-occupancy TEXT",
        "--shrinkage TEXT",
        "--risk ",
        "--confidence TEXT",
        "traffic",
        "agents",
        "achieved-service-level",
        "waiting",
        "asa",
        "queue-length",
        "occupancy",
        "staff",
        "meets-target",
        "service-level-p5",
        "chance-of-target",
        "agents-set-by",
        "must step by --interval-minutes"}},
      {{"staffing", "--calls", "5", "-h"}, {"staffing:", "--calls TEXT"}},
      {{"erlang-b", "--help"},
       {"Erlang B V4.0", "blocking", "lines", "traffic", "--traffic TEXT",
        "Traffic:a(erl)", "--lines TEXT", "Lines:n", "--desired TEXT",
        "Desired Blocking(%)", "blocking", "Blocking:B(%)"}},
      {{"extended-erlang-b", "--help"}, {"--recall TEXT", "Recall:r(%)"}},
      {{"erlang-c", "--help"},
       {"--desired-queue-length TEXT", "Lq", "--threshold TEXT", "T (sec)",
        "queue-length", "Lq", "beyond", "P(>T) (%)"}},
      {{"erlang-b", "lines", "--help"},
       {"Traffic:a,Desired Blocking -> Lines:n", "--desired TEXT",
        "--traffic TEXT", "--lines TEXT", "blocking", "lines"}},
      // --help wins over everything after the page and command.
      {{"erlang-c", "wait-beyond", "--traffic", "5", "--bogus", "--help"},
       {"a,n,h,T -> P(>T)", "--traffic TEXT", "--lines TEXT",
        "--hold-time TEXT", "--threshold TEXT", "beyond"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    const ChildResult result = RunProgram(kCli, c.args, "");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    // The search resumes behind each match. A text listed twice must therefore occur twice: for
    // erlang-b --help, "blocking" is wanted first among the commands and again later among the
    // outputs.
    std::size_t at = 0;
    for (const std::string& text : c.shows) {
      const std::size_t found = result.out.find(text, at);
      // ASSERT because the next line would compute a position from npos. The whole help is
      // printed, as the missing text gives no hint of where the order broke.
      ASSERT_NE(found, std::string::npos) << text << "\n" << result.out;
      at = found + text.size();
    }
  }
  // A command's help lists only the outputs it writes.
  const ChildResult waiting =
      RunProgram(kCli, {"erlang-c", "waiting", "-h"}, "");
  // The line start and the two blanks confine the search to an entry in a list, so a mention such
  // as --desired-beyond elsewhere in the help does not count.
  EXPECT_EQ(waiting.out.find("\n  beyond "), std::string::npos);
}

// --version anywhere gives the project version, unless --help is there too.
TEST(CliVersionTest, PrintsTheProjectVersion) {
  // The second command line lacks --desired, which would be a usage error on its own, so the
  // version has to be answered before the fields are checked.
  const std::vector<std::string> printsVersion[] = {
      {"--version"}, {"erlang-b", "lines", "--traffic", "10", "--version"}};
  for (const std::vector<std::string>& args : printsVersion) {
    const ChildResult result = RunProgram(kCli, args, "");
    EXPECT_EQ(result.exitCode, 0);
    // ZANDREL_VERSION is a macro from the build and must be a string literal, because it is joined
    // to its neighbours at compile time.
    EXPECT_EQ(result.out, "zandrel-cli " ZANDREL_VERSION "\n");
    EXPECT_EQ(result.err, "");
  }
  const ChildResult both = RunProgram(kCli, {"--version", "--help"}, "");
  // "Usage:" shows that the help was printed; its content is the subject of the test above.
  EXPECT_NE(both.out.find("Usage:"), std::string::npos);
}

// A large table streams: the program's peak memory grows by far less than
// the table. The rows are made on the fly, the results checked as they come.
TEST(CliStreamingTest, LargeCsvRunsInBoundedMemory) {
  // Pads the traffic of each row with a hundred zeros after the decimal point. The value stays the
  // same but a row grows to some 107 bytes, so a table held in memory would stand out clearly.
  const std::string zeros(100, '0');
  const auto traffic = [&](int i) {
    return std::to_string(1 + i % 40) + "." + zeros;
  };
  // Traffic repeats after 40 rows and lines after 60, so the pair repeats after 120, their least
  // common multiple. The check of the output relies on that period; change one of the two and the
  // 120 there has to follow.
  const auto lines = [](int i) { return std::to_string(1 + i % 60); };
  // Under AddressSanitizer freed memory waits in a quarantine that would
  // count as growth; other builds ignore the variable.
  const char* asan = std::getenv("ASAN_OPTIONS");
  // Added behind the options already set, which therefore stay in force for the child. With none
  // set the value simply begins with the colon.
  const std::string asanOptions =
      "ASAN_OPTIONS=" + std::string(asan != nullptr ? asan : "") +
      ":quarantine_size_mb=0";

  // utf16: the same rows as UTF-16 LE with its mark, decoded on the way.
  const auto peak = [&](int rows, bool utf16, int jobs,
                        std::string& failure) -> long {
    // Runs one table of the given size and returns the child's peak memory in KiB. Faults go into
    // failure, because an ASSERT cannot be used in a lambda that returns a value; the caller
    // asserts on it after each run.
    const std::string outPath = TemporaryPath();
    // Kept outside nextChunk, which is called repeatedly and continues from the row where the
    // previous call stopped.
    int next = 0;
    bool headerSent = false;
    // Supplies the child's input piece by piece: it refills chunk and returns false once nothing
    // is left. Making the rows here spares the test from holding the large table itself.
    const auto nextChunk = [&](std::string& chunk) {
      chunk.clear();
      if (!headerSent) chunk = "traffic,lines\n";
      headerSent = true;
      // Stops after the row that reaches 60,000 bytes, so a chunk always ends with a whole row. At
      // about 107 bytes a row this is some 560 rows, a handful of chunks for the small run and
      // several hundred for the large one.
      while (next < rows && chunk.size() < 60000) {
        chunk += traffic(next) + "," + lines(next) + "\n";
        ++next;
      }
      if (utf16 && !chunk.empty()) {
        // The mark belongs at the very start of the stream. The first chunk alone begins with the
        // header; later ones begin with a digit and get no mark.
        std::string wide = chunk.rfind("traffic", 0) == 0 ? "\xFF\xFE" : "";
        // Putting a zero byte after each character is UTF-16 LE for ASCII, and header and rows
        // consist of nothing else. The braces make a string of two characters, zero byte included.
        for (char c : chunk) wide += std::string{c, '\0'};
        chunk = wide;
      }
      return !chunk.empty();
    };
    const StreamedChild child = RunProgramStreaming(
        kCli, {"erlang-b", "blocking", "--csv", "--jobs", std::to_string(jobs)},
        outPath, nextChunk, {asanOptions});
    // Any text on standard error counts as a fault as well, since these rows are all valid and
    // should pass without a notice. A failure set here also keeps the row loop below from
    // starting.
    if (child.exitCode != 0 || !child.err.empty()) {
      failure = "exit " + std::to_string(child.exitCode) + " " + child.err;
    }

    // Every row is there and right; the rows repeat every 120.
    std::map<int, std::string> expected;
    // Opened in binary so that the bytes are compared as the program wrote them, without any
    // translation of line ends.
    std::ifstream out(outPath, std::ios::binary);
    std::string line;
    std::getline(out, line);
    // A file with a mark gets CSV with a UTF-8 one.
    const std::string header = std::string(utf16 ? "\xEF\xBB\xBF" : "") +
                               "traffic,lines,blocking,error";
    if (line != header) failure = "header " + line;
    int count = 0;
    while (failure.empty() && std::getline(out, line)) {
      const int key = count % 120;
      // Press runs just for the first 120 rows and its lines are then reused, which keeps 200,000
      // comparisons quick. The traffic is expected back with its hundred zeros, as it was given.
      if (expected.count(key) == 0) {
        const Shown shown =
            Press("erlang-b", ErlangBBlockingCommand,
                  {{"traffic", traffic(count)}, {"lines", lines(count)}});
        expected[key] = traffic(count) + "," + lines(count) + "," +
                        shown.outputs.at(0).second + ",";
      }
      if (line != expected[key]) failure = "row " + std::to_string(count);
      ++count;
    }
    // The loop above ends quietly when the output does, so a table cut short but right up to that
    // point would be caught only by this count.
    if (failure.empty() && count != rows) {
      failure = "rows " + std::to_string(count);
    }
    // Reached on failed runs too, since faults are recorded and do not leave the lambda early.
    std::remove(outPath.c_str());
    return child.peakKibBeforeEnd;
  };

  // On one thread one record and one chunk are held; on 8, the batches in
  // flight (4 per thread of 1,024 rows, some 500 bytes a row in and out).
  const struct {
    int jobs;
    // The growth allowed between the small and the large run, in KiB. For 8 jobs the window is 8 *
    // 4 * 1,024 rows of 500 bytes, about 16 MB, so 24 MiB leaves room; input and output of the
    // large run together come to some 43 MiB and would go past it.
    long growthKib;
  } runs[] = {{1, 4 * 1024}, {8, 24 * 1024}};
  for (const auto& run : runs) {
    // The threads read the same decoded bytes as one thread: one encoding
    // is enough to hold their window.
    for (bool utf16 : run.jobs == 1 ? std::vector<bool>{false, true}
                                    : std::vector<bool>{false}) {
      SCOPED_TRACE(std::string(utf16 ? "UTF-16" : "bytes") + ", jobs " +
                   std::to_string(run.jobs));
      std::string failure;
      // The baseline. It takes in what the program and its threads need in any case, so that the
      // difference shows the growth with the table. With 2,000 rows there are just two batches, so
      // for 8 jobs the difference still includes filling the window.
      const long small = peak(2'000, utf16, run.jobs, failure);
      ASSERT_EQ(failure, "");
      // About 21 MiB in (twice that in UTF-16), 22 MiB out.
      const long large = peak(200'000, utf16, run.jobs, failure);
      ASSERT_EQ(failure, "");
      // A peak of 0 would mean that nothing was measured, and two such values would pass the
      // comparison below without proving anything.
      EXPECT_GT(small, 0);
      EXPECT_LT(large - small, run.growthKib)
          << "small " << small << " KiB, large " << large << " KiB";
    }
  }
}

}  // namespace
}  // namespace zandrel
