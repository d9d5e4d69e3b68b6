/*
 * Wraps a byte source in one that hands out UTF-8 or the unchanged bytes. The first read peeks at
 * up to three bytes to settle the form, and later reads either pass the source through or decode a
 * chunk into a buffer that is emptied before more is read. The end or failure of the source is
 * remembered and reported only once that buffer is empty.
 */
#include "tables/input_encoding.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tables/utf8.h"

namespace zandrel {

namespace {

constexpr std::size_t kUtf16Chunk = 1 << 15;
constexpr char32_t kReplacement = 0xFFFD;

enum class Form { kUnknown, kBytes, kUtf16Le, kUtf16Be };

bool StartsWith(const std::string& bytes, std::string_view mark) {
  return bytes.compare(0, mark.size(), mark) == 0;
}

class Decoder {
 public:
  Decoder(CsvSource source, bool* marked)
      : source_(std::move(source)), marked_(marked) {}

  long Read(char* buffer, std::size_t size) {
    if (form_ == Form::kUnknown) Start();
    // Loops because a chunk may decode to nothing, such as a single byte, and returning 0 then
    // would tell the caller that the input has ended.
    for (;;) {
      if (at_ < ready_.size()) {
        const std::size_t count = std::min(size, ready_.size() - at_);
        std::memcpy(buffer, ready_.data() + at_, count);
        at_ += count;
        return static_cast<long>(count);
      }
      ready_.clear();
      at_ = 0;
      if (ended_) return failure_;
      if (form_ == Form::kBytes) {
        const long got = source_(buffer, size);
        if (got <= 0) End(got);
        return got;
      }
      const long got = source_(raw_.data(), raw_.size());
      if (got <= 0) {
        End(got);
      } else {
        Decode(raw_.data(), static_cast<std::size_t>(got));
      }
    }
  }

 private:
  // Reads up to three bytes and decides the form by them.
  void Start() {
    char peek[3];
    // A source may give fewer bytes than asked, so one short read does not settle the form. An end
    // or failure here is kept for after the peeked bytes are handed out.
    while (!ended_ && ready_.size() < sizeof peek) {
      const long got = source_(peek, sizeof peek - ready_.size());
      if (got <= 0) {
        ended_ = true;
        failure_ = got;
      } else {
        ready_.append(peek, static_cast<std::size_t>(got));
      }
    }
    form_ = Form::kBytes;
    if (StartsWith(ready_, "\xEF\xBB\xBF")) {
      ready_.erase(0, 3);
      if (marked_ != nullptr) *marked_ = true;
      return;
    }
    if (StartsWith(ready_, "\xFF\xFE")) form_ = Form::kUtf16Le;
    if (StartsWith(ready_, "\xFE\xFF")) form_ = Form::kUtf16Be;
    if (marked_ != nullptr) *marked_ = form_ != Form::kBytes;
    if (form_ == Form::kBytes) return;
    raw_.resize(kUtf16Chunk);
    const std::string rest = ready_.substr(2);
    ready_.clear();
    Decode(rest.data(), rest.size());
    // The source ended during the peek, before the form was known. With FF FE 74 the lone 74 has
    // only now become a waiting odd byte, so End runs again to turn it into U+FFFD.
    if (ended_) End(failure_);
  }

  void End(long got) {
    ended_ = true;
    failure_ = got;
    // Half a code unit or half a pair left at the end is one error.
    if (got == 0 && (oddByte_ >= 0 || high_ != 0)) {
      AppendUtf8(ready_, kReplacement);
    }
    oddByte_ = -1;
    high_ = 0;
  }

  void Decode(const char* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      const auto byte = static_cast<unsigned char>(bytes[i]);
      if (oddByte_ < 0) {
        oddByte_ = byte;
        continue;
      }
      const auto first = static_cast<char16_t>(oddByte_);
      oddByte_ = -1;
      Unit(form_ == Form::kUtf16Le ? static_cast<char16_t>(byte << 8 | first)
                                   : static_cast<char16_t>(first << 8 | byte));
    }
  }

  void Unit(char16_t unit) {
    const bool isHigh = unit >= 0xD800 && unit <= 0xDBFF;
    const bool isLow = unit >= 0xDC00 && unit <= 0xDFFF;
    if (high_ != 0) {
      if (isLow) {
        // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        AppendUtf8(ready_, 0x10000 + ((char32_t{high_} - 0xD800) << 10) +
                               (unit - 0xDC00));
        high_ = 0;
        return;
      }
      // The waiting high surrogate found no pair. It is replaced, and the current unit is still
      // handled below, since it may be a character or a new high surrogate.
      AppendUtf8(ready_, kReplacement);
      high_ = 0;
    }
    if (isHigh) {
      high_ = unit;
    } else {
      AppendUtf8(ready_, isLow ? kReplacement : char32_t{unit});
    }
  }

  CsvSource source_;
  bool* marked_;
  Form form_ = Form::kUnknown;
  std::string ready_;  // decoded bytes not handed out yet, from at_ on
  std::size_t at_ = 0;
  std::vector<char> raw_;  // a chunk of UTF-16 as read
  int oddByte_ = -1;       // the first byte of a code unit split by a read
  char16_t high_ = 0;      // a high surrogate waiting for its pair
  bool ended_ = false;
  long failure_ = 0;  // what the source's last read gave: 0 or a failure
};

}  // namespace

CsvSource DecodedInput(CsvSource source, bool* marked) {
  // Copies of the returned function share one decoder, and so one position in the input.
  auto decoder = std::make_shared<Decoder>(std::move(source), marked);
  return [decoder](char* buffer, std::size_t size) {
    return decoder->Read(buffer, size);
  };
}

}  // namespace zandrel
