// The one way a fuzz target reports a broken promise: it prints what broke
// and aborts, which libFuzzer turns into a saved crash input and the corpus
// replay into a failed test.
//
//   FuzzCheck(text.size() <= 22, "NumberToText is short", text)
//       -> nothing, or "fuzz check failed: NumberToText is short: <text>"
//          on stderr and abort()
#ifndef ZANDREL_FUZZ_FUZZ_CHECK_H_
#define ZANDREL_FUZZ_FUZZ_CHECK_H_

#include <string>
#include <string_view>

namespace zandrel::fuzz {

[[noreturn]] void FuzzFail(std::string_view what, std::string_view detail);

inline void FuzzCheck(bool ok, std::string_view what,
                      std::string_view detail = {}) {
  if (!ok) FuzzFail(what, detail);
}

// The same with a detail that is built only on failure, for checks in a
// hot loop:   FuzzRequire(ok, "what", [&] { return Describe(x); });
template <typename MakeDetail>
void FuzzRequire(bool ok, std::string_view what, MakeDetail&& detail) {
  if (!ok) FuzzFail(what, detail());
}

// A readable form of any bytes for the failure report: printable ASCII as
// is, everything else as \xNN.
//   "1e\x80" -> "1e\\x80"
std::string Printable(std::string_view bytes);

// The bits of a double next to its value, for the failure report.
//   0.1 -> "0.10000000000000001 (0x3fb999999999999a)"
std::string Describe(double x);

}  // namespace zandrel::fuzz

#endif  // ZANDREL_FUZZ_FUZZ_CHECK_H_
