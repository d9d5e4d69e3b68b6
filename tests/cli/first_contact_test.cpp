// The README's tour as a newcomer meets it: in a fresh copy of the source
// folder (the files git knows and the new ones it does not ignore, without
// build/), each command of the "A short tour" section is run by bash as
// printed, standard error joined to standard output, and must print exactly
// the lines shown under it; the first one builds zandrel-cli there.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "child_process.h"
#include "doc_examples.h"

namespace zandrel {
namespace {

const std::string kSourceDir = ZANDREL_SOURCE_DIR;

// A fresh folder that removes itself.
class FreshFolder {
 public:
  FreshFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "zandrel-clone-XXXXXX")
            .string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~FreshFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

ChildResult Bash(const std::string& script) {
  return RunProgram("/bin/bash", {"-o", "pipefail", "-c", script}, "");
}

TEST(FirstContactTest, TheReadmeTourRunsAsPrintedInAFreshCopy) {
  const std::vector<DocExample> tour =
      ExamplesIn(kSourceDir + "/README.md", "## A short tour");
  ASSERT_FALSE(tour.empty()) << "README.md has no tour";

  FreshFolder copy;
  ASSERT_FALSE(copy.path().empty());
  const ChildResult copied =
      Bash("cd '" + kSourceDir +
           "' && git ls-files -z --cached --others --exclude-standard |"
           " tar --null --ignore-failed-read -T - -cf - | tar -xf - -C '" +
           copy.path() + "'");
  ASSERT_EQ(copied.exitCode, 0) << copied.err;
  ASSERT_FALSE(std::filesystem::exists(copy.path() + "/build"));

  for (const DocExample& example : tour) {
    SCOPED_TRACE(example.where + ": " + example.command);
    // Fewer build jobs than cores: other tests run beside this one.
    const ChildResult result =
        Bash("cd '" + copy.path() + "' && export CMAKE_BUILD_PARALLEL_LEVEL=4" +
             " && { " + example.command + "; } 2>&1");
    EXPECT_EQ(OutputLines(result.out), example.shown);
  }
  EXPECT_TRUE(
      std::filesystem::exists(copy.path() + "/build/native/cli/zandrel-cli"));
}

}  // namespace
}  // namespace zandrel
