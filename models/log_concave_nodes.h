// Quadrature nodes for one side of a log-concave bump: the integral of
// exp(l(w)) g(w) over part of [0, end], where l(0) = 0 is the top and l is
// concave and falls from there. The side is cut into panels at the points
// where l has fallen by 1, 3, 6, 11, 18, 28, 40 and 54 (past 54 the rest is
// below e^-54 of the whole, for a g that grows no faster than a power), and
// each panel gets the points of Gauss-Legendre that its fall needs: 8 for a
// fall up to 1.5, 12 up to 8, 16 up to 15. Whatever the scale of the bump, a
// panel holds a fall of a few e-folds at most, which these integrate to the
// last bits.
//
//   l(w) = -w on [0, infinity): breakpoints 1, 3, 6, ..., 54;
//     the sum of the weights is 1 - e^-54 to 1e-16
//   l(w) = -w^2 / 2: breakpoints 1.414, 2.449, ... 10.39; the sum is
//     sqrt(pi / 2) = 1.2533141373155...
//   l(w) = -w, end 2: breakpoints 1, 2; the sum is 1 - e^-2
//
// A coarse cut, for a search's guesses that the fine one then confirms, ends
// the panels at falls of 3, 10, 24 and 45 with 8 points each (12 past a fall
// of 8): some 1e-8 of the integral from a third of the points.
//
// A Side has Value(w) (l, at most 0), Slope(w) (l', below 0 past w = 0),
// Scale() (a length over which l falls by about one) and Knee() (where its
// slope turns, 0 for none).
#ifndef ZANDREL_MODELS_LOG_CONCAVE_NODES_H_
#define ZANDREL_MODELS_LOG_CONCAVE_NODES_H_

#include <algorithm>
#include <cmath>
#include <iterator>

#include "models/elementary.h"

namespace zandrel {

inline constexpr double kPanelFalls[] = {1, 3, 6, 11, 18, 28, 40, 54};
inline constexpr double kCoarsePanelFalls[] = {6, 18};

enum class NodeDensity { kFine, kCoarse };
// Multiples of a side's knee, the length over which its slope turns from
// that at the top to the one far out: a knee much shorter than the first
// panel would bend inside it, out of reach of its 20 points.
inline constexpr double kKneeSteps[] = {0.25, 1, 3, 8, 20, 45};
inline constexpr int kPanelCount = 14;
inline constexpr int kPanelPoints = 20;

// Where the panels of a side end: ends[0] < ends[1] < ... < ends[count - 1],
// the last at end when the side reaches it before its last fall.
struct PanelEnds {
  double ends[kPanelCount];
  int count = 0;
};

struct QuadratureNodes {
  double at[kPanelCount * kPanelPoints];      // w
  double weight[kPanelCount * kPanelPoints];  // rule weight x exp(l(w))
  int count = 0;
};

// The steps of a knee shorter than the first panel, merged into the ends.
inline void AddKnee(double knee, PanelEnds& panels) {
  if (!(knee > 0) || !(knee < panels.ends[0])) return;
  PanelEnds merged;
  int next = 0;
  for (double step : kKneeSteps) {
    const double at = step * knee;
    if (!(at < panels.ends[panels.count - 1])) break;
    while (next < panels.count && panels.ends[next] <= at) {
      merged.ends[merged.count++] = panels.ends[next++];
    }
    merged.ends[merged.count++] = at;
  }
  while (next < panels.count) merged.ends[merged.count++] = panels.ends[next++];
  panels = merged;
}

template <typename Side>
PanelEnds FindPanelEnds(const Side& side, double end,
                        NodeDensity density = NodeDensity::kFine) {
  PanelEnds panels;
  double previousFall = 0;
  double previousEnd = 0;
  double w = side.Scale();
  const bool coarse = density == NodeDensity::kCoarse;
  const double* const falls = coarse ? kCoarsePanelFalls : kPanelFalls;
  const int fallCount =
      coarse ? std::size(kCoarsePanelFalls) : std::size(kPanelFalls);
  for (int f = 0; f < fallCount; ++f) {
    const double fall = falls[f];
    if (previousFall > 0) {
      // l(w) / w never rises, so at previousEnd x fall / previousFall l is at
      // or below -fall: a start at or past the point, where Newton's steps
      // move towards it from the right and never past it.
      w = previousEnd * (fall / previousFall);
    } else {
      for (int i = 0; i < 1100 && w < end && side.Value(w) > -fall; ++i) {
        w *= 4;
      }
    }
    if (!(w < end) && side.Value(end) >= -fall) {
      panels.ends[panels.count++] = end;
      AddKnee(side.Knee(), panels);
      return panels;
    }
    w = std::min(w, end);
    for (int i = 0; i < 60; ++i) {
      const double over = side.Value(w) + fall;  // at most 0 here
      if (over > -0.05) break;
      const double next = w - over / side.Slope(w);
      if (!(next < w) || !(next > previousEnd)) break;
      w = next;
    }
    panels.ends[panels.count++] = w;
    previousFall = fall;
    previousEnd = w;
  }
  AddKnee(side.Knee(), panels);
  return panels;
}

// Gauss-Legendre rules of 8, 12, 16 and 20 points on [-1, 1], the positive
// halves: abscissae then weights.
struct LegendreRule {
  int half;
  double x[10];
  double w[10];
};

inline constexpr LegendreRule kLegendreRules[] = {
    {4,
     {0.960289856497536231684, 0.796666477413626739592, 0.525532409916328985818,
      0.183434642495649804939},
     {0.101228536290376259153, 0.222381034453374470544, 0.313706645877887287338,
      0.362683783378361982965}},
    {6,
     {0.981560634246719250691, 0.904117256370474856678, 0.769902674194304687037,
      0.587317954286617447297, 0.367831498998180193753,
      0.125233408511468915472},
     {0.0471753363865118271946, 0.10693932599531843096, 0.160078328543346226335,
      0.203167426723065921749, 0.233492536538354808761,
      0.249147045813402785001}},
    {8,
     {0.989400934991649932596, 0.944575023073232576078, 0.86563120238783174388,
      0.755404408355003033895, 0.617876244402643748447, 0.458016777657227386342,
      0.28160355077925891323, 0.0950125098376374401853},
     {0.0271524594117540948518, 0.0622535239386478928628,
      0.0951585116824927848099, 0.124628971255533872052,
      0.149595988816576732082, 0.169156519395002538189, 0.182603415044923588867,
      0.189450610455068496285}},
    {10,
     {0.993128599185094924786, 0.963971927277913791268, 0.912234428251325905868,
      0.839116971822218823395, 0.746331906460150792614, 0.636053680726515025453,
      0.510867001950827098004, 0.373706088715419560673, 0.227785851141645078080,
      0.0765265211334973337546},
     {0.0176140071391521183119, 0.0406014298003869413310,
      0.0626720483341090635695, 0.0832767415767047487248,
      0.101930119817240435037, 0.118194531961518417312, 0.131688638449176626898,
      0.142096109318382051329, 0.149172986472603746788,
      0.152753387130725850698}},
};

// The rule for a panel across which l falls by fall: n-point Gauss-Legendre
// integrates e^(-c s) on [-1, 1], c = fall / 2, to some 2^(2n) (n!)^4 /
// (2n)!^3 c^(2n) of itself: below 1e-17 for 8 points up to a fall of 1.5,
// 12 up to 8 and 16 up to 15; a larger fall (a Newton step that stopped
// short) keeps 20.
inline const LegendreRule& RuleForFall(
    double fall, NodeDensity density = NodeDensity::kFine) {
  if (density == NodeDensity::kCoarse) {
    return kLegendreRules[fall <= 24 ? 0 : 1];
  }
  if (fall <= 1.5) return kLegendreRules[0];
  if (fall <= 8) return kLegendreRules[1];
  if (fall <= 15) return kLegendreRules[2];
  return kLegendreRules[3];
}

// The nodes of the panels clipped to [from, to], each with the rule that its
// fall needs, and the rule's weight alone (the caller multiplies by
// exp(l(w)), when it has l(w) at less cost along with what it sums).
template <typename Side>
void AddRuleNodes(const Side& side, const PanelEnds& panels, double from,
                  double to, QuadratureNodes& nodes,
                  NodeDensity density = NodeDensity::kFine) {
  double start = 0;
  double knownAt = -1;  // the last end whose l is known, and that l
  double knownValue = 0;
  for (int p = 0; p < panels.count; ++p) {
    const double lo = std::max(start, from);
    const double hi = std::min(panels.ends[p], to);
    start = panels.ends[p];
    if (!(lo < hi)) continue;
    const double loValue = lo == knownAt ? knownValue : side.Value(lo);
    const double hiValue = side.Value(hi);
    knownAt = hi;
    knownValue = hiValue;
    // Past a knee the integrand and its weights (e^-ru in E(u)) turn with
    // e^-x over the panel's length in knees: a fall of that much more.
    const double knee = side.Knee();
    const double turn = knee > 0 ? (hi - lo) / knee : 0;
    const LegendreRule& rule = RuleForFall(loValue - hiValue + turn, density);
    const double mid = 0.5 * (lo + hi);
    const double half = 0.5 * (hi - lo);
    for (int i = 0; i < rule.half; ++i) {
      for (double w : {mid - half * rule.x[i], mid + half * rule.x[i]}) {
        nodes.at[nodes.count] = w;
        nodes.weight[nodes.count] = half * rule.w[i];
        ++nodes.count;
      }
    }
  }
}

// The same nodes with their weights, rule weight x exp(l(w)).
template <typename Side>
void AddNodes(const Side& side, const PanelEnds& panels, double from, double to,
              QuadratureNodes& nodes,
              NodeDensity density = NodeDensity::kFine) {
  const int first = nodes.count;
  AddRuleNodes(side, panels, from, to, nodes, density);
  for (int i = first; i < nodes.count; ++i) {
    nodes.weight[i] *= ExpOf(side.Value(nodes.at[i]));
  }
}

}  // namespace zandrel

#endif  // ZANDREL_MODELS_LOG_CONCAVE_NODES_H_
