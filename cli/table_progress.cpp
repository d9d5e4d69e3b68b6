/*
 * Wraps a table's source and sink so that each pass through them updates the byte or line count
 * and may redraw the progress line through Tick. The wrappers hold a pointer to the TableProgress,
 * which must therefore outlive them. Clear belongs after the last chunk, as a later Tick could
 * draw the line again.
 */
#include "cli/table_progress.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>
#include <utility>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "cli/progress_line.h"
#include "cli/whole_row_output.h"

namespace zandrel {

namespace {

constexpr auto kRedraw = std::chrono::milliseconds(250);

// The bytes left in standard input when it is a regular file, else -1.
std::int64_t StandardInputSize() {
#ifdef _WIN32
  struct _stat64 status;
  if (_fstat64(0, &status) != 0 || (status.st_mode & _S_IFREG) == 0) return -1;
  const std::int64_t at = _lseeki64(0, 0, SEEK_CUR);
#else
  struct stat status;
  if (fstat(0, &status) != 0 || !S_ISREG(status.st_mode)) return -1;
  const std::int64_t at = lseek(0, 0, SEEK_CUR);
#endif
  const std::int64_t size = static_cast<std::int64_t>(status.st_size);
  // Input already consumed is left out: 1000 bytes at offset 200 give 800. An unknown offset, or
  // one past the end, gives the whole size.
  return at >= 0 && at <= size ? size - at : size;
}

}  // namespace

bool StandardErrorIsTerminal() {
#ifdef _WIN32
  return _isatty(2) != 0;
#else
  return isatty(2) != 0;
#endif
}

TableProgress::TableProgress(const TableJob& job, bool sweep, bool shown)
    : shown_(shown),
      csv_(!job.jsonLines),
      sweep_(sweep),
      start_(std::chrono::steady_clock::now()),
      drawn_(start_) {
  if (!shown_) return;
  total_ = sweep ? job.sweep.rows : StandardInputSize();
}

CsvSource TableProgress::Counting(CsvSource source) {
  if (!shown_) return source;
  return [this, source = std::move(source)](char* buffer, std::size_t size) {
    const long got = source(buffer, size);
    // Results below zero are codes, not sizes, and would lower the count.
    if (got > 0) bytes_ += got;
    Tick();
    return got;
  };
}

TextSink TableProgress::Counting(TextSink sink) {
  if (!shown_) return sink;
  return [this, sink = std::move(sink)](std::string_view chunk) {
    const bool ok = sink(chunk);
    lineBreaks_ += LineBreaksOfRows(chunk.data(), chunk.size(), csv_);
    Tick();
    return ok;
  };
}

void TableProgress::Tick() {
  const auto now = std::chrono::steady_clock::now();
  if (now - drawn_ < kRedraw) return;
  // The CSV header is a line but no row.
  const std::int64_t header = csv_ && lineBreaks_ > 0 ? 1 : 0;
  const std::int64_t rows = lineBreaks_ - header;
  const double seconds = std::chrono::duration<double>(now - start_).count();
  const std::string line =
      ProgressLine(rows, sweep_ ? rows : bytes_, seconds, total_);
  // drawn_ moves only when a line is drawn, so the first one appears at the first tick after
  // ProgressLine starts giving text.
  if (line.empty()) return;
  drawn_ = now;
  std::string text = "\r" + line;
  // Blanks cover what a longer earlier line left: 55 characters after 60 get 5.
  if (line.size() < width_) text.append(width_ - line.size(), ' ');
  width_ = std::max(width_, line.size());
  WriteWhole(2, text);
}

void TableProgress::Clear() {
  if (width_ == 0) return;
  WriteWhole(2, "\r" + std::string(width_, ' ') + "\r");
  width_ = 0;
}

}  // namespace zandrel
