#include "tables/message_quote.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tables/utf8.h"
#include "tables/windows_1252.h"

namespace zandrel {
namespace {

using namespace std::string_literals;

TEST(QuotedForMessageTest, QuotesAsDocumented) {
  const struct {
    std::string text;
    std::string quoted;
  } cases[] = {
      {"", "\"\""},
      {"10abc", "\"10abc\""},
      {"traf\0fic"s, "\"traf\\0fic\""},
      {"\0\0"s, "\"\\0\\0\""},
      {"a\tb\r\n", "\"a\\tb\\r\\n\""},
      {"\x01\x1B[2J\x1F\x7F", "\"\\x01\\x1b[2J\\x1f\\x7f\""},
      {"say \"hi\" C:\\", "\"say \\\"hi\\\" C:\\\\\""},
      {"\\0", "\"\\\\0\""},  // a backslash and a zero, not a NUL
      // UTF-8 stays; other bytes are Windows-1252.
      {"caf\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x98\x80",
       "\"caf\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x98\x80\""},
      {"caf\xE9", "\"caf\xC3\xA9\""},
      {"\x80\x9F", "\"\xE2\x82\xAC\xC5\xB8\""},
      {"\xC3\xA9\xE9\xC3", "\"\xC3\xA9\xC3\xA9\xC3\x83\""},
      // C1 controls, from Windows-1252's empty places or from UTF-8.
      {"\x81\x8D\x9D", "\"\\x81\\x8d\\x9d\""},
      {"\xC2\x80\xC2\x9B\xC2\x9F\xC2\xA0", "\"\\x80\\x9b\\x9f\\u00a0\""},
      // Blanks that are no space, and characters that show nothing.
      {"80\xC2\xA0%", "\"80\\u00a0%\""},
      {"10\xA0", "\"10\\u00a0\""},  // NBSP in Windows-1252
      {"1\xAD"
       "0",
       "\"1\\u00ad0\""},
      {"\xE2\x80\x8B\xE2\x80\xAF\xE3\x80\x80\xEF\xBB\xBF",
       "\"\\u200b\\u202f\\u3000\\ufeff\""},
      {"\xE2\x80\x90", "\"\xE2\x80\x90\""},  // a hyphen prints
      // UTF-16 LE read as bytes: every byte is shown, the quote closes.
      {"\xFF\xFEt\0r\0"s, "\"\xC3\xBF\xC3\xBEt\\0r\\0\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QuotedForMessage(c.text), c.quoted)
        << testing::PrintToString(c.text);
  }
}

TEST(QuotedForMessageTest, KeepsALongTextWhole) {
  const std::string digits(10'000, '9');
  EXPECT_EQ(QuotedForMessage(digits), "\"" + digits + "\"");
  std::string mixed;
  std::string shown;
  for (int i = 0; i < 2'500; ++i) {
    mixed += "\xE9"s + '\0' + "\xC3\xA9" + "x";
    shown += "\xC3\xA9\\0\xC3\xA9x";
  }
  EXPECT_EQ(QuotedForMessage(mixed), "\"" + shown + "\"");
}

// Undoes the escapes; false when something is escaped that need not be, or
// a character that should have been escaped is not.
bool Unquote(const std::string& quoted, std::string& text) {
  if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') {
    return false;
  }
  const std::string body = quoted.substr(1, quoted.size() - 2);
  std::size_t i = 0;
  while (i < body.size()) {
    const std::size_t length =
        Utf8SequenceLength(std::string_view(body).substr(i));
    if (length == 0) return false;
    const char32_t code =
        Utf8CodePoint(std::string_view(body).substr(i), length);
    if (code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0xA0 ||
        code == 0xAD || code == '"') {
      return false;
    }
    if (code != '\\') {
      text.append(body, i, length);
      i += length;
      continue;
    }
    if (i + 1 >= body.size()) return false;
    const char e = body[i + 1];
    const std::string simple = "0trn\"\\";
    const std::string meaning("\0\t\r\n\"\\", 6);
    if (simple.find(e) != std::string::npos) {
      text += meaning[simple.find(e)];
      i += 2;
      continue;
    }
    const std::size_t digits = e == 'x' ? 2 : e == 'u' ? 4 : 0;
    if (digits == 0 || i + 2 + digits > body.size()) return false;
    const char32_t value = static_cast<char32_t>(
        std::stoi(body.substr(i + 2, digits), nullptr, 16));
    AppendUtf8(text, value);
    i += 2 + digits;
  }
  return true;
}

// Whatever the bytes, the message holds printable UTF-8 between its quotes
// and says every character of the text.
TEST(QuotedForMessageTest, AnyBytesComeBackWhole) {
  std::mt19937 random(20250119);
  const unsigned char pool[] = {0x00, 0x09, 0x0A, 0x1B, 0x22, 0x5C, 0x30,
                                0x7F, 0x80, 0x81, 0x9B, 0x9F, 0xA0, 0xBF,
                                0xC2, 0xC3, 0xE0, 0xED, 0xF0, 0xF4, 0xFF};
  for (int n = 0; n < 20000; ++n) {
    std::string text;
    const int length = static_cast<int>(random() % 12);
    for (int k = 0; k < length; ++k) {
      text += static_cast<char>(pool[random() % sizeof pool]);
    }
    const std::string quoted = QuotedForMessage(text);
    std::string back;
    ASSERT_TRUE(Unquote(quoted, back)) << testing::PrintToString(quoted);
    EXPECT_EQ(back, TextAsUtf8(text)) << testing::PrintToString(text);
  }
}

}  // namespace
}  // namespace zandrel
