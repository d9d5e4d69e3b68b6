#include "packaging/bash_completion.h"

#include <string_view>

#include "cli/help.h"
#include "pages/page_catalogue.h"

namespace zandrel {

namespace {

constexpr std::string_view kProgramOptions = "--help --version";

// The output options a command's help offers on its "Usage:" line, so an
// option added to the help completes too:
//   "Usage: zandrel-cli erlang-b lines [--FIELD TEXT]... [--json | --csv]"
//       -> {"--json", "--csv"}   (--FIELD stands for the fields)
std::vector<std::string> UsageOptions(const PageEntry& page,
                                      const CommandEntry& command) {
  const std::string help = HelpText(&page, &command);
  const std::size_t start = help.find("Usage: ");
  const std::string usage =
      start == std::string::npos
          ? std::string()
          : help.substr(start, help.find('\n', start) - start);
  std::vector<std::string> options;
  for (std::size_t at = usage.find("--"); at != std::string::npos;
       at = usage.find("--", at + 2)) {
    std::size_t end = at + 2;
    while (end < usage.size() &&
           ((usage[end] >= 'a' && usage[end] <= 'z') || usage[end] == '-')) {
      ++end;
    }
    if (end > at + 2) options.push_back(usage.substr(at, end - at));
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
  for (const PageEntry& page : PageTables()) names.emplace_back(page.name);
  return Join("", names);
}

// "    erlang-b) commands=\"blocking lines traffic\"; fields=\"...\" ;;"
std::string PageCases() {
  std::string out;
  for (const PageEntry& page : PageTables()) {
    std::vector<std::string> commands;
    std::vector<std::string> fields;
    for (const CommandEntry& command : page.commands) {
      commands.emplace_back(command.name);
    }
    for (const FieldEntry& field : page.fields) fields.emplace_back(field.name);
    out += "    " + std::string(page.name) + ")\n      commands=\"" +
           Join("", commands) + "\"\n      fields=\"" + Join("", fields) +
           "\" ;;\n";
  }
  return out;
}

// The fields each command reads, in the order it reads them, and its output
// options.
std::string CommandCases() {
  std::string out;
  for (const PageEntry& page : PageTables()) {
    for (const CommandEntry& command : page.commands) {
      std::vector<std::string> read;
      for (int id : command.reads) read.emplace_back(FieldName(page, id));
      out += "    \"" + std::string(page.name) + " " +
             std::string(command.name) + "\")\n      reads=\"" +
             Join("--", read) + "\"\n      options=\"" +
             Join("", UsageOptions(page, command)) + "\" ;;\n";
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
         "  local commands fields reads options\n"
         "  case ${COMP_WORDS[1]} in\n" +
         PageCases() +
         "    *) return ;;\n"
         "  esac\n"
         "  if ((COMP_CWORD == 2)); then\n"
         "    COMPREPLY=($(compgen -W \"$commands --help\" -- \"$cur\"))\n"
         "    return\n"
         "  fi\n"
         "  case \"${COMP_WORDS[1]} ${COMP_WORDS[2]}\" in\n" +
         CommandCases() +
         "    *) return ;;\n"
         "  esac\n"
         "  if [[ $prev == --sweep ]]; then\n"
         "    compopt -o nospace 2>/dev/null\n"
         "    COMPREPLY=($(compgen -S = -W \"$fields\" -- \"$cur\"))\n"
         "    return\n"
         "  fi\n"
         "  if [[ $cur != -* ]]; then\n"
         "    # A field's value, or a word where none belongs: nothing to "
         "offer.\n"
         "    [[ -z $cur ]] || return\n"
         "    case $prev in\n"
         "      --json | --csv | --help) ;;\n"
         "      --* | =) return ;;\n"
         "    esac\n"
         "  fi\n"
         "  local option word offered=()\n"
         "  for option in $reads $options --help; do\n"
         "    for word in \"${COMP_WORDS[@]:3}\"; do\n"
         "      [[ $word == \"$option\" ]] && continue 2\n"
         "    done\n"
         "    offered+=(\"$option\")\n"
         "  done\n"
         "  COMPREPLY=($(compgen -W \"${offered[*]}\" -- \"$cur\"))\n"
         "}\n"
         "complete -F _zandrel_cli zandrel-cli\n";
}

}  // namespace zandrel
