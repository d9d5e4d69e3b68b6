// The header of a CSV table: which field or kept column each column is, and
// the name each is written under.
//
// A name is read as a cell is, without the blanks around it, and matches a
// field's name or the label the page shows for it, in any case; --rename
// maps any other name first, and the column is then written under the new
// name. Other columns are written as given.
//   erlang-b blocking --lines 15, header {"Traffic ", "site"}, --keep site
//     -> inputs {traffic, kept}, names {"Traffic ", "site"}
//   staffing, header {"calls", "AHT (sec)"}      -> inputs {calls, aht}
//   staffing --rename "AHT (s)=aht", header {"AHT (s)"}
//     -> inputs {aht}, names {"aht"}
//
// A column the command computes is refused, unless kept; a kept one named
// like an output (or "error") is written with " (kept)" after its name. The
// problems (tables/problem.h) as zandrel-cli words them:
//   erlang-b lines, header {"traffic", "lines"}
//     -> kColumnComputed: "CSV header: lines is what erlang-b lines
//        computes: rename the column, or keep it with --keep lines"
//   the same with --keep lines -> names {"traffic", "lines (kept)"}
// An unknown name gets the names the command reads; every missing field is
// named at once:
//   erlang-b blocking, header {"traffic", "speed"}
//     -> kColumnUnknown: "CSV header: erlang-b has no field \"speed\";
//        erlang-b blocking reads traffic, lines (--rename maps a column to
//        one, --keep carries it unchanged)"
//   staffing, header {"calls"}, no options
//     -> kMissingFields, withColumns: "staffing needs --aht,
//        --service-level and --answer-within, or columns of those names"
//
// Excel's first line "sep=;" names the delimiter; it is no header:
//   SepLineDelimiter({"sep=;"}, ',')    -> ';'
//   SepLineDelimiter({"sep=", ""}, ';') -> ';'  (read with its own)
//   SepLineDelimiter({"traffic"}, ',')  -> 0
// A line equal to the header later in the input (two files joined with
// cat), with or without a byte order mark, is no row; nor is a later sep=
// line of the same delimiter:
//   IsRepeatedHeader({"\xEF\xBB\xBFTRAFFIC", "Lines "}, {"traffic", "lines"})
//     -> true
#ifndef ZANDREL_TABLES_TABLE_HEADER_H_
#define ZANDREL_TABLES_TABLE_HEADER_H_

#include <string>
#include <string_view>
#include <vector>

#include "tables/table_job.h"

namespace zandrel {

struct HeaderColumns {
  // The field each column is read as, or nullptr for a kept column.
  std::vector<const FieldEntry*> inputs;
  std::vector<std::string> names;  // as written
};

// None when the header holds, else why not.
Problem ReadHeader(const TableJob& job, const std::vector<std::string>& header,
                   HeaderColumns& columns);

// The name a header cell stands for: without a byte order mark and the
// blanks around it, renamed as the job says.
std::string_view ColumnName(const TableJob& job, std::string_view cell);

// The field of the page a name is, by its name or label in any case;
// nullptr for none.
//   (staffing, "aht"), (staffing, "AHT (SEC)") -> aht
//   (erlangC, "h (sec)")                       -> hold-time
const FieldEntry* HeaderField(const PageEntry& page, std::string_view name);

// The delimiter a first record "sep=X" names, for X one of , ; | or a tab,
// read with the delimiter given; 0 when the record is no such line.
char SepLineDelimiter(const std::vector<std::string>& record, char delimiter);

bool IsRepeatedHeader(const std::vector<std::string>& record,
                      const std::vector<std::string>& header);

}  // namespace zandrel

#endif  // ZANDREL_TABLES_TABLE_HEADER_H_
