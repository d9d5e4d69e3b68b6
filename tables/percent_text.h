// Percentages as planners write them. A field holds a percentage when its
// label says so ("Desired Blocking(%)", "P(>T) (%)", "Shrinkage (%)"), and
// in a batch front end's strict reading its text may end in a percent sign,
// with blanks before it or not:
//
//   TakePercentSign("80%")   -> {number "80", sign true}
//   TakePercentSign("80 %")  -> {"80", true}
//   TakePercentSign("0,8%")  -> {"0,8", true}
//   TakePercentSign("80")    -> {"80", false}
//   TakePercentSign("%")     -> {"", true}    (then refused as no number)
//   TakePercentSign("80%%")  -> {"80%", true} (one sign only)
#ifndef ZANDREL_TABLES_PERCENT_TEXT_H_
#define ZANDREL_TABLES_PERCENT_TEXT_H_

#include <string_view>

#include "pages/page_catalogue.h"

namespace zandrel {

bool IsPercentField(const FieldEntry& field);

struct PercentText {
  std::string_view number;
  bool sign = false;
};

PercentText TakePercentSign(std::string_view text);

}  // namespace zandrel

#endif  // ZANDREL_TABLES_PERCENT_TEXT_H_
