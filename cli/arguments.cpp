#include "cli/arguments.h"

#include <cstddef>
#include <utility>

namespace zandrel {

namespace {

bool IsHelp(std::string_view arg) { return arg == "--help" || arg == "-h"; }

bool IsOption(std::string_view arg) { return !arg.empty() && arg[0] == '-'; }

// "--name=value" or "--name" followed by a value that is not an option.
struct OptionValue {
  bool found = false;
  std::string text;
  std::string error;
};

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
  if (IsOption(args[next])) {
    value.error = option + " needs a value; write " + option +
                  "=TEXT for a text that starts with \"-\"";
    return value;
  }
  value.found = true;
  value.text = std::string(args[next++]);
  return value;
}

std::string SetMode(Invocation& invocation, OutputMode mode,
                    std::string_view option) {
  if (invocation.mode != OutputMode::kText) {
    return "only one of --json, --csv and --sweep may be given (" +
           std::string(option) + ")";
  }
  invocation.mode = mode;
  return {};
}

void ParseOptions(const std::vector<std::string_view>& args, std::size_t next,
                  ArgumentParse& parse) {
  Invocation& invocation = parse.invocation;
  const PageEntry& page = *invocation.page;
  std::string& error = parse.error;
  while (next < args.size() && error.empty()) {
    const std::string_view arg = args[next++];
    if (arg.size() < 3 || arg.substr(0, 2) != "--") {
      error = IsOption(arg)
                  ? "unknown option " + std::string(arg)
                  : "unexpected argument \"" + std::string(arg) + "\"";
      return;
    }
    const std::string_view body = arg.substr(2);
    const std::size_t equals = body.find('=');
    const bool hasEquals = equals != std::string_view::npos;
    const std::string_view name = body.substr(0, equals);
    const std::string_view inlineText =
        hasEquals ? body.substr(equals + 1) : std::string_view();

    if (name == "json" || name == "csv") {
      if (hasEquals) {
        error = "--" + std::string(name) + " takes no value";
        return;
      }
      error =
          SetMode(invocation,
                  name == "json" ? OutputMode::kJson : OutputMode::kCsv, arg);
      continue;
    }
    if (name == "sweep") {
      OptionValue value = TakeValue(name, hasEquals, inlineText, args, next);
      if (!value.found) {
        error = value.error;
        return;
      }
      error = SetMode(invocation, OutputMode::kSweep, "--sweep");
      if (!error.empty()) return;
      SweepParse sweep = ParseSweep(value.text);
      if (!sweep.error.empty()) {
        error = sweep.error;
        return;
      }
      invocation.sweep = sweep.range;
      invocation.sweepField = FindField(page, sweep.range.name);
      if (invocation.sweepField == nullptr) {
        error = std::string(page.name) + " has no field \"" + sweep.range.name +
                "\" to sweep";
        return;
      }
      continue;
    }

    const FieldEntry* field = FindField(page, name);
    if (field == nullptr) {
      error = UnknownFieldReason(page, name);
      return;
    }
    for (const GivenField& given : invocation.fields) {
      if (given.field == field) {
        error = "--" + std::string(name) + " is given twice";
        return;
      }
    }
    OptionValue value = TakeValue(name, hasEquals, inlineText, args, next);
    if (!value.found) {
      error = value.error;
      return;
    }
    invocation.fields.push_back({field, std::move(value.text)});
  }
  if (!error.empty() || invocation.sweepField == nullptr) return;
  for (const GivenField& given : invocation.fields) {
    if (given.field == invocation.sweepField) {
      error =
          "--" + std::string(given.field->name) + " is given and also swept";
      return;
    }
  }
}

}  // namespace

ArgumentParse ParseArguments(const std::vector<std::string_view>& args) {
  ArgumentParse parse;
  Invocation& invocation = parse.invocation;
  for (std::string_view arg : args) {
    if (IsHelp(arg)) invocation.help = true;
  }

  std::size_t next = 0;
  if (next < args.size() && !IsOption(args[next])) {
    invocation.page = FindPage(args[next]);
    if (invocation.page == nullptr) {
      parse.error = UnknownPageReason(args[next]);
      return parse;
    }
    ++next;
    if (next < args.size() && !IsOption(args[next])) {
      invocation.command = FindCommand(*invocation.page, args[next]);
      if (invocation.command == nullptr) {
        parse.error = UnknownCommandReason(*invocation.page, args[next]);
        return parse;
      }
      ++next;
    }
  }
  if (invocation.help) return parse;
  if (invocation.page == nullptr) {
    parse.error = args.empty() ? "missing PAGE"
                               : "missing PAGE before " + std::string(args[0]);
    return parse;
  }
  if (invocation.command == nullptr) {
    parse.error = "missing COMMAND after " + std::string(invocation.page->name);
    return parse;
  }
  ParseOptions(args, next, parse);
  return parse;
}

std::string HelpPointer(const Invocation& invocation) {
  std::string pointer = "zandrel-cli";
  if (invocation.page != nullptr) {
    pointer += ' ';
    pointer += invocation.page->name;
    if (invocation.command != nullptr) {
      pointer += ' ';
      pointer += invocation.command->name;
    }
  }
  return pointer + " --help";
}

std::string UnknownPageReason(std::string_view name) {
  return "unknown page \"" + std::string(name) + "\"";
}

std::string UnknownCommandReason(const PageEntry& page, std::string_view name) {
  return std::string(page.name) + " has no command \"" + std::string(name) +
         "\"";
}

std::string UnknownFieldReason(const PageEntry& page, std::string_view name) {
  return std::string(page.name) + " has no field --" + std::string(name);
}

std::string UsageMessage(std::string_view reason,
                         const Invocation& invocation) {
  return "zandrel-cli: " + std::string(reason) + "\nTry '" +
         HelpPointer(invocation) + "'.\n";
}

}  // namespace zandrel
