/*
 * Checks AppendJsonString in two ways: against a table of exact outputs, and by decoding its
 * output for many byte strings and comparing code points. DecodeJsonString reads the JSON side and
 * ExpectedCodePoints works out the same list straight from the input bytes, so neither depends on
 * the escaping code. Both helpers do lean on Utf8SequenceLength, which the last test therefore
 * pins to literal byte ranges.
 */
#include "tables/json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tables/utf8.h"
#include "tables/windows_1252.h"

namespace zandrel {
namespace {

struct EscapeCase {
  std::string text;
  std::string json;
};

TEST(JsonStringTest, EscapesAsDocumented) {
  const EscapeCase cases[] = {
      {"3.650", "\"3.650\""},
      {"", "\"\""},
      {"a\"b\\c/", "\"a\\\"b\\\\c/\""},
      {"\n\r\t\b\f", "\"\\n\\r\\t\\b\\f\""},
      {std::string("\x01\x1f\0", 3), "\"\\u0001\\u001f\\u0000\""},
      {"\x7f", "\"\x7f\""},
      {"\xC3\xA9", "\"\xC3\xA9\""},                  // UTF-8 passes
      {"\xE2\x82\xAC", "\"\xE2\x82\xAC\""},          // U+20AC
      {"\xF4\x8F\xBF\xBF", "\"\xF4\x8F\xBF\xBF\""},  // U+10FFFF
      // Other bytes are their Windows-1252 characters, in UTF-8.
      {"\xE9", "\"\xC3\xA9\""},
      {"\x80", "\"\xE2\x82\xAC\""},
      {"\x81", "\"\xC2\x81\""},
      {"\x9F", "\"\xC5\xB8\""},
      {"\xFF", "\"\xC3\xBF\""},
      {"\xC0\x80", "\"\xC3\x80\xE2\x82\xAC\""},              // overlong
      {"\xED\xA0\x80", "\"\xC3\xAD\xC2\xA0\xE2\x82\xAC\""},  // surrogate
      {"\xF4\x90\x80\x80",
       "\"\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC\""},  // > U+10FFFF
      {"\xE2\x82", "\"\xC3\xA2\xE2\x80\x9A\""},          // cut short
      {"\xC3\xA9\xE9x\x80\xE2\x82\xAC",
       "\"\xC3\xA9\xC3\xA9x\xE2\x82\xAC\xE2\x82\xAC\""},
      {"\"\x93q\x94\"", "\"\\\"\xE2\x80\x9Cq\xE2\x80\x9D\\\"\""},
  };
  for (const EscapeCase& c : cases) {
    std::string out;
    AppendJsonString(out, c.text);
    EXPECT_EQ(out, c.json);
  }
}

// A strict reader of one JSON string literal: the code points it stands for,
// or false when it is not valid JSON (a raw control character, a bad escape,
// raw bytes that are not well-formed UTF-8).
bool DecodeJsonString(const std::string& json,
                      std::vector<std::uint32_t>& out) {
  // A lone quote is both front and back, so the size check must refuse it; otherwise size minus 2
  // would wrap around below.
  if (json.size() < 2 || json.front() != '"' || json.back() != '"') {
    return false;
  }
  const std::string body = json.substr(1, json.size() - 2);
  std::size_t i = 0;
  while (i < body.size()) {
    // Unsigned, because where char is signed the bytes from 0x80 up would be negative and pass for
    // control characters.
    const auto byte = static_cast<unsigned char>(body[i]);
    if (byte < 0x20 || byte == '"') return false;
    if (byte == '\\') {
      if (i + 1 >= body.size()) return false;
      const char e = body[i + 1];
      // The two strings are read in parallel: 'n' is at index 5 of simple, and index 5 of meaning
      // is the line feed.
      const std::string simple = "\"\\/bfnrt";
      const std::string meaning = "\"\\/\b\f\n\r\t";
      const std::size_t at = simple.find(e);
      if (at != std::string::npos) {
        out.push_back(static_cast<unsigned char>(meaning[at]));
        i += 2;
        continue;
      }
      // The escape takes six bytes, backslash and u included, so this keeps the digit loop inside
      // the body.
      if (e != 'u' || i + 6 > body.size()) return false;
      std::uint32_t value = 0;
      // Builds the value digit by digit: 001f goes 0, 0, 1, then 1 * 16 + 15 = 31. Upper-case
      // digits are refused, which holds the output to lower case.
      for (std::size_t k = i + 2; k < i + 6; ++k) {
        const char h = body[k];
        value *= 16;
        if (h >= '0' && h <= '9') {
          value += h - '0';
        } else if (h >= 'a' && h <= 'f') {
          value += h - 'a' + 10;
        } else {
          return false;
        }
      }
      out.push_back(value);
      i += 6;
      continue;
    }
    const std::size_t length = Utf8SequenceLength(body.substr(i));
    if (length == 0) return false;
    // The shifted mask strips the length bits of the lead byte: 0x1F for two bytes, 0x0F for
    // three, 0x07 for four. A single byte is taken whole, since 0x7F >> 1 would cut 0x41 down to
    // 1. E2 82 AC goes 0x2, 0x82, 0x20AC.
    std::uint32_t value = length == 1 ? byte : byte & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      value = value << 6 | (static_cast<unsigned char>(body[i + k]) & 0x3F);
    }
    out.push_back(value);
    i += length;
  }
  return true;
}

// The code points the escaping promises: UTF-8 where well formed, the
// Windows-1252 character for every other byte.
std::vector<std::uint32_t> ExpectedCodePoints(const std::string& text) {
  std::vector<std::uint32_t> points;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t length =
        Utf8SequenceLength(std::string_view(text).substr(i));
    const auto byte = static_cast<unsigned char>(text[i]);
    // Length 0 (ill formed) and 1 (ASCII) share this path because Windows-1252 agrees with ASCII
    // below 0x80. Only one byte is consumed, so the byte after a bad one is judged afresh and may
    // start a sound sequence.
    if (length <= 1) {
      points.push_back(Windows1252CodePoint(byte));
      ++i;
      continue;
    }
    std::uint32_t value = byte & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      value = value << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    points.push_back(value);
    i += length;
  }
  return points;
}

TEST(JsonStringTest, AnyBytesGiveValidJsonThatDecodesBack) {
  // The fixed seed gives the same strings on every run, so a failure can be repeated.
  std::mt19937 random(20240611);
  std::vector<std::string> texts;
  for (int b = 0; b < 256; ++b) texts.emplace_back(1, static_cast<char>(b));
  // Random strings, biased toward bytes that start or continue UTF-8.
  const unsigned char pool[] = {0x00, 0x1F, 0x22, 0x5C, 0x41, 0x7F, 0x80,
                                0x8F, 0x90, 0xA0, 0xBF, 0xC0, 0xC2, 0xDF,
                                0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF};
  for (int n = 0; n < 20000; ++n) {
    std::string text;
    // Lengths run from 0 to 11, so the empty string occurs too.
    const int length = static_cast<int>(random() % 12);
    for (int k = 0; k < length; ++k) {
      text += static_cast<char>(pool[random() % sizeof pool]);
    }
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    std::string json;
    AppendJsonString(json, text);
    // A fresh vector for each text, as the decoder appends without clearing.
    std::vector<std::uint32_t> points;
    ASSERT_TRUE(DecodeJsonString(json, points)) << json;
    EXPECT_EQ(points, ExpectedCodePoints(text)) << json;
  }
}

TEST(Utf8SequenceLengthTest, AcceptsExactlyTheWellFormedRanges) {
  // A length of 0 stands for ill-formed and for empty text. Most cases sit in pairs on either side
  // of a limit: E0 9F BF would be U+07FF, which fits in two bytes, while E0 A0 80 is U+0800, the
  // first to need three.
  const struct {
    std::string text;
    std::size_t length;
  } cases[] = {
      {"", 0},
      {"A", 1},
      {"\xC2\x80", 2},
      {"\xC1\xBF", 0},  // overlong
      {"\xDF\xBF", 2},
      {"\xE0\xA0\x80", 3},
      {"\xE0\x9F\xBF", 0},  // overlong
      {"\xED\x9F\xBF", 3},
      {"\xED\xA0\x80", 0},  // surrogate
      {"\xEF\xBF\xBF", 3},
      {"\xF0\x90\x80\x80", 4},
      {"\xF0\x8F\xBF\xBF", 0},  // overlong
      {"\xF4\x8F\xBF\xBF", 4},
      {"\xF4\x90\x80\x80", 0},  // above U+10FFFF
      {"\xF5\x80\x80\x80", 0},
      {"\xC3", 0},
      {"\xC3(", 0},
      {"\x80", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8SequenceLength(c.text), c.length) << c.text;
  }
}

}  // namespace
}  // namespace zandrel
