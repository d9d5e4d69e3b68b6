// Every example in README.md and docs/*.md, as a terminal shows it
// (doc_examples.h), is run from the source folder by bash, standard error
// joined to standard output, and must print exactly the lines shown under it.
#include "doc_examples.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "child_process.h"

namespace zandrel {
namespace {

const std::string kCli = ZANDREL_CLI_PATH;
const std::string kSourceDir = ZANDREL_SOURCE_DIR;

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

// "scripts/zandrel-cli ARGS" (the README's, which builds the native program
// and runs it) runs the program under test here, as "zandrel-cli ARGS";
// first_contact_test.cpp runs the script itself in a fresh copy.
std::string UnderTest(std::string command) {
  const std::string folder = "scripts/";
  const std::string script = folder + "zandrel-cli";
  for (std::size_t at = command.find(script); at != std::string::npos;
       at = command.find(script, at + 1)) {
    if (at == 0 || command[at - 1] == ' ') command.erase(at, folder.size());
  }
  return command;
}

TEST(DocExamplesTest, EachExamplePrintsWhatItShows) {
  const std::string cliDir = std::filesystem::path(kCli).parent_path().string();
  const std::vector<DocExample> examples = AllExamples();
  ASSERT_GE(examples.size(), 5u) << "the examples were not found";
  for (const DocExample& example : examples) {
    SCOPED_TRACE(example.where + ": " + example.command);
    const std::string script = "cd '" + kSourceDir + "' && PATH='" + cliDir +
                               "':\"$PATH\" && { " +
                               UnderTest(example.command) + "; } 2>&1";
    const ChildResult result = RunProgram("/bin/bash", {"-c", script}, "");
    EXPECT_EQ(OutputLines(result.out), example.shown);
  }
}

}  // namespace
}  // namespace zandrel
