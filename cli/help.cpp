/*
 * Builds the texts that --help and --version print. HelpText picks one of five builders from the
 * page and command it is given: the whole program, staffing, a page, the classic table or one
 * command. Each builder fills a single string from fixed prose and from rows read out of the page
 * catalogue or the staffing tables, so a field or output added there shows up without a change
 * here, while the prose has to be kept in step by hand. AppendRow lays out the rows, in a column
 * width its caller measures first. Nothing is printed or kept between calls; the caller writes the
 * returned string.
 */
#include "cli/help.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "staffing/day_summary.h"
#include "staffing/staffing.h"
#include "staffing/staffing_page.h"
#include "tables/table_pages.h"

namespace zandrel {

namespace {

// The output and batch options, the same for every page and for staffing
// (the bash completion reads them out of these usage lines).
constexpr std::string_view kTableOptionsUsage =
    "[--json | --csv | --sweep NAME=FROM:TO:STEP]\n"
    "      [--as-typed] [--decimal-comma | --decimal-point] [--jsonl]\n"
    "      [--keep NAME[,NAME...]] [--rename OLD=NEW]... [--delimiter CHAR]\n"
    "      [--crlf] [--bom] [--jobs N]";

// What follows "zandrel-cli PAGE COMMAND " in a usage line.
void AppendOptionsUsage(std::string& out) {
  // The six blanks put the first line of the shared options under the same indent that its later
  // lines carry inside the literal. No newline follows the last option, so each caller ends the
  // line itself.
  out += "[--FIELD TEXT]...\n      ";
  out += kTableOptionsUsage;
}

// What staffing's service level is of once callers hang up (--patience);
// the same in the program's help and in staffing's.
constexpr std::string_view kServiceLevelConventions =
    "Once callers hang up (--patience), staffing's service level is the "
    "calls\nanswered within the time over the calls offered "
    "(--service-level-of offered,\nthe default) or over the calls answered "
    "(--service-level-of answered);\n--short-abandon SECONDS leaves the "
    "callers who hang up within that wait out\nof the calls offered and of "
    "the abandoned share. Without a patience nobody\nhangs up, and both "
    "change nothing.\n";

// Unlike AppendOptionsUsage this starts with the program name, so a caller adds nothing before it
// but its own indent: ProgramHelp two blanks, StaffingHelp "Usage: ". It too ends without a
// newline.
void AppendStaffingUsage(std::string& out) {
  out +=
      "zandrel-cli staffing --calls N --aht SECONDS --service-level PERCENT\n"
      "      --answer-within SECONDS [--interval-minutes MINUTES]\n"
      "      [--max-occupancy PERCENT] [--shrinkage PERCENT]\n"
      "      [--patience SECONDS] [--max-abandoned PERCENT] [--asa-target "
      "SECONDS]\n      [--service-level-of CALLS] [--short-abandon SECONDS]\n"
      "      [--what-if-agents N] [--risk [--replications N] [--seed "
      "N]]\n"
      "      [--confidence PERCENT]\n      ";
  // The literal above ends in a newline and six blanks, so the shared options start on a fresh,
  // indented line here. --summary is added after them because only staffing takes it.
  out += kTableOptionsUsage;
  out += "\n      [--summary[=FILE]]";
}

// "  name     text\n", the text starting in the given column.
void AppendRow(std::string& out, std::string_view indent, std::string_view name,
               std::size_t width, std::string_view text) {
  out += indent;
  out += name;
  // The sizes are unsigned, so the comparison is needed: without it a name longer than width would
  // wrap to a huge padding count. Such a name just pushes its own text to the right. With width
  // 17, "lines" gets 12 blanks and then the fixed gap of two; an empty name gets all 17, which is
  // how a second line is set under the first one's text.
  out.append(width > name.size() ? width - name.size() : 0, ' ');
  out += "  ";
  out += text;
  out += '\n';
}

// The option as it is typed: "--traffic TEXT" for a field that takes a text, the bare "--NAME" for
// a switch. Its size is also what the column widths are measured from, so both must come from this
// one function.
std::string FieldOption(const FieldEntry& field) {
  // The lookup is on staffing's page whichever page the field comes from, so only the name
  // decides: a field of another page that shared a staffing switch's name would be shown without
  // TEXT as well.
  if (FieldIsSwitch(StaffingPage(), field.name)) {
    return "--" + std::string(field.name);
  }
  return "--" + std::string(field.name) + " TEXT";
}

// Options padded to the widest option of the whole page.
void AppendFields(std::string& out, const PageEntry& page,
                  const std::vector<const FieldEntry*>& fields) {
  // Measured over page.fields and not over the fields passed in, so that the two lists CommandHelp
  // prints, read and not read, start their labels in the same column.
  std::size_t width = 0;
  for (const FieldEntry& field : page.fields) {
    width = std::max(width, FieldOption(field).size());
  }
  for (const FieldEntry* field : fields) {
    // The option is a temporary string that lives until AppendRow returns, which is long enough
    // because AppendRow copies the characters into out.
    AppendRow(out, "  ", FieldOption(*field), width, field->label);
  }
}

// Here the width comes from the listed outputs alone, since a help text has a single output list
// and nothing else to line up with. An empty list appends nothing.
void AppendOutputs(std::string& out,
                   const std::vector<const OutputEntry*>& outputs) {
  std::size_t width = 0;
  for (const OutputEntry* output : outputs) {
    width = std::max(width, output->name.size());
  }
  for (const OutputEntry* output : outputs) {
    AppendRow(out, "  ", output->name, width, output->label);
  }
}

// The width is the caller's, because ProgramHelp lines the commands up with page names while
// PageHelp lines them up only with each other.
void AppendCommands(std::string& out, const PageEntry& page,
                    std::string_view indent, std::size_t width) {
  for (const CommandEntry& command : page.commands) {
    AppendRow(out, indent, command.name, width, command.caption);
  }
  // The classic table is held in page.table and not among page.commands, so it needs a row of its
  // own; a null table means the page has none.
  if (page.table != nullptr) {
    AppendRow(out, indent, "table", width, "the classic table of traffic");
  }
}

// The longest command name, or 0 for a page without commands. The word "table" is not counted: it
// lines up as long as some command has five letters or more, as "lines" has.
std::size_t CommandWidth(const PageEntry& page) {
  std::size_t width = 0;
  for (const CommandEntry& command : page.commands) {
    width = std::max(width, command.name.size());
  }
  return width;
}

std::string ProgramHelp() {
  // ZANDREL_VERSION is joined to the literals beside it at compile time, so the build must define
  // it as a quoted string; a bare 2.2 would not compile.
  std::string out =
      "zandrel-cli runs the page commands of Zandrel V" ZANDREL_VERSION
      " and prints the texts\nthe page would show.\n\nUsage:\n  zandrel-cli "
      "PAGE COMMAND ";
  AppendOptionsUsage(out);
  out += "\n  ";
  AppendStaffingUsage(out);
  out +=
      "\n  zandrel-cli [PAGE [COMMAND]] --help\n"
      "  zandrel-cli --version\n\n"
      "--FIELD TEXT gives that field's text; --FIELD=TEXT takes any text, one\n"
      "starting with \"-\" too. Texts are read strictly: the blanks around "
      "a text\nare taken off, and a text the command does not read whole "
      "(\"10abc\",\n\"#N/A\", \"1,5\"), a field not given or empty, and "
      "a negative value are\nrefused with a message that names the field.\n\n"
      "Pages and commands (each command presses the button shown):\n";
  std::size_t width = 0;
  for (const PageEntry& page : CataloguePages()) {
    // Command rows are indented by two blanks more than page rows, so their names count as two
    // wider. All pages are measured before a row is written, which gives the whole list one text
    // column.
    width = std::max({width, page.name.size(), CommandWidth(page) + 2});
  }
  for (const PageEntry& page : CataloguePages()) {
    AppendRow(out, "  ", page.name, width, page.title);
    // Taking the two blanks off again makes the texts meet. With width 17, the length of
    // "extended-erlang-b", a page's title starts after 2 + 17 + 2 = 21 characters and a command's
    // caption after 4 + 15 + 2 = 21. The subtraction cannot wrap, as width is at least 2 once a
    // page has been measured.
    AppendCommands(out, page, "    ", width - 2);
  }
  // Staffing is not one of the catalogue's pages, so the loops above pass it by and its row is
  // added here, with no command rows since it has no COMMAND word. Its name was not measured
  // either, but its 8 letters fit the column.
  AppendRow(out, "  ", StaffingPage().name, width,
            "agents per interval: Erlang C (the page) or Erlang A");
  out += '\n';
  out += kServiceLevelConventions;
  // Fixed text with its columns set by hand: only the \n in the literals breaks a line, not the
  // way the source is split. An option, default or exit status that changes in the argument parser
  // or in main.cpp has to be changed here too.
  out +=
      "\nOutput:\n"
      "  (default)  a line for each result, with the page's label\n"
      "  --json     {\"outputs\": {NAME: TEXT, ...}, \"error\": MESSAGE or "
      "null,\n"
      "              \"focus\": NAME of the focused field}\n"
      "  --csv      a calculation for each CSV row on standard input; the "
      "header\n"
      "             names fields (option names without dashes), options "
      "fill\n"
      "             the others; writes the input columns, then the outputs,\n"
      "             then \"error\"\n"
      "  --sweep NAME=FROM:TO:STEP\n"
      "             a row for each value FROM, FROM+STEP, ... up to TO of "
      "field\n"
      "             NAME, the other fields from the options; CSV as --csv;\n"
      "             NAME must be a field the command reads as a number\n"
      "  --jsonl    with --csv or --sweep: each row as one JSON object\n"
      "             {COLUMN: TEXT, ..., \"error\": MESSAGE or null}, no "
      "header\n"
      "\nBatch options:\n"
      "  --keep NAME[,NAME...]\n"
      "             CSV columns carried through unchanged, never read as "
      "fields\n"
      "             (a time of day, a date, a queue name); one named like an\n"
      "             output is written as \"NAME (kept)\"\n"
      "  --rename OLD=NEW\n"
      "             CSV column OLD read and written as NEW, a field or a "
      "--keep\n"
      "             name (--rename \"AHT (s)=aht\"); once for each column\n"
      "  --as-typed every text read as the window reads it: as far as it "
      "is a\n"
      "             number, and nothing is refused, so a mistyped or foreign\n"
      "             text gives a wrong answer (\"1,234\" is 1, \"10abc\" is "
      "10,\n"
      "             \"\" is 0); --strict, the default, is accepted\n"
      "  --decimal-comma\n"
      "             \"1,5\" is 1.5, and results are written with a comma; a\n"
      "             point, blank or apostrophe in a number is refused\n"
      "  --decimal-point\n"
      "             \"1.234\" is 1.234; without it or --decimal-comma a \";\"\n"
      "             file refuses a point before three digits as ambiguous\n"
      "  --delimiter CHAR\n"
      "             \";\", \"|\" or a tab (or the word tab) instead of \",\" "
      "in the\n"
      "             CSV read and written\n"
      "  --crlf     CSV lines end in CRLF (RFC 4180) instead of LF\n"
      "  --bom      CSV output starts with a UTF-8 byte order mark, so that "
      "Excel\n"
      "             reads it as UTF-8 (written unasked when the input had a "
      "mark)\n"
      "  --jobs N   rows computed on N threads (default: one per CPU the "
      "run may\n"
      "             use), written in input order, the same as with --jobs 1\n"
      "  --summary, --summary=FILE\n"
      "             with staffing --csv: the day summary as one JSON line on\n"
      "             standard error, or in FILE (see 'zandrel-cli staffing "
      "--help')\n"
      "CSV header names match field names or the page's labels (\"AHT (sec)\") "
      "in\nany case, the blanks around them aside; a column named like an "
      "output is\nrefused unless kept. A first line sep=X, as Excel writes it, "
      "sets the\ndelimiter read. A row that cannot be computed (a wrong field "
      "count, no\nvalues, a refused text) is written with its message in "
      "\"error\", and the\nrun goes on; a repeated header line (or sep= "
      "line) is skipped, with or\nwithout a BOM. CSV input may be UTF-8 "
      "(with or without a BOM) or UTF-16\nwith a BOM; other bytes are read as "
      "Windows-1252. The output\nis UTF-8. A table that runs for over 2 s "
      "shows its progress on standard\n"
      "error when that is a terminal.\n"
      "\nExit status: 0 when the calculation ran (with --csv and --sweep: "
      "every\nrow computed without a message); 1 when it showed a message "
      "or a field\nwas refused (with --csv and --sweep: when any row carries "
      "an error; all\nrows are still written); 2 for a usage error or input "
      "that cannot be read;\n130, 141 or 143 when Ctrl+C, a closed pipe or "
      "SIGTERM ended the run after\nits last whole row.\n"
      "\nExamples:\n"
      "  zandrel-cli erlang-b lines --traffic 10 --desired 1\n"
      "  zandrel-cli erlang-b lines --sweep traffic=1:200:1 --desired 1\n"
      "  zandrel-cli erlang-c wait-time --traffic 10 --lines 13 "
      "--hold-time 180 --json\n"
      "  zandrel-cli extended-erlang-b blocking --csv < groups.csv\n"
      "  zandrel-cli staffing --calls 100 --aht 180 --service-level 80\n"
      "      --answer-within 20\n"
      "  zandrel-cli staffing --csv --keep interval --aht 180 "
      "--service-level 80\n"
      "      --answer-within 20 --shrinkage 30 < forecast.csv\n"
      "\n'zandrel-cli PAGE --help' lists the fields and outputs of a page.\n";
  return out;
}

std::string PageHelp(const PageEntry& page) {
  std::string out = std::string(page.name) + ": the " +
                    std::string(page.title) + " page.\n\nUsage: zandrel-cli " +
                    std::string(page.name) + " COMMAND ";
  AppendOptionsUsage(out);
  out += "\n\nCommands (each presses the button shown):\n";
  AppendCommands(out, page, "  ", CommandWidth(page));
  out += "\nFields:\n";
  std::vector<const FieldEntry*> fields;
  // AppendFields takes pointers so that CommandHelp can pass a selection; here the whole page is
  // passed, in page order. The pointers refer to the page's own entries, which outlive this call.
  for (const FieldEntry& field : page.fields) fields.push_back(&field);
  AppendFields(out, page, fields);
  out += "\nOutputs, top to bottom:\n";
  std::vector<const OutputEntry*> outputs;
  for (const OutputEntry& output : page.outputs) outputs.push_back(&output);
  AppendOutputs(out, outputs);
  out += "\n'zandrel-cli " + std::string(page.name) +
         " COMMAND --help' shows the fields a command reads.\n";
  return out;
}

std::string CommandHelp(const PageEntry& page, const CommandEntry& command) {
  std::string out = std::string(page.name) + " " + std::string(command.name) +
                    ": the button \"" + std::string(command.caption) +
                    "\" of the " + std::string(page.title) +
                    " page.\n\nUsage: zandrel-cli " + std::string(page.name) +
                    " " + std::string(command.name) + " ";
  AppendOptionsUsage(out);
  std::vector<const FieldEntry*> read;
  // The ids are the outer loop because command.reads holds the order in which the command reads
  // its fields; with the loops swapped the list would come out in page order. An id that matches
  // no field of the page adds no row.
  for (int id : command.reads) {
    for (const FieldEntry& field : page.fields) {
      if (field.controlId == id) read.push_back(&field);
    }
  }
  std::vector<const FieldEntry*> unread;
  for (const FieldEntry& field : page.fields) {
    // Fields are compared by address, which works because both loops take their pointers from the
    // same page.fields; copies of the entries would never match.
    if (std::find(read.begin(), read.end(), &field) == read.end()) {
      unread.push_back(&field);
    }
  }
  out += "\n\nFields it reads, in this order:\n";
  AppendFields(out, page, read);
  // The heading is left out when the command reads every field of the page, so it never stands
  // above an empty list.
  if (!unread.empty()) {
    out += "Other fields of the page (allowed, not read):\n";
    AppendFields(out, page, unread);
  }
  out += "\nOutputs, top to bottom:\n";
  // RunSingle asks the same function for the outputs it prints, so the help and a real run name
  // the same ones in the same order.
  AppendOutputs(out, CommandOutputs(page, command));
  return out;
}

// Staffing has one command, so its page help is its command help.
std::string StaffingHelp() {
  std::string out =
      "staffing: agents for an interval from calls, AHT and a service level. "
      "The\nagents are the Erlang C page's \"P(>T),a,h,T -> n\" with P(>T) = "
      "100 -\nservice level, h = AHT and T = answer-within; the figures at a "
      "count raised\nfor the occupancy cap or the ASA target (\"Wq,a,h -> "
      "n\") come from\n\"a,n,h,T -> P(>T)\". With --patience, callers hang "
      "up after a mean patience\n(Erlang A): the agents are the least that "
      "meet the service level and every\nother limit given, and a call "
      "answered within the time is one answered before\nthe caller hangs "
      "up; the figures are Erlang A's, not the page's. An abandonment\nor "
      "an ASA of 0 is refused: no number of agents reaches it. "
      "--what-if-agents\ngives the figures at that many agents and "
      "meets-target, whether they\nmeet every limit (\"no: \" and the first "
      "missed).\n";
  out += kServiceLevelConventions;
  out +=
      "Texts "
      "are read as quantities (\"1e3\" is 1000), strictly: \"10abc\" is "
      "refused;\nwith --as-typed as the window reads them, nothing refused "
      "(\"10abc\" is 10,\n\"1,234\" is 1).\n\nUsage: ";
  AppendStaffingUsage(out);
  out += "\n\nFields, checked in this order:\n";
  const PageEntry& page = StaffingPage();
  std::size_t width = 0;
  for (const FieldEntry& field : page.fields) {
    width = std::max(width, FieldOption(field).size());
  }
  // The rows follow StaffingInputs and not page.fields, because the heading promises the order of
  // checking. The width above may still be measured over page.fields, as the widest option does
  // not depend on order.
  for (const StaffingInputEntry& input : StaffingInputs()) {
    // The pointer is used without a test, so each entry of StaffingInputs must carry the name of a
    // field on the staffing page; whoever adds an input has to add both.
    const FieldEntry& field = *FindField(page, input.name);
    AppendRow(out, "  ", FieldOption(field), width, input.label);
    // The empty name turns this into a second line of the same entry, with the description right
    // under the label.
    AppendRow(out, "  ", "", width, input.about);
  }
  out += "\nOutputs, top to bottom:\n";
  // The variable is used again for the outputs and must start from 0, or the wider options above
  // would set their column.
  width = 0;
  for (const StaffingOutputEntry& output : StaffingOutputs()) {
    width = std::max(width, output.name.size());
  }
  for (const StaffingOutputEntry& output : StaffingOutputs()) {
    AppendRow(out, "  ", output.name, width, output.label);
    AppendRow(out, "  ", "", width, output.about);
  }
  out +=
      "\nA row with no calls needs 0 agents and has no queue figures. A "
      "message of\nthe page's command, or of a field out of range, is the "
      "row's error.\nA kept \"interval\" column of times of day must step "
      "by --interval-minutes\n(30 unless given); a row in it that is no time "
      "(a \"Total\") is its row's error.\n";
  out +=
      "\n--summary (with --csv) adds up the day once the table has run, as "
      "one JSON\nline on standard error (--summary=FILE: in FILE, which a "
      "word after a bare\n--summary never names); rows with errors are "
      "counted, not added:\n";
  // Started afresh once more, as the summary names are a third list with a column of its own.
  width = 0;
  for (const DaySummaryEntry& entry : DaySummaryEntries()) {
    width = std::max(width, entry.name.size());
  }
  for (const DaySummaryEntry& entry : DaySummaryEntries()) {
    AppendRow(out, "  ", entry.name, width, entry.about);
  }
  return out;
}

}  // namespace

std::string VersionText() { return "zandrel-cli " ZANDREL_VERSION "\n"; }

// The classic table: its rows, its columns and what fills a cell, then the
// other fields its cells read.
std::string TableHelp(const PageEntry& page) {
  // Dereferenced without a test: the page must have a classic table, which HelpText makes sure of
  // before it calls this.
  const TableEntry& table = *page.table;
  const std::string name(page.name);
  const std::string rows(table.rowField);
  const std::string columns(table.columnField);
  std::string out =
      name + " table: the classic table of the " + std::string(page.title) +
      " page: a row for each\n--" + rows +
      " from FROM to TO, a column for each target of --" + columns +
      ",\neach cell the largest traffic whose blocking is at most the "
      "target.\n\nUsage: zandrel-cli " +
      name + " table --" + rows + " FROM:TO\n      --" + columns +
      " T1[,T2...] [--FIELD TEXT]... [--json | --csv]\n      [--as-typed] "
      "[--delimiter CHAR] [--crlf]\n\nFields its cells read, in this "
      "order:\n";
  std::vector<const FieldEntry*> read;
  // The cell is a command in its own right, so its fields are found as in CommandHelp, by control
  // id and in the order it reads them.
  for (int id : table.cell.reads) {
    for (const FieldEntry& field : page.fields) {
      if (field.controlId == id) read.push_back(&field);
    }
  }
  AppendFields(out, page, read);
  out +=
      "\nOutput: CSV (the row field, a column for each target, \"error\"), "
      "or with\n--json one object {\"rows\", \"columns\", \"cells\", "
      "\"targets\", \"table\": [...]}.\n";
  return out;
}

// The order of the tests matters. A null page comes first because the later ones dereference it,
// and a command given without a page is ignored. Staffing comes before the null command, since its
// text is the same with or without one.
std::string HelpText(const PageEntry* page, const CommandEntry* command) {
  if (page == nullptr) return ProgramHelp();
  if (IsStaffing(*page)) return StaffingHelp();
  if (command == nullptr) return PageHelp(*page);
  // The table is recognised by the address of its cell, so a caller must pass that very entry; a
  // copy of it would get the help of an ordinary command.
  if (page->table != nullptr && command == &page->table->cell) {
    return TableHelp(*page);
  }
  return CommandHelp(*page, *command);
}

}  // namespace zandrel
