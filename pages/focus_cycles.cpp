#include "pages/focus_cycles.h"

namespace zandrel {
namespace {

constexpr CycleField kErlangBCycle[] = {
    {1011, 1009},         // Traffic:a(erl)
    {1009, 1004},         // Lines:n
    {1006, kFocusStays},  // Blocking:B(%), a result
    {1004, 1011},         // Desired Blocking(%)
};

constexpr CycleField kExtendedErlangBCycle[] = {
    {1011, 1009},         // Traffic:a(erl)
    {1009, 1004},         // Lines:n
    {1006, kFocusStays},  // Blocking:B(%), a result
    {1004, 1014},         // Desired Blocking(%)
    {1014, 1011},         // Recall:r(%)
};

// The Input group only; no Output field is subclassed.
constexpr CycleField kErlangCCycle[] = {
    {1011, 1009},  // a (erl)
    {1009, 1019},  // n
    {1019, 1014},  // P(>0) (%)
    {1006, 1004},  // h (sec)
    {1004, 1020},  // Wq (sec)
    {1014, 1006},  // Lq
    {1020, 1021},  // T (sec)
    {1021, 1011},  // P(>T) (%)
};

template <int N>
constexpr FocusCycle CycleFrom(const CycleField (&fields)[N]) {
  static_assert(N <= kMaxCycleFields, "cycle longer than its storage");
  return FocusCycle{fields, N};
}

}  // namespace

FocusCycle CycleOf(int page) {
  switch (page) {
    case 0:
      return CycleFrom(kErlangBCycle);
    case 1:
      return CycleFrom(kExtendedErlangBCycle);
    default:
      return CycleFrom(kErlangCCycle);
  }
}

}  // namespace zandrel
