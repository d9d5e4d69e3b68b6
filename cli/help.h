// The --help texts: the pages with their commands, a page's fields and
// outputs with the page's labels, and what one command reads and writes.
//
//   HelpText(nullptr, nullptr)          -> every page and command
//   HelpText(erlangB, nullptr)          -> commands, fields ("--traffic TEXT
//                                          Traffic:a(erl)") and outputs
//   HelpText(erlangB, lines)            -> the fields "lines" reads, in order
//   VersionText()                       -> "zandrel-cli 2.2\n"
#ifndef ZANDREL_CLI_HELP_H_
#define ZANDREL_CLI_HELP_H_

#include <string>

#include "pages/page_catalogue.h"

namespace zandrel {

std::string HelpText(const PageEntry* page, const CommandEntry* command);

// "zandrel-cli 2.2\n": the project version CMake was given.
std::string VersionText();

}  // namespace zandrel

#endif  // ZANDREL_CLI_HELP_H_
