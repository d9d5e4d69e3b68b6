// The manual page zandrel-cli(1), in roff, made from the program's own --help
// texts: the program help under DESCRIPTION, each page's help under PAGES.
// Every help line stays one line, so the page reads as --help prints.
//
//   CliManPage("2.2") -> ".TH ZANDREL\-CLI 1 \"\" \"zandrel-cli 2.2\" ..."
//   help line "  --sweep NAME=FROM:TO:STEP"
//       -> roff "  \-\-sweep NAME=FROM:TO:STEP" (inside .nf)
//   help line "Output:" (unindented, ends in ':', lines follow)
//       -> ".SS Output:"
#ifndef ZANDREL_PACKAGING_MAN_PAGE_H_
#define ZANDREL_PACKAGING_MAN_PAGE_H_

#include <string>
#include <string_view>

namespace zandrel {

// One line of text made safe for roff: "\" -> "\e", "-" -> "\-", and a
// leading "." or "'" (a request otherwise) gets "\&" before it.
std::string RoffLine(std::string_view line);

std::string CliManPage(std::string_view version);

}  // namespace zandrel

#endif  // ZANDREL_PACKAGING_MAN_PAGE_H_
