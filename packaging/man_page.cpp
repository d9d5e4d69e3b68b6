#include "packaging/man_page.h"

#include <algorithm>
#include <vector>

#include "cli/help.h"
#include "pages/page_catalogue.h"
#include "tables/table_pages.h"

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

bool IsUsage(std::string_view line) {
  return line == "Usage:" || line.substr(0, 7) == "Usage: ";
}

std::size_t Indent(std::string_view line) {
  const std::size_t text = line.find_first_not_of(' ');
  return text == std::string_view::npos ? line.size() : text;
}

bool IsCommand(std::string_view line) {
  return line.substr(Indent(line), 12) == "zandrel-cli ";
}

// The column a broken line goes on at: 4 further in for a command, as the
// help breaks its examples; else under the text of a table's last column.
std::size_t GoOnColumn(std::string_view line) {
  const std::size_t indent = Indent(line);
  if (IsCommand(line)) return indent + 4;
  const std::size_t gap =
      line.substr(0, line.find_last_not_of(' ') + 1).rfind("  ");
  return gap == std::string_view::npos || gap < indent
             ? indent
             : gap + Indent(line.substr(gap));
}

// Where a line too wide for the room breaks: the last blank after a word
// that leaves the piece within the room, past the go-on column; in a command
// the last before an option if there is one. npos: nowhere.
std::size_t Cut(const std::string& line, std::size_t column, bool command,
                std::size_t room) {
  auto last_blank = [&](bool before_option) {
    std::size_t cut = std::string::npos;
    for (std::size_t at = std::max<std::size_t>(column, 1);
         at <= room && at < line.size(); ++at) {
      if (line[at] == ' ' && line[at - 1] != ' ' &&
          (!before_option || line.compare(at + 1, 2, "--") == 0)) {
        cut = at;
      }
    }
    return cut;
  };
  const std::size_t cut = last_blank(command);
  return cut == std::string::npos ? last_blank(false) : cut;
}

}  // namespace

std::vector<std::string> FitLines(const std::vector<std::string_view>& lines,
                                  std::size_t room) {
  std::vector<std::string> out;
  std::string rest;  // the last piece of a broken line, not yet written
  std::size_t column = 0;
  bool command = false;
  for (std::size_t i = 0; i <= lines.size(); ++i) {
    std::string line;
    if (i < lines.size()) {
      const std::string_view next = lines[i];
      const std::size_t indent = Indent(next);
      if (!rest.empty() && indent == column && indent < next.size()) {
        line = rest + " " + std::string(next.substr(indent));
        rest.clear();
      }
    }
    if (!rest.empty()) out.push_back(std::move(rest));
    rest.clear();
    if (i == lines.size()) break;
    if (line.empty()) {
      line = lines[i];
      column = GoOnColumn(line);
      command = IsCommand(line);
    }
    bool broken = false;
    while (line.size() > room) {
      const std::size_t cut = Cut(line, column, command, room);
      if (cut == std::string::npos) break;  // one word wider than the room
      const std::size_t next = line.find_first_not_of(' ', cut);
      out.push_back(line.substr(0, cut));
      if (next == std::string::npos) {  // only blanks were left
        line.clear();
        break;
      }
      line = std::string(column, ' ') + line.substr(next);
      broken = true;
    }
    if (broken) {
      rest = std::move(line);
    } else if (!line.empty()) {
      out.push_back(std::move(line));
    }
  }
  return out;
}

namespace {

// A help text as roff, without its "Usage:" paragraph, which the SYNOPSIS
// holds: headings become .SS (or bold lines inside a page's own .SS), blank
// lines .sp, unindented lines filled paragraphs, indented lines (tables,
// examples) no-fill lines fitted to the room.
std::string HelpBody(std::string_view help, bool subsections) {
  const std::vector<std::string_view> lines = SplitLines(help);
  std::string out;
  bool filling = true;
  auto fill = [&](bool on) {
    if (on != filling) out += on ? ".fi\n" : ".nf\n";
    filling = on;
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (IsUsage(lines[i])) {
      while (i + 1 < lines.size() && !lines[i].empty()) ++i;
    } else if (IsHeading(lines, i) && subsections) {
      fill(true);
      out += ".SS \"" + RoffLine(lines[i]) + "\"\n";
    } else if (IsHeading(lines, i)) {
      fill(false);
      out += "\\fB" + RoffLine(lines[i]) + "\\fR\n";
    } else if (lines[i].empty()) {
      out += ".sp\n";
    } else if (lines[i][0] != ' ') {
      fill(true);
      out += RoffLine(lines[i]) + "\n";
    } else {
      fill(false);
      std::vector<std::string_view> table;
      for (; i < lines.size() && lines[i].substr(0, 1) == " "; ++i) {
        table.push_back(lines[i]);
      }
      --i;
      for (const std::string& piece : FitLines(table, kManRoom)) {
        out += RoffLine(piece) + "\n";
      }
    }
  }
  fill(true);
  return out;
}

// The indented lines after "Usage:" in the program help.
std::string Synopsis(std::string_view help) {
  std::vector<std::string_view> usage;
  bool inUsage = false;
  for (std::string_view line : SplitLines(help)) {
    if (line == "Usage:") {
      inUsage = true;
    } else if (inUsage && line.substr(0, 2) == "  ") {
      usage.push_back(line.substr(2));
    } else if (inUsage) {
      break;
    }
  }
  std::string out = ".nf\n";
  for (const std::string& piece : FitLines(usage, kManRoom)) {
    out += RoffLine(piece) + "\n";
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
      ".nh\n"
      ".SH NAME\n"
      "zandrel\\-cli \\- telephone traffic calculations of Zandrel on the "
      "command line\n"
      ".SH SYNOPSIS\n" +
      Synopsis(help) + ".SH DESCRIPTION\n" + HelpBody(help, true) +
      ".SH PAGES\n"
      "Each page's fields and outputs, as\n"
      "\\fBzandrel\\-cli\\fR \\fIPAGE\\fR \\fB\\-\\-help\\fR shows them.\n";
  for (const PageEntry* page : AllPages()) {
    out += ".SS \"" + RoffLine(page->name) + "\"\n";
    out += HelpBody(HelpText(page, nullptr), false);
  }
  out +=
      ".SH \"SEE ALSO\"\n"
      "\\fBzandrel\\fR(1), the calculator window.\n";
  return out;
}

}  // namespace zandrel
