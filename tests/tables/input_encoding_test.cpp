#include "tables/input_encoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tables/csv.h"
#include "tests/utf16_bytes.h"

namespace zandrel {
namespace {

using namespace std::string_literals;

// The first read gives at most first bytes, every later one at most chunk.
CsvSource SplitSource(const std::string& text, std::size_t first,
                      std::size_t chunk) {
  auto offset = std::make_shared<std::size_t>(0);
  return [text, first, chunk, offset](char* buffer, std::size_t size) -> long {
    const std::size_t most = *offset == 0 ? first : chunk;
    const std::size_t count = std::min({size, most, text.size() - *offset});
    std::memcpy(buffer, text.data() + *offset, count);
    *offset += count;
    return static_cast<long>(count);
  };
}

// Everything the source gives, asking readSize bytes at a time; a failed
// read ends it with "<failed>".
std::string Drain(const CsvSource& source, std::size_t readSize) {
  std::string out;
  std::vector<char> buffer(readSize);
  for (;;) {
    const long got = source(buffer.data(), buffer.size());
    if (got < 0) return out + "<failed>";
    if (got == 0) return out;
    EXPECT_LE(static_cast<std::size_t>(got), readSize);
    out.append(buffer.data(), static_cast<std::size_t>(got));
  }
}

std::string Le(const std::u16string& units) {
  return Utf16WithMark(units, true);
}
std::string Be(const std::u16string& units) {
  return Utf16WithMark(units, false);
}

struct DecodeCase {
  std::string input;
  std::string output;
};

const std::string kReplacement = "\xEF\xBF\xBD";

const DecodeCase kCases[] = {
    // No mark: the bytes as they are.
    {"", ""},
    {"t", "t"},
    {"caf\xE9\n", "caf\xE9\n"},
    {"t\0\r\0"s, "t\0\r\0"s},
    {"\xFF", "\xFF"},
    {"\xEF\xBB", "\xEF\xBB"},
    {"\xFE", "\xFE"},
    {"x\xEF\xBB\xBF\n", "x\xEF\xBB\xBF\n"},  // only a leading mark counts
    // UTF-8 with its mark.
    {"\xEF\xBB\xBF", ""},
    {"\xEF\xBB\xBFtraffic\n10\n", "traffic\n10\n"},
    {"\xEF\xBB\xBF\"traffic\"\n", "\"traffic\"\n"},
    {"\xEF\xBB\xBF\xEF\xBB\xBFx", "\xEF\xBB\xBFx"},  // one mark goes
    {"\xEF\xBB\xBF\xFF\xFEx", "\xFF\xFEx"},
    // UTF-16 in either order.
    {"\xFF\xFE", ""},
    {"\xFE\xFF", ""},
    {Le(u"traffic\tlines\r\n10\t15\r\n"), "traffic\tlines\r\n10\t15\r\n"},
    {Be(u"traffic\tlines\r\n10\t15\r\n"), "traffic\tlines\r\n10\t15\r\n"},
    {Le(u"\u00E9\u20AC\uFFFF"), "\xC3\xA9\xE2\x82\xAC\xEF\xBF\xBF"},
    {Be(u"\u00E9\u20AC\uFFFF"), "\xC3\xA9\xE2\x82\xAC\xEF\xBF\xBF"},
    {Le(u"a\0b"s), "a\0b"s},
    {Le(u"\uFEFFx"), "\xEF\xBB\xBFx"},  // a second mark is a character
    {"\xFE\xFF\0t\0\xE9"s, "t\xC3\xA9"},
    // Surrogate pairs, and surrogates without their pair.
    {"\xFF\xFE\x3D\xD8\x00\xDE"s, "\xF0\x9F\x98\x80"},
    {"\xFE\xFF\xD8\x3D\xDE\x00"s, "\xF0\x9F\x98\x80"},
    {Le(u"\U00010000\U0010FFFF"), "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"},
    {"\xFF\xFE\x3D\xD8t\0"s, kReplacement + "t"},
    {"\xFF\xFE\x3D\xD8", kReplacement},
    {"\xFF\xFE\x00\xDEt\0"s, kReplacement + "t"},
    {"\xFF\xFE\x3D\xD8\x3D\xD8\x00\xDE"s, kReplacement + "\xF0\x9F\x98\x80"},
    {"\xFF\xFE\x00\xDE\x3D\xD8"s, kReplacement + kReplacement},
    // A code unit cut short by the end of the input.
    {"\xFF\xFEt\0x"s, "t" + kReplacement},
    {"\xFF\xFEx", kReplacement},
    {"\xFE\xFF\0"s, kReplacement},
    {"\xFF\xFE\x3D\xD8x", kReplacement},  // half a pair and half a unit: one
};

TEST(DecodedInputTest, DecodesTheSameHoweverTheReadsSplitIt) {
  for (const DecodeCase& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.input));
    for (std::size_t readSize :
         {std::size_t{1}, std::size_t{3}, std::size_t{1} << 16}) {
      SCOPED_TRACE(readSize);
      // A byte at a time, all at once, and split once at every place.
      EXPECT_EQ(Drain(DecodedInput(SplitSource(c.input, 1, 1)), readSize),
                c.output);
      for (std::size_t first = 1; first <= c.input.size(); ++first) {
        SCOPED_TRACE(first);
        EXPECT_EQ(
            Drain(DecodedInput(SplitSource(c.input, first, 1 << 20)), readSize),
            c.output);
      }
    }
  }
}

// Whether the input had a mark (its output gets one), known after the
// first read however the source splits the mark.
TEST(DecodedInputTest, SaysWhetherTheInputHadAMark) {
  const struct {
    std::string input;
    bool marked;
  } cases[] = {
      {"", false},
      {"traffic\n", false},
      {"\xEF\xBB", false},
      {"\xFE", false},
      {"x\xEF\xBB\xBF", false},
      {"\xEF\xBB\xBF", true},
      {"\xEF\xBB\xBFtraffic\n", true},
      {"\xFF\xFE", true},
      {Le(u"traffic"), true},
      {Be(u"traffic"), true},
  };
  for (const auto& c : cases) {
    for (std::size_t first : {std::size_t{1}, std::size_t{1} << 10}) {
      bool marked = !c.marked;
      const CsvSource source =
          DecodedInput(SplitSource(c.input, first, 1), &marked);
      char byte;
      source(&byte, 1);
      EXPECT_EQ(marked, c.marked) << testing::PrintToString(c.input) << first;
    }
  }
}

// Longer than the decoder's chunk many times over, with pairs that odd reads
// split everywhere.
TEST(DecodedInputTest, LongInputsDecodeWhole) {
  std::u16string units;
  std::string expected;
  for (int i = 0; i < 40000; ++i) {
    units += i % 3 == 0 ? u"a\U0001F600" : u"\u00E9\n";
    expected += i % 3 == 0 ? "a\xF0\x9F\x98\x80" : "\xC3\xA9\n";
  }
  for (bool littleEndian : {true, false}) {
    for (std::size_t chunk : {std::size_t{4099}, std::size_t{1} << 20}) {
      EXPECT_EQ(Drain(DecodedInput(SplitSource(
                          Utf16WithMark(units, littleEndian), chunk, chunk)),
                      1 << 16),
                expected)
          << littleEndian << " " << chunk;
    }
  }
}

TEST(DecodedInputTest, PassesOnAFailedRead) {
  const DecodeCase cases[] = {
      // The bytes the source gives before its read fails; what comes out.
      {"", "<failed>"},
      {"a", "a<failed>"},
      {"traffic\n10", "traffic\n10<failed>"},
      {"\xEF\xBB\xBFx", "x<failed>"},
      {"\xFF\xFEt", "<failed>"},  // the half unit goes with the failure
      {"\xFF\xFEt\0\n\0"s, "t\n<failed>"},
  };
  for (const DecodeCase& c : cases) {
    auto offset = std::make_shared<std::size_t>(0);
    const std::string bytes = c.input;
    const CsvSource failing = [bytes, offset](char* buffer,
                                              std::size_t size) -> long {
      if (*offset == bytes.size()) return -1;
      const std::size_t count = std::min(size, bytes.size() - *offset);
      std::memcpy(buffer, bytes.data() + *offset, count);
      *offset += count;
      return static_cast<long>(count);
    };
    EXPECT_EQ(Drain(DecodedInput(failing), 1 << 16), c.output)
        << testing::PrintToString(c.input);
  }
}

}  // namespace
}  // namespace zandrel
