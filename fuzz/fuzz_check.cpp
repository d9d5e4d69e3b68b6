/*
 * Prints a failure report to stderr and aborts, and turns raw bytes and doubles into readable
 * ASCII for that report.
 */
#include "fuzz/fuzz_check.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zandrel::fuzz {

void FuzzFail(std::string_view what, std::string_view detail) {
  std::fprintf(stderr, "fuzz check failed: %.*s: %.*s\n",
               static_cast<int>(what.size()), what.data(),
               static_cast<int>(detail.size()), detail.data());
  std::abort();
}

std::string Printable(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    // Without the cast, a signed char 0x80 would widen to ffffff80 and be cut to \xff.
    const unsigned char u = static_cast<unsigned char>(c);
    // The backslash is escaped too, so the four characters \x41 print as \x5cx41, distinct from an
    // escaped byte.
    if (u >= 0x20 && u < 0x7f && u != '\\') {
      out += c;
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", u);
      out += hex;
    }
  }
  return out;
}

std::string Describe(double x) {
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  char text[64];
  std::snprintf(text, sizeof text, "%.17g (0x%016" PRIx64 ")", x, bits);
  return text;
}

}  // namespace zandrel::fuzz
