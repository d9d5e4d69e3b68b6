// Files as spreadsheets write them, through zandrel-cli: each shape must give
// its row's message or a usage error, never a plausible number with exit
// status 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "child_process.h"
#include "tests/utf16_bytes.h"

namespace zandrel {
namespace {

// The path comes from a macro that has to be defined when this file is compiled.
const std::string kCli = ZANDREL_CLI_PATH;

// One run of zandrel-cli and all it must leave behind. Both tables fill it by position, so a field
// put in anywhere but last shifts the values of every case after it.
struct FileCase {
  // Only names the case in a failure's trace; it takes no part in the run.
  std::string what;
  // The arguments without the program's name, one string each. No shell splits them, so "AHT
  // (s)=aht" needs no quotes of its own.
  std::vector<std::string> args;
  // The CSV text the program reads; empty for the cases that take their numbers from options
  // alone.
  std::string input;
  // The whole of standard output, byte for byte: line ends, a byte order mark and trailing
  // delimiters count. It is empty in each usage error, where not even the table's header may
  // appear.
  std::string out;
  // The whole of standard error. Messages about single rows are not here but in the table's error
  // column; this holds the count of bad rows, an input error or a usage error.
  std::string err;
  // 0 when everything was computed, 1 when a row or a value given by option was refused, 2 when
  // the options or the header don't allow a run at all.
  int exitCode;
};

// Without an interval length a row's calls are those of half an hour, which the traffic in
// kTwelveCalls rests on.
const std::vector<std::string> kStaffing = {
    "staffing",        "--csv", "--aht",           "240",
    "--service-level", "80",    "--answer-within", "20"};
// Adjacent literals join with nothing between them, so "service-level-" and "p50" are one name.
// The header has 18 columns. A new output column has to go into this text, kIssueHeader,
// kStaffingOutputs and the semicolon headers written out in the cases, and each expected row then
// needs one more delimiter.
const std::string kStaffingHeader =
    "calls,traffic,agents,achieved-service-level,waiting,abandoned,asa,"
    "queue-length,occupancy,staff,meets-target,service-level-p5,service-level-"
    "p50,service-level-p95,chance-of-target,chance-of-target-error,agents-set-"
    "by,error\n";
const std::string kTwelveCalls =
    "12,1.600,4,92.574,9.070,,9.070,0.060,40.000,,,,,,,,,\n";

// Differs from kStaffing only in its handling time, 180 s in place of 240, which makes the traffic
// a round 10 erl.
const std::vector<std::string> kIssueDay = {
    "staffing",        "--csv", "--aht",           "180",
    "--service-level", "80",    "--answer-within", "20"};
// kStaffingHeader with the kept interval column in front. The case whose column is spelled
// "Interval" can't use it, but that one stops before a header is written.
const std::string kIssueHeader =
    "interval,calls,traffic,agents,achieved-service-level,waiting,abandoned,"
    "asa,queue-length,occupancy,staff,meets-target,service-level-p5,service-"
    "level-p50,service-level-p95,chance-of-target,chance-of-target-error,"
    "agents-set-by,error\n";
const std::string kTenErlang =
    "10.000,14,88.835,17.413,,7.836,0.435,71.429,,,,,,,,,\n";

// Takes args by value and appends to that copy, so the shared argument lists stay as they are for
// the next case.
std::vector<std::string> With(std::vector<std::string> args,
                              const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// Covers the three ways a run can end. A bad row keeps its place in the table with empty outputs
// and a message, while the rows around it are still computed; a bad value given by option prints
// no table; a bad header or set of options prints a usage error and a pointer to --help.
TEST(RealFilesTest, EachShapeGivesItsMessage) {
  const FileCase cases[] = {
      {"cells a spreadsheet writes for missing data", kStaffing,
       "calls\n12\n#N/A\n#DIV/0!\nTBD\n$1200\n\"1,234\"\n",
       kStaffingHeader + kTwelveCalls +
           "#N/A,,,,,,,,,,,,,,,,,\"calls \"\"#N/A\"\" is not a number\"\n"
           "#DIV/0!,,,,,,,,,,,,,,,,,\"calls \"\"#DIV/0!\"\" is not a number\"\n"
           "TBD,,,,,,,,,,,,,,,,,\"calls \"\"TBD\"\" is not a number\"\n"
           "$1200,,,,,,,,,,,,,,,,,\"calls \"\"$1200\"\" is not a number\"\n"
           "\"1,234\",,,,,,,,,,,,,,,,,\"calls \"\"1,234\"\" is not a "
           "number\"\n",
       "zandrel-cli: 5 of 6 rows have errors\n", 1},
      // The issue's day: 50 calls a quarter hour (or 200 an hour) at
      // 180 s are 10 erl and 14 agents; read as half hours they were 5 erl
      // and 8 agents (or 20 erl and 24).
      {"a day of quarter hours, the length not given",
       With(kIssueDay, {"--keep", "interval"}),
       "interval,calls\n08:00,50\n08:15,50\n08:30,50\n", "",
       "zandrel-cli: the interval column steps by 15 minutes, but intervals "
       "are 30 minutes long: give --interval-minutes 15\n"
       "Try 'zandrel-cli staffing --help'.\n",
       2},
      {"a day of quarter hours with its length",
       With(kIssueDay, {"--keep", "interval", "--interval-minutes", "15"}),
       "interval,calls\n08:00,50\n08:15,50\n",
       kIssueHeader + "08:00,50," + kTenErlang + "08:15,50," + kTenErlang, "",
       0},
      {"hourly rows, their times with a date",
       With(kIssueDay, {"--keep", "Interval"}),
       "Interval,calls\n02/03/2026 08:00,200\n02/03/2026 09:00,200\n", "",
       "zandrel-cli: the Interval column steps by 60 minutes, but intervals "
       "are 30 minutes long: give --interval-minutes 60\n"
       "Try 'zandrel-cli staffing --help'.\n",
       2},
      {"hourly rows with their length, a total at the foot",
       With(kIssueDay, {"--keep", "interval", "--interval-minutes", "60"}),
       "interval,calls\n2026-03-02 08:00,200\n2026-03-02 09:00,200\n"
       "Total,400\n",
       kIssueHeader + "2026-03-02 08:00,200," + kTenErlang +
           "2026-03-02 09:00,200," + kTenErlang +
           "Total,400,,,,,,,,,,,,,,,,,\"interval \"\"Total\"\" is not a time "
           "of "
           "day\"\n",
       "zandrel-cli: 1 of 3 rows have errors\n", 1},
      {"a time of day as the interval's length",
       With(kStaffing, {"--max-occupancy", "85"}), "interval,calls\n01:00,5\n",
       "",
       "zandrel-cli: CSV header: staffing has no field \"interval\"; keep it "
       "with --keep interval, or name its length interval-minutes\n"
       "Try 'zandrel-cli staffing --help'.\n",
       2},
      {"an AHT in minutes and seconds, a duration of 180 s",
       {"staffing", "--calls", "100", "--aht", "3:00", "--service-level", "80",
        "--answer-within", "20"},
       "",
       "Traffic (erl)      10.000\nAgents                 14\n"
       "Service level (%)  88.835\nP(wait) (%)        17.413\n"
       "ASA (sec)           7.836\nLq                  0.435\n"
       "Occupancy (%)      71.429\n",
       "",
       0},
      {"an AHT as a spreadsheet keeps a duration: a fraction of a day",
       {"staffing", "--calls", "100", "--aht", "0.00208333333333333",
        "--service-level", "80", "--answer-within", "20"},
       "",
       "",
       "Input Error: aht 0.00208333 looks like a spreadsheet duration in days "
       "(180 s): write 180 or 0:03:00\n",
       1},
      {"a service level written as a fraction",
       {"staffing", "--calls", "100", "--aht", "180", "--service-level", "0.8",
        "--answer-within", "20"},
       "",
       "",
       "Input Error: service-level 0.8 is 0.8 %: write 80 for 80 %, or 0.8% "
       "for 0.8 %\n",
       1},
      {"German thousands in a semicolon file without --decimal-comma",
       With(kStaffing, {"--delimiter", ";"}), "calls\n1.234\n12\n",
       "calls;traffic;agents;achieved-service-level;waiting;abandoned;asa;"
       "queue-length;occupancy;staff;meets-target;service-level-p5;service-"
       "level-p50;service-level-p95;chance-of-target;chance-of-target-error;"
       "agents-set-by;error\n"
       "1.234;;;;;;;;;;;;;;;;;\"calls \"\"1.234\"\" may be 1.234 or 1234: give "
       "--decimal-point or --decimal-comma\"\n"
       "12;1.600;4;92.574;9.070;;9.070;0.060;40.000;;;;;;;;;\n",
       "zandrel-cli: 1 of 2 rows have errors\n", 1},
      {"the same with --decimal-point",
       With(kStaffing, {"--delimiter", ";", "--decimal-point"}),
       "calls\n1.234\n",
       "calls;traffic;agents;achieved-service-level;waiting;abandoned;asa;"
       "queue-length;occupancy;staff;meets-target;service-level-p5;service-"
       "level-p50;service-level-p95;chance-of-target;chance-of-target-error;"
       "agents-set-by;error\n"
       "1.234;0.165;1;84.653;16.453;;47.265;0.032;16.453;;;;;;;;;\n",
       "", 0},
      {"an AHT with a unit",
       {"staffing", "--calls", "100", "--aht", "3m", "--service-level", "80",
        "--answer-within", "20"},
       "",
       "",
       "Input Error: aht \"3m\" is not a number\n",
       1},
      {"a field that is neither a column nor an option",
       {"erlang-b", "blocking", "--csv"},
       "traffic\n10\n",
       "",
       "zandrel-cli: erlang-b needs --lines or a \"lines\" column\n"
       "Try 'zandrel-cli erlang-b blocking --help'.\n",
       2},
      {"no hold-time column for a lines-for-wait-beyond table",
       {"erlang-c", "lines-for-wait-beyond", "--csv"},
       "traffic,threshold,desired-beyond\n10,20,20\n",
       "",
       "zandrel-cli: erlang-c needs --hold-time or a \"hold-time\" column\n"
       "Try 'zandrel-cli erlang-c lines-for-wait-beyond --help'.\n",
       2},
      {"two files joined with cat, blank, ragged and formula rows",
       {"erlang-b", "blocking", "--csv"},
       "traffic,lines\r\n10,15\r\n,\r\n   \r\nTRAFFIC,Lines\r\n10,15,3\r\n"
       "-10,15\r\n10\r\n\r\n 10 ,\t15\r\n",
       "traffic,lines,blocking,error\n"
       "10,15,3.650,\n"
       ",,,line 3: the row is empty\n"
       "   ,,,line 4: the row is empty\n"
       "10,15,,line 6: 3 fields where the header has 2\n"
       "-10,15,,traffic -10 is below 0\n"
       "10,,,line 8: 1 field where the header has 2\n"
       ",,,line 9: the row is empty\n"
       " 10 ,\t15,3.650,\n",
       "zandrel-cli: 6 of 8 rows have errors\n",
       1},
      {"a stray quote spoils its row only",
       {"erlang-b", "blocking", "--csv", "--lines", "15"},
       "traffic\n10\n1\"0\n10\n",
       "traffic,blocking,error\n10,3.650,\n"
       "1,,line 3: quote inside an unquoted field\n10,3.650,\n",
       "zandrel-cli: 1 of 3 rows have errors\n",
       1},
      {"a stray quote in the header",
       {"erlang-b", "blocking", "--csv", "--lines", "15"},
       "traf\"fic\n10\n",
       "",
       "zandrel-cli: CSV header, quote inside an unquoted field\n"
       "Try 'zandrel-cli erlang-b blocking --help'.\n",
       2},
      {"two signs from a formula",
       {"erlang-b", "blocking", "--traffic=--5", "--lines", "15"},
       "",
       "",
       "Input Error: traffic \"--5\" is not a number\n",
       1},
      {"a semicolon file from a decimal-comma locale, read without",
       {"erlang-b", "blocking", "--csv", "--delimiter", ";"},
       "traffic;lines\n1,5;15\n",
       "traffic;lines;blocking;error\n"
       "1,5;15;;\"traffic \"\"1,5\"\" is not a number\"\n",
       "zandrel-cli: 1 of 1 rows have errors\n",
       1},
      {"the same with --decimal-comma",
       {"erlang-b", "blocking", "--csv", "--delimiter", ";", "--decimal-comma"},
       "traffic;lines\n10,5;15\n1.234;15\n",
       "traffic;lines;blocking;error\n"
       "10,5;15;4,699;\n"
       "1.234;15;;\"traffic \"\"1.234\"\" is not a number with a decimal "
       "comma (no points, blanks or apostrophes)\"\n",
       "zandrel-cli: 1 of 2 rows have errors\n",
       1},
      {"every row computed: exit status 0",
       {"erlang-b", "lines", "--csv", "--desired", "1"},
       "traffic\n10\n0.2\n",
       "traffic,blocking,lines,error\n10,0.714,18,\n0.2,0.109,3,\n",
       "",
       0},
      {"RFC 4180 line ends on request",
       {"erlang-b", "lines", "--sweep", "traffic=1:2:1", "--desired", "1",
        "--crlf"},
       "",
       "traffic,blocking,lines,error\r\n1,0.307,5,\r\n2,0.344,7,\r\n",
       "",
       0},
  };
  for (const FileCase& c : cases) {
    // All cases share the checks below, so without the trace a failure would not tell which one it
    // belongs to.
    SCOPED_TRACE(c.what);
    const ChildResult result = RunProgram(kCli, c.args, c.input);
    // EXPECT rather than ASSERT: a wrong table still lets the message and the exit status be
    // compared, and the remaining cases run.
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.exitCode, c.exitCode);
  }
}

// Columns as planners name them: each file shape or option with the table it
// makes.
TEST(RealFilesTest, ColumnsAsPlannersNameThem) {
  // Leaves out --aht, since the cases bring the handling time in differently: two as a column
  // under another label, one as an option added by With.
  const std::vector<std::string> kStaffingRules = {
      "staffing", "--csv", "--service-level", "80", "--answer-within", "20"};
  // Only the computed columns. The input columns come before them as each case expects them: as
  // typed, blanks and case included, or under the new name after --rename.
  const std::string kStaffingOutputs =
      "traffic,agents,achieved-service-level,waiting,abandoned,asa,"
      "queue-length,occupancy,staff,meets-target,service-level-p5,service-"
      "level-p50,service-level-p95,chance-of-target,chance-of-target-error,"
      "agents-set-by,error\n";
  // 100 calls of 180 s in the default half hour are 100 * 180 / 1800 = 10 erl, so the row has the
  // same text as kTenErlang. It starts at traffic, to follow the input cells of each case.
  const std::string kHundredCalls =
      "10.000,14,88.835,17.413,,7.836,0.435,71.429,,,,,,,,,\n";
  // In joined files the second header is dropped even when its case, blanks, byte order mark or
  // sep= line differ, and the output carries one mark at most, at its start. A delimiter read from
  // a sep= line applies to the input alone: "10;15" comes out as "10,15". One given with
  // --delimiter is used for the output as well. A kept column whose name an output also has gets "
  // (kept)" until the name is free: with "lines" and "lines (kept)" both kept, the first becomes
  // "lines (kept) (kept)".
  const FileCase cases[] = {
      {"a header with blanks around its names, and the page's label for aht",
       kStaffingRules, "calls ,\t AHT (sec)\n100,180\n",
       "calls ,\t AHT (sec)," + kStaffingOutputs + "100,180," + kHundredCalls,
       "", 0},
      {"labels in any case on Erlang C",
       {"erlang-c", "wait-time", "--csv"},
       "A (ERL),n,h (sec)\n10,13,180\n",
       "A (ERL),n,h (sec),waiting,queue-length,wait-time,error\n"
       "10,13,180,28.527,0.951,17.116,\n",
       "",
       0},
      {"any other name mapped with --rename, written as the field it is",
       With(kStaffingRules,
            {"--rename", "AHT (s)=aht", "--rename=Offered=calls"}),
       "offered,AHT (s)\n100,180\n",
       "calls,aht," + kStaffingOutputs + "100,180," + kHundredCalls, "", 0},
      {"a column renamed to a kept name",
       With(kStaffingRules,
            {"--aht", "180", "--keep", "slot", "--rename", "Time slot=slot"}),
       "Time slot,calls\n08:00,100\n",
       "slot,calls," + kStaffingOutputs + "08:00,100," + kHundredCalls, "", 0},
      {"Excel's sep= line names the delimiter and is no row",
       {"erlang-b", "blocking", "--csv"},
       "sep=;\r\nTraffic;Lines\r\n10;15\r\n",
       "Traffic,Lines,blocking,error\n10,15,3.650,\n",
       "",
       0},
      {"a sep= line of the delimiter given, in another case",
       {"erlang-b", "blocking", "--csv", "--delimiter", "|"},
       "SEP=|\ntraffic|lines\n10|15\n",
       "traffic|lines|blocking|error\n10|15|3.650|\n",
       "",
       0},
      {"two exports joined with cat, the second with its BOM and sep= line",
       {"erlang-b", "blocking", "--csv"},
       "\xEF\xBB\xBFsep=;\r\ntraffic;lines\r\n10;15\r\n"
       "\xEF\xBB\xBFsep=;\r\n\xEF\xBB\xBFTRAFFIC;lines \r\n1;5\r\n",
       "\xEF\xBB\xBF"
       "traffic,lines,blocking,error\n10,15,3.650,\n1,5,0.307,\n",
       "",
       0},
      {"two UTF-8 files joined with cat, each with its BOM",
       {"erlang-b", "blocking", "--csv"},
       "\xEF\xBB\xBFtraffic,lines\n10,15\n\xEF\xBB\xBFtraffic,lines\n1,5\n",
       "\xEF\xBB\xBF"
       "traffic,lines,blocking,error\n10,15,3.650,\n1,5,0.307,\n",
       "",
       0},
      {"two Unicode-text exports joined with cat",
       {"erlang-b", "blocking", "--csv", "--delimiter", "tab"},
       Utf16WithMark(u"traffic\tlines\r\n10\t15\r\n", true) +
           Utf16WithMark(u"traffic\tlines\r\n1\t5\r\n", true),
       "\xEF\xBB\xBF"
       "traffic\tlines\tblocking\terror\n10\t15\t3.650\t\n1\t5\t0.307\t\n",
       "",
       0},
      {"a text that only looks like the header is a row",
       {"erlang-b", "blocking", "--csv"},
       "traffic,lines\nx traffic,lines\n",
       "traffic,lines,blocking,error\n"
       "x traffic,lines,,\"traffic \"\"x traffic\"\" is not a number\"\n",
       "zandrel-cli: 1 of 1 rows have errors\n",
       1},
      {"the word tab as the delimiter, in any case",
       {"erlang-b", "blocking", "--csv", "--delimiter=TAB"},
       "traffic\tlines\n10\t15\n",
       "traffic\tlines\tblocking\terror\n10\t15\t3.650\t\n",
       "",
       0},
      {"the planner's own lines kept beside the lines computed",
       {"erlang-b", "lines", "--csv", "--desired", "1", "--keep", "Lines"},
       "traffic,Lines\n10,15\n10,99\n",
       "traffic,Lines (kept),blocking,lines,error\n10,15,0.714,18,\n"
       "10,99,0.714,18,\n",
       "",
       0},
      {"a kept name that is taken as well gets (kept) again",
       {"erlang-b", "lines", "--csv", "--desired", "1", "--keep",
        "lines,lines (kept),error"},
       "traffic,lines,lines (kept),error\n10,15,x,y\n",
       "traffic,lines (kept) (kept),lines (kept),error (kept),blocking,lines,"
       "error\n10,15,x,y,0.714,18,\n",
       "",
       0},
      {"a kept output's label is no name the output has",
       {"erlang-b", "lines", "--csv", "--desired", "1", "--jsonl", "--keep",
        "Lines:n"},
       "traffic,Lines:n\n10,15\n",
       "{\"traffic\": \"10\", \"Lines:n (kept)\": \"15\", \"blocking\": "
       "\"0.714\", \"lines\": \"18\", \"error\": null}\n",
       "",
       0},
  };
  // Nearly all of these cases expect an empty err, so a notice the program starts to print on a
  // good run fails here even when its table is right.
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.what);
    const ChildResult result = RunProgram(kCli, c.args, c.input);
    // Byte order marks are invisible in most terminals; when two outputs look alike in a failure,
    // compare their first three bytes.
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.exitCode, c.exitCode);
  }
}

// The last column is the error, empty on a good row, with no CR behind it.
TEST(RealFilesTest, UnixToolsSeeTheEmptyErrorColumn) {
  // The sweep 1:3:1 makes the rows for traffic 1, 2 and 3, with the columns traffic, blocking,
  // lines and error. NR>1 skips the header, and $4 is the error cell; a carriage return at the
  // line's end would land in it, make it non-empty and bring the count to 0. The single quotes
  // around kCli let its path contain blanks.
  const ChildResult result = RunProgram(
      "/bin/sh",
      {"-c", "'" + kCli +
                 "' erlang-b lines --sweep traffic=1:3:1 --desired 1 | awk "
                 "-F, 'NR>1 && $4==\"\"' | wc -l"},
      "");
  // The pipeline's exit status is that of wc, so a failure of zandrel-cli itself shows up only as
  // a count other than 3.
  EXPECT_EQ(result.out, "3\n");
}

}  // namespace
}  // namespace zandrel
