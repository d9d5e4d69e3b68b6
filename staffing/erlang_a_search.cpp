#include "staffing/erlang_a_search.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "models/elementary.h"

namespace zandrel {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Decimal inputs are rarely exact in binary: a billionth of slack keeps a
// limit's last bit from costing an agent (as staffing's other limits).
constexpr double kSlack = 1e-9;
constexpr double kLn2 = 0.693147180559945309417;

bool AtMost(double value, double limit) {
  return value <= limit * (1 + kSlack);
}

// log(x) for x > 0 from the model's own log(1 + x), so that every platform
// guesses the same counts: x = m 2^e with m in [0.5, 1).
double LogOf(double x) {
  if (!(x > 0)) return x == 0 ? -kInfinity : std::nan("");
  if (std::isinf(x)) return kInfinity;
  int e = 0;
  const double m = std::frexp(x, &e);
  return LogOnePlus(2 * m - 1) + (e - 1) * kLn2;
}

// How far past its limit the worst limit is, as log(value / limit): at most
// 0 (up to the slack) where every limit is met; -infinity where each value
// is 0.
double Excess(const ErlangALimits& l, const ErlangAFigures& f) {
  const auto excess = [](double value, double limit) {
    return LogOf(value) - LogOf(limit * (1 + kSlack));
  };
  const ErlangAReported r = ReportErlangA(l, f);
  double worst = excess(100 * r.beyond, l.beyondLimit);
  if (l.capped) worst = std::max(worst, excess(100 * f.occupancy, l.cap));
  if (l.lossCapped) {
    worst = std::max(worst, excess(100 * r.abandoned, l.maxAbandoned));
  }
  if (l.asaCapped) worst = std::max(worst, excess(f.asa, l.asaTarget));
  return worst;
}

double ShortWait(const ErlangALimits& l) {
  return std::isnan(l.shortAbandon) ? 0 : l.shortAbandon;
}

struct Probe {
  double agents = 0;
  double excess = 0;
};

using Model = ErlangAFigures (*)(double a, double n, double h, double p,
                                 double t, double s);

}  // namespace

ErlangAFigures ErlangAAtAgents(const ErlangALimits& l, double agents) {
  return ErlangA(l.traffic, agents, l.aht, l.patience, l.answerWithin,
                 ShortWait(l));
}

ErlangAReported ReportErlangA(const ErlangALimits& l, const ErlangAFigures& f) {
  ErlangAReported r{f.within, f.beyond, f.abandoned};
  const double shortShare = std::isnan(l.shortAbandon) ? 0 : f.abandonedWithin;
  if (shortShare > 0) {
    const double counted = 1 - shortShare;
    if (!(counted > 0)) return {1, 0, 0};  // every caller hangs up at once
    r = {std::min(1.0, f.within / counted),
         std::max(0.0, (f.beyond - shortShare) / counted),
         std::max(0.0, (f.abandoned - shortShare) / counted)};
  }
  if (l.ofAnswered) {
    // Over the answered calls, whoever was left out.
    const double answered = 1 - f.abandoned;
    if (!(answered > 0)) return {0, 1, r.abandoned};
    r.within = std::min(1.0, f.within / answered);
    r.beyond = std::max(0.0, (f.beyond - f.abandoned) / answered);
  }
  return r;
}

std::string_view MissedErlangALimit(const ErlangALimits& l,
                                    const ErlangAFigures& f) {
  const ErlangAReported r = ReportErlangA(l, f);
  if (!AtMost(100 * r.beyond, l.beyondLimit)) return "service-level";
  if (l.capped && !AtMost(100 * f.occupancy, l.cap)) return "max-occupancy";
  if (l.lossCapped && !AtMost(100 * r.abandoned, l.maxAbandoned)) {
    return "max-abandoned";
  }
  if (l.asaCapped && !AtMost(f.asa, l.asaTarget)) return "asa-target";
  return {};
}

namespace {

// The least count by the model's figures, the search starting at start. A
// guess stops where a secant points just above a count that fails, and
// gives that count as the answer untried.
ErlangAStaffed Search(const ErlangALimits& l, double ceiling, double start,
                      Model model, bool guess) {
  // The bracket: a count that fails (0 agents never are the answer for some
  // traffic) and one that meets (none yet), with their log excesses.
  Probe fails{0, kInfinity};
  Probe meets{kInfinity, -kInfinity};
  ErlangAFigures atMeets;
  Probe last;
  bool first = true;
  int keptSide = 0;  // +1 when the last two probes both met, -1 both failed
  double n = std::min(ceiling, std::max(1.0, start));
  // The spread of the traffic, sqrt(a): a move within it is a short one.
  const double near = std::max(1.0, std::sqrt(l.traffic));
  for (;;) {
    const ErlangAFigures f =
        model(l.traffic, n, l.aht, l.patience, l.answerWithin, ShortWait(l));
    const bool met = MissedErlangALimit(l, f).empty();
    const Probe probe{n, Excess(l, f)};
    if (met) {
      meets = probe;
      atMeets = f;
    } else {
      fails = probe;
    }
    if (meets.agents <= 1 || meets.agents - fails.agents <= 1) {
      return {meets.agents, atMeets, {}};
    }
    if (!met && n >= ceiling) {
      return {std::nan(""), f, MissedErlangALimit(l, f)};
    }
    double next;
    bool secant = false;
    if (std::isinf(meets.agents) || fails.agents == 0) {
      // Open above (nothing meets yet) or below (everything tried meets):
      // from the first count its neighbour, then the secant's step, twice
      // over when it is long, as the excess bends away from its chords; a
      // secant that points
      // back, or nowhere, takes a step of one.
      const double direction = met ? -1 : 1;
      next = n + direction;
      if (!first && std::isfinite(probe.excess) && std::isfinite(last.excess) &&
          probe.excess != last.excess) {
        const double move = -probe.excess * (probe.agents - last.agents) /
                            (probe.excess - last.excess);
        // A short move is near the chord; a long one bends away from it.
        const double stretch = std::fabs(move) > near ? 2 : 1;
        if (move * direction > 0) {
          next = n + std::ceil(stretch * move * direction) * direction;
          secant = true;
        }
      }
    } else if (std::isfinite(fails.excess) && std::isfinite(meets.excess) &&
               fails.excess > meets.excess) {
      // Closed: the chord between the ends (regula falsi), with the end
      // kept twice in a row weighed down by half (Illinois), so that a bend
      // of the excess does not hold one end still.
      const int side = met ? 1 : -1;
      if (side == keptSide) {
        if (met) {
          fails.excess /= 2;
        } else {
          meets.excess /= 2;
        }
      }
      keptSide = side;
      const double root = fails.agents + fails.excess *
                                             (meets.agents - fails.agents) /
                                             (fails.excess - meets.excess);
      next = std::ceil(root);
      secant = true;
    } else {
      next = std::floor((fails.agents + meets.agents) / 2);
    }
    first = false;
    last = probe;
    // Strictly inside the bracket: a guess at an end tries its neighbour.
    next = std::min(ceiling, std::max(1.0, next));
    if (next >= meets.agents) next = meets.agents - 1;
    if (next <= fails.agents) next = fails.agents + 1;
    if (guess && secant && fails.agents > 0 && next == fails.agents + 1) {
      return {next, {}, {}};
    }
    n = next;
  }
}

}  // namespace

ErlangAStaffed LeastErlangAAgents(const ErlangALimits& l, double ceiling) {
  // The estimate finds the count for a fraction of the cost; the model's own
  // figures then confirm it and its neighbour, or search on from there.
  const ErlangAStaffed guess =
      Search(l, ceiling, std::floor(l.traffic), ErlangAEstimate, true);
  const double start = std::isnan(guess.agents) ? ceiling : guess.agents;
  return Search(l, ceiling, start, ErlangA, false);
}

}  // namespace zandrel
