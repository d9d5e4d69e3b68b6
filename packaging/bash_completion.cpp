#include "packaging/bash_completion.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cli/help.h"
#include "pages/page_catalogue.h"
#include "tables/table_pages.h"

namespace zandrel {

namespace {

constexpr std::string_view kProgramOptions = "--help --version";

// The options a command's help offers in its "Usage:" paragraph, so an option
// added to the help completes too; those followed by an upper-case word take
// a value:
//   "Usage: zandrel-cli erlang-b lines [--FIELD TEXT]... [--json | --csv]
//         [--keep NAME]"
//       -> {"--json", "--csv", "--keep"}, flags {"--json", "--csv"}
//          (--FIELD stands for the fields)
struct UsageOptionList {
  std::vector<std::string> all;
  std::vector<std::string> flags;
};

UsageOptionList UsageOptions(const PageEntry& page,
                             const CommandEntry& command) {
  const std::string help = HelpText(&page, &command);
  const std::size_t start = help.find("Usage: ");
  const std::size_t end = help.find("\n\n", start);
  const std::string usage = start == std::string::npos
                                ? std::string()
                                : help.substr(start, end - start);
  UsageOptionList options;
  for (std::size_t at = usage.find("--"); at != std::string::npos;
       at = usage.find("--", at + 2)) {
    std::size_t end = at + 2;
    while (end < usage.size() &&
           ((usage[end] >= 'a' && usage[end] <= 'z') || usage[end] == '-')) {
      ++end;
    }
    if (end == at + 2) continue;
    const std::string name = usage.substr(at, end - at);
    options.all.push_back(name);
    const bool takesValue = end + 1 < usage.size() && usage[end] == ' ' &&
                            usage[end + 1] >= 'A' && usage[end + 1] <= 'Z';
    if (!takesValue) options.flags.push_back(name);
  }
  return options;
}

std::string Join(std::string_view prefix,
                 const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& name : names) {
    if (!out.empty()) out += ' ';
    out += std::string(prefix) + name;
  }
  return out;
}

std::string PageNames() {
  std::vector<std::string> names;
  for (const PageEntry* page : AllPages()) names.emplace_back(page->name);
  return Join("", names);
}

// Every option that takes no value, on any page.
std::string FlagOptions() {
  std::vector<std::string> flags = {"--help", "--version"};
  for (const PageEntry* page : AllPages()) {
    for (const CommandEntry& command : page->commands) {
      for (const std::string& flag : UsageOptions(*page, command).flags) {
        if (std::find(flags.begin(), flags.end(), flag) == flags.end()) {
          flags.push_back(flag);
        }
      }
    }
  }
  std::string out;
  for (const std::string& flag : flags) {
    out += (out.empty() ? "" : " | ") + flag;
  }
  return out;
}

// "    erlang-b)\n      commands=\"blocking lines traffic\" ;;\n ..."
// (staffing has no commands to offer).
std::string PageCases() {
  std::string out;
  for (const PageEntry* page : AllPages()) {
    std::vector<std::string> commands;
    if (!IsStaffing(*page)) {
      for (const CommandEntry& command : page->commands) {
        commands.emplace_back(command.name);
      }
      if (page->table != nullptr) commands.emplace_back("table");
    }
    out += "    " + std::string(page->name) + ")\n      commands=\"" +
           Join("", commands) + "\" ;;\n";
  }
  return out;
}

// The fields each command reads, in the order it reads them; those of them
// it reads as numbers (the only ones it can sweep: a word field, staffing's
// service-level-of, takes no sweep's value); and its options. Keyed
// "PAGE COMMAND", or "PAGE" for staffing.
std::string CommandCases() {
  std::string out;
  for (const PageEntry* page : AllPages()) {
    std::vector<const CommandEntry*> runs;
    for (const CommandEntry& command : page->commands) runs.push_back(&command);
    // The classic table, as the command "table" (its cell reads the fields).
    if (page->table != nullptr) runs.push_back(&page->table->cell);
    for (const CommandEntry* run : runs) {
      const CommandEntry& command = *run;
      std::vector<std::string> read;
      std::vector<std::string> sweeps;
      for (std::size_t r = 0; r < command.reads.size(); ++r) {
        read.emplace_back(FieldName(*page, command.reads[r]));
        const bool word = r < command.readers.size() &&
                          command.readers[r] == FieldReader::kWord;
        if (!word) sweeps.push_back(read.back());
      }
      const std::string key =
          IsStaffing(*page)
              ? std::string(page->name)
              : std::string(page->name) + " " + std::string(command.name);
      // Staffing's usage line names its fields too; they are offered once.
      std::vector<std::string> options;
      for (const std::string& option : UsageOptions(*page, command).all) {
        if (std::find(read.begin(), read.end(), option.substr(2)) ==
            read.end()) {
          options.push_back(option);
        }
      }
      out += "    \"" + key + "\")\n      reads=\"" + Join("--", read) +
             "\"\n      sweeps=\"" + Join("--", sweeps) +
             "\"\n      options=\"" + Join("", options) + "\" ;;\n";
    }
  }
  return out;
}

}  // namespace

std::string CliBashCompletion() {
  return "# bash completion for zandrel-cli: pages, commands and field "
         "options.\n"
         "# Made from the page catalogue of Zandrel; do not edit.\n"
         "_zandrel_cli() {\n"
         "  local cur=${COMP_WORDS[COMP_CWORD]}\n"
         "  local prev=${COMP_WORDS[COMP_CWORD-1]}\n"
         "  COMPREPLY=()\n"
         "  if ((COMP_CWORD == 1)); then\n"
         "    COMPREPLY=($(compgen -W \"" +
         PageNames() + " " + std::string(kProgramOptions) +
         "\" -- \"$cur\"))\n"
         "    return\n"
         "  fi\n"
         "  local commands reads sweeps options\n"
         "  case ${COMP_WORDS[1]} in\n" +
         PageCases() +
         "    *) return ;;\n"
         "  esac\n"
         "  local key=${COMP_WORDS[1]} first=2\n"
         "  if [[ -n $commands ]]; then\n"
         "    if ((COMP_CWORD == 2)); then\n"
         "      COMPREPLY=($(compgen -W \"$commands --help\" -- \"$cur\"))\n"
         "      return\n"
         "    fi\n"
         "    key=\"$key ${COMP_WORDS[2]}\" first=3\n"
         "  fi\n"
         "  case \"$key\" in\n" +
         CommandCases() +
         "    *) return ;;\n"
         "  esac\n"
         "  local option word offered=()\n"
         "  if [[ $prev == --sweep ]]; then\n"
         "    # A field the command reads as a number and no option gives "
         "already.\n"
         "    for option in $sweeps; do\n"
         "      for word in \"${COMP_WORDS[@]:first}\"; do\n"
         "        [[ $word == \"$option\" || $word == \"$option=\"* ]] && "
         "continue 2\n"
         "      done\n"
         "      offered+=(\"${option#--}\")\n"
         "    done\n"
         "    compopt -o nospace 2>/dev/null\n"
         "    COMPREPLY=($(compgen -S = -W \"${offered[*]}\" -- \"$cur\"))\n"
         "    return\n"
         "  fi\n"
         "  if [[ $cur != -* ]]; then\n"
         "    # A field's value, or a word where none belongs: nothing to "
         "offer.\n"
         "    [[ -z $cur ]] || return\n"
         "    case $prev in\n"
         "      " +
         FlagOptions() +
         ") ;;\n"
         "      --* | =) return ;;\n"
         "    esac\n"
         "  fi\n"
         "  for option in $reads $options --help; do\n"
         "    for word in \"${COMP_WORDS[@]:first}\"; do\n"
         "      [[ $word == \"$option\" ]] && continue 2\n"
         "    done\n"
         "    offered+=(\"$option\")\n"
         "  done\n"
         "  COMPREPLY=($(compgen -W \"${offered[*]}\" -- \"$cur\"))\n"
         "}\n"
         "complete -F _zandrel_cli zandrel-cli\n";
}

}  // namespace zandrel
