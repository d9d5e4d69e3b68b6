#include "models/erlang_a.h"

#include <cmath>
#include <limits>
#include <utility>

#include "models/elementary.h"
#include "models/log_concave_nodes.h"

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
// the wait u in units of h, from its top at u = top: l(w) is the exponent
// at top + sign w less the one at the top,
//   -sign fall w - (pull / r) (e^-x - 1 + x),  x = sign r w,
// with fall = m - pull the exponent's fall rate at the top (0 at a top
// inside) and pull = a e^-r top.
struct WaitSide {
  double fall;
  double pull;
  double r;
  double sign;

  double Value(double w) const {
    const double linear = -sign * fall * w;
    if (r == 0) return linear;
    return linear - pull / r * ExpRemainder(sign * r * w);
  }
  double Slope(double w) const {
    if (r == 0) return -fall;
    return sign * (-fall + pull * ExpMinusOne(-sign * r * w));
  }
  double Scale() const { return 1 / (fall + std::sqrt(pull * r)); }
  // e^-ru, in the slope and in E(u), turns over 1 / r.
  double Knee() const { return r > 0 ? 1 / r : 0; }
};

// The bump of exp(-m u + a E(u)): its top, its height in log form, and its
// two sides (the left one empty when the top is at u = 0).
struct WaitBump {
  double top = 0;
  double height = 0;  // the exponent at the top
  WaitSide right;
  WaitSide left;
};

WaitBump MakeWaitBump(double a, double m, double r) {
  WaitBump bump;
  if (a > m && r > 0) {
    // The exponent's slope -m + a e^-ru is 0 at the top.
    const double x = (a - m) / m;
    bump.top = LogOnePlus(x) / r;
    bump.height = m * LogRemainder(x) / r;
    bump.right = {0, m, r, 1};
    bump.left = {0, m, r, -1};
  } else {
    bump.right = {m - a, a, r, 1};
  }
  return bump;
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

// 1 / B(a, n) = sum over k <= n of n! / ((n - k)! a^k).
Scaled InverseErlangB(double a, double n) {
  double top = 0;
  double height = 0;
  double fall = a - n;
  if (n > a) {
    const double x = (a - n) / n;
    top = -x / (1 + x);  // n / a - 1
    height = n * LogRemainder(x);
    fall = 0;
  }
  const double base = 1 + top;
  double sum = 0;
  for (double sign : {1.0, -1.0}) {
    if (sign < 0 && !(top > 0)) break;
    const LoadSide side{fall, n, base, sign};
    const double end = sign > 0 ? kInfinity : top;
    QuadratureNodes nodes;
    AddNodes(side, FindPanelEnds(side, end), 0, end, nodes);
    for (int i = 0; i < nodes.count; ++i) sum += nodes.weight[i];
  }
  return {a * sum, height};
}

// Sums over the nodes of one side of a wait bump, on [from, to] of w.
struct WaitSums {
  double mass = 0;     // the integral of the bump
  double elapsed = 0;  // ... times E(u)
  double waited = 0;   // ... times u
};

void AddWaitSums(const WaitBump& bump, const WaitSide& side,
                 const PanelEnds& panels, double from, double to,
                 WaitSums& sums) {
  QuadratureNodes nodes;
  AddNodes(side, panels, from, to, nodes);
  const double r = side.r;
  for (int i = 0; i < nodes.count; ++i) {
    const double u = bump.top + side.sign * nodes.at[i];
    const double elapsed = r > 0 ? -ExpMinusOne(-r * u) / r : u;
    sums.mass += nodes.weight[i];
    sums.elapsed += nodes.weight[i] * elapsed;
    sums.waited += nodes.weight[i] * u;
  }
}

ErlangAFigures NoAgents(double a, double r) {
  ErlangAFigures f;
  f.waiting = 1;
  f.beyond = 1;
  f.asa = std::nan("");
  if (r > 0) {
    f.abandoned = 1;
    f.queueLength = r < kNoPatience ? a / r : 0;
  } else {
    f.queueLength = kInfinity;
  }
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

}  // namespace

ErlangAFigures ErlangA(double a, double n, double h, double p, double t) {
  ErlangAFigures f;
  if (std::isnan(a) || std::isnan(n) || std::isnan(h) || std::isnan(p) ||
      std::isnan(t) || std::isinf(a) || std::isinf(n)) {
    const double nan = std::nan("");
    return {nan, nan, nan, nan, nan, nan, nan};
  }
  double r = h / p;  // theta / mu; p = 0 gives +infinity
  if (r < kEndlessPatience) r = 0;
  if (!(a > 0)) {
    f.within = 1;
    return f;
  }
  if (!(n > 0)) return NoAgents(a, r);

  const Scaled inverseB = InverseErlangB(a, n);
  const Scaled below = MinusOne(inverseB);  // callers served at once
  if (r > kNoPatience) {
    // Only the callers who find a free agent are served, at once.
    const double b = 1 / (inverseB.value * ExpOf(inverseB.scale));
    f.waiting = b;
    f.abandoned = b;
    f.beyond = b;
    f.within = Ratio(below, inverseB);
    f.occupancy = a * f.within / n;
    return f;
  }
  if (r == 0 && a >= n) return Overloaded(a, n);

  const double tau = t / h;  // the threshold in units of h

  // The callers who wait: their number, and their time in the queue.
  const WaitBump waiting = MakeWaitBump(a, n, r);
  WaitSums all;
  AddWaitSums(waiting, waiting.right, FindPanelEnds(waiting.right, kInfinity),
              0, kInfinity, all);
  if (waiting.top > 0) {
    AddWaitSums(waiting, waiting.left, FindPanelEnds(waiting.left, waiting.top),
                0, waiting.top, all);
  }

  // The callers who are answered (the bump times e^-ru, their patience
  // outlasting the wait), within tau and after it.
  const WaitBump answered = MakeWaitBump(a, n + r, r);
  WaitSums soon;
  WaitSums late;
  const PanelEnds rightPanels = FindPanelEnds(answered.right, kInfinity);
  const double rightSplit = std::max(0.0, tau - answered.top);
  AddWaitSums(answered, answered.right, rightPanels, 0, rightSplit, soon);
  AddWaitSums(answered, answered.right, rightPanels, rightSplit, kInfinity,
              late);
  if (answered.top > 0) {
    const PanelEnds leftPanels = FindPanelEnds(answered.left, answered.top);
    const double leftSplit = std::max(0.0, answered.top - tau);
    AddWaitSums(answered, answered.left, leftPanels, leftSplit, answered.top,
                soon);
    AddWaitSums(answered, answered.left, leftPanels, 0, leftSplit, late);
  }

  const Scaled waited = {n * all.mass, waiting.height};
  const Scaled hungUp = {r * n * all.elapsed, waiting.height};
  const Scaled queued = {a * n * all.elapsed, waiting.height};
  const Scaled answeredSoon = {n * soon.mass, answered.height};
  const Scaled answeredLate = {n * late.mass, answered.height};
  const Scaled answeredWait = {n * (soon.waited + late.waited),
                               answered.height};
  const Scaled offered = Plus(below, waited);
  const Scaled served = Plus(below, Plus(answeredSoon, answeredLate));

  f.waiting = Ratio(waited, offered);
  f.abandoned = Ratio(hungUp, offered);
  f.within = Ratio(Plus(below, answeredSoon), offered);
  f.beyond = Ratio(Plus(hungUp, answeredLate), offered);
  f.asa = h * Ratio(answeredWait, served);
  f.queueLength = Ratio(queued, offered);
  f.occupancy = a * Ratio(served, offered) / n;
  return f;
}

}  // namespace zandrel
