// The CSV the table engine writes, taken apart into columns as it comes, in
// chunks that may end anywhere: the header's names, then each row's texts,
// unquoted. A leading UTF-8 byte order mark (written after a marked input)
// is no part of the first name.
//
//   Feed("traffic,blocking,error\n10,3.6"), Feed("50,\n\"1,5\",,\"a
//   \"\"b\"\"\"\n")
//     -> names {traffic, blocking, error};
//        rows {"10", "3.650", ""}, {"1,5", "", "a \"b\""}
//
// Each cell goes to the row sink as it is complete (the Python module makes
// its objects there); a column below skip (a hidden row number) is passed
// over.
#ifndef ZANDREL_PYTHON_OUTPUT_COLUMNS_H_
#define ZANDREL_PYTHON_OUTPUT_COLUMNS_H_

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

class OutputColumns {
 public:
  // cell(column, text) for every cell of a row, columns counted after skip.
  using CellSink = std::function<void(std::size_t column, std::string_view)>;

  OutputColumns(char delimiter, std::size_t skip, CellSink cell);

  void Feed(std::string_view chunk);

  const std::vector<std::string>& Names() const { return names_; }
  long long Rows() const { return rows_; }

 private:
  void EndCell();
  void EndRecord();

  char delimiter_;
  std::size_t skip_;
  CellSink cell_;
  std::vector<std::string> names_;
  bool inHeader_ = true;
  bool first_ = true;  // no byte seen yet
  std::size_t column_ = 0;
  std::string text_;
  bool quoted_ = false;     // inside quotes
  bool quoteSeen_ = false;  // a quote inside quotes: its pair or the end
  long long rows_ = 0;
};

}  // namespace zandrel

#endif  // ZANDREL_PYTHON_OUTPUT_COLUMNS_H_
