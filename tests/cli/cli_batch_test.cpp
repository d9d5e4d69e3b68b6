// zandrel-cli's batch options and the staffing command, run as a program.
// The expected rows come from the page commands on a memory form and from
// ComputeStaffing, with this file's own copy of the names; the staffing
// page's worked example is run from the file it names and held to the output
// shown.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "child_process.h"
#include "pages/erlang_b_page.h"
#include "pages/memory_page_form.h"
#include "staffing/staffing.h"
#include "tests/models/long_double_models.h"
#include "tests/utf16_bytes.h"

namespace zandrel {
namespace {

const std::string kCli = ZANDREL_CLI_PATH;
const std::string kSourceDir = ZANDREL_SOURCE_DIR;

constexpr int kTraffic = 1011;
constexpr int kLines = 1009;
constexpr int kDesired = 1004;
constexpr int kBlocking = 1006;

// The text the Erlang B page shows in an output after a press, or the
// message when it showed one.
struct Press {
  std::map<int, std::string> fields;
  std::string message;

  std::string Text(int id) const {
    const auto found = fields.find(id);
    return found == fields.end() ? std::string() : found->second;
  }
};

Press PressErlangB(void (*command)(PageForm&), std::map<int, std::string> in) {
  MemoryPageForm form(std::move(in));
  command(form);
  return {form.Fields(), form.Messages().empty() ? "" : form.Messages()[0]};
}

std::string Quoted(const std::string& text, char delimiter) {
  if (text.find_first_of(std::string("\"\r\n") + delimiter) ==
      std::string::npos) {
    return text;
  }
  std::string out = "\"";
  for (char ch : text) {
    out += ch;
    if (ch == '"') out += '"';
  }
  return out + "\"";
}

std::string Record(const std::vector<std::string>& fields,
                   char delimiter = ',') {
  std::string out;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += delimiter;
    out += Quoted(fields[i], delimiter);
  }
  return out + "\n";
}

std::string JsonLine(
    const std::vector<std::pair<std::string, std::string>>& pairs,
    const std::string& error) {
  std::string out = "{";
  for (const auto& [name, text] : pairs) {
    out += "\"" + name + "\": \"" + text + "\", ";
  }
  out += "\"error\": ";
  out += error.empty() ? "null" : "\"" + error + "\"";
  return out + "}\n";
}

std::string Joined(const std::vector<std::string>& args) {
  std::string text;
  for (const std::string& arg : args) text += arg + " ";
  return text;
}

TEST(CliStrictTest, RefusesTextsTheReaderWouldNotTakeWhole) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
    std::string err;
    int exitCode;
  };
  const Case cases[] = {
      {{"erlang-b", "blocking", "--traffic", "10abc", "--lines", "5",
        "--strict"},
       "",
       "Input Error: traffic \"10abc\" is not a number\n",
       1},
      {{"erlang-b", "blocking", "--traffic", "10", "--lines=", "--strict",
        "--json"},
       "{\"outputs\": {}, \"error\": \"lines is empty\", \"focus\": "
       "\"lines\"}\n",
       "Input Error: lines is empty\n",
       1},
      {{"erlang-b", "lines", "--strict", "--traffic", "10", "--desired=1e0"},
       "",
       "Input Error: desired \"1e0\" is not a number without exponent\n",
       1},
      // Texts taken whole run as without --strict; unread fields are free.
      {{"erlang-b", "blocking", "--traffic", "1E1", "--lines", "&HF",
        "--desired", "junk", "--strict"},
       "Blocking:B(%)  3.650\n",
       "",
       0},
      // A page message still is a Calculation Error.
      {{"erlang-b", "blocking", "--traffic", "1e19", "--lines", "5",
        "--strict"},
       "",
       "Calculation Error: Offerd Traffic Overflow.\n",
       1},
      // A percent field takes a percent sign; a field in seconds does not.
      {{"staffing", "--calls", "100", "--aht", "180s", "--service-level", "80%",
        "--answer-within", "20", "--strict"},
       "",
       "Input Error: aht \"180s\" is not a number\n",
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Joined(c.args));
    const ChildResult result = RunProgram(kCli, c.args, "");
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.exitCode, c.exitCode);
  }
}

TEST(CliStrictTest, EachRowOfATableIsCheckedOnItsOwn) {
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"10", ""},
      {"10abc", "traffic \"10abc\" is not a number"},
      {"1,5", "traffic \"1,5\" is not a number"},
      {"", "line 5: the row is empty"},
      {"\xE9", "traffic \"\xC3\xA9\" is not a number"},
      {" 1e1 ", ""},  // the blanks around a text are no part of it
      {"--5", "traffic \"--5\" is not a number"},
      {"-10", "traffic -10 is below 0"},
  };
  std::string input = "traffic\n";
  std::string expected = Record({"traffic", "blocking", "error"});
  for (const auto& [traffic, error] : rows) {
    // An empty line would be no record; "" is one empty field.
    input += (traffic.empty() ? "\"\"" : Quoted(traffic, ',')) + "\n";
    const std::string blocking =
        error.empty() ? PressErlangB(ErlangBBlockingCommand,
                                     {{kTraffic, traffic}, {kLines, "15"}})
                            .Text(kBlocking)
                      : "";
    // Written in UTF-8, as its message quotes it.
    expected +=
        Record({traffic == "\xE9" ? "\xC3\xA9" : traffic, blocking, error});
  }
  const ChildResult result = RunProgram(
      kCli, {"erlang-b", "blocking", "--lines", "15", "--csv", "--strict"},
      input);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, "zandrel-cli: 6 of 8 rows have errors\n");
  EXPECT_EQ(result.out, expected);

  // A field the command reads and nobody gives is refused before any row;
  // as typed it is empty, as in the window.
  const ChildResult missing = RunProgram(
      kCli, {"erlang-b", "blocking", "--csv", "--strict"}, "traffic\n10\n");
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_EQ(missing.out, "");
  const ChildResult asTyped = RunProgram(
      kCli, {"erlang-b", "blocking", "--csv", "--as-typed"}, "traffic\n10\n");
  EXPECT_EQ(asTyped.exitCode, 0);
  EXPECT_EQ(asTyped.out, Record({"traffic", "blocking", "error"}) +
                             Record({"10", "100.000", ""}));
  // A swept value of a plain field is written without exponent, so strict
  // takes it whole and the page reads 1e-05 (and refuses it as too small).
  const ChildResult swept =
      RunProgram(kCli,
                 {"erlang-b", "lines", "--traffic", "10", "--sweep",
                  "desired=0.00001:0.00001:1", "--strict"},
                 "");
  EXPECT_EQ(swept.out, Record({"desired", "blocking", "lines", "error"}) +
                           Record({"0.00001", "", "",
                                   "Desired Probability of Blocking is out of "
                                   "range(0.01%-99.99%). > "
                                   "1.00000000000000e-05"}));
}

TEST(CliKeepTest, KeptColumnsPassThroughUnchangedWhereTheyStand) {
  // Each row's kept site as it is written: a Windows-1252 one in UTF-8.
  const std::vector<std::vector<std::string>> rows = {
      {"north", "10", "2027-01-04", "north"},
      {"a,\"b\"", "1e19", "x\ny", "a,\"b\""},
      {"\xE9t\xE9", "15", "", "\xC3\xA9t\xC3\xA9"},
  };
  std::string input = "Site,Traffic,date\r\n";
  std::string expected =
      Record({"Site", "Traffic", "date", "blocking", "error"});
  for (const auto& row : rows) {
    input += Record({row[0], row[1], row[2]});
    const Press press = PressErlangB(ErlangBBlockingCommand,
                                     {{kTraffic, row[1]}, {kLines, "15"}});
    expected += Record({row[3], row[1], row[2],
                        press.message.empty() ? press.Text(kBlocking) : "",
                        press.message});
  }
  const ChildResult result = RunProgram(
      kCli,
      {"erlang-b", "blocking", "--csv", "--keep", "site,DATE", "--lines", "15"},
      input);
  EXPECT_EQ(result.exitCode, 1);  // the row of 1e19
  EXPECT_EQ(result.err, "zandrel-cli: 1 of 3 rows have errors\n");
  EXPECT_EQ(result.out, expected);

  // A kept name is no field, even where the page has one of that name.
  const ChildResult keptField = RunProgram(
      kCli,
      {"erlang-b", "blocking", "--csv", "--keep", "lines", "--lines", "15"},
      "traffic,lines\n10,junk\n");
  EXPECT_EQ(keptField.out, Record({"traffic", "lines", "blocking", "error"}) +
                               Record({"10", "junk", "3.650", ""}));
}

TEST(CliJsonLinesTest, OneObjectPerRowWithTheCsvNames) {
  std::string expected;
  for (const char* traffic : {"1", "2"}) {
    const Press press = PressErlangB(ErlangBLinesCommand,
                                     {{kTraffic, traffic}, {kDesired, "1"}});
    expected += JsonLine({{"traffic", traffic},
                          {"blocking", press.Text(kBlocking)},
                          {"lines", press.Text(kLines)}},
                         "");
  }
  const ChildResult sweep =
      RunProgram(kCli,
                 {"erlang-b", "lines", "--sweep", "traffic=1:2:1", "--desired",
                  "1", "--jsonl"},
                 "");
  EXPECT_EQ(sweep.exitCode, 0);
  EXPECT_EQ(sweep.out, expected);

  const ChildResult csv = RunProgram(
      kCli, {"erlang-b", "blocking", "--csv", "--jsonl", "--keep", "note"},
      "Traffic;x,note,lines\n1e19,\"say \"\"\xE9\"\"\",5\n");
  // The header name "Traffic;x" is no field: the delimiter is the comma.
  EXPECT_EQ(csv.exitCode, 2);
  const ChildResult row = RunProgram(
      kCli, {"erlang-b", "blocking", "--csv", "--jsonl", "--keep", "note"},
      "Traffic,note,lines\n1e19,\"say \"\"\xE9\"\"\",5\n");
  EXPECT_EQ(row.exitCode, 1);
  EXPECT_EQ(row.out,
            "{\"Traffic\": \"1e19\", \"note\": \"say \\\"\xC3\xA9\\\"\", "
            "\"lines\": \"5\", \"blocking\": \"\", \"error\": \"Offerd "
            "Traffic Overflow.\"}\n");
}

TEST(CliDelimiterTest, ReadsAndWritesTheGivenDelimiter) {
  for (const char delimiter : {';', '\t', '|'}) {
    SCOPED_TRACE(std::string(1, delimiter));
    const std::string d(1, delimiter);
    const std::string input = "TRAFFIC" + d + "lines\n10" + d + "15\n" + "\"1" +
                              d + "5\"" + d + "15\n1,5" + d + "15\n";
    std::string expected =
        Record({"TRAFFIC", "lines", "blocking", "error"}, delimiter);
    for (const char* traffic : {"10", "1;5", "1,5"}) {
      std::string text = traffic;
      if (delimiter != ';' && text == "1;5") text = "1" + d + "5";
      const Press press = PressErlangB(ErlangBBlockingCommand,
                                       {{kTraffic, text}, {kLines, "15"}});
      expected += Record({text, "15", press.Text(kBlocking), ""}, delimiter);
    }
    // As typed, "1,5" reads as the window reads it.
    const ChildResult result = RunProgram(
        kCli, {"erlang-b", "blocking", "--csv", "--delimiter", d, "--as-typed"},
        input);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, expected);
  }
  const ChildResult sweep =
      RunProgram(kCli,
                 {"erlang-b", "lines", "--sweep", "traffic=10:10:1",
                  "--desired", "1", "--delimiter=;"},
                 "");
  EXPECT_EQ(sweep.out, "traffic;blocking;lines;error\n10;0.714;18;\n");
}

// A file saved as UTF-8 with or without its mark, or as UTF-16 either way
// round with its mark, runs as the UTF-8 file does, in CSV and JSON Lines.
TEST(CliEncodingTest, EveryEncodingRunsAsUtf8) {
  const struct {
    std::u16string utf16;
    std::string utf8;
    std::vector<std::string> args;
    std::string csv;
    std::string jsonl;
  } cases[] = {
      {u"traffic\tlines\r\n10\t15\r\n",
       "traffic\tlines\r\n10\t15\r\n",
       {"erlang-b", "blocking", "--csv", "--delimiter", "\t"},
       "traffic\tlines\tblocking\terror\n10\t15\t3.650\t\n",
       "{\"traffic\": \"10\", \"lines\": \"15\", \"blocking\": \"3.650\", "
       "\"error\": null}\n"},
      {u"site,traffic\nCaf\u00e9 \U0001F600,10\n",
       "site,traffic\nCaf\xC3\xA9 \xF0\x9F\x98\x80,10\n",
       {"erlang-b", "blocking", "--csv", "--lines", "15", "--keep", "site"},
       "site,traffic,blocking,error\nCaf\xC3\xA9 \xF0\x9F\x98\x80,10,3.650,"
       "\n",
       "{\"site\": \"Caf\xC3\xA9 \xF0\x9F\x98\x80\", \"traffic\": \"10\", "
       "\"blocking\": \"3.650\", \"error\": null}\n"},
  };
  // A file with a mark, as a spreadsheet saves one, gets CSV with a UTF-8
  // mark, so that the spreadsheet reads it back as UTF-8; JSON Lines never.
  const std::string mark = "\xEF\xBB\xBF";
  for (const auto& c : cases) {
    const struct {
      std::string name;
      std::string bytes;
      bool marked;
    } files[] = {
        {"UTF-8", c.utf8, false},
        {"UTF-8 with its mark", mark + c.utf8, true},
        {"UTF-16 LE", Utf16WithMark(c.utf16, true), true},
        {"UTF-16 BE", Utf16WithMark(c.utf16, false), true},
    };
    for (const auto& [name, bytes, marked] : files) {
      SCOPED_TRACE(name + " " + Joined(c.args));
      const ChildResult csv = RunProgram(kCli, c.args, bytes);
      EXPECT_EQ(csv.exitCode, 0);
      EXPECT_EQ(csv.err, "");
      EXPECT_EQ(csv.out, (marked ? mark : "") + c.csv);
      std::vector<std::string> jsonArgs = c.args;
      jsonArgs.push_back("--jsonl");
      const ChildResult jsonl = RunProgram(kCli, jsonArgs, bytes);
      EXPECT_EQ(jsonl.exitCode, 0);
      EXPECT_EQ(jsonl.out, c.jsonl);
    }
  }

  // Bytes that are not UTF-8 are Windows-1252 in JSON Lines, as the browser
  // reads them: 0x80 is the euro sign.
  const ChildResult ansi =
      RunProgram(kCli,
                 {"erlang-b", "blocking", "--csv", "--lines", "15", "--keep",
                  "site", "--jsonl"},
                 "site,traffic\n\x80 Caf\xE9\x81,10\n");
  EXPECT_EQ(ansi.out,
            "{\"site\": \"\xE2\x82\xAC Caf\xC3\xA9\xC2\x81\", \"traffic\": "
            "\"10\", \"blocking\": \"3.650\", \"error\": null}\n");
}

// A name typed in UTF-8 finds its column whatever the file was saved as,
// and every line of the output is UTF-8, the message beside a kept
// Windows-1252 text included.
TEST(CliEncodingTest, AKeptNameMatchesItsColumnInEveryEncoding) {
  const std::u16string rows =
      u"P\u00e9riode\ttraffic\r\n\u00e9t\u00e9\t10\r\n"
      u"ao\u00fbt\t10\u00e9\r\n";
  const std::string out =
      "P\xC3\xA9riode\ttraffic\tblocking\terror\n"
      "\xC3\xA9t\xC3\xA9\t10\t3.650\t\n"
      "ao\xC3\xBBt\t10\xC3\xA9\t\t\"traffic \"\"10\xC3\xA9\"\" is not a "
      "number\"\n";
  const struct {
    std::string name;
    std::string bytes;
    std::string mark;  // of the output
  } files[] = {
      {"UTF-8",
       "P\xC3\xA9riode\ttraffic\r\n\xC3\xA9t\xC3\xA9\t10\r\nao\xC3\xBBt\t10\xC3"
       "\xA9\r\n",
       ""},
      {"UTF-16 LE", Utf16WithMark(rows, true), "\xEF\xBB\xBF"},
      {"Windows-1252",
       "P\xE9riode\ttraffic\r\n\xE9t\xE9\t10\r\nao\xFBt\t10\xE9\r\n", ""},
  };
  for (const std::string keep : {"P\xC3\xA9riode", "p\xC3\xA9RIODE"}) {
    for (const auto& file : files) {
      SCOPED_TRACE(file.name + " --keep " + keep);
      const ChildResult result =
          RunProgram(kCli,
                     {"erlang-b", "blocking", "--csv", "--delimiter", "\t",
                      "--lines", "15", "--keep", keep},
                     file.bytes);
      EXPECT_EQ(result.exitCode, 1);
      EXPECT_EQ(result.err, "zandrel-cli: 1 of 2 rows have errors\n");
      EXPECT_EQ(result.out, file.mark + out);
    }
  }
  // Case is ASCII's only: "É" is not "é".
  const ChildResult other =
      RunProgram(kCli,
                 {"erlang-b", "blocking", "--csv", "--lines", "15", "--keep",
                  "P\xC3\x89riode"},
                 "P\xE9riode,traffic\n");
  EXPECT_EQ(other.exitCode, 2);
}

// --bom asks for the mark whatever the input; a sweep has none otherwise.
TEST(CliEncodingTest, BomOptionStartsTheCsvWithAMark) {
  const std::string mark = "\xEF\xBB\xBF";
  const ChildResult sweep =
      RunProgram(kCli,
                 {"erlang-b", "lines", "--sweep", "traffic=1:2:1", "--desired",
                  "1", "--bom", "--crlf"},
                 "");
  EXPECT_EQ(sweep.out, mark +
                           "traffic,blocking,lines,error\r\n1,0.307,5,\r\n"
                           "2,0.344,7,\r\n");
  // One mark, with or without one in the input, on any number of threads.
  for (const std::string& input :
       {std::string("traffic\n10\n"), mark + "traffic\n10\n"}) {
    for (const char* jobs : {"1", "3"}) {
      const ChildResult csv =
          RunProgram(kCli,
                     {"erlang-b", "blocking", "--csv", "--lines", "15", "--bom",
                      "--jobs", jobs},
                     input);
      EXPECT_EQ(csv.out, mark + "traffic,blocking,error\n10,3.650,\n");
    }
  }
}

StaffingInput InputOf(const std::map<std::string, std::string>& texts) {
  StaffingInput input;
  for (const StaffingInputEntry& entry : StaffingInputs()) {
    const auto found = texts.find(std::string(entry.name));
    if (found != texts.end()) input.*entry.text = found->second;
  }
  return input;
}

TEST(CliStaffingTest, SingleRunShowsTheRowOrItsMessage) {
  const ChildResult text = RunProgram(
      kCli,
      {"staffing", "--calls", "100", "--aht", "180", "--service-level", "80",
       "--answer-within", "20", "--shrinkage", "30"},
      "");
  EXPECT_EQ(text.exitCode, 0);
  EXPECT_EQ(text.out,
            "Traffic (erl)      10.000\n"
            "Agents                 14\n"
            "Service level (%)  88.835\n"
            "P(wait) (%)        17.413\n"
            "ASA (sec)           7.836\n"
            "Lq                  0.435\n"
            "Occupancy (%)      71.429\n"
            "Staff                  20\n");

  // A zero-call interval shows its traffic and agents only.
  const ChildResult none =
      RunProgram(kCli,
                 {"staffing", "--calls", "0", "--aht", "180", "--service-level",
                  "80", "--answer-within", "20", "--json"},
                 "");
  EXPECT_EQ(none.out,
            "{\"outputs\": {\"traffic\": \"0.0\", \"agents\": \"0\"}, "
            "\"error\": null, \"focus\": null}\n");

  const ChildResult refused = RunProgram(
      kCli,
      {"staffing", "--calls", "100", "--aht", "180", "--service-level", "80",
       "--answer-within", "20", "--shrinkage", "100", "--json"},
      "");
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.out,
            "{\"outputs\": {}, \"error\": \"Shrinkage (%) is out of range (0 "
            "to below 100). > 100\", \"focus\": \"shrinkage\"}\n");
  EXPECT_EQ(refused.err,
            "Calculation Error: Shrinkage (%) is out of range (0 to below "
            "100). > 100\n");
}

TEST(CliStaffingTest, TableRowsAreComputeStaffingRows) {
  const std::map<std::string, std::string> options = {
      {"aht", "200"}, {"service-level", "90"}, {"answer-within", "15"}};
  const std::vector<std::vector<std::string>> rows = {
      {"08:00", "120", ""},  {"08:15", "0", "80"}, {"08:30", "1e12", ""},
      {"08:45", "95", "75"}, {"09:00", "7", ""},
  };
  std::string input = "interval,Calls,max-occupancy\n";
  std::string expected = "interval,Calls,max-occupancy";
  for (const StaffingOutputEntry& output : StaffingOutputs()) {
    expected += "," + std::string(output.name);
  }
  expected += ",error\n";
  int failed = 0;
  for (const auto& row : rows) {
    input += row[0] + "," + row[1] + "," + row[2] + "\n";
    std::map<std::string, std::string> texts = options;
    texts["interval-minutes"] = "15";
    texts["calls"] = row[1];
    texts["max-occupancy"] = row[2];
    const StaffingRow computed = ComputeStaffing(InputOf(texts));
    std::vector<std::string> record = row;
    for (const StaffingOutputEntry& output : StaffingOutputs()) {
      record.push_back(computed.*output.text);
    }
    record.push_back(computed.message);
    failed += computed.message.empty() ? 0 : 1;
    expected += Record(record);
  }
  std::vector<std::string> args = {
      "staffing", "--csv", "--keep", "interval", "--interval-minutes", "15"};
  for (const auto& [name, text] : options) {
    args.push_back("--" + name);
    args.push_back(text);
  }
  const ChildResult result = RunProgram(kCli, args, input);
  ASSERT_GT(failed, 0);  // 1e12 calls need too many agents
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, "zandrel-cli: " + std::to_string(failed) + " of " +
                            std::to_string(rows.size()) +
                            " rows have errors\n");
  EXPECT_EQ(result.out, expected);

  // A sweep of the calls, as a planner's table of volumes.
  std::string swept = "calls";
  for (const StaffingOutputEntry& output : StaffingOutputs()) {
    swept += "," + std::string(output.name);
  }
  swept += ",error\n";
  for (const char* calls : {"0", "50", "100"}) {
    std::map<std::string, std::string> texts = options;
    texts["calls"] = calls;
    const StaffingRow computed = ComputeStaffing(InputOf(texts));
    std::vector<std::string> record = {calls};
    for (const StaffingOutputEntry& output : StaffingOutputs()) {
      record.push_back(computed.*output.text);
    }
    record.push_back(computed.message);
    swept += Record(record);
  }
  args = {"staffing", "--sweep", "calls=0:100:50"};
  for (const auto& [name, text] : options) {
    args.push_back("--" + name + "=" + text);
  }
  EXPECT_EQ(RunProgram(kCli, args, "").out, swept);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// docs/staffing.md shows "$ zandrel-cli staffing ... <
// docs/staffing-example.csv" and its output, indented by four blanks; the
// program must print exactly that for the file.
TEST(CliStaffingTest, DocumentedExampleIsWhatTheProgramPrints) {
  const std::vector<std::string> readme =
      SplitLines(ReadFile(kSourceDir + "/docs/staffing.md"));
  const std::string prompt = "    $ zandrel-cli ";
  const std::string redirect = " < docs/staffing-example.csv";
  std::size_t at = 0;
  while (at < readme.size() &&
         !(readme[at].rfind(prompt, 0) == 0 &&
           readme[at].find(redirect) != std::string::npos)) {
    ++at;
  }
  ASSERT_LT(at, readme.size()) << "no staffing example in docs/staffing.md";
  std::vector<std::string> args;
  std::istringstream words(readme[at].substr(
      prompt.size(), readme[at].find(redirect) - prompt.size()));
  for (std::string word; words >> word;) args.push_back(word);
  std::vector<std::string> shown;
  for (++at; at < readme.size() && readme[at].rfind("    ", 0) == 0; ++at) {
    shown.push_back(readme[at].substr(4));
  }

  const ChildResult result = RunProgram(
      kCli, args, ReadFile(kSourceDir + "/docs/staffing-example.csv"));
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(SplitLines(result.out), shown);
  ASSERT_EQ(shown.size(), 49u);  // the header and 48 intervals

  // Every count shown is the least that meets 80 % within 20 s by the
  // formula, or the least within the 85 % cap where that is more, so the
  // example does not hang on how the page searches at low traffic.
  ASSERT_EQ(Joined(args),
            "staffing --csv --keep interval --aht 240 --service-level 80 "
            "--answer-within 20 --max-occupancy 85 --shrinkage 30 ");
  for (std::size_t i = 1; i < shown.size(); ++i) {
    SCOPED_TRACE(shown[i]);
    std::vector<std::string> cells;
    std::istringstream row(shown[i]);
    for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
    const long double a = std::stold(cells[1]) * 240 / 1800;
    int needed = 0;
    if (a > 0) {
      needed = 1;
      while (exact::ExactWaitBeyond(a, needed, 240, 20) > 0.2L) ++needed;
      needed = std::max(needed, static_cast<int>(std::ceil(a / 0.85L)));
    }
    EXPECT_EQ(cells[3], std::to_string(needed));
  }
}

}  // namespace
}  // namespace zandrel
