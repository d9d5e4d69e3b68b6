// The Erlang A staffing search against the model itself on seeded limits:
// the count it gives meets every limit and one fewer misses one, both by
// ErlangA's own figures (whatever the estimate that guided the search said),
// and the figures it returns are ErlangA's at that count, bit for bit.
#include "staffing/erlang_a_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "models/erlang_a.h"
#include "tests/models/seeded_draw.h"

namespace zandrel {
namespace {

std::string Describe(const ErlangALimits& l, double ceiling) {
  char text[400];
  std::snprintf(text, sizeof text,
                "a %.17g, h %.17g, p %.17g, t %.17g, beyond %.17g, cap %d "
                "%.17g, abandoned %d %.17g, asa %d %.17g, ceiling %.17g",
                l.traffic, l.aht, l.patience, l.answerWithin, l.beyondLimit,
                l.capped, l.cap, l.lossCapped, l.maxAbandoned, l.asaCapped,
                l.asaTarget, ceiling);
  return text;
}

bool SameBits(const ErlangAFigures& x, const ErlangAFigures& y) {
  const auto same = [](double u, double v) {
    return (std::isnan(u) && std::isnan(v)) || u == v;
  };
  return same(x.waiting, y.waiting) && same(x.abandoned, y.abandoned) &&
         same(x.within, y.within) && same(x.beyond, y.beyond) &&
         same(x.asa, y.asa) && same(x.queueLength, y.queueLength) &&
         same(x.occupancy, y.occupancy);
}

// Traffic from a hundredth to 120,000 erlang, AHT and patience over wide
// ranges (now and then equal, none or next to endless), service levels up to
// 99.9 % in up to 10 minutes, each other limit given one time in four, and
// one time in eight a ceiling near the traffic that the limits may miss.
TEST(ErlangASearchTest, LeastCountByTheModelsOwnFigures) {
  Draw draw(4417);
  for (int i = 0; i < 400; ++i) {
    ErlangALimits l{};
    l.traffic = draw.LogUniform(0.01, 120000);
    l.aht =
        draw.OneIn(10) ? draw.LogUniform(1e-3, 1e6) : draw.LogUniform(30, 900);
    l.patience = draw.OneIn(20)   ? 0
                 : draw.OneIn(10) ? l.aht
                 : draw.OneIn(10) ? draw.LogUniform(1e6, 1e9)
                                  : draw.LogUniform(1, 3000);
    l.answerWithin = draw.OneIn(10) ? 0 : draw.LogUniform(1, 600);
    l.beyondLimit = draw.LogUniform(0.1, 100);
    l.capped = draw.OneIn(4);
    l.cap = draw.LogUniform(50, 100);
    l.lossCapped = draw.OneIn(4);
    l.maxAbandoned = draw.LogUniform(0.01, 50);
    l.asaCapped = draw.OneIn(4);
    l.asaTarget = draw.LogUniform(0.1, 600);
    const double ceiling =
        draw.OneIn(8) ? std::ceil(l.traffic * draw.LogUniform(0.5, 2)) : 5e8;
    SCOPED_TRACE(Describe(l, ceiling));
    const ErlangAStaffed s = LeastErlangAAgents(l, ceiling);
    if (std::isnan(s.agents)) {
      const ErlangAFigures top = ErlangAAtAgents(l, ceiling);
      EXPECT_FALSE(MissedErlangALimit(l, top).empty());
      EXPECT_EQ(s.missed, MissedErlangALimit(l, top));
      continue;
    }
    ASSERT_GE(s.agents, 1);
    ASSERT_LE(s.agents, ceiling);
    const ErlangAFigures at = ErlangAAtAgents(l, s.agents);
    EXPECT_EQ(MissedErlangALimit(l, at), "");
    EXPECT_TRUE(SameBits(s.figures, at));
    if (s.agents > 1) {
      EXPECT_NE(MissedErlangALimit(l, ErlangAAtAgents(l, s.agents - 1)), "");
    }
  }
}

}  // namespace
}  // namespace zandrel
