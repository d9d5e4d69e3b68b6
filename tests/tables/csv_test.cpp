#include "tables/csv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace zandrel {
namespace {

using Records = std::vector<std::vector<std::string>>;

// A source that hands out at most chunk bytes per read, so records and line
// breaks get split across reads.
CsvSource StringSource(const std::string& text, std::size_t chunk) {
  // The position sits behind a shared pointer, so copies of the callback advance together and the
  // non-mutable lambda can still move it.
  auto offset = std::make_shared<std::size_t>(0);
  return [text, chunk, offset](char* buffer, std::size_t size) -> long {
    // The last term falls to 0 at the end of the text, and that 0 is how the reader learns of the
    // end. Five bytes with a chunk of 2 come as 2, 2, 1, then 0.
    const std::size_t count = std::min({size, chunk, text.size() - *offset});
    std::memcpy(buffer, text.data() + *offset, count);
    *offset += count;
    return static_cast<long>(count);
  };
}

struct ReadOutcome {
  Records records;
  std::string error;  // "" when the input ended cleanly
};

// Records read before an error stay in the outcome. A record spoiled by a stray quote looks like
// an ordinary one here, since RecordError is not consulted.
ReadOutcome ReadAll(const std::string& text, std::size_t chunk,
                    char delimiter = ',') {
  CsvReader reader(StringSource(text, chunk), delimiter);
  ReadOutcome outcome;
  std::vector<std::string> fields;
  for (;;) {
    const CsvStatus status = reader.Next(fields);
    if (status == CsvStatus::kEnd) break;
    if (status == CsvStatus::kError) {
      outcome.error = reader.Error();
      break;
    }
    outcome.records.push_back(fields);
  }
  return outcome;
}

struct ReadCase {
  std::string input;
  Records expected;
};

TEST(CsvReaderTest, TakesRecordsApartInAnyChunking) {
  const ReadCase cases[] = {
      {"traffic,desired\r\n10,1\r\n", {{"traffic", "desired"}, {"10", "1"}}},
      {"a,b\n1,2", {{"a", "b"}, {"1", "2"}}},  // no final line break
      {"a\rb\r\n", {{"a"}, {"b"}}},            // a lone CR ends a line
      {"\"1,5\",\"say \"\"hi\"\"\"\n", {{"1,5", "say \"hi\""}}},
      {"\"two\r\nlines\",x\n", {{"two\r\nlines", "x"}}},
      {"a,\n,b\n,\n", {{"a", ""}, {"", "b"}, {"", ""}}},
      // An empty line is a record of one empty field, but not before the
      // first record.
      {"a\n\n\r\n\rb\n", {{"a"}, {""}, {""}, {""}, {"b"}}},
      {"\n\r\n\ra\n\n", {{"a"}, {""}}},
      {"\"\"\n", {{""}}},
      {"\"\"", {{""}}},
      // A byte order mark is the input's
      // (tests/tables/input_encoding_test.cpp).
      {"\xEF\xBB\xBFx\n", {{"\xEF\xBB\xBFx"}}},
      {std::string("a\0b,c\n", 6), {{std::string("a\0b", 3), "c"}}},
      {"", {}},
      {"\n\n", {}},
  };
  for (const ReadCase& c : cases) {
    for (std::size_t chunk :
         {std::size_t{1}, std::size_t{2}, std::size_t{1000}}) {
      const ReadOutcome outcome = ReadAll(c.input, chunk);
      EXPECT_EQ(outcome.error, "") << c.input << " chunk " << chunk;
      EXPECT_EQ(outcome.records, c.expected) << c.input << " chunk " << chunk;
    }
  }
}

struct ErrorCase {
  std::string input;
  std::string error;
  std::size_t recordsBefore;
};

TEST(CsvReaderTest, RejectsAnUnclosedQuoteWithItsLine) {
  const ErrorCase cases[] = {
      {"a\n\"open\n", "line 2: unclosed quote", 1},
      {"a\n\"two\nlines\n", "line 2: unclosed quote", 1},
  };
  for (const ErrorCase& c : cases) {
    const ReadOutcome outcome = ReadAll(c.input, 1);
    EXPECT_EQ(outcome.error, c.error) << c.input;
    EXPECT_EQ(outcome.records.size(), c.recordsBefore) << c.input;
  }
}

// A stray quote spoils its own record, which comes back with what was read
// before it; the reader goes on at the next line.
TEST(CsvReaderTest, AStrayQuoteSpoilsItsRecordOnly) {
  struct Case {
    std::string input;
    Records records;
    std::vector<std::string> recordErrors;
  };
  const Case cases[] = {
      {"a\r\nb\r\n\r\nx\"y,z\nw\n",
       {{"a"}, {"b"}, {""}, {"x"}, {"w"}},
       {"", "", "", "quote inside an unquoted field", ""}},
      {"\"done\"x,y\n1\n",
       {{"done"}, {"1"}},
       {"text after a closing quote", ""}},
      {"\"two\nlines\"\n\"bad\"!\n2\n",
       {{"two\nlines"}, {"bad"}, {"2"}},
       {"", "text after a closing quote", ""}},
  };
  for (const Case& c : cases) {
    for (std::size_t chunk : {std::size_t{1}, std::size_t{1000}}) {
      CsvReader reader(StringSource(c.input, chunk));
      Records records;
      std::vector<std::string> errors;
      std::vector<std::string> fields;
      while (reader.Next(fields) == CsvStatus::kRecord) {
        records.push_back(fields);
        errors.push_back(reader.RecordError());
      }
      EXPECT_EQ(reader.Error(), "") << c.input;
      EXPECT_EQ(records, c.records) << c.input;
      EXPECT_EQ(errors, c.recordErrors) << c.input;
    }
  }
}

TEST(CsvReaderTest, StopsAtARecordBeyondTheLimit) {
  // An unclosed quote must not make the reader swallow the whole input.
  const std::string huge = "\"" + std::string(kMaxCsvRecordBytes + 10, 'x');
  EXPECT_EQ(ReadAll(huge, 4096).error,
            "line 1: record longer than 1048576 bytes");
  const std::string fits = std::string(kMaxCsvRecordBytes - 1, '7') + "\n";
  const ReadOutcome outcome = ReadAll(fits, 4096);
  EXPECT_EQ(outcome.error, "");
  ASSERT_EQ(outcome.records.size(), 1u);
  EXPECT_EQ(outcome.records[0][0].size(), kMaxCsvRecordBytes - 1);
}

// A record of too many fields comes back with the first kMaxCsvFields and
// its error; the fields past them are read through, quotes and all, so the
// next record is read afresh.
TEST(CsvReaderTest, ARecordOfTooManyFieldsSpoilsItselfOnly) {
  const std::string many(kMaxCsvFields, ',');  // one field more than allowed
  for (const std::string& tail : {std::string(), std::string("\"x\ny\",z")}) {
    for (std::size_t chunk : {std::size_t{7}, std::size_t{4096}}) {
      CsvReader reader(StringSource("h\n" + many + tail + "\nnext\n", chunk));
      std::vector<std::string> fields;
      ASSERT_EQ(reader.Next(fields), CsvStatus::kRecord);
      ASSERT_EQ(reader.Next(fields), CsvStatus::kRecord) << tail;
      EXPECT_EQ(fields.size(), kMaxCsvFields);
      EXPECT_EQ(reader.RecordError(), "more than 1024 fields");
      EXPECT_EQ(reader.RecordLine(), 2);
      ASSERT_EQ(reader.Next(fields), CsvStatus::kRecord) << tail;
      EXPECT_EQ(fields, std::vector<std::string>{"next"});
      EXPECT_EQ(reader.RecordError(), "");
      EXPECT_EQ(reader.Next(fields), CsvStatus::kEnd);
    }
  }
}

// A stopped source ends the input at the last whole record, whatever was
// begun after it: an unquoted field, an open quote, an empty field.
TEST(CsvReaderTest, AStoppedReadDropsTheRecordBegun) {
  for (const std::string begun : {"10,1", "\"10,", "10,", ",", ""}) {
    const std::string text = "a,b\n10,15\n" + begun;
    std::size_t at = 0;
    CsvReader reader([&](char* buffer, std::size_t size) -> long {
      if (at == text.size()) return kCsvReadStopped;
      const std::size_t count = std::min<std::size_t>(size, 3);
      std::memcpy(buffer, text.data() + at, std::min(count, text.size() - at));
      const std::size_t got = std::min(count, text.size() - at);
      at += got;
      return static_cast<long>(got);
    });
    Records records;
    std::vector<std::string> fields;
    CsvStatus status;
    while ((status = reader.Next(fields)) == CsvStatus::kRecord) {
      records.push_back(fields);
    }
    EXPECT_EQ(status, CsvStatus::kEnd) << begun;
    EXPECT_EQ(records, (Records{{"a", "b"}, {"10", "15"}})) << begun;
  }
}

TEST(CsvReaderTest, ReportsAFailedRead) {
  CsvReader reader([](char*, std::size_t) -> long { return -1; });
  std::vector<std::string> fields;
  EXPECT_EQ(reader.Next(fields), CsvStatus::kError);
  EXPECT_EQ(reader.Error(), "line 1: cannot read the input");
  EXPECT_TRUE(reader.ReadFailed());
}

TEST(CsvWriterTest, QuotesOnlyWhereNeededAndRoundTrips) {
  const std::vector<std::string> fields = {
      "10", "1,5", "a\"b", "", "two\r\nlines", " spaced ", "\xC3\xA9"};
  std::string out;
  AppendCsvRecord(out, fields);
  EXPECT_EQ(out, "10,\"1,5\",\"a\"\"b\",,\"two\r\nlines\", spaced ,\xC3\xA9\n");
  const ReadOutcome back = ReadAll(out, 3);
  EXPECT_EQ(back.error, "");
  EXPECT_EQ(back.records, Records{fields});
  // RFC 4180's line end, on request.
  std::string crlf;
  AppendCsvRecord(crlf, {"a", "b"}, ',', kCrLf);
  EXPECT_EQ(crlf, "a,b\r\n");
}

// A line is written in one encoding: bytes that are not UTF-8 (a kept
// column of a Windows-1252 file) become their characters' UTF-8, beside a
// message that is UTF-8 already; the quoting stays where it was.
TEST(CsvWriterTest, WritesWindows1252TextsAsUtf8) {
  std::string out;
  AppendCsvRecord(out, {"P\xE9riode", "\x80 5", "caf\xC3\xA9 \xE9",
                        "\x93"
                        "a,b\x94",
                        "say \"\xE9\"", "\xF0\x9F\x98\x80", "\x81"});
  EXPECT_EQ(out,
            "P\xC3\xA9riode,\xE2\x82\xAC 5,caf\xC3\xA9 \xC3\xA9,"
            "\"\xE2\x80\x9C"
            "a,b\xE2\x80\x9D\",\"say \"\"\xC3\xA9\"\"\","
            "\xF0\x9F\x98\x80,\xC2\x81\n");
}

// Semicolon CSV, as spreadsheets write it where the decimal sign is a comma:
// the semicolon takes the comma's every part, and a comma is plain text.
TEST(CsvDelimiterTest, AnotherDelimiterReadsAndWritesInTheCommasPlace) {
  const ReadCase cases[] = {
      {"traffic;lines\r\n1,5;15\r\n", {{"traffic", "lines"}, {"1,5", "15"}}},
      {"\"a;b\";\"c\"\"d\"\n;\n", {{"a;b", "c\"d"}, {"", ""}}},
      {"a,b\n", {{"a,b"}}},
  };
  for (const ReadCase& c : cases) {
    for (std::size_t chunk : {std::size_t{1}, std::size_t{1000}}) {
      const ReadOutcome outcome = ReadAll(c.input, chunk, ';');
      EXPECT_EQ(outcome.error, "") << c.input;
      EXPECT_EQ(outcome.records, c.expected) << c.input;
    }
  }
  // With a semicolon as delimiter, the comma after the closing quote is plain text, so it spoils a
  // record that would be two sound fields in comma CSV.
  CsvReader stray(StringSource("\"x\",y\n", 1), ';');
  std::vector<std::string> fields;
  ASSERT_EQ(stray.Next(fields), CsvStatus::kRecord);
  EXPECT_EQ(stray.RecordError(), "text after a closing quote");

  for (const char delimiter : {';', '\t', '|'}) {
    const std::vector<std::string> fields = {
        "1,5", std::string("a") + delimiter + "b", "q\"", "", "10"};
    std::string out;
    AppendCsvRecord(out, fields, delimiter);
    const std::string d(1, delimiter);
    // For the semicolon this is 1,5;"a;b";"q""";;10 and a line feed: the comma needs no quotes,
    // but the delimiter in use does.
    EXPECT_EQ(out,
              "1,5" + d + "\"a" + d + "b\"" + d + "\"q\"\"\"" + d + d + "10\n");
    const ReadOutcome back = ReadAll(out, 2, delimiter);
    EXPECT_EQ(back.records, Records{fields});
  }
}

}  // namespace
}  // namespace zandrel
