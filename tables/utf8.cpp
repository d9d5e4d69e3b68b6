/*
 * Measures, decodes and encodes one UTF-8 sequence at a time. Utf8SequenceLength does all the
 * validation, and Utf8CodePoint does none: it needs a nonzero length that was measured on the same
 * text. AppendUtf8 is the inverse and does not check its code point either.
 */
#include "tables/utf8.h"

namespace zandrel {

namespace {

bool InRange(unsigned char byte, unsigned char low, unsigned char high) {
  return byte >= low && byte <= high;
}

}  // namespace

std::size_t Utf8SequenceLength(std::string_view text) {
  if (text.empty()) return 0;
  const auto byte = [&text](std::size_t i) {
    return static_cast<unsigned char>(text[i]);
  };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;

  // The allowed range of the second byte depends on the lead byte; it is what
  // rules out overlong forms, surrogates and values above U+10FFFF.
  std::size_t length;
  unsigned char secondLow = 0x80;
  unsigned char secondHigh = 0xBF;
  if (InRange(lead, 0xC2, 0xDF)) {
    length = 2;
  } else if (lead == 0xE0) {
    length = 3;
    secondLow = 0xA0;
  } else if (lead == 0xED) {
    length = 3;
    secondHigh = 0x9F;
  } else if (InRange(lead, 0xE1, 0xEF)) {
    // The branches for 0xE0 and 0xED must stay above this one. Tested first, this range would take
    // 0xED with the full second-byte range and let the surrogate ED A0 80 through.
    length = 3;
  } else if (lead == 0xF0) {
    length = 4;
    secondLow = 0x90;
  } else if (InRange(lead, 0xF1, 0xF3)) {
    length = 4;
  } else if (lead == 0xF4) {
    length = 4;
    secondHigh = 0x8F;
  } else {
    return 0;
  }
  // A sequence cut off by the end of text counts as malformed; this also keeps the reads below in
  // bounds.
  if (text.size() < length) return 0;
  if (!InRange(byte(1), secondLow, secondHigh)) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (!InRange(byte(i), 0x80, 0xBF)) return 0;
  }
  return length;
}

char32_t Utf8CodePoint(std::string_view text, std::size_t length) {
  const auto byte = [&text](std::size_t i) {
    return static_cast<char32_t>(static_cast<unsigned char>(text[i]));
  };
  if (length == 1) return byte(0);
  // Indexed by length; entries 0 and 1 only pad the table. E2 82 AC with length 3 gives 0x02, then
  // 0x82, then 0x20AC.
  static const char32_t kLeadMask[] = {0, 0, 0x1F, 0x0F, 0x07};
  char32_t code = byte(0) & kLeadMask[length];
  for (std::size_t i = 1; i < length; ++i) {
    code = (code << 6) | (byte(i) & 0x3F);
  }
  return code;
}

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
    return;
  }
  if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
  }
  // The low six bits end every multi-byte form: U+00E9 gives C3 above and A9 here.
  out += static_cast<char>(0x80 | (code & 0x3F));
}

}  // namespace zandrel
