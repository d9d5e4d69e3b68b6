// Forced into every translation unit of the WebAssembly build only. The C++
// library of Debian's emscripten (3.1.6) lacks three things the sources use:
// std::bit_cast (its compiler has the builtin it is made of), and
// std::from_chars and std::to_chars for double, with a format or without
// (its synopsis lists them, its code does not).
//
//   std::bit_cast<std::uint32_t>(0.01f)          -> 0x3C23D70A
//   std::from_chars("2.5e3", ..., value)         -> value 2500, all read
//   std::from_chars("1.5x", ...)                 -> 1.5, ptr at "x"
//   std::from_chars("1e-400", ...)               -> result_out_of_range
//   std::from_chars("+1", ...), (" 1"), ("0x10") -> invalid_argument / "0"
//   std::to_chars(..., 0.1, fixed)               -> "0.1" (the shortest
//                                                   digits that read back)
//   std::to_chars(..., 1e23, fixed)              -> "99999999999999991611392"
//   std::to_chars(..., 1e-301), (..., 0.1), (..., 1e20)
//                                                -> "1e-301", "0.1", "1e+20"
//                                                   (the shorter notation)
#ifndef ZANDREL_WEB_COMPAT_LIBCXX_GAPS_H_
#define ZANDREL_WEB_COMPAT_LIBCXX_GAPS_H_

#ifdef __cplusplus
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To
    bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

namespace zandrel_compat {

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

inline char Lower(char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

inline bool StartsWithWord(const char* p, const char* last, const char* word) {
  for (; *word != '\0'; ++p, ++word) {
    if (p == last || Lower(*p) != *word) return false;
  }
  return true;
}

// The end of the longest prefix in the general format of from_chars:
// [-] (inf | infinity | nan | nan(chars) | digits [. digits] | . digits)
// [(e|E) [+|-] digits]; first when there is none. nonzero tells whether a
// digit other than 0 stands before the exponent.
inline const char* GeneralNumberEnd(const char* first, const char* last,
                                    bool& special, bool& nonzero) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  special = true;
  if (StartsWithWord(p, last, "infinity")) return p + 8;
  if (StartsWithWord(p, last, "inf")) return p + 3;
  if (StartsWithWord(p, last, "nan")) {
    p += 3;
    const char* q = p;
    if (q != last && *q == '(') {
      ++q;
      while (q != last && (IsDigit(*q) || *q == '_' ||
                           (Lower(*q) >= 'a' && Lower(*q) <= 'z'))) {
        ++q;
      }
      if (q != last && *q == ')') return q + 1;
    }
    return p;
  }
  special = false;
  nonzero = false;
  int digits = 0;
  for (; p != last && IsDigit(*p); ++p, ++digits) nonzero |= *p != '0';
  if (p != last && *p == '.') {
    ++p;
    for (; p != last && IsDigit(*p); ++p, ++digits) nonzero |= *p != '0';
  }
  if (digits == 0) return first;
  if (p != last && Lower(*p) == 'e') {
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    if (q != last && IsDigit(*q)) {
      while (q != last && IsDigit(*q)) ++q;
      p = q;
    }
  }
  return p;
}

}  // namespace zandrel_compat

namespace std {
// strtod rounds correctly; it reads only the prefix checked above, so its
// wider grammar (blanks, "+", hexadecimal) never applies.
inline from_chars_result from_chars(const char* first, const char* last,
                                    double& value,
                                    chars_format = chars_format::general) {
  bool special = false;
  bool nonzero = false;
  const char* end =
      zandrel_compat::GeneralNumberEnd(first, last, special, nonzero);
  if (end == first) return {first, errc::invalid_argument};
  const string text(first, end);
  const double read = strtod(text.c_str(), nullptr);
  if (!special && (isinf(read) || (read == 0 && nonzero))) {
    return {end, errc::result_out_of_range};
  }
  value = read;
  return {end, errc()};
}

// The shortest round trip in fixed notation, as libstdc++ writes it: the
// fewest significant digits whose correctly rounded "%.*e" reads back as the
// value (of those, the nearest), written out without an exponent; a whole
// number in all its digits.
inline to_chars_result to_chars(char* first, char* last, double value,
                                chars_format format) {
  char text[400];  // the longest: "-0.", 323 zeros and 17 digits
  if (format != chars_format::fixed || !isfinite(value)) {
    snprintf(text, sizeof text, "%.17g", value);
  } else if (value == 0) {
    snprintf(text, sizeof text, signbit(value) ? "-0" : "0");
  } else {
    char shortest[40];
    for (int precision = 0; precision <= 16; ++precision) {
      snprintf(shortest, sizeof shortest, "%.*e", precision, value);
      if (strtod(shortest, nullptr) == value) break;
    }
    // shortest: [-]d[.ddd]e(+|-)xx
    const char* p = shortest[0] == '-' ? shortest + 1 : shortest;
    string digits;
    for (; *p != 'e'; ++p) {
      if (*p != '.') digits += *p;
    }
    const int exponent = atoi(p + 1);
    const int count = static_cast<int>(digits.size());
    const char* sign = value < 0 ? "-" : "";
    if (exponent >= count - 1) {
      // A whole number is written out exactly, as printf would.
      snprintf(text, sizeof text, "%.0f", value);
    } else if (exponent >= 0) {
      snprintf(text, sizeof text, "%s%s.%s", sign,
               digits.substr(0, static_cast<size_t>(exponent) + 1).c_str(),
               digits.substr(static_cast<size_t>(exponent) + 1).c_str());
    } else {
      snprintf(text, sizeof text, "%s0.%s%s", sign,
               string(static_cast<size_t>(-exponent - 1), '0').c_str(),
               digits.c_str());
    }
  }
  const size_t length = strlen(text);
  if (static_cast<size_t>(last - first) < length) {
    return {last, errc::value_too_large};
  }
  memcpy(first, text, length);
  return {first + length, errc()};
}

// The shortest round trip in whichever of fixed and scientific notation is
// shorter, fixed when they tie, as libstdc++ writes it.
inline to_chars_result to_chars(char* first, char* last, double value) {
  char fixed[400];
  const to_chars_result plain =
      to_chars(fixed, fixed + sizeof fixed, value, chars_format::fixed);
  const size_t fixedLength = static_cast<size_t>(plain.ptr - fixed);
  char scientific[40];
  for (int precision = 0; precision <= 16; ++precision) {
    snprintf(scientific, sizeof scientific, "%.*e", precision, value);
    if (strtod(scientific, nullptr) == value) break;
  }
  const bool useFixed =
      !isfinite(value) || value == 0 || fixedLength <= strlen(scientific);
  const char* text = useFixed ? fixed : scientific;
  const size_t length = useFixed ? fixedLength : strlen(scientific);
  if (static_cast<size_t>(last - first) < length) {
    return {last, errc::value_too_large};
  }
  memcpy(first, text, length);
  return {first + length, errc()};
}
}  // namespace std
#endif

#endif  // ZANDREL_WEB_COMPAT_LIBCXX_GAPS_H_
