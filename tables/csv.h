// RFC 4180 CSV, read and written one record at a time.
//
// Reading takes fields apart at commas and line breaks (CRLF, LF or a lone
// CR); a field in double quotes may hold commas, line breaks and "" for one
// quote, kept as they are:
//
//   traffic,desired\r\n10,1\r\n   -> {"traffic", "desired"}, {"10", "1"}
//   "1,5","say ""hi"""\n          -> {"1,5", "say \"hi\""}
//   a,\n                           -> {"a", ""}
//   a\n\nb\n                       -> {"a"}, {""}, {"b"}  (an empty line is
//                                     a record of one empty field)
//   \n\na\n                         -> {"a"}  (empty lines before the first
//                                     record are none)
//   ""\n                           -> {""}          (one empty field)
//
// The bytes are taken as they come; a byte order mark is the input's own
// (tables/input_encoding.h drops or decodes it). A record longer than
// kMaxCsvRecordBytes and an unclosed quote are errors, so a broken file can
// never make the reader hold more than one bounded record. A quote inside an
// unquoted field and text after a closing quote spoil their record only: it
// comes back with the fields read so far and RecordError() says why, and the
// rest of its line is skipped. A record of more than kMaxCsvFields fields
// comes back with the first kMaxCsvFields and "more than 1024 fields".
//   a,b"c,d\ne\n -> {"a", "b"} with "quote inside an unquoted field", {"e"}
//
// A source that stops the reading (an interrupted run) ends the input at the
// last whole record: a record begun, its line break not read, is dropped.
//   "10,15\n10,1" then kCsvReadStopped -> {"10", "15"}, then the end
//
// Writing quotes a field only when it holds a comma, a quote, CR or LF, and
// ends each record with LF, as Unix tools expect, or CRLF (RFC 4180):
//   {"10", "1,5", "a\"b", ""} -> 10,"1,5","a""b",\n
// It writes UTF-8 throughout: a field text is read as every front end reads
// it (tables/windows_1252.h), so a Windows-1252 byte a kept column carried
// becomes its character's UTF-8 and a line never mixes two encodings:
//   {"P\xE9riode", "caf\xC3\xA9"} -> P\xC3\xA9riode,caf\xC3\xA9\n
//
// Another delimiter (";", the spreadsheet default where the decimal sign is
// a comma) takes the comma's place in reading and writing:
//   ';': "10;1,5\n" -> {"10", "1,5"}     {"1;5", "1,5"} -> "1;5";1,5\n
#ifndef ZANDREL_TABLES_CSV_H_
#define ZANDREL_TABLES_CSV_H_

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace zandrel {

inline constexpr std::size_t kMaxCsvRecordBytes = 1 << 20;
inline constexpr std::size_t kMaxCsvFields = 1024;

// Reads up to size bytes into buffer; returns the count, 0 at the end of the
// input, kCsvReadStopped when the reading was stopped, or another negative
// number when reading failed.
using CsvSource = std::function<long(char* buffer, std::size_t size)>;
inline constexpr long kCsvReadStopped = -2;

enum class CsvStatus { kRecord, kEnd, kError };

class CsvReader {
 public:
  explicit CsvReader(CsvSource source, char delimiter = ',');

  // The next record into fields (reusing its storage), the end of the input,
  // or an error that Error() explains ("line 3: unclosed quote").
  CsvStatus Next(std::vector<std::string>& fields);
  const std::string& Error() const { return error_; }
  // Whether that error is the source's: its read failed.
  bool ReadFailed() const { return readFailed_; }
  // The line on which the record last returned began, counted from 1.
  long long RecordLine() const { return recordLine_; }
  // Why the record last returned is incomplete, or "".
  const std::string& RecordError() const { return recordError_; }
  // The delimiter of the records after the one last returned (a first line
  // "sep=;" names it).
  void SetDelimiter(char delimiter) { delimiter_ = delimiter; }

 private:
  int NextByte();  // -1 at the end of the input
  bool Ensure(std::size_t count);
  CsvStatus Fail(const std::string& reason);

  CsvSource source_;
  char delimiter_;
  std::vector<char> buffer_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool sourceEnded_ = false;
  bool readFailed_ = false;
  bool stopped_ = false;
  bool anyRecord_ = false;  // empty lines before the first record are none
  bool lastWasCr_ = false;  // for counting CRLF as one line break
  bool skipLf_ = false;     // a CR ended the record; an LF after it is its pair
  bool failed_ = false;
  long long line_ = 1;
  long long recordLine_ = 1;
  std::string error_;
  std::string recordError_;
  std::string dropped_;  // a field past kMaxCsvFields
};

inline constexpr char kLf[] = "\n";
inline constexpr char kCrLf[] = "\r\n";

// Appends one record, its line end included.
void AppendCsvRecord(std::string& out, const std::vector<std::string>& fields,
                     char delimiter = ',', const char* lineEnd = kLf);
void AppendCsvField(std::string& out, const std::string& field,
                    char delimiter = ',');

}  // namespace zandrel

#endif  // ZANDREL_TABLES_CSV_H_
