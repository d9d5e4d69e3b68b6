#include "packaging/man_page.h"

#include <vector>

#include "tables/table_pages.h"
#include "cli/help.h"
#include "pages/page_catalogue.h"

namespace zandrel {

namespace {

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

bool IsHeading(const std::vector<std::string_view>& lines, std::size_t i) {
  const std::string_view line = lines[i];
  return !line.empty() && line[0] != ' ' && line.back() == ':' &&
         i + 1 < lines.size() && !lines[i + 1].empty();
}

// A help text as no-fill roff: headings become .SS (or bold lines inside a
// page's own .SS), blank lines .sp.
std::string HelpBody(std::string_view help, bool subsections) {
  const std::vector<std::string_view> lines = SplitLines(help);
  std::string out = ".nf\n";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (IsHeading(lines, i) && subsections) {
      out += ".fi\n.SS \"" + RoffLine(lines[i]) + "\"\n.nf\n";
    } else if (IsHeading(lines, i)) {
      out += "\\fB" + RoffLine(lines[i]) + "\\fR\n";
    } else if (lines[i].empty()) {
      out += ".sp\n";
    } else {
      out += RoffLine(lines[i]) + "\n";
    }
  }
  return out + ".fi\n";
}

// The indented lines after "Usage:" in the program help.
std::string Synopsis(std::string_view help) {
  std::string out = ".nf\n";
  bool inUsage = false;
  for (std::string_view line : SplitLines(help)) {
    if (line == "Usage:") {
      inUsage = true;
    } else if (inUsage && line.substr(0, 2) == "  ") {
      out += RoffLine(line.substr(2)) + "\n";
    } else if (inUsage) {
      break;
    }
  }
  return out + ".fi\n";
}

}  // namespace

std::string RoffLine(std::string_view line) {
  std::string out;
  if (!line.empty() && (line[0] == '.' || line[0] == '\'')) out += "\\&";
  for (char c : line) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
  }
  return out;
}

std::string CliManPage(std::string_view version) {
  const std::string help = HelpText(nullptr, nullptr);
  std::string out =
      ".\\\" Made from the --help texts of zandrel-cli; do not edit.\n"
      ".TH ZANDREL\\-CLI 1 \"\" \"zandrel\\-cli " +
      RoffLine(version) +
      "\" \"User Commands\"\n"
      ".SH NAME\n"
      "zandrel\\-cli \\- telephone traffic calculations of Zandrel on the "
      "command line\n"
      ".SH SYNOPSIS\n" +
      Synopsis(help) + ".SH DESCRIPTION\n" + HelpBody(help, true) +
      ".SH PAGES\n"
      "Each page's fields and outputs, as \\fBzandrel\\-cli\\fR \\fIPAGE\\fR "
      "\\fB\\-\\-help\\fR shows them.\n";
  for (const PageEntry* page : TablePages()) {
    out += ".SS \"" + RoffLine(page->name) + "\"\n";
    out += HelpBody(HelpText(page, nullptr), false);
  }
  out +=
      ".SH \"SEE ALSO\"\n"
      "\\fBzandrel\\fR(1), the calculator window.\n";
  return out;
}

}  // namespace zandrel
