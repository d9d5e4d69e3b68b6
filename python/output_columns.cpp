/*
 * Splits delimited text into cells with a state machine kept in members, so a chunk may end inside
 * a cell or between two quotes. Feed gathers text_ and calls EndCell at a delimiter and EndRecord
 * at a line feed. The first record fills names_; later ones go to cell_ and are counted.
 */
#include "python/output_columns.h"

#include <utility>

namespace zandrel {

OutputColumns::OutputColumns(char delimiter, std::size_t skip, CellSink cell)
    : delimiter_(delimiter), skip_(skip), cell_(std::move(cell)) {}

void OutputColumns::EndCell() {
  if (column_ >= skip_) {
    if (inHeader_) {
      names_.push_back(text_);
    } else {
      cell_(column_ - skip_, text_);
    }
  }
  // Skipped columns count too, so with skip 1 the second column reaches the sink as 0.
  ++column_;
  text_.clear();
}

void OutputColumns::EndRecord() {
  EndCell();
  if (!inHeader_) ++rows_;
  inHeader_ = false;
  column_ = 0;
}

void OutputColumns::Feed(std::string_view chunk) {
  if (first_ && !chunk.empty()) {
    first_ = false;
    if (chunk.substr(0, 3) == "\xEF\xBB\xBF") chunk.remove_prefix(3);
  }
  std::size_t at = 0;
  while (at < chunk.size()) {
    const char c = chunk[at];
    // Settled by the next byte, perhaps in a later chunk: a second quote adds one quote and the
    // text stays quoted; another byte ends it and is read below as unquoted.
    if (quoteSeen_) {
      quoteSeen_ = false;
      if (c == '"') {
        text_ += '"';
        ++at;
        continue;
      }
      quoted_ = false;  // the quote closed the text; c follows it
    }
    if (quoted_) {
      const std::size_t quote = chunk.find('"', at);
      const std::size_t end =
          quote == std::string_view::npos ? chunk.size() : quote;
      text_.append(chunk.substr(at, end - at));
      at = end;
      if (quote != std::string_view::npos) {
        quoteSeen_ = true;
        ++at;
      }
      continue;
    }
    // Unquoted: up to the next delimiter or line end.
    std::size_t end = at;
    while (end < chunk.size() && chunk[end] != delimiter_ &&
           chunk[end] != '\n' && chunk[end] != '\r' && chunk[end] != '"') {
      ++end;
    }
    text_.append(chunk.substr(at, end - at));
    at = end;
    if (at == chunk.size()) break;
    const char stop = chunk[at++];
    if (stop == '"') {
      quoted_ = true;
    } else if (stop == delimiter_) {
      EndCell();
    } else if (stop == '\n') {
      EndRecord();
    }
    // A CR is the first half of a CRLF line end.
  }
}

}  // namespace zandrel
