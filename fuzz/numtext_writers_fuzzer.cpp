// The writers (NumberToText, MakeDigits, ResultText, WholeText) and
// Exponential on arbitrary doubles: every 8 bytes of input are the bits of
// one double (a short tail is padded with zero bytes), so infinities, NaNs,
// subnormals and both zeros all come up. Each value is tried with its two
// neighbours, which reach the digit and rounding edges (9.99999999999999,
// 0.9996, the last double) from a seed that holds the edge itself.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "fuzz/number_text_checks.h"

namespace {

void CheckDouble(double x) {
  zandrel::fuzz::CheckWriters(x);
  zandrel::fuzz::CheckExponential(x);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  for (std::size_t at = 0; at < size; at += sizeof(double)) {
    unsigned char bytes[sizeof(double)] = {};
    const std::size_t n = size - at < sizeof bytes ? size - at : sizeof bytes;
    std::memcpy(bytes, data + at, n);
    double x;
    std::memcpy(&x, bytes, sizeof x);
    CheckDouble(x);
    CheckDouble(std::nextafter(x, kInf));
    CheckDouble(std::nextafter(x, -kInf));
  }
  return 0;
}
