// Writes the manual page or the bash completion of zandrel-cli at build time.
//
//   make_cli_docs man 2.2 zandrel-cli.1    -> the roff page for version 2.2
//   make_cli_docs completion zandrel-cli   -> the bash completion script
#include <cstdio>
#include <string>
#include <string_view>

#include "packaging/bash_completion.h"
#include "packaging/man_page.h"

int main(int argc, char** argv) {
  const std::string_view kind = argc > 1 ? argv[1] : "";
  std::string text;
  const char* out = nullptr;
  if (kind == "man" && argc == 4) {
    text = zandrel::CliManPage(argv[2]);
    out = argv[3];
  } else if (kind == "completion" && argc == 3) {
    text = zandrel::CliBashCompletion();
    out = argv[2];
  } else {
    std::fprintf(stderr,
                 "usage: make_cli_docs man VERSION OUT | completion OUT\n");
    return 2;
  }
  std::FILE* file = std::fopen(out, "wb");
  if (file == nullptr) return 1;
  const bool written =
      std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && written ? 0 : 1;
}
