#include "models/erlang_a.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "models/elementary.h"
#include "models/log_concave_nodes.h"
#include "models/weight_below_top.h"

namespace zandrel {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Beyond these ratios of AHT to patience the figures are those of patience
// 0 (every caller who would wait hangs up at once) or of unending patience
// to the last shown digit, and the integrals' scales would leave the range
// of a double.
constexpr double kNoPatience = 1e200;
constexpr double kEndlessPatience = 1e-200;

// value x e^scale: the sums of the chain run far past the largest double.
struct Scaled {
  double value = 0;
  double scale = 0;
};

Scaled Plus(Scaled x, Scaled y) {
  if (x.value == 0) return y;
  if (y.value == 0) return x;
  if (x.scale < y.scale) std::swap(x, y);
  return {x.value + y.value * ExpOf(y.scale - x.scale), x.scale};
}

double Ratio(Scaled x, Scaled y) {
  if (x.value == 0) return 0;
  return x.value / y.value * ExpOf(x.scale - y.scale);
}

// x - 1 for x at least 1.
Scaled MinusOne(Scaled x) {
  if (x.scale > 600) return x;  // 1 is far below its last bit
  return {x.value * ExpOf(x.scale) - 1, 0};
}

// One side of the bump of exp(-m u + a E(u)), E(u) = (1 - e^-ru) / r, over
// the wait u in units of h, from a top at u = top: l(w) is the exponent at
// top + sign w less the one at the top,
//   -drop w - (pull / r) (e^-x - 1 + x),  x = sign r w,
// with pull = a e^-r top and drop >= 0 the exponent's fall rate at the top
// in the side's direction (0 at a top inside, where the slope is 0).
struct WaitSide {
  double drop = 0;
  double pull = 0;
  double r = 0;
  double sign = 0;

  double Value(double w) const {
    if (r == 0) return -drop * w;
    return ValueWith(w, ExpRemainder(sign * r * w));
  }
  // l(w) from ExpRemainder(sign r w), for r > 0.
  double ValueWith(double w, double remainder) const {
    return -drop * w - pull / r * remainder;
  }
  double Slope(double w) const {
    if (r == 0) return -drop;
    return -drop + sign * pull * ExpMinusOne(-sign * r * w);
  }
  double Scale() const { return 1 / (drop + std::sqrt(pull * r)); }
  // e^-ru, in the slope and in E(u), turns over 1 / r.
  double Knee() const { return r > 0 ? 1 / r : 0; }
};

// The bump of exp(-m u + a E(u)) over u >= 0: its top, the exponent there,
// and its two sides (the left one unused when the top is at u = 0).
struct WaitBump {
  double a = 0;
  double m = 0;
  double excess = 0;  // a - m
  double r = 0;
  double top = 0;
  double height = 0;
  WaitSide right;
  WaitSide left;
};

// m = n + extra; a - m is taken as (a - n) - extra, since n + extra rounded
// would cost a - m its last digits when a is close to m.
WaitBump MakeWaitBump(double a, double n, double extra, double r) {
  WaitBump bump;
  const double m = n + extra;
  const double excess = (a - n) - extra;  // a - m
  bump.a = a;
  bump.m = m;
  bump.excess = excess;
  bump.r = r;
  if (excess > 0 && r > 0) {
    // The exponent's slope -m + a e^-ru is 0 at the top.
    const double x = excess / m;
    bump.top = LogOnePlus(x) / r;
    bump.height = m * LogRemainder(x) / r;
    bump.right = {0, m, r, 1};
    bump.left = {0, m, r, -1};
  } else {
    bump.right = {-excess, a, r, 1};
  }
  return bump;
}

// The integral of a bump over u in [from, to], and of it times E(u) and u,
// as value x e^height with the height of the part's own top, so that a part
// far down a side keeps its digits.
struct PartSums {
  double mass = 0;
  double elapsed = 0;
  double waited = 0;
  double height = 0;
};

void AddSide(const WaitBump& bump, double top, const WaitSide& side,
             double length, NodeDensity density, PartSums& sums) {
  if (!(length > 0)) return;
  QuadratureNodes nodes;
  AddNodes(side, FindPanelEnds(side, length, density), 0, length, nodes,
           density);
  const double r = bump.r;
  for (int i = 0; i < nodes.count; ++i) {
    const double u = top + side.sign * nodes.at[i];
    const double elapsed = r > 0 ? -ExpMinusOne(-r * u) / r : u;
    sums.mass += nodes.weight[i];
    sums.elapsed += nodes.weight[i] * elapsed;
    sums.waited += nodes.weight[i] * u;
  }
}

PartSums IntegrateBump(const WaitBump& bump, double from, double to,
                       NodeDensity density) {
  PartSums sums;
  if (bump.top >= from && bump.top <= to) {
    sums.height = bump.height;
    AddSide(bump, bump.top, bump.right, to - bump.top, density, sums);
    AddSide(bump, bump.top, bump.left, bump.top - from, density, sums);
    return sums;
  }
  // The part lies on one side of the top: its own top is its end nearer
  // the bump's top, where the exponent still falls away from the bump's.
  const bool past = bump.top < from;
  const double top = past ? from : to;
  const double pull = bump.a * ExpOf(-bump.r * top);
  sums.height = bump.height + (past ? bump.right.Value(top - bump.top)
                                    : bump.left.Value(bump.top - top));
  // m - pull = (a - pull) - (a - m), with a - pull = a (1 - e^-r top) taken
  // whole: m and pull may be close, and large.
  const double spent = -bump.a * ExpMinusOne(-bump.r * top);  // a - pull
  const double drop = past ? spent - bump.excess : bump.excess - spent;
  const WaitSide side{std::max(0.0, drop), pull, bump.r, past ? 1.0 : -1.0};
  AddSide(bump, top, side, past ? to - top : top - from, density, sums);
  return sums;
}

// The sums of the waiting bump, from one set of its nodes split at the
// threshold tau: all the callers who wait (mass and elapsed), and those
// answered, the weights times e^-ru (their patience outlasting the wait u),
// before tau (soon) and after it (late), all as shares of e^height. The
// answered ones need no nodes of their own: e^-ru is the factor whose turn
// the panels already follow for E(u) (the knee and its turn in
// models/log_concave_nodes.h).
struct SplitSums {
  PartSums all;
  PartSums soon;
  PartSums late;
  // Whether the nodes hold the part to its own digits: a part whose own top
  // lies far down a side, or that the e^-ru of a far top lifts towards
  // u = 0, past the last panel, is integrated on its own.
  bool soonKept = true;
  bool lateKept = true;
};

// The nodes of a side clipped to [from, to] in w: added to all, and times
// e^-ru to answered. At u = top + sign w, e^-ru is e^-r top x e^-x with
// x = sign r w, whose e^-x - 1 + x the weight needs as well: one ExpParts
// gives the weight, e^-ru and E(u) = (1 - e^-ru) / r.
void AddSplitNodes(const WaitBump& bump, const WaitSide& side,
                   const PanelEnds& panels, double from, double to,
                   NodeDensity density, PartSums& all, PartSums& answered) {
  QuadratureNodes nodes;
  AddRuleNodes(side, panels, from, to, nodes, density);
  const double r = bump.r;
  // e^-r top and e^-r top - 1: 1 and 0 for a top at u = 0.
  const double base = bump.top > 0 ? ExpOf(-r * bump.top) : 1;
  const double baseChange = bump.top > 0 ? ExpMinusOne(-r * bump.top) : 0;
  for (int i = 0; i < nodes.count; ++i) {
    const double w = nodes.at[i];
    const double u = bump.top + side.sign * w;
    double weight;
    double elapsed = u;
    double kept = 1;  // e^-ru
    if (r > 0) {
      const ExpPartsOf parts = ExpParts(side.sign * r * w);
      weight = nodes.weight[i] * ExpOf(side.ValueWith(w, parts.remainder));
      kept = base * parts.exp;
      // e^-ru - 1 = base (e^-x - 1) + (base - 1): two terms of one sign on
      // the right side; on the left they part only near u = 0, where E(u)
      // is small beside the E of the bump's mass.
      elapsed = -(base * parts.change + baseChange) / r;
    } else {
      weight = nodes.weight[i] * ExpOf(side.Value(w));
    }
    all.mass += weight;
    all.elapsed += weight * elapsed;
    answered.mass += weight * kept;
    answered.waited += weight * kept * u;
  }
}

// How far the answered callers' integrand, e^(l(u) - r u), lies below its
// value at the waiting bump's top, in e-folds.
double AnsweredFall(const WaitBump& bump, double u) {
  const double l = u >= bump.top ? bump.right.Value(u - bump.top)
                                 : bump.left.Value(bump.top - u);
  return bump.r * (u - bump.top) - l;
}

// A part [lo, hi] of the answered integral is held by the waiting bump's
// nodes, which end at leftEnd and rightEnd, when the integrand falls by the
// margin from the part's point nearest the top to each end that cuts the
// part: beyond it, by log-concavity, lies some e^-margin of the part at most.
// A part whose own top lies far down a side, where the panels' end at a fall
// of 54 would cut off its digits, is integrated on its own.
bool PartKept(const WaitBump& bump, double lo, double hi, double leftEnd,
              double rightEnd, double margin) {
  const double startFall = AnsweredFall(bump, std::clamp(bump.top, lo, hi));
  if (hi > rightEnd && !(AnsweredFall(bump, rightEnd) - startFall >= margin)) {
    return false;
  }
  return !(lo < leftEnd) || AnsweredFall(bump, leftEnd) - startFall >= margin;
}

// The margins: 36 e-folds are 2e-16 of a part, 16 some 1e-7 for the coarse
// cut that ends at a fall of 18. And e^-ru lifts the far left of a bump
// whose top lies r top = log(a / n) knees from u = 0 by as much as
// e^(r top), turning the answered integrand into a bump of its own that the
// waiting bump's panels are not cut for.
constexpr double kKeptMargin = 36;
constexpr double kCoarseKeptMargin = 16;
constexpr double kKeptLift = 4;

SplitSums SplitWaiting(const WaitBump& bump, double tau, NodeDensity density) {
  SplitSums sums;
  const double top = bump.top;
  const PanelEnds right = FindPanelEnds(bump.right, kInfinity, density);
  AddSplitNodes(bump, bump.right, right, 0, tau - top, density, sums.all,
                sums.soon);
  AddSplitNodes(bump, bump.right, right, std::max(0.0, tau - top), kInfinity,
                density, sums.all, sums.late);
  double leftEnd = top;
  if (top > 0) {
    const PanelEnds left = FindPanelEnds(bump.left, top, density);
    AddSplitNodes(bump, bump.left, left, std::max(0.0, top - tau), top, density,
                  sums.all, sums.soon);
    AddSplitNodes(bump, bump.left, left, 0, top - tau, density, sums.all,
                  sums.late);
    leftEnd = top - left.ends[left.count - 1];
  }
  if (bump.r * top > kKeptLift) {
    sums.soonKept = false;
    sums.lateKept = false;
    return sums;
  }
  const double rightEnd = top + right.ends[right.count - 1];
  const double margin =
      density == NodeDensity::kCoarse ? kCoarseKeptMargin : kKeptMargin;
  sums.soonKept = PartKept(bump, 0, tau, leftEnd, rightEnd, margin);
  sums.lateKept = PartKept(bump, tau, kInfinity, leftEnd, rightEnd, margin);
  return sums;
}

// One side of the bump of exp(-a s + n log(1 + s)), whose integral times a
// is 1 / B for the Erlang B share B of n agents: l(w) at top + sign w is
//   -sign fall w - n (x - log(1 + x)),  x = sign w / (1 + top),
// with fall = a - n / (1 + top).
struct LoadSide {
  double fall;
  double n;
  double base;  // 1 + top
  double sign;

  double Value(double w) const {
    return -sign * fall * w - n * LogRemainder(sign * w / base);
  }
  double Slope(double w) const {
    const double x = sign * w / base;
    return sign * (-fall - n / base * (x / (1 + x)));
  }
  double Scale() const { return 1 / (fall + std::sqrt(n) / base); }
  // The turn of log(1 + x) is over 1 + top, longer than any panel.
  double Knee() const { return 0; }
};

// Up to this many agents a whole count takes 1 / B from the recursion of the
// Erlang B page, 1 / B(k) = 1 + k / a x 1 / B(k - 1), which costs less than
// the integral's 100 to 300 points and keeps its digits: each step adds
// positive terms, some n units in the last place at most.
constexpr double kRecursionAgents = 400;

// Past it, a whole count near the traffic sums the states below n from the
// top down instead (models/weight_below_top.h), as far as they reach the
// sum's last bit: some n - a states to the top of the terms and a few times
// sqrt(a) past it, a division and a product each, where the integral costs
// some 200 points of a series and an exp.
constexpr double kTopDownStates = 1000;

// 1 / B(a, n) = sum over k <= n of n! / ((n - k)! a^k).
Scaled InverseErlangB(double a, double n, NodeDensity density) {
  if (n <= kRecursionAgents && n == std::floor(n)) {
    double inverse = 1;
    for (double k = 1; k <= n && inverse < 1e290; ++k) {
      inverse = 1 + k / a * inverse;
    }
    if (inverse < 1e290) return {inverse, 0};
    // Past the doubles' range (a far below n): the integral's scaled form.
  }
  if (n == std::floor(n) &&
      std::max(0.0, n - a) + 8 * std::sqrt(a) < kTopDownStates) {
    const double rest = WeightBelowTop(n, [a](double i) { return i / a; });
    if (rest <= 1e300) return {1 + rest, 0};
  }
  double top = 0;
  double height = 0;
  double fall = a - n;
  if (n > a) {
    // The top at s = n / a - 1, of height a - n + n log(n / a).
    top = (n - a) / a;
    const double x = (a - n) / n;
    height = x > -0.5 ? n * LogRemainder(x) : (a - n) + n * LogOnePlus(top);
    fall = 0;
  }
  const double base = 1 + top;
  double sum = 0;
  for (double sign : {1.0, -1.0}) {
    if (sign < 0 && !(top > 0)) break;
    const LoadSide side{fall, n, base, sign};
    const double end = sign > 0 ? kInfinity : top;
    QuadratureNodes nodes;
    AddNodes(side, FindPanelEnds(side, end, density), 0, end, nodes, density);
    for (int i = 0; i < nodes.count; ++i) sum += nodes.weight[i];
  }
  return {a * sum, height};
}

// The height of the bump of exp(-(m + r) u + a E(u)) less that of m's: the
// two are some (a - m) / r each, up to e^45000 and more, and taken apart
// they would lose their last digits to the difference. For a above m + r
// (both tops inside) the difference is
//   -log(a / m) + (q log(1 + q) - (q - log(1 + q))) / q,  q = r / m;
// for a at or below m it is 0, and between, where the wider bump's top is at
// u = 0, minus that bump's height, at most 1.
double HeightStep(double a, double m, double r) {
  if (!(a > m) || !(r > 0)) return 0;
  if (!((a - m) - r > 0)) return -MakeWaitBump(a, m, 0, r).height;
  const double q = r / m;
  return -LogOnePlus((a - m) / m) + (q * LogOnePlus(q) - LogRemainder(q)) / q;
}

// The sums of the waiting callers as the chain gives them, for a queue of
// few states: with t_k = a^k / (n (n + r) ... (n + k r)), the weight of k
// callers ahead, and R_k = 1 / (n + r) + ... + 1 / (n + k r),
//   mass      sum t_k                 (the integral of exp(-n u + a E(u)))
//   elapsed   sum k t_k / a           (of it times E(u))
//   answered  (n / a) sum_k>=1 t_k    (of it times e^-ru)
//   waited    (n / a) sum_k>=1 t_k R_k (of that times u)
// each a sum of positive terms, so each keeps its digits; answered is
// mass - r elapsed without the difference. 0 in every sum when more than
// cap terms would be needed.
//   ChainSums(10, 12, 1.5, 2000) -> mass 0.23801, elapsed 0.034931,
//     answered 0.18562 (0.23801 - 1.5 x 0.034931), waited 0.028093, from
//     33 states (so n mass / (1 / B + n mass - 1) = 0.27981 wait, as
//     ErlangA(10, 12, 180, 120, 20))
struct ChainSumsOf {
  double mass = 0;
  double elapsed = 0;
  double answered = 0;
  double waited = 0;
  bool summed = false;
};

ChainSumsOf ChainSums(double a, double n, double r, int cap) {
  double t = 1 / n;
  double mass = t;
  double weighted = 0;  // sum k t_k
  double above = 0;     // sum over k >= 1 of t_k
  double waited = 0;    // sum t_k R_k
  double reciprocals = 0;
  for (int k = 1; k <= cap; ++k) {
    const double q = 1 / (n + k * r);
    const double ratio = a * q;  // t_k / t_(k-1)
    t *= ratio;
    reciprocals += q;
    mass += t;
    above += t;
    weighted += k * t;
    waited += t * reciprocals;
    // Past the top of the terms each falls by ratio (k + 1) / k at least as
    // fast as the next (k t_k and t_k R_k grow by at most (k + 1) / k), so
    // the rest of each sum is below its term x fall / (1 - fall).
    const double fall = ratio * (k + 1) / k;
    if (fall < 1 && k * t * fall <= (1 - fall) * weighted * 0x1p-60 &&
        t * reciprocals * fall <= (1 - fall) * waited * 0x1p-60 &&
        t * fall <= (1 - fall) * mass * 0x1p-60) {
      return {mass, weighted / a, n / a * above, n / a * waited, true};
    }
  }
  return {};
}

// The chain's sums cost a division and a few products a state; the
// integrals some 100 points of two exps each, so the chain wins up to a
// thousand states or so: some (a - n) / r up to the top of the terms and a
// few times sqrt(a / r) past it. The top term, some (a / n)^((a - n) / r) at
// most, stays within the doubles while (a - n)^2 / (n r) does below 400
// (log(a / n) <= (a - n) / n). A sum that runs past twice the states
// foreseen gives way to the integrals.
constexpr double kChainStates = 1000;
constexpr int kChainCap = 2000;

bool ChainIsShort(double a, double n, double r) {
  if (!(r > 0) || !(a <= 4 * n)) return false;
  const double over = std::max(0.0, a - n);
  if (!(over * over < 400 * n * r)) return false;
  return over / r + 8 * std::sqrt(a / r) + 20 < kChainStates;
}

// The integrals of the waiting callers, each as value x e^scale in units of
// e^reference: the mass of those who wait and its elapsed E(u), and those
// answered within tau and after it, with their waits.
struct WaitSums {
  Scaled mass;
  Scaled elapsed;
  Scaled soon;
  Scaled late;
  Scaled soonWaited;
  Scaled lateWaited;
  double reference = 0;
  bool summed = false;
};

// From the waiting bump's nodes, in units of its height; a part the nodes do
// not hold is the integral of its own bump.
WaitSums BumpWaitSums(double a, double n, double r, double tau,
                      const WaitBump& waiting, NodeDensity density) {
  const SplitSums split = SplitWaiting(waiting, tau, density);
  WaitBump answered = MakeWaitBump(a, n, r, r);
  answered.height = HeightStep(a, n, r);
  const PartSums soon =
      split.soonKept ? split.soon : IntegrateBump(answered, 0, tau, density);
  const PartSums late = split.lateKept
                            ? split.late
                            : IntegrateBump(answered, tau, kInfinity, density);
  WaitSums sums;
  sums.mass = {split.all.mass, 0};
  sums.elapsed = {split.all.elapsed, 0};
  sums.soon = {soon.mass, soon.height};
  sums.late = {late.mass, late.height};
  sums.soonWaited = {soon.waited, soon.height};
  sums.lateWaited = {late.waited, late.height};
  sums.reference = waiting.height;
  sums.summed = true;
  return sums;
}

// From the chain, in plain units. Those answered after tau are the chain's
// answered sum again from tau on: with u = tau + y, E(u) = E(tau) +
// e^-r tau E(y), so that part is e^(-(n + r) tau + a E(tau)) times the
// answered sum of a e^-r tau callers on n + r agents; its exponent is
// ((a - n) - r) tau - (a / r) (e^-r tau - 1 + r tau), free of the
// difference of two large terms while a stays below n + r; above, each term
// costs late some of its size x 1e-16 of its digits, so they may be 32 at
// most. Those within tau are the rest while the rest keeps its digits (an
// eighth of the whole or more); a smaller one, from a short tau, is the
// integral of its own bump.
constexpr double kLateTerms = 32;

WaitSums ChainWaitSums(double a, double n, double r, double tau,
                       const WaitBump& waiting, NodeDensity density) {
  WaitSums sums;
  double late = 0;
  double lateScale = 0;
  if (tau < kInfinity) {
    const double rise = ((a - n) - r) * tau;
    const double fall = a / r * ExpRemainder(r * tau);
    // Above n + r the two terms part: each loses some e-fold x 1e-16 of
    // late's digits, so neither may be large.
    if (rise > 0 && !(std::max(rise, fall) <= kLateTerms)) return sums;
    lateScale = rise - fall;
  }
  const ChainSumsOf chain = ChainSums(a, n, r, kChainCap);
  if (!chain.summed) return sums;
  if (tau < kInfinity) {
    const double reach = a * ExpOf(-r * tau);
    const ChainSumsOf after = ChainSums(reach, n + r, r, kChainCap);
    if (!after.summed) return sums;
    late = after.mass;
  }
  const Scaled lateSum = {late, lateScale};
  sums.mass = {chain.mass, 0};
  sums.elapsed = {chain.elapsed, 0};
  sums.late = lateSum;
  const double lateShare = Ratio(lateSum, {chain.answered, 0});
  if (lateShare <= 0.875) {
    sums.soon = {chain.answered * (1 - lateShare), 0};
  } else {
    WaitBump answered = MakeWaitBump(a, n, r, r);
    answered.height = HeightStep(a, n, r);
    const PartSums soon = IntegrateBump(answered, 0, tau, density);
    sums.soon = {soon.mass, soon.height + waiting.height};
  }
  sums.soonWaited = {chain.waited, 0};
  sums.reference = 0;
  sums.summed = true;
  return sums;
}

ErlangAFigures NoAgents(double a, double r, double sigma) {
  ErlangAFigures f;
  f.waiting = 1;
  // Each caller waits until the patience runs out.
  f.abandonedWithin = r == 0            ? 0
                      : r < kNoPatience ? -ExpMinusOne(-r * sigma)
                                        : 1;
  f.beyond = 1;
  f.asa = std::nan("");
  // Every caller hangs up; with unending patience too, as the limit of ever
  // longer waits (Overloaded's (a - n) / a at n = 0).
  f.abandoned = 1;
  f.queueLength = r == 0 ? kInfinity : r < kNoPatience ? a / r : 0;
  return f;
}

// Unending patience with the traffic at or above the agents: the queue grows
// as (a - n) t, and the limit of a patience that grows without end is that
// the excess (a - n) / a hangs up after ever longer waits.
ErlangAFigures Overloaded(double a, double n) {
  ErlangAFigures f;
  f.waiting = 1;
  f.abandoned = (a - n) / a;
  f.beyond = 1;
  f.asa = kInfinity;
  f.queueLength = kInfinity;
  f.occupancy = 1;
  return f;
}

ErlangAFigures Evaluate(double a, double n, double h, double p, double t,
                        double s, NodeDensity density) {
  ErlangAFigures f;
  if (std::isnan(a) || std::isnan(n) || std::isnan(h) || std::isnan(p) ||
      std::isnan(t) || std::isnan(s) || std::isinf(a) || std::isinf(n)) {
    const double nan = std::nan("");
    return {nan, nan, nan, nan, nan, nan, nan, nan};
  }
  // theta / mu; p = 0 gives +infinity, and so does -0 (read from "-0"),
  // which as a divisor would give -infinity, an endless patience.
  if (p == 0) p = 0;
  double r = h / p;
  if (r < kEndlessPatience) r = 0;
  if (!(a > 0)) {
    f.within = 1;
    return f;
  }
  const double sigma = s / h;  // the short wait in units of h
  if (!(n > 0)) return NoAgents(a, r, sigma);
  if (a < n * 1e-280) {
    // The share that waits is below a / n, 1e-280: each call is answered at
    // once (and the top of the Erlang B bump, n / a, would be past the
    // doubles).
    f.within = 1;
    f.occupancy = a / n;
    return f;
  }

  const Scaled inverseB = InverseErlangB(a, n, density);
  Scaled below = MinusOne(inverseB);  // callers served at once
  if (r > kNoPatience) {
    // Only the callers who find a free agent are served, at once.
    const double b =
        std::min(1.0, 1 / (inverseB.value * ExpOf(inverseB.scale)));
    f.waiting = b;
    f.abandoned = b;
    f.beyond = b;
    f.within = std::min(1.0, Ratio(below, inverseB));
    f.occupancy = std::min(1.0, a * f.within / n);
    f.abandonedWithin = b;  // at once
    return f;
  }
  if (r == 0 && a >= n) return Overloaded(a, n);

  const double tau = t / h;  // the threshold in units of h

  // The callers who wait: their number, and their time in the queue. Every
  // height below is taken from this bump's, which may be e^45000 and more:
  // taken apart, two such heights would lose the digits of their difference.
  // A short queue takes them from the chain instead, with no heights at all.
  const WaitBump waiting = MakeWaitBump(a, n, 0, r);
  WaitSums sums = ChainIsShort(a, n, r)
                      ? ChainWaitSums(a, n, r, tau, waiting, density)
                      : WaitSums{};
  if (!sums.summed) sums = BumpWaitSums(a, n, r, tau, waiting, density);
  below.scale -= sums.reference;

  const Scaled waited = {n * sums.mass.value, sums.mass.scale};
  const Scaled hungUp = {r * n * sums.elapsed.value, sums.elapsed.scale};
  const Scaled queued = {a * n * sums.elapsed.value, sums.elapsed.scale};
  const Scaled answeredSoon = {n * sums.soon.value, sums.soon.scale};
  const Scaled answeredLate = {n * sums.late.value, sums.late.scale};
  const Scaled answeredWait =
      Plus({n * sums.soonWaited.value, sums.soonWaited.scale},
           {n * sums.lateWaited.value, sums.lateWaited.scale});
  const Scaled offered = Plus(below, waited);
  const Scaled served = Plus(below, Plus(answeredSoon, answeredLate));

  // A share stays a share, whatever its last bit.
  const auto share = [](double x) { return std::min(1.0, x); };
  f.waiting = share(Ratio(waited, offered));
  f.abandoned = share(Ratio(hungUp, offered));
  f.within = share(Ratio(Plus(below, answeredSoon), offered));
  f.beyond = share(Ratio(Plus(hungUp, answeredLate), offered));
  f.asa = h * Ratio(answeredWait, served);
  f.queueLength = Ratio(queued, offered);
  f.occupancy = share(a * Ratio(served, offered) / n);
  if (sigma > 0 && r > 0) {
    // Those who hang up within sigma: the patience runs out before the
    // offered wait u and before sigma, 1 - e^-r min(u, sigma), which is
    // r E(u) up to sigma and r E(sigma) past it.
    if (std::isinf(sigma)) {
      f.abandonedWithin = f.abandoned;
    } else {
      const PartSums early = IntegrateBump(waiting, 0, sigma, density);
      const PartSums later = IntegrateBump(waiting, sigma, kInfinity, density);
      const Scaled shortHungUp =
          Plus({r * n * early.elapsed, early.height - sums.reference},
               {-ExpMinusOne(-r * sigma) * n * later.mass,
                later.height - sums.reference});
      f.abandonedWithin = std::min(f.abandoned, Ratio(shortHungUp, offered));
    }
  }
  return f;
}

}  // namespace

ErlangAFigures ErlangA(double a, double n, double h, double p, double t) {
  return Evaluate(a, n, h, p, t, 0, NodeDensity::kFine);
}

ErlangAFigures ErlangA(double a, double n, double h, double p, double t,
                       double s) {
  return Evaluate(a, n, h, p, t, s, NodeDensity::kFine);
}

ErlangAFigures ErlangAEstimate(double a, double n, double h, double p, double t,
                               double s) {
  return Evaluate(a, n, h, p, t, s, NodeDensity::kCoarse);
}

}  // namespace zandrel
