#include "staffing/service_level_text.h"

#include "numtext/display_forms.h"

namespace zandrel {

std::string ServiceLevelText(double percent) {
  // From 99.9995 on, three decimals round to 100.000; ResultText would
  // count the digits before rounding and write "100.00".
  if (percent >= 99.9995 && percent < 100) return ResultText(100);
  return ResultText(percent);
}

}  // namespace zandrel
