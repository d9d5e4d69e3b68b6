#include "models/engset.h"

namespace zandrel {
namespace {

// E = p(m) and the mean of i over the states 0..m, for sources S and the
// traffic b of an idle source, m = min(n, S).
struct Truncated {
  double last = 1;  // p(m)
  double mean = 0;  // sum i p(i)
};

Truncated TruncatedBinomial(double sources, double perIdle, double lines) {
  Truncated state;
  const double top = lines < sources ? lines : sources;
  for (double i = 1; i <= top; ++i) {
    const double t = (sources - i + 1) * perIdle / i;
    const double grown = t * state.last;
    state.mean = (state.mean + i * grown) / (1 + grown);
    state.last = grown / (1 + grown);
  }
  return state;
}

double PerIdleSource(double sources, double traffic) {
  const double a = traffic / sources;
  return a / (1 - a);
}

}  // namespace

EngsetFigures Engset(double sources, double traffic, double lines) {
  EngsetFigures figures;
  const double b = PerIdleSource(sources, traffic);
  const Truncated all = TruncatedBinomial(sources, b, lines);
  figures.timeCongestion = lines <= sources ? all.last : 0;
  figures.callCongestion = EngsetCallCongestion(sources, traffic, lines);
  figures.carried = all.mean;
  figures.trafficCongestion =
      traffic > 0 ? (traffic - figures.carried) / traffic : 0;
  if (figures.trafficCongestion < 0) figures.trafficCongestion = 0;
  return figures;
}

double EngsetCallCongestion(double sources, double traffic, double lines) {
  // A call comes from one of the S - 1 other sources' view of the lines.
  if (lines >= sources) return 0;
  if (traffic <= 0) return lines > 0 ? 0 : 1;
  const double b = PerIdleSource(sources, traffic);
  return TruncatedBinomial(sources - 1, b, lines).last;
}

double EngsetLines(double sources, double traffic, double desired) {
  if (traffic <= 0) return 0;
  const double b = PerIdleSource(sources, traffic);
  // The call congestion at n lines is the last state of S - 1 sources.
  double last = 1;
  for (double n = 0; n < sources; ++n) {
    if (n > 0) {
      const double t = (sources - 1 - n + 1) * b / n;
      const double grown = t * last;
      last = grown / (1 + grown);
    }
    if (last <= desired) return n;
  }
  return sources;
}

double EngsetTraffic(double sources, double lines, double desired,
                     double step) {
  if (lines >= sources) return sources;
  if (lines <= 0 || desired < 0) return 0;
  double low = 0;         // blocks at most desired
  double high = sources;  // blocks everything in the limit
  while (high - low > step) {
    const double middle = low + (high - low) / 2;
    if (middle <= low || middle >= high) break;
    if (EngsetCallCongestion(sources, middle, lines) <= desired) {
      low = middle;
    } else {
      high = middle;
    }
  }
  return low;
}

}  // namespace zandrel
