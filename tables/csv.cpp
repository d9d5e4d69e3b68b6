#include "tables/csv.h"

#include <cstring>
#include <utility>

#include "tables/windows_1252.h"

namespace zandrel {

namespace {

constexpr std::size_t kReadChunk = 1 << 16;
constexpr char kTooManyFields[] = "more than 1024 fields";
static_assert(kMaxCsvFields == 1024);

bool NeedsQuotes(const std::string& field, char delimiter) {
  for (char ch : field) {
    if (ch == delimiter || ch == '"' || ch == '\r' || ch == '\n') return true;
  }
  return false;
}

bool IsAscii(const std::string& text) {
  for (char ch : text) {
    if (static_cast<unsigned char>(ch) >= 0x80) return false;
  }
  return true;
}

}  // namespace

CsvReader::CsvReader(CsvSource source, char delimiter)
    : source_(std::move(source)), delimiter_(delimiter), buffer_(kReadChunk) {}

bool CsvReader::Ensure(std::size_t count) {
  while (end_ - pos_ < count && !sourceEnded_) {
    if (pos_ > 0) {
      std::memmove(buffer_.data(), buffer_.data() + pos_, end_ - pos_);
      end_ -= pos_;
      pos_ = 0;
    }
    const long got = source_(buffer_.data() + end_, buffer_.size() - end_);
    if (got <= 0) {
      sourceEnded_ = true;
      stopped_ = got == kCsvReadStopped;
      readFailed_ = got < 0 && !stopped_;
    } else {
      end_ += static_cast<std::size_t>(got);
    }
  }
  return end_ - pos_ >= count;
}

// Going through unsigned char keeps byte 0xFF at 255, apart from the -1 for the end.
int CsvReader::NextByte() {
  if (!Ensure(1)) return -1;
  const auto byte = static_cast<unsigned char>(buffer_[pos_++]);
  // CRLF is one line break, and so is a CR or an LF alone.
  if (byte == '\r' || (byte == '\n' && !lastWasCr_)) ++line_;
  lastWasCr_ = byte == '\r';
  return byte;
}

CsvStatus CsvReader::Fail(const std::string& reason) {
  failed_ = true;
  error_ = "line " + std::to_string(recordLine_) + ": " + reason;
  return CsvStatus::kError;
}

CsvStatus CsvReader::Next(std::vector<std::string>& fields) {
  if (failed_) return CsvStatus::kError;

  enum class State {
    kFieldStart,
    kUnquoted,
    kQuoted,
    kQuoteInQuoted,
    kSkipLine
  };
  State state = State::kFieldStart;
  bool recordStarted = false;
  std::size_t recordBytes = 0;
  std::size_t count = 0;  // fields filled so far; fields keeps its storage
  bool overflow = false;  // past kMaxCsvFields, bytes go to dropped_
  recordLine_ = line_;
  recordError_.clear();

  const auto spoil = [&](const char* reason) {
    if (recordError_.empty()) recordError_ = reason;
  };
  const auto current = [&]() -> std::string& {
    return overflow ? dropped_ : fields[count - 1];
  };
  // Opens the next field so bytes can be appended to it. The fields past
  // the limit are read to keep the record's quotes in step, then dropped.
  const auto openField = [&] {
    if (count == kMaxCsvFields) {
      overflow = true;
      spoil(kTooManyFields);
    } else {
      if (count == fields.size()) fields.emplace_back();
      ++count;
    }
    current().clear();
  };
  const auto record = [&] {
    fields.resize(count);
    anyRecord_ = true;
    return CsvStatus::kRecord;
  };

  for (;;) {
    int c = NextByte();
    if (skipLf_) {
      skipLf_ = false;
      if (c == '\n') continue;
    }
    if (c < 0) {
      if (readFailed_) return Fail("cannot read the input");
      // Stopped, the input ends at the last whole record.
      if (stopped_) return CsvStatus::kEnd;
      if (state == State::kQuoted) return Fail("unclosed quote");
      if (!recordStarted) return CsvStatus::kEnd;
      if (state == State::kFieldStart) openField();
      return record();
    }
    if (++recordBytes > kMaxCsvRecordBytes) {
      return Fail("record longer than " + std::to_string(kMaxCsvRecordBytes) +
                  " bytes");
    }
    const char ch = static_cast<char>(c);
    const bool lineBreak = ch == '\r' || ch == '\n';
    if (state == State::kSkipLine && !lineBreak) continue;

    if (state == State::kQuoted) {
      if (ch == '"') {
        state = State::kQuoteInQuoted;
      } else {
        current() += ch;
      }
      continue;
    }
    if (state == State::kQuoteInQuoted && ch == '"') {
      current() += '"';
      state = State::kQuoted;
      continue;
    }
    // A stray quote spoils its record only: the rest of the line is
    // skipped, and the next line is read afresh.
    if (state == State::kQuoteInQuoted && ch != delimiter_ && !lineBreak) {
      spoil("text after a closing quote");
      state = State::kSkipLine;
      continue;
    }
    if (state == State::kUnquoted && ch == '"') {
      spoil("quote inside an unquoted field");
      state = State::kSkipLine;
      continue;
    }

    if (lineBreak) {
      skipLf_ = ch == '\r';
      if (!recordStarted && !anyRecord_) {  // an empty line before the first
        recordBytes = 0;
        recordLine_ = line_;
        continue;
      }
      if (state == State::kFieldStart) openField();
      return record();
    }
    recordStarted = true;
    if (ch == delimiter_) {
      if (state == State::kFieldStart) openField();
      state = State::kFieldStart;
      continue;
    }
    if (state == State::kFieldStart) {
      openField();
      if (ch == '"') {
        state = State::kQuoted;
        continue;
      }
      state = State::kUnquoted;
    }
    current() += ch;
  }
}

void AppendCsvField(std::string& out, const std::string& text, char delimiter) {
  // Converting adds no ASCII byte, so the quoting is the same either way.
  const std::string utf8 = IsAscii(text) ? std::string() : TextAsUtf8(text);
  const std::string& field = utf8.empty() ? text : utf8;
  if (!NeedsQuotes(field, delimiter)) {
    out += field;
    return;
  }
  out += '"';
  for (char ch : field) {
    if (ch == '"') out += '"';
    out += ch;
  }
  out += '"';
}

void AppendCsvRecord(std::string& out, const std::vector<std::string>& fields,
                     char delimiter, const char* lineEnd) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += delimiter;
    AppendCsvField(out, fields[i], delimiter);
  }
  out += lineEnd;
}

}  // namespace zandrel
