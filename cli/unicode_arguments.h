// The command line's arguments in UTF-8, the encoding every name and text of
// a table is compared and written in.
//
// On Windows argv holds the arguments in the console's code page, where a
// name that code page lacks is lost and one it has is not the UTF-8 of a
// decoded header; so they are taken from the UTF-16 command line instead:
//
//   zandrel-cli.exe erlang-b blocking --csv --keep Période   (any code page)
//     -> {"erlang-b", "blocking", "--csv", "--keep", "P\xC3\xA9riode"}
//
// Elsewhere they are argv as given (UTF-8 in a UTF-8 locale). The program
// name is left out.
#ifndef ZANDREL_CLI_UNICODE_ARGUMENTS_H_
#define ZANDREL_CLI_UNICODE_ARGUMENTS_H_

#include <string>
#include <vector>

namespace zandrel {

std::vector<std::string> CommandLineArguments(int argc, char** argv);

}  // namespace zandrel

#endif  // ZANDREL_CLI_UNICODE_ARGUMENTS_H_
