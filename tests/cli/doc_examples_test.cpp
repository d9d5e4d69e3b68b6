// Every example in README.md and docs/*.md, as a terminal shows it:
//
//       $ zandrel-cli erlang-b lines --traffic 10 --desired 1
//       Blocking:B(%)  0.714
//       Lines:n           18
//
// is run from the source folder by bash, standard error joined to standard
// output, and must print exactly the lines shown under it. A command line
// ending in "|" goes on on the next line. An example whose output lines are
// comments ("# ...") only tells what it makes, and is not run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"

namespace zandrel {
namespace {

const std::string kCli = ZANDREL_CLI_PATH;
const std::string kSourceDir = ZANDREL_SOURCE_DIR;

struct DocExample {
  std::string where;  // "README.md:121"
  std::string command;
  std::vector<std::string> shown;
};

std::vector<std::string> FileLines(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool StartsWith(const std::string& text, const std::string& start) {
  return text.rfind(start, 0) == 0;
}

std::vector<DocExample> ExamplesIn(const std::filesystem::path& path) {
  const std::string prompt = "    $ ";
  const std::string indent = "    ";
  const std::vector<std::string> lines = FileLines(path);
  std::vector<DocExample> examples;
  for (std::size_t at = 0; at < lines.size(); ++at) {
    if (!StartsWith(lines[at], prompt)) continue;
    DocExample example;
    example.where = path.filename().string() + ":" + std::to_string(at + 1);
    example.command = lines[at].substr(prompt.size());
    while (!example.command.empty() && example.command.back() == '|' &&
           at + 1 < lines.size()) {
      ++at;
      const std::size_t start = lines[at].find_first_not_of(' ');
      example.command += " " + lines[at].substr(start == std::string::npos
                                                     ? lines[at].size()
                                                     : start);
    }
    bool comment = false;
    while (at + 1 < lines.size() && StartsWith(lines[at + 1], indent) &&
           !StartsWith(lines[at + 1], prompt)) {
      example.shown.push_back(lines[++at].substr(indent.size()));
      comment = comment || StartsWith(example.shown.back(), "#");
    }
    if (!comment) examples.push_back(example);
  }
  return examples;
}

std::vector<DocExample> AllExamples() {
  std::vector<std::filesystem::path> files = {kSourceDir + "/README.md"};
  const std::filesystem::path docs = kSourceDir + "/docs";
  for (const auto& entry : std::filesystem::directory_iterator(docs)) {
    if (entry.path().extension() == ".md") files.push_back(entry.path());
  }
  std::vector<DocExample> examples;
  for (const std::filesystem::path& file : files) {
    for (DocExample& example : ExamplesIn(file)) examples.push_back(example);
  }
  return examples;
}

std::vector<std::string> OutputLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(DocExamplesTest, EachExamplePrintsWhatItShows) {
  const std::string cliDir = std::filesystem::path(kCli).parent_path().string();
  const std::vector<DocExample> examples = AllExamples();
  ASSERT_GE(examples.size(), 5u) << "the examples were not found";
  for (const DocExample& example : examples) {
    SCOPED_TRACE(example.where + ": " + example.command);
    const std::string script = "cd '" + kSourceDir + "' && PATH='" + cliDir +
                               "':\"$PATH\" && { " + example.command +
                               "; } 2>&1";
    const ChildResult result = RunProgram("/bin/bash", {"-c", script}, "");
    EXPECT_EQ(OutputLines(result.out), example.shown);
  }
}

}  // namespace
}  // namespace zandrel
