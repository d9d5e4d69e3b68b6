// Tools of the differential test: a seeded source of inputs and texts, a run
// of one check per input over all cores, and the comparisons of kernel bits
// and of whole page runs.
//
//   Draw draw(Seed(7, 42));           the same 42nd input on every run
//   draw.LogUniform(1e-3, 1e18)       -> e.g. 3.1e9
//   draw.QuantityText(3098771.4)      -> e.g. "3098771", "3.1e+06", "3e+06"
//   RunInputs(100000, check)          -> the mismatches, in input order
//   DiffBits("ErlangB", 0.5, 0.5)     -> ""   (any bit apart: a description)
//   DiffPages(Shipped, Reference, {{1011, "10"}, {1009, "15"}})
//                                     -> ""   (else the first difference)
//   DiffPageTexts(Shipped, {{1011, "10"}, {1009, "15"}}, {{1006, "3.650"}},
//                 1011)               -> ""
#ifndef ZANDREL_TESTS_REFERENCE_DIFFERENTIAL_H_
#define ZANDREL_TESTS_REFERENCE_DIFFERENTIAL_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "pages/page_form.h"

namespace zandrel::differential {

using Fields = std::map<int, std::string>;
using Command = void (*)(PageForm&);

// One seed per test and input, so each input is drawn the same way whatever
// the number of threads.
std::uint64_t Seed(std::uint64_t test, std::uint64_t input);

class Draw {
 public:
  explicit Draw(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Bits();    // SplitMix64
  double Unit();           // [0, 1)
  bool OneIn(unsigned n);  // true with chance 1/n
  std::size_t Below(std::size_t n);
  double Uniform(double lo, double hi);
  double LogUniform(double lo, double hi);  // lo > 0

  template <typename T, std::size_t N>
  const T& Pick(const T (&items)[N]) {
    return items[Below(N)];
  }

  // A quantity as typed for TextToNumber: the value with 1 to 9 significant
  // digits, in plain or exponent form.
  std::string QuantityText(double value);
  // The text of a number for ParseValue, which knows no exponent: fixed
  // notation with 0 to 7 decimals.
  std::string DecimalText(double value);
  // A percentage anywhere in [0, 100]: log-uniform from 0.005 or uniform.
  std::string PercentText();

 private:
  std::uint64_t state_;
};

// How many seeded inputs a run draws: `quick` in the test command, `full`
// when the environment sets ZANDREL_FULL_SIZE=1 (scripts/test.sh --long).
// The quick inputs are the first of the full ones, and as many as it takes to
// reach every line and branch of models/ and pages/ that the full run reaches
// (scripts/coverage-sizes.sh shows it).
//
//   InputCount(100000, 3000)  -> 3000, or 100000 with ZANDREL_FULL_SIZE=1
std::size_t InputCount(std::size_t full, std::size_t quick);

// Runs check(i) for every i below count on all cores. check returns "" when
// the shipped and the reference results agree. The result lists the inputs
// that differ, in order, each as "#i: description".
std::vector<std::string> RunInputs(
    std::size_t count, const std::function<std::string(std::size_t)>& check);

// "" when shipped and reference have the same bits, or are both NaN.
std::string DiffBits(const std::string& what, double shipped, double reference);

// Runs both commands on the same field texts and compares every call they
// make on the form (reads, writes, messages and focus, in order), the texts
// of all fields afterwards, the messages and the focus.
std::string DiffPages(Command shipped, Command reference, const Fields& typed);

// Runs the shipped command and compares what the page shows with the texts
// that the reference kernels' results give: the typed fields with written on
// top, no message, the focus on focus. This costs no second literal search.
std::string DiffPageTexts(Command shipped, const Fields& typed,
                          const Fields& written, int focus);

// The number of differences and the first few, for a failure message.
std::string Summary(const std::vector<std::string>& differences);

// "1011=\"10\" 1009=\"15\"", for messages.
std::string FieldsText(const Fields& fields);

}  // namespace zandrel::differential

#endif  // ZANDREL_TESTS_REFERENCE_DIFFERENTIAL_H_
