// What the Erlang B and Extended Erlang B pages share in their definitions:
// the captions of the three buttons (the blocking caption ends in a blank, as
// on the button) and the outputs, with blocking at the top, above traffic
// and lines.
#ifndef ZANDREL_PAGES_LOSS_PAGE_PARTS_H_
#define ZANDREL_PAGES_LOSS_PAGE_PARTS_H_

#include <string_view>
#include <vector>

#include "pages/control_ids.h"
#include "pages/page_catalogue.h"

namespace zandrel {

inline constexpr std::string_view kLossBlockingCaption =
    "Traffic:a,Lines:n -> Blocking:B ";
inline constexpr std::string_view kLossLinesCaption =
    "Traffic:a,Desired Blocking -> Lines:n";
inline constexpr std::string_view kLossTrafficCaption =
    "Lines:n,Desired Blocking -> Traffic:a";

// Every loss command is followed by the blocking curve.
inline std::vector<CurveSeries> LossCurve() {
  return {{"blocking", "blocking"}};
}

inline std::vector<OutputEntry> LossOutputs() {
  return {
      {"blocking", loss_page::kBlocking, "Blocking:B(%)", "Blocking B (%)",
       "desired"},
      {"traffic", loss_page::kTraffic, "Traffic:a(erl)"},
      {"lines", loss_page::kLines, "Lines:n"},
  };
}

}  // namespace zandrel

#endif  // ZANDREL_PAGES_LOSS_PAGE_PARTS_H_
