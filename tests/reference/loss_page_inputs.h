// Seeded field texts for the two Erlang B pages: mostly drawn numbers, and
// one time in sixteen a text from the pages' edge cases.
//
//   TrafficValue(draw)           -> log-uniform in [1e-3, 1e18]
//   QuantityOrEdge(draw, 3.1e9)  -> "3.1e+09", "3098771000", ... or "&H10"
//   LinesNear(draw, 1e12)        -> 1e12 x (1 +- up to 1), half the time
//   DesiredText(draw)            -> "4.2517", "0.009", "150", ...
//   RecallText(draw)             -> "66.3", "100", "", "100.0001", ...
#ifndef ZANDREL_TESTS_REFERENCE_LOSS_PAGE_INPUTS_H_
#define ZANDREL_TESTS_REFERENCE_LOSS_PAGE_INPUTS_H_

#include <string>

#include "pages/page_steps.h"
#include "tests/reference/differential.h"

namespace zandrel::differential {

// Empty and non-numeric fields, the overflow edge, "&H" forms, the ends of
// the lines search's two upper starts and of exact whole singles,
// infinities.
inline const char* const kQuantityEdges[] = {
    "",        "0",        "-0",    "-5",   "-1",       "abc",
    "10.5abc", "&H10",     "&O17",  "1E1",  "1e18",     "1e19",
    "0.1",     "0.15",     "0.09",  "0.2",  "0.3",      "1",
    "2e7",     "20000001", "2.1e7", "1e15", "16777216", "9007199254740993",
    "1e400",   "-1e400",   "1e-400"};

// Both pages' range edges (the Extended Erlang B page reads them in single),
// the exponent ParseValue does not know, and the message cut to six
// characters.
inline const char* const kDesiredEdges[] = {
    "",       "0",       "1",     "1e3",     "0.009",      "0.00901",
    "99.991", "99.9909", "99.99", "0.01",    "0.0101",     "0.005",
    "150",    "-5",      "50",    "123.456", "0.00123456", "abc"};

inline const char* const kRecallEdges[] = {
    "",     "0",        "100",     "50",  "abc",        "150",      "-5",
    "-0.5", "100.0001", "123.456", "1e2", "99.9999999", "0.0000001"};

inline double TrafficValue(Draw& draw) { return draw.LogUniform(1e-3, 1e18); }

inline std::string QuantityOrEdge(Draw& draw, double value) {
  return draw.OneIn(16) ? draw.Pick(kQuantityEdges) : draw.QuantityText(value);
}

// Half the time the lines lie near the traffic, where ErlangB sums longest.
inline double LinesNear(Draw& draw, double a) {
  if (draw.OneIn(2)) return TrafficValue(draw);
  const double offset = draw.LogUniform(1e-9, 1);
  return draw.OneIn(2) ? a * (1 + offset) : a * (1 - offset * 0.5);
}

inline std::string DesiredText(Draw& draw) {
  return draw.OneIn(16) ? draw.Pick(kDesiredEdges) : draw.PercentText();
}

inline std::string RecallText(Draw& draw) {
  return draw.OneIn(16) ? draw.Pick(kRecallEdges)
                        : draw.DecimalText(draw.Uniform(0, 100));
}

inline bool Overflows(float x) { return x > kLossPageCeiling; }

}  // namespace zandrel::differential

#endif  // ZANDREL_TESTS_REFERENCE_LOSS_PAGE_INPUTS_H_
