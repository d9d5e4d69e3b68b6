#include "numtext/display_forms.h"

#include <cmath>
#include <string>

#include "numtext/number_to_text.h"

namespace zandrel {

int IntegerDigitCount(double x) {
  // floor(log10 x) + 1, but counted against exact powers of ten so that
  // 10^j gives j + 1 on every C runtime (log10 of 1000 may come out just
  // below 3 on some).
  static const double kPowers[] = {
      1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (x >= 1) {
    int k = 0;
    while (k < 23 && x >= kPowers[k]) ++k;
    return k;
  }
  int k = 0;
  while (k > -22 && x * kPowers[1 - k] < 1) --k;
  return k;
}

std::string ResultText(double x) {
  if (!(x >= 0.001)) return "0.0";
  if (std::isinf(x)) return NumberToText(x);
  const std::string s = NumberToText(x + 0.0005);
  if (s.find('e') != std::string::npos) return s;
  const int k = IntegerDigitCount(x);
  std::size_t w = k < 1 ? 5 : static_cast<std::size_t>(k) + 4;
  if (s.size() < w) w = s.size();
  return s.substr(0, w);
}

std::string WholeText(double x) {
  if (!(x >= 1)) return "0";
  if (std::isinf(x)) return NumberToText(x);
  const std::string s = NumberToText(x + 0.5);
  if (s.find('e') != std::string::npos) return s;
  const std::size_t w = static_cast<std::size_t>(IntegerDigitCount(x)) + 1;
  return s.size() < w ? s : s.substr(0, w);
}

}  // namespace zandrel
