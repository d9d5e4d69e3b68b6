/*
 * Turns the indented shell examples of a Markdown page into commands with the output they promise,
 * and a program's output into lines that compare with it. ExamplesIn loads the page, has SectionOf
 * narrow it to a range of line indexes, and walks that range once with a single index, which
 * continuation lines and output lines also move forward. A page that can't be opened reads as no
 * lines and so gives no examples.
 */
#include "doc_examples.h"

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <sstream>

namespace zandrel {

namespace {

std::vector<std::string> FileLines(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool StartsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

// "## A short tour" -> 2; a line that is no heading -> 0.
std::size_t HeadingLevel(std::string_view line) {
  const std::size_t hashes = line.find_first_not_of('#');
  // A line that is empty or all hashes has no other character to find, and counts as no heading.
  if (hashes == 0 || hashes == std::string_view::npos) return 0;
  return line[hashes] == ' ' ? hashes : 0;
}

// Lines [first, end) of the section under heading; all lines without one.
void SectionOf(const std::vector<std::string>& lines, std::string_view heading,
               std::size_t& first, std::size_t& end) {
  first = 0;
  end = lines.size();
  if (heading.empty()) return;
  while (first < lines.size() && lines[first] != heading) ++first;
  const std::size_t level = HeadingLevel(heading);
  for (end = first + 1; end < lines.size(); ++end) {
    const std::size_t at = HeadingLevel(lines[end]);
    if (at != 0 && at <= level) break;
  }
  // A heading that is not found leaves first at lines.size() and end one past it; the cap turns
  // that into an empty range.
  end = std::min(end, lines.size());
}

}  // namespace

std::vector<DocExample> ExamplesIn(const std::filesystem::path& path,
                                   std::string_view heading) {
  const std::string prompt = "    $ ";
  const std::string indent = "    ";
  const std::vector<std::string> lines = FileLines(path);
  std::size_t first = 0;
  std::size_t end = 0;
  SectionOf(lines, heading, first, end);
  std::vector<DocExample> examples;
  for (std::size_t at = first; at < end; ++at) {
    if (!StartsWith(lines[at], prompt)) continue;
    DocExample example;
    // Set before a continuation moves at, so it names the prompt's own line, counted from 1.
    example.where = path.filename().string() + ":" + std::to_string(at + 1);
    example.command = lines[at].substr(prompt.size());
    while (!example.command.empty() && example.command.back() == '|' &&
           at + 1 < end) {
      ++at;
      const std::size_t start = lines[at].find_first_not_of(' ');
      // "a |" followed by "      b" becomes "a | b".
      example.command +=
          " " + lines[at].substr(start == std::string::npos ? lines[at].size()
                                                            : start);
    }
    bool comment = false;
    // A blank line lacks the indent and so ends the output; indented text after it belongs to no
    // example.
    while (at + 1 < end && StartsWith(lines[at + 1], indent) &&
           !StartsWith(lines[at + 1], prompt)) {
      example.shown.push_back(lines[++at].substr(indent.size()));
      comment = comment || StartsWith(example.shown.back(), "#");
    }
    // One comment line among the output drops the whole example.
    if (!comment) examples.push_back(example);
  }
  return examples;
}

std::vector<std::string> OutputLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // "a\n" gives one line, and empty text none, which equals an example that shows nothing.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace zandrel
