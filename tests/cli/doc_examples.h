// The examples of a Markdown page, as a terminal shows them:
//
//       $ zandrel-cli erlang-b lines --traffic 10 --desired 1
//       Blocking:B(%)  0.714
//       Lines:n           18
//
//   -> {where "README.md:52", command "zandrel-cli erlang-b lines ...",
//       shown {"Blocking:B(%)  0.714", "Lines:n           18"}}
//
// A command line ending in "|" goes on on the next line. An example whose
// output lines are comments ("# ...") only tells what it makes, and is left
// out.
#ifndef ZANDREL_TESTS_CLI_DOC_EXAMPLES_H_
#define ZANDREL_TESTS_CLI_DOC_EXAMPLES_H_

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

struct DocExample {
  std::string where;  // "README.md:52"
  std::string command;
  std::vector<std::string> shown;
};

// Every example of the page; with a heading ("## A short tour"), those from
// that heading to the next heading of its level or above.
std::vector<DocExample> ExamplesIn(const std::filesystem::path& path,
                                   std::string_view heading = {});

// A program's output as the lines an example shows.
std::vector<std::string> OutputLines(const std::string& text);

}  // namespace zandrel

#endif  // ZANDREL_TESTS_CLI_DOC_EXAMPLES_H_
