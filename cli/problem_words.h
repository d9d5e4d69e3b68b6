// zandrel-cli's words for the table engine's problems (tables/problem.h):
// fields as options ("--lines"), columns by their names, names quoted whole
// (tables/message_quote.h), and a usage error's pointer to the help.
//
//   {kUnknownPage, name "erlang"}      -> "unknown page \"erlang\""
//   {kUnknownField, erlang-b, "recall"} -> "erlang-b has no field --recall"
//   {kUnknownField, staffing, "interval"}
//     -> "staffing has no field --interval; keep it with --keep interval, or
//        name its length interval-minutes"
//   {kMissingFields, erlang-b, {lines}, withColumns}
//     -> "erlang-b needs --lines or a \"lines\" column"
//   {kSweepNumber, "FROM", ""} -> "--sweep FROM \"\" is not a finite decimal
//                                 number"
//   {kNotNumber, traffic, "10abc"} -> "traffic \"10abc\" is not a number"
//                                     (the file's words)
//
//   UsageMessage("unknown page \"erlang\"", {})
//     -> "zandrel-cli: unknown page \"erlang\"\nTry 'zandrel-cli --help'.\n"
#ifndef ZANDREL_CLI_PROBLEM_WORDS_H_
#define ZANDREL_CLI_PROBLEM_WORDS_H_

#include <string>
#include <string_view>

#include "tables/problem.h"
#include "tables/table_job.h"

namespace zandrel {

std::string CliWords(const Problem& problem);

// "zandrel-cli erlang-b lines --help", as far as page and command are known.
std::string HelpPointer(const TableJob& job);

// What a usage error says, line break included.
std::string UsageMessage(std::string_view reason, const TableJob& job);

}  // namespace zandrel

#endif  // ZANDREL_CLI_PROBLEM_WORDS_H_
