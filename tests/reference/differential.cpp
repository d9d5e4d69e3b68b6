/*
 * Draws reproducible inputs, runs a check on them across threads and describes where two results
 * part. Draw turns a 64-bit state into numbers and typed texts; RunInputs hands input indexes to a
 * pool and gathers the non-empty answers; DiffBits, DiffPages and DiffPageTexts produce such
 * answers, with an empty string for agreement. Each draw advances the state, so adding or
 * reordering draws changes the later values of that input.
 */
#include "tests/reference/differential.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>
#include <utility>

#include "pages/memory_page_form.h"

namespace zandrel::differential {

// Unsigned products wrap modulo 2^64, and multiplying by an odd constant is one-to-one there, so
// two inputs of the same test never share a seed.
std::uint64_t Seed(std::uint64_t test, std::uint64_t input) {
  return test * 0x9E3779B97F4A7C15u ^
         (input + 0x2545F4914F6CDD1Du) * 0xBF58476D1CE4E5B9u;
}

std::uint64_t Draw::Bits() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

// Keeps the top 53 bits, which a double holds exactly; the largest result is 1 - 2^-53, so 1 never
// comes out.
double Draw::Unit() { return static_cast<double>(Bits() >> 11) * 0x1p-53; }

bool Draw::OneIn(unsigned n) { return Bits() % n == 0; }

std::size_t Draw::Below(std::size_t n) { return Bits() % n; }

double Draw::Uniform(double lo, double hi) { return lo + (hi - lo) * Unit(); }

double Draw::LogUniform(double lo, double hi) {
  return std::pow(10.0, Uniform(std::log10(lo), std::log10(hi)));
}

std::string Draw::QuantityText(double value) {
  const int digits = 1 + static_cast<int>(Below(9));
  char text[64];
  if (OneIn(4)) {
    // %e counts the digits after the point, hence digits - 1, while %g counts the significant
    // digits: with 2 digits 3098771.4 gives 3.1e+06 either way.
    std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
  } else {
    std::snprintf(text, sizeof text, "%.*g", digits, value);
  }
  return text;
}

std::string Draw::DecimalText(double value) {
  // Room for the largest double in fixed notation: 309 digits, a sign, a point, 7 decimals and the
  // terminator come to 319.
  char text[400];
  std::snprintf(text, sizeof text, "%.*f", static_cast<int>(Below(8)), value);
  return text;
}

std::string Draw::PercentText() {
  // The logarithmic half gives small percentages their share; rounding can still turn one into
  // zero, as 0.3 with no decimals prints 0.
  const double percent = OneIn(2) ? LogUniform(0.005, 100) : Uniform(0, 100);
  return DecimalText(percent);
}

std::size_t InputCount(std::size_t full, std::size_t quick) {
  const char* size = std::getenv("ZANDREL_FULL_SIZE");
  return size != nullptr && std::string_view(size) == "1" ? full : quick;
}

namespace {

// All cores, or ZANDREL_THREADS of them: the coverage run takes one per
// process, since counters that threads share would make it crawl.
unsigned Threads() {
  const char* text = std::getenv("ZANDREL_THREADS");
  if (text != nullptr) {
    // Text that is no number reads as 0 and falls through to the core count, which may itself be
    // reported as 0; max then leaves one thread.
    const unsigned long n = std::strtoul(text, nullptr, 10);
    if (n >= 1 && n <= 1024) return static_cast<unsigned>(n);
  }
  return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

// check runs on several threads at once, so state it shares must be atomic or locked, and it must
// not throw, as an exception leaving a thread ends the process.
std::vector<std::string> RunInputs(
    std::size_t count, const std::function<std::string(std::size_t)>& check) {
  std::atomic<std::size_t> next{0};
  const unsigned threads = Threads();
  // Small chunks for small counts, where one input may run for a minute.
  const std::size_t chunk =
      std::clamp<std::size_t>(count / (threads * 64), 1, 64);
  // One list per thread, written by that thread alone, so adding a result takes no lock.
  std::vector<std::vector<std::pair<std::size_t, std::string>>> found(threads);
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) {
    pool.emplace_back([&, t] {
      for (;;) {
        // Claims the inputs from first to first + chunk - 1. With 5000 inputs and 8 threads chunk
        // is 5000 / 512 = 9; the claim may run past count, so last is cut to it.
        const std::size_t first = next.fetch_add(chunk);
        if (first >= count) return;
        const std::size_t last = std::min(count, first + chunk);
        for (std::size_t i = first; i < last; ++i) {
          std::string difference = check(i);
          if (!difference.empty()) found[t].emplace_back(i, difference);
        }
      }
    });
  }
  for (std::thread& thread : pool) thread.join();
  std::vector<std::pair<std::size_t, std::string>> all;
  for (auto& list : found) all.insert(all.end(), list.begin(), list.end());
  // Sorts by input number, since the order in the lists depends on which thread took which chunk.
  std::sort(all.begin(), all.end());
  std::vector<std::string> lines;
  for (const auto& [i, difference] : all) {
    lines.push_back("#" + std::to_string(i) + ": " + difference);
  }
  return lines;
}

std::string DiffBits(const std::string& what, double shipped,
                     double reference) {
  // Comparing bits also tells 0.0 from -0.0, which == would call equal.
  if (std::bit_cast<std::uint64_t>(shipped) ==
      std::bit_cast<std::uint64_t>(reference)) {
    return "";
  }
  // Which NaN an operation on two NaNs passes on is the compiler's choice of
  // operand order, even for the same expression; any NaN is the same result.
  if (std::isnan(shipped) && std::isnan(reference)) return "";
  char text[128];
  std::snprintf(text, sizeof text, " shipped %.17g, reference %.17g", shipped,
                reference);
  return what + text;
}

std::string Summary(const std::vector<std::string>& differences) {
  constexpr std::size_t kShown = 10;
  std::string text = std::to_string(differences.size()) + " differences";
  for (std::size_t i = 0; i < differences.size() && i < kShown; ++i) {
    text += "\n  " + differences[i];
  }
  return text;
}

std::string FieldsText(const Fields& fields) {
  std::string text;
  for (const auto& [id, value] : fields) {
    if (!text.empty()) text += ' ';
    text += std::to_string(id) + "=\"" + value + "\"";
  }
  return text;
}

namespace {

std::string CallText(const FormCall& call) {
  // Indexed by the enumerator's value, so the names must keep FormCallKind's order.
  static const char* const kKinds[] = {"Get", "Set", "Focus", "Error"};
  return std::string(kKinds[static_cast<int>(call.kind)]) + " " +
         std::to_string(call.controlId) + " \"" + call.text + "\"";
}

}  // namespace

std::string DiffPages(Command shipped, Command reference, const Fields& typed) {
  MemoryPageForm shippedForm(typed);
  MemoryPageForm referenceForm(typed);
  shipped(shippedForm);
  reference(referenceForm);
  const std::string input = "typed " + FieldsText(typed) + ": ";
  const std::vector<FormCall>& a = shippedForm.Calls();
  const std::vector<FormCall>& b = referenceForm.Calls();
  // Goes to the longer list's end, so an extra call counts as a difference and the side without it
  // shows none.
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    if (i < a.size() && i < b.size() && a[i] == b[i]) continue;
    return input + "call " + std::to_string(i) + " shipped " +
           (i < a.size() ? CallText(a[i]) : "none") + ", reference " +
           (i < b.size() ? CallText(b[i]) : "none");
  }
  if (shippedForm.Fields() != referenceForm.Fields()) {
    return input + "fields shipped " + FieldsText(shippedForm.Fields()) +
           ", reference " + FieldsText(referenceForm.Fields());
  }
  if (shippedForm.Messages() != referenceForm.Messages()) {
    return input + "messages differ";
  }
  if (shippedForm.Focus() != referenceForm.Focus()) {
    return input + "focus shipped " + std::to_string(shippedForm.Focus()) +
           ", reference " + std::to_string(referenceForm.Focus());
  }
  return "";
}

std::string DiffPageTexts(Command shipped, const Fields& typed,
                          const Fields& written, int focus) {
  MemoryPageForm form(typed);
  shipped(form);
  Fields expected = typed;
  for (const auto& [id, text] : written) expected[id] = text;
  const std::string input = "typed " + FieldsText(typed) + ": ";
  if (form.Fields() != expected) {
    return input + "fields shipped " + FieldsText(form.Fields()) +
           ", from the reference " + FieldsText(expected);
  }
  if (!form.Messages().empty()) {
    return input + "shipped shows \"" + form.Messages()[0] + "\"";
  }
  if (form.Focus() != focus) {
    return input + "focus shipped " + std::to_string(form.Focus()) +
           ", from the reference " + std::to_string(focus);
  }
  return "";
}

}  // namespace zandrel::differential
