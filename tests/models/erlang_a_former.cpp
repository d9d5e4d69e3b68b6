#include "tests/models/erlang_a_former.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "models/elementary.h"

namespace zandrel::former {

namespace {

// The panels of a log-concave side as they were (models/log_concave_nodes.h).
constexpr double kPanelFalls[] = {1, 3, 6, 11, 18, 28, 40, 54};
// Multiples of a side's knee, the length over which its slope turns from
// that at the top to the one far out: a knee much shorter than the first
// panel would bend inside it, out of reach of its 20 points.
constexpr double kKneeSteps[] = {0.25, 1, 3, 8, 20, 45};
constexpr int kPanelCount = 14;
constexpr int kPanelPoints = 20;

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
void AddKnee(double knee, PanelEnds& panels) {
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
PanelEnds FindPanelEnds(const Side& side, double end) {
  PanelEnds panels;
  double previousFall = 0;
  double previousEnd = 0;
  double w = side.Scale();
  for (double fall : kPanelFalls) {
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

// The nodes of the panels clipped to [from, to].
template <typename Side>
void AddNodes(const Side& side, const PanelEnds& panels, double from, double to,
              QuadratureNodes& nodes) {
  // The abscissae and weights of 20-point Gauss-Legendre on [-1, 1], the
  // positive half.
  static constexpr double kX[10] = {
      0.993128599185094924786, 0.963971927277913791268, 0.912234428251325905868,
      0.839116971822218823395, 0.746331906460150792614, 0.636053680726515025453,
      0.510867001950827098004, 0.373706088715419560673, 0.227785851141645078080,
      0.0765265211334973337546};
  static constexpr double kW[10] = {
      0.0176140071391521183119, 0.0406014298003869413310,
      0.0626720483341090635695, 0.0832767415767047487248,
      0.101930119817240435037,  0.118194531961518417312,
      0.131688638449176626898,  0.142096109318382051329,
      0.149172986472603746788,  0.152753387130725850698};
  double start = 0;
  for (int p = 0; p < panels.count; ++p) {
    const double lo = std::max(start, from);
    const double hi = std::min(panels.ends[p], to);
    start = panels.ends[p];
    if (!(lo < hi)) continue;
    const double mid = 0.5 * (lo + hi);
    const double half = 0.5 * (hi - lo);
    for (int i = 0; i < 10; ++i) {
      for (double w : {mid - half * kX[i], mid + half * kX[i]}) {
        nodes.at[nodes.count] = w;
        nodes.weight[nodes.count] = half * kW[i] * ExpOf(side.Value(w));
        ++nodes.count;
      }
    }
  }
}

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
    const double linear = -drop * w;
    if (r == 0) return linear;
    return linear - pull / r * ExpRemainder(sign * r * w);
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
             double length, PartSums& sums) {
  if (!(length > 0)) return;
  QuadratureNodes nodes;
  AddNodes(side, FindPanelEnds(side, length), 0, length, nodes);
  const double r = bump.r;
  for (int i = 0; i < nodes.count; ++i) {
    const double u = top + side.sign * nodes.at[i];
    const double elapsed = r > 0 ? -ExpMinusOne(-r * u) / r : u;
    sums.mass += nodes.weight[i];
    sums.elapsed += nodes.weight[i] * elapsed;
    sums.waited += nodes.weight[i] * u;
  }
}

PartSums IntegrateBump(const WaitBump& bump, double from, double to) {
  PartSums sums;
  if (bump.top >= from && bump.top <= to) {
    sums.height = bump.height;
    AddSide(bump, bump.top, bump.right, to - bump.top, sums);
    AddSide(bump, bump.top, bump.left, bump.top - from, sums);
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
  AddSide(bump, top, side, past ? to - top : top - from, sums);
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

// 1 / B(a, n) = sum over k <= n of n! / ((n - k)! a^k).
Scaled InverseErlangB(double a, double n) {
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
    AddNodes(side, FindPanelEnds(side, end), 0, end, nodes);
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

ErlangAFigures NoAgents(double a, double r) {
  ErlangAFigures f;
  f.waiting = 1;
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

}  // namespace

ErlangAFigures FormerErlangA(double a, double n, double h, double p, double t) {
  ErlangAFigures f;
  if (std::isnan(a) || std::isnan(n) || std::isnan(h) || std::isnan(p) ||
      std::isnan(t) || std::isinf(a) || std::isinf(n)) {
    const double nan = std::nan("");
    return {nan, nan, nan, nan, nan, nan, nan};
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
  if (!(n > 0)) return NoAgents(a, r);
  if (a < n * 1e-280) {
    // The share that waits is below a / n, 1e-280: each call is answered at
    // once (and the top of the Erlang B bump, n / a, would be past the
    // doubles).
    f.within = 1;
    f.occupancy = a / n;
    return f;
  }

  const Scaled inverseB = InverseErlangB(a, n);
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
    return f;
  }
  if (r == 0 && a >= n) return Overloaded(a, n);

  const double tau = t / h;  // the threshold in units of h

  // The callers who wait: their number, and their time in the queue. Every
  // height below is taken from this bump's, which may be e^45000 and more:
  // taken apart, two such heights would lose the digits of their difference.
  const WaitBump waiting = MakeWaitBump(a, n, 0, r);
  const PartSums all = IntegrateBump(waiting, 0, kInfinity);
  // The callers who are answered (the bump times e^-ru, their patience
  // outlasting the wait), within tau and after it.
  WaitBump answered = MakeWaitBump(a, n, r, r);
  answered.height = HeightStep(a, n, r);
  const PartSums soon = IntegrateBump(answered, 0, tau);
  const PartSums late = IntegrateBump(answered, tau, kInfinity);
  below.scale -= waiting.height;

  const Scaled waited = {n * all.mass, 0};
  const Scaled hungUp = {r * n * all.elapsed, 0};
  const Scaled queued = {a * n * all.elapsed, 0};
  const Scaled answeredSoon = {n * soon.mass, soon.height};
  const Scaled answeredLate = {n * late.mass, late.height};
  const Scaled answeredWait =
      Plus({n * soon.waited, soon.height}, {n * late.waited, late.height});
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
  return f;
}

}  // namespace zandrel::former
