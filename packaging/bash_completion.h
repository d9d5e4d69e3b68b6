// The bash completion of zandrel-cli, made from the page catalogue and the
// commands' --help, so a page, command, field or output option added there
// completes without a second list.
//
//   zandrel-cli erl<TAB>              -> erlang-b erlang-c
//   zandrel-cli erlang-b l<TAB>       -> lines
//   zandrel-cli erlang-b lines --<TAB>
//       -> the fields "lines" reads (--desired --traffic) and --json, --csv,
//          --sweep, --help; options already given are left out
//   zandrel-cli erlang-b lines --sweep <TAB>    -> desired= traffic=
//       (the fields "lines" reads and no option gives; --lines is the
//       page's, not read)
#ifndef ZANDREL_PACKAGING_BASH_COMPLETION_H_
#define ZANDREL_PACKAGING_BASH_COMPLETION_H_

#include <string>

namespace zandrel {

std::string CliBashCompletion();

}  // namespace zandrel

#endif  // ZANDREL_PACKAGING_BASH_COMPLETION_H_
