// The header of a CSV table: which field or kept column each column is.
//
//   erlang-b blocking, --lines 15, header {"Traffic", "site"}, --keep site
//     -> inputs {traffic, kept}
//   erlang-b blocking, header {"traffic", "speed"}
//     -> "CSV header: erlang-b has no field \"speed\""
//   erlang-b blocking, header {"traffic"}
//     -> "erlang-b needs --lines or a \"lines\" column"
//
// A line equal to the header later in the input is no row (two files joined
// with cat):
//   IsRepeatedHeader({"TRAFFIC", "Lines"}, {"traffic", "lines"}) -> true
#ifndef ZANDREL_TABLES_TABLE_HEADER_H_
#define ZANDREL_TABLES_TABLE_HEADER_H_

#include <string>
#include <vector>

#include "tables/table_job.h"

namespace zandrel {

// "" when the header holds; inputs then has an entry for each column, the
// field it is read as or nullptr for a kept column.
std::string ReadHeader(const TableJob& job,
                       const std::vector<std::string>& names,
                       std::vector<const FieldEntry*>& inputs);

bool IsRepeatedHeader(const std::vector<std::string>& record,
                      const std::vector<std::string>& header);

}  // namespace zandrel

#endif  // ZANDREL_TABLES_TABLE_HEADER_H_
