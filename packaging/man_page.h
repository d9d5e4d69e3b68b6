// The manual page zandrel-cli(1), in roff, made from the program's own --help
// texts: the program help's "Usage:" lines as the SYNOPSIS, the rest under
// DESCRIPTION, each page's help (without its "Usage:") under PAGES. The page
// fits 80 columns: prose is filled, and a table or example line too wide for
// man's room is broken (FitLines).
//
//   CliManPage("2.2") -> ".TH ZANDREL\-CLI 1 \"\" \"zandrel-cli 2.2\" ..."
//   help line "  --sweep NAME=FROM:TO:STEP"
//       -> roff "  \-\-sweep NAME=FROM:TO:STEP" (inside .nf)
//   help line "Output:" (unindented, ends in ':', lines follow)
//       -> ".SS Output:"
#ifndef ZANDREL_PACKAGING_MAN_PAGE_H_
#define ZANDREL_PACKAGING_MAN_PAGE_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

// The columns of a help line in the page: 80 less the indent of 7 of a
// section's text.
inline constexpr std::size_t kManRoom = 73;

// One line of text made safe for roff: "\" -> "\e", "-" -> "\-", and a
// leading "." or "'" (a request otherwise) gets "\&" before it.
std::string RoffLine(std::string_view line);

// The lines of a table or an example, each broken at blanks into pieces of
// at most room columns (a word wider than that stays whole). A command goes
// on 4 columns further in, before an option; other lines under their last
// column. The rest of a broken line joins the next line when that one goes
// on in the same column (a table cell or an example the help broke already):
//   FitLines({"  zandrel-cli staffing --csv --aht 180 --service-level 80",
//             "      --answer-within 20 < forecast.csv"}, 50)
//       -> {"  zandrel-cli staffing --csv --aht 180",
//           "      --service-level 80",
//           "      --answer-within 20 < forecast.csv"}
//   FitLines({"  --max  share of staff away; empty: none"}, 30)
//       -> {"  --max  share of staff away;", "         empty: none"}
std::vector<std::string> FitLines(const std::vector<std::string_view>& lines,
                                  std::size_t room);

std::string CliManPage(std::string_view version);

}  // namespace zandrel

#endif  // ZANDREL_PACKAGING_MAN_PAGE_H_
