/*
 * Turns the words of the command line into an Invocation, or into one error text. ParseArguments
 * first looks for help and version anywhere, then takes the page and command by position, and
 * ParseOptions walks the rest with an index that moves past each word used. The setters return an
 * empty string for success, and the first text that is not empty ends the parse. Rules that
 * involve several options wait for CheckCombination after the walk, so options may come in any
 * order. Problems found by the job functions become text through CliWords.
 */
#include "cli/arguments.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "cli/problem_words.h"
#include "tables/available_cpus.h"
#include "tables/message_quote.h"
#include "tables/table_pages.h"

namespace zandrel {

namespace {

bool IsHelp(std::string_view arg) { return arg == "--help" || arg == "-h"; }

// Anything that starts with "-" counts, including a lone "-" and a negative number such as "-5".
// An empty argument does not, and the test for it must come first because arg[0] would not exist.
bool IsOption(std::string_view arg) { return !arg.empty() && arg[0] == '-'; }

// "--name=value" or "--name" followed by a value that is not an option.
struct OptionValue {
  // Kept apart from text because "--name=" is a value that was given and is empty. When found is
  // false, error says why.
  bool found = false;
  std::string text;
  std::string error;
};

// next is the index just after the option. It moves on only when the value was a word of its own:
// "--jobs 4" uses up the "4", while "--jobs=4" leaves next alone.
OptionValue TakeValue(std::string_view name, bool hasEquals,
                      std::string_view inlineText,
                      const std::vector<std::string_view>& args,
                      std::size_t& next) {
  OptionValue value;
  if (hasEquals) {
    value.found = true;
    value.text = std::string(inlineText);
    return value;
  }
  const std::string option = "--" + std::string(name);
  if (next >= args.size()) {
    value.error = option + " needs a value";
    return value;
  }
  // Keeps "--rename --csv" from swallowing --csv as the value. It also turns away "--lines -5",
  // which has to be written "--lines=-5".
  if (IsOption(args[next])) {
    value.error = option + " needs a value; write " + option +
                  "=TEXT for a text that starts with \"-\"";
    return value;
  }
  value.found = true;
  value.text = std::string(args[next++]);
  return value;
}

// The flag an option without a value sets, or nullptr for another option.
bool* FlagOption(Invocation& invocation, std::string_view name,
                 bool& strictGiven, bool& asTyped) {
  if (name == "jsonl") return &invocation.job.jsonLines;
  if (name == "crlf") return &invocation.job.crlf;
  if (name == "bom") return &invocation.job.bom;
  if (name == "decimal-comma") return &invocation.job.rules.decimalComma;
  if (name == "decimal-point") return &invocation.job.rules.decimalPoint;
  if (name == "strict") return &strictGiven;
  if (name == "as-typed") return &asTyped;
  return nullptr;
}

// kText stands for "no mode chosen yet", so a second mode is refused even when it repeats the
// first, as in "--csv --csv". option serves only to name the culprit in the message.
std::string SetMode(Invocation& invocation, OutputMode mode,
                    std::string_view option) {
  if (invocation.mode != OutputMode::kText) {
    return "only one of --json, --csv and --sweep may be given (" +
           std::string(option) + ")";
  }
  invocation.mode = mode;
  return {};
}

// --keep NAME[,NAME...]: the names of columns to carry through unchanged.
std::string SetKeep(Invocation& invocation, const std::string& text) {
  if (!invocation.job.keep.empty()) return "--keep is given twice";
  return CliWords(SetJobKeep(invocation.job, text));
}

// given is the caller's flag: it catches a repeat here and later tells CheckCombination that the
// option was used, which the delimiter's value alone would not show.
std::string SetDelimiter(Invocation& invocation, const std::string& text,
                         bool& given) {
  if (given) return "--delimiter is given twice";
  given = true;
  if (EqualsAnyCase(text, "tab")) {
    invocation.job.delimiter = '\t';
    return {};
  }
  // The length is tested first, so text[0] exists when it is read; an empty text fails here. A
  // real tab character is accepted as well as the word "tab".
  if (text.size() != 1 ||
      std::string_view(",;|\t").find(text[0]) == std::string_view::npos) {
    return "--delimiter must be one of , ; | or tab";
  }
  invocation.job.delimiter = text[0];
  return {};
}

// --jobs N: the threads that compute rows, a whole number from 1 to
// kMaxJobs (more threads than that only wait on one another).
constexpr int kMaxJobs = 1024;

// Accepts plain digits only: no sign, no blanks. An empty text leaves jobs at 0 and is refused by
// the range test; "0016" is read as 16.
std::string SetJobs(Invocation& invocation, const std::string& text,
                    bool& given) {
  if (given) return "--jobs is given twice";
  given = true;
  int jobs = 0;
  for (char c : text) {
    // The size test comes before the multiplication, so jobs never exceeds 1024 * 10 + 9 = 10249
    // and a long run of digits cannot overflow. "99999" reaches 9999, and the next digit sets it
    // to 0; "1025" ends the loop as 1025 and fails the range test below.
    if (c < '0' || c > '9' || jobs > kMaxJobs) {
      jobs = 0;
      break;
    }
    jobs = jobs * 10 + (c - '0');
  }
  if (jobs < 1 || jobs > kMaxJobs) {
    return "--jobs " + QuotedForMessage(text) +
           " is not a whole number from 1 to " + std::to_string(kMaxJobs);
  }
  invocation.job.threads = jobs;
  return {};
}

// --summary writes to standard error and --summary=FILE to a file; a word
// after a bare --summary would otherwise be taken for the file.
std::string SetSummary(Invocation& invocation, bool hasEquals,
                       std::string_view file,
                       const std::vector<std::string_view>& args,
                       std::size_t next) {
  if (invocation.summary) return "--summary is given twice";
  // An empty summaryFile means standard error, so an empty name after the equals sign must not get
  // through as if it were a bare --summary.
  if (hasEquals && file.empty()) return "--summary= needs a file name";
  if (!hasEquals && next < args.size() && !IsOption(args[next])) {
    return "--summary takes its file as --summary=FILE, not " +
           QuotedForMessage(args[next]);
  }
  invocation.summary = true;
  invocation.summaryFile = std::string(file);
  return {};
}

// The rules between options, once all are known.
std::string CheckCombination(const Invocation& invocation, bool delimiterGiven,
                             bool jobsGiven) {
  // The classic table has its own short list of exclusions and returns here; the rules below,
  // CheckJob included, apply to ordinary commands only.
  if (invocation.table) {
    if (invocation.mode == OutputMode::kSweep) {
      return "--sweep does not go with table";
    }
    if (invocation.job.jsonLines || !invocation.job.keep.empty() ||
        invocation.job.rules.decimalComma) {
      return "--jsonl, --keep and --decimal-comma do not go with table";
    }
    return {};
  }
  // True when the output consists of rows. This is not invocation.table, which was dealt with
  // above.
  const bool table = invocation.mode == OutputMode::kCsv ||
                     invocation.mode == OutputMode::kSweep;
  if (invocation.job.jsonLines && !table) {
    return "--jsonl goes with --csv or --sweep";
  }
  if (delimiterGiven && !table) {
    return "--delimiter goes with --csv or --sweep";
  }
  if (invocation.job.crlf && !table) return "--crlf goes with --csv or --sweep";
  if (invocation.job.rules.decimalComma && invocation.job.rules.decimalPoint) {
    return "only one of --decimal-comma and --decimal-point may be given";
  }
  if (invocation.job.bom && !table) return "--bom goes with --csv or --sweep";
  if (invocation.job.bom && invocation.job.jsonLines) {
    return "--bom goes with CSV output, not --jsonl";
  }
  if (jobsGiven && !table) return "--jobs goes with --csv or --sweep";
  if (!invocation.job.keep.empty() && invocation.mode != OutputMode::kCsv) {
    return "--keep goes with --csv";
  }
  if (!invocation.job.renames.empty() && invocation.mode != OutputMode::kCsv) {
    return "--rename goes with --csv";
  }
  // The page can be dereferenced because ParseArguments reaches ParseOptions only with a page and
  // a command set.
  if (invocation.summary && (invocation.mode != OutputMode::kCsv ||
                             !IsStaffing(*invocation.job.page))) {
    return "--summary goes with staffing --csv";
  }
  return CliWords(
      CheckJob(invocation.job, invocation.mode == OutputMode::kCsv));
}

// Expects next to be past the page and command. error refers to parse.error, so an assignment to
// it both reports the problem and stops the loop.
void ParseOptions(const std::vector<std::string_view>& args, std::size_t next,
                  ArgumentParse& parse) {
  Invocation& invocation = parse.invocation;
  std::string& error = parse.error;
  bool delimiterGiven = false;
  bool jobsGiven = false;
  bool strictGiven = false;  // --strict is what every run does
  bool asTyped = false;
  while (next < args.size() && error.empty()) {
    const std::string_view arg = args[next++];
    // A bare "--" is too short and is reported as an unknown option; it does not end the options.
    // A plain word is an unexpected argument, since any word that belongs to an option has been
    // used up by then.
    if (arg.size() < 3 || arg.substr(0, 2) != "--") {
      error = IsOption(arg) ? "unknown option " + std::string(arg)
                            : "unexpected argument " + QuotedForMessage(arg);
      return;
    }
    const std::string_view body = arg.substr(2);
    const std::size_t equals = body.find('=');
    const bool hasEquals = equals != std::string_view::npos;
    // Only the first equals sign splits: "--rename=A=B" gives the name "rename" and the text
    // "A=B". Without one, equals is npos and substr returns the whole body.
    const std::string_view name = body.substr(0, equals);
    const std::string_view inlineText =
        hasEquals ? body.substr(equals + 1) : std::string_view();

    if (name == "json" || name == "csv") {
      if (hasEquals) {
        error = "--" + std::string(name) + " takes no value";
        return;
      }
      // No test is needed after this: the loop condition sees an error on the next pass.
      error =
          SetMode(invocation,
                  name == "json" ? OutputMode::kJson : OutputMode::kCsv, arg);
      continue;
    }
    // Fixed options are matched before page fields, so a field with the same name as one of them
    // could not be set from the command line.
    if (bool* flag = FlagOption(invocation, name, strictGiven, asTyped)) {
      if (hasEquals) {
        error = "--" + std::string(name) + " takes no value";
        return;
      }
      *flag = true;
      continue;
    }
    if (name == "summary") {
      error = SetSummary(invocation, hasEquals, inlineText, args, next);
      if (!error.empty()) return;
      continue;
    }
    if (name == "keep" || name == "rename" || name == "delimiter" ||
        name == "jobs") {
      OptionValue value = TakeValue(name, hasEquals, inlineText, args, next);
      if (!value.found) {
        error = value.error;
        return;
      }
      error = name == "keep" ? SetKeep(invocation, value.text)
              : name == "rename"
                  ? CliWords(SetJobRename(invocation.job, value.text))
              : name == "jobs"
                  ? SetJobs(invocation, value.text, jobsGiven)
                  : SetDelimiter(invocation, value.text, delimiterGiven);
      if (!error.empty()) return;
      continue;
    }
    if (name == "sweep") {
      OptionValue value = TakeValue(name, hasEquals, inlineText, args, next);
      if (!value.found) {
        error = value.error;
        return;
      }
      // The mode is claimed before the sweep text is read, so a second --sweep, or one after
      // --csv, is refused before it can touch the job.
      error = SetMode(invocation, OutputMode::kSweep, "--sweep");
      if (!error.empty()) return;
      error = CliWords(SetJobSweep(invocation.job, value.text));
      if (!error.empty()) return;
      continue;
    }

    const FieldEntry* field = nullptr;
    error = CliWords(FindNewField(invocation.job, name, field));
    if (!error.empty()) return;
    // A switch field without an equals sign means "1" and leaves the next word alone. With one,
    // the text is passed on as given, so "=0" arrives as "0".
    if (!hasEquals && FieldIsSwitch(*invocation.job.page, name)) {
      invocation.job.fields.push_back({field, "1"});
      continue;
    }
    OptionValue value = TakeValue(name, hasEquals, inlineText, args, next);
    if (!value.found) {
      error = value.error;
      return;
    }
    invocation.job.fields.push_back({field, std::move(value.text)});
  }
  if (!error.empty()) return;
  // Only --as-typed decides, so it wins over --strict in whichever order the two are given.
  invocation.job.rules.strict = !asTyped;
  if (!jobsGiven) invocation.job.threads = AvailableCpus();
  error = CheckCombination(invocation, delimiterGiven, jobsGiven);
}

}  // namespace

// Callers have to look at help and version as well as error. Help does not skip the page and
// command lookups: "erlang-b --help" returns with the page set, and an unknown page before --help
// returns both the error and help.
ArgumentParse ParseArguments(const std::vector<std::string_view>& args) {
  ArgumentParse parse;
  Invocation& invocation = parse.invocation;
  for (std::string_view arg : args) {
    if (IsHelp(arg)) invocation.help = true;
    if (arg == "--version") invocation.version = true;
  }
  // Version alone needs no page. When help is asked for too, parsing goes on so that the page and
  // command are known.
  if (invocation.version && !invocation.help) return parse;

  std::size_t next = 0;
  if (next < args.size() && !IsOption(args[next])) {
    invocation.job.page = FindAnyPage(args[next]);
    if (invocation.job.page == nullptr) {
      Problem problem;
      problem.kind = ProblemKind::kUnknownPage;
      problem.name = std::string(args[next]);
      parse.error = CliWords(problem);
      return parse;
    }
    ++next;
    // Staffing takes no command word; its first command is implied. A further plain word is left
    // for ParseOptions, which refuses it.
    if (IsStaffing(*invocation.job.page)) {
      invocation.job.command = &invocation.job.page->commands.front();
    } else if (next < args.size() && args[next] == "table" &&
               FindCommand(*invocation.job.page, "table") == nullptr) {
      // Reached only if the page has no command of its own called "table"; such a command would
      // take precedence.
      if (invocation.job.page->table == nullptr) {
        Problem problem;
        problem.kind = ProblemKind::kNoTable;
        problem.page = invocation.job.page;
        parse.error = CliWords(problem);
        return parse;
      }
      invocation.table = true;
      invocation.job.command = &invocation.job.page->table->cell;
      ++next;
    } else if (next < args.size() && !IsOption(args[next])) {
      invocation.job.command = FindCommand(*invocation.job.page, args[next]);
      if (invocation.job.command == nullptr) {
        Problem problem;
        problem.kind = ProblemKind::kUnknownCommand;
        problem.page = invocation.job.page;
        problem.name = std::string(args[next]);
        parse.error = CliWords(problem);
        return parse;
      }
      ++next;
    }
  }
  if (invocation.help) return parse;
  if (invocation.job.page == nullptr) {
    // If there are arguments but no page, the first must be an option, because a plain word would
    // have been found or reported above: "--csv erlang-b" gives "missing PAGE before --csv".
    parse.error = args.empty() ? "missing PAGE"
                               : "missing PAGE before " + std::string(args[0]);
    return parse;
  }
  // The page was the last word or was followed directly by an option, as in "erlang-b --csv".
  if (invocation.job.command == nullptr) {
    parse.error =
        "missing COMMAND after " + std::string(invocation.job.page->name);
    return parse;
  }
  ParseOptions(args, next, parse);
  return parse;
}

}  // namespace zandrel
