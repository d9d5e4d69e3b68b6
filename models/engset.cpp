#include "models/engset.h"

#include <cmath>
#include <limits>

#include "models/weight_below_top.h"

namespace zandrel {
namespace {

// b = a / (1 - a) with a = A / S, as A / (S - A).
double PerIdleSource(double sources, double traffic) {
  return traffic / (sources - traffic);
}

// p(n) of S sources with the traffic b of an idle source, for n <= S, and
// 1 - p(n) from the same sum, without the cancellation of 1 - p(n).
struct LastState {
  double share = 1;
  double rest = 0;
};

LastState LastShare(double sources, double perIdle, double lines) {
  if (lines <= 0) return {1, 0};
  if (!(perIdle > 0)) return {0, 1};
  const double below = WeightBelowTop(
      lines, [&](double i) { return i / ((sources - i + 1) * perIdle); });
  if (below == std::numeric_limits<double>::infinity()) return {0, 1};
  return {1 / (1 + below), below / (1 + below)};
}

LastState CallShare(double sources, double traffic, double lines) {
  if (lines >= sources) return {0, 1};
  return LastShare(sources - 1, PerIdleSource(sources, traffic), lines);
}

}  // namespace

double EngsetCallCongestion(double sources, double traffic, double lines) {
  return CallShare(sources, traffic, lines).share;
}

EngsetFigures Engset(double sources, double traffic, double lines) {
  EngsetFigures figures;
  const double b = PerIdleSource(sources, traffic);
  figures.timeCongestion =
      lines <= sources ? LastShare(sources, b, lines).share : 0;
  const LastState call = CallShare(sources, traffic, lines);
  figures.callCongestion = call.share;
  if (traffic > 0) {
    // Y = b (S - Y) (1 - B): the carried calls are the idle sources'
    // attempts that find a line, so Y = A (1 - B) / (1 - a B), with
    // 1 - a B = (1 - a) + a (1 - B) summed from its positive parts.
    const double idle = (sources - traffic) / sources;  // 1 - a
    const double a = traffic / sources;
    const double denominator = idle + a * call.rest;
    figures.trafficCongestion = call.share * idle / denominator;
    figures.carried = traffic * call.rest / denominator;
  }
  return figures;
}

double EngsetLines(double sources, double traffic, double desired) {
  // The call congestion of n + 1 lines from that of n, by the recursion
  // B(n) = t B(n - 1) / (1 + t B(n - 1)), t = (S - n) b / n: one pass up to
  // the answer. The answer is then held to the figure the page shows.
  const double b = PerIdleSource(sources, traffic);
  double n = 0;
  double last = 1;
  while (n < sources && !(last <= desired)) {
    ++n;
    const double grown = (sources - n) * b / n * last;
    last = grown / (1 + grown);
  }
  while (n < sources && !(EngsetCallCongestion(sources, traffic, n) <= desired))
    ++n;
  while (n > 0 && EngsetCallCongestion(sources, traffic, n - 1) <= desired) --n;
  return n;
}

double EngsetTraffic(double sources, double lines, double desired,
                     double perErlang) {
  // Bisection over the whole steps k: k = low meets the target, k = high
  // (A = S, or the first step past it) does not.
  double low = 0;
  double high = std::ceil(sources * perErlang);
  if (!(EngsetCallCongestion(sources, 0, lines) <= desired)) return 0;
  while (high - low > 1) {
    const double middle = std::floor(low + (high - low) / 2);
    const double traffic = middle / perErlang;
    if (traffic < sources &&
        EngsetCallCongestion(sources, traffic, lines) <= desired) {
      low = middle;
    } else {
      high = middle;
    }
  }
  return low / perErlang;
}

}  // namespace zandrel
