// The answers of the page searches at low traffic and high recall, held to
// the models computed afresh in long double: a line count meets its target
// and one line fewer does not, a traffic gives its target blocking, and every
// blocking or probability the page shows agrees with the model to the digits
// shown.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "models/extended_erlang_b.h"
#include "pages/memory_page_form.h"
#include "pages/page_catalogue.h"
#include "tests/models/long_double_models.h"

namespace zandrel {
namespace {

using namespace exact;
using Texts = std::map<std::string, std::string>;

// A page command run by its catalogue names on a fresh page: the texts of
// the outputs it writes, by name.
Texts RunPage(std::string_view page, std::string_view command,
              const Texts& typed) {
  // The names must match the catalogue letter for letter, since a lookup that finds nothing
  // returns null.
  const PageEntry& p = *FindPage(page);
  const CommandEntry& c = *FindCommand(p, command);
  std::map<int, std::string> fields;
  // Fields are typed by name and stored by control id. One that the caller leaves out is never
  // set, and the form reads it as "".
  for (const auto& [name, text] : typed) {
    fields[FindField(p, name)->controlId] = text;
  }
  MemoryPageForm form(fields);
  c.run(form);
  // The message is only looked up when the check fails, so indexing an empty list cannot happen on
  // success.
  EXPECT_TRUE(form.Messages().empty()) << form.Messages()[0];
  Texts outputs;
  // Holds just the outputs this command lists, so a test that asks at() for another one throws
  // instead of comparing an empty text.
  for (const OutputEntry* output : CommandOutputs(p, c)) {
    outputs[std::string(output->name)] = form.Text(output->controlId);
  }
  return outputs;
}

// An empty text gives 0, which ExpectLeastLines refuses as a line count.
double Number(const std::string& text) {
  return std::strtod(text.c_str(), nullptr);
}

// Traffic as the loss pages read it: a single.
long double Single(const char* text) {
  // The model must get the same rounded value as the page: "0.1" becomes about 0.1000000015, not
  // 0.1.
  return static_cast<float>(Number(text));
}

// A three-decimal text agrees with the model value to its last digit ("0.0"
// stands for anything below 0.001).
void ExpectShown(const std::string& shown, long double value) {
  const double v = static_cast<double>(value);
  // "0.0" needs its own limit: a value of 0.0008 passes here but would fail the half-digit check
  // below.
  if (shown == "0.0") {
    EXPECT_LT(v, 0.001) << "shown " << shown;
  } else {
    // Half of the last digit, plus a little room for a value that lies right on the rounding edge,
    // such as 1.2345 shown as 1.235.
    EXPECT_NEAR(Number(shown), v, 0.0005 + 1e-7) << "shown " << shown;
  }
}

// n is a whole count that meets the target, and n - 1 lines do not.
void ExpectLeastLines(double n, const std::function<long double(long)>& f,
                      long double target) {
  // Checked before the cast, which would silently turn 5.5 into 5.
  ASSERT_EQ(n, std::floor(n));
  // Keeps lines - 1 from going negative. An answer of one line still asks f about 0 lines, so f
  // must accept that.
  ASSERT_GE(n, 1);
  const long lines = static_cast<long>(n);
  // Equality meets the target: 1 erl on 1 line blocks exactly 50 %, so a target of 50 % is
  // answered with 1 line.
  EXPECT_LE(f(lines), target) << lines << " lines";
  // One neighbour is enough to prove the count least because these measures fall as lines are
  // added.
  EXPECT_GT(f(lines - 1), target) << lines - 1 << " lines";
}

// Texts as typed, with desired and recall in percent. The Erlang B rows leave recall empty and
// never type it.
struct LossCase {
  const char* traffic;  // or lines, for the traffic search
  const char* desired;
  const char* recall;
};

TEST(SearchAnswers, ErlangBLinesAtLowTraffic) {
  const LossCase cases[] = {
      {"0.01", "1", ""}, {"0.05", "1", ""},   {"0.1", "1", ""},
      {"0.2", "1", ""},  {"0.2", "0.1", ""},  {"0.3", "0.5", ""},
      {"0.5", "5", ""},  {"1", "50", ""},     {"1", "1", ""},
      {"2", "2", ""},    {"3.7", "0.05", ""}, {"10", "1", ""},
  };
  for (const LossCase& c : cases) {
    SCOPED_TRACE(std::string(c.traffic) + " erl, " + c.desired + " %");
    const Texts out = RunPage("erlang-b", "lines",
                              {{"traffic", c.traffic}, {"desired", c.desired}});
    const long double a = Single(c.traffic);
    // The models work in fractions and the page in percent, hence this division and the factor of
    // 100 on the shown blocking.
    const long double p = Number(c.desired) / 100;
    ExpectLeastLines(
        Number(out.at("lines")), [&](long n) { return ExactErlangB(a, n); }, p);
    ExpectShown(
        out.at("blocking"),
        100 * ExactErlangB(a, static_cast<long>(Number(out.at("lines")))));
  }
}

struct BlockingCase {
  const char* traffic;
  const char* lines;
  const char* recall;
};

TEST(SearchAnswers, ExtendedErlangBBlockingAtHighRecall) {
  // Nothing is searched here, so each row is one direct comparison with the model. The rows
  // include traffic equal to the lines (10 on 10) and above them (50 on 40).
  const BlockingCase cases[] = {
      {"30", "35", "70"},  {"30", "35", "80"},   {"30", "35", "90"},
      {"30", "35", "100"}, {"10", "15", "100"},  {"10", "10", "100"},
      {"10", "15", "50"},  {"100", "105", "90"}, {"5", "8", "100"},
      {"0.5", "2", "100"}, {"200", "230", "60"}, {"1", "1", "50"},
      {"50", "40", "95"},  {"0.2", "1", "100"},
  };
  for (const BlockingCase& c : cases) {
    SCOPED_TRACE(std::string(c.traffic) + " erl, " + c.lines + " lines, " +
                 c.recall + " %");
    const Texts out = RunPage(
        "extended-erlang-b", "blocking",
        {{"traffic", c.traffic}, {"lines", c.lines}, {"recall", c.recall}});
    ExpectShown(out.at("blocking"),
                100 * ExactExtendedErlangB(Single(c.traffic),
                                           static_cast<long>(Number(c.lines)),
                                           Number(c.recall) / 100));
  }
}

TEST(SearchAnswers, ExtendedErlangBLinesAtLowTrafficAndHighRecall) {
  // The row with recall 0 has no repeated calls, so it comes down to plain Erlang B at 0.2 erl.
  const LossCase cases[] = {
      {"100", "5", "50"},   {"100", "5", "100"}, {"20", "5", "80"},
      {"10", "1", "100"},   {"0.05", "1", "50"}, {"0.5", "1", "100"},
      {"2", "0.5", "90"},   {"50", "2", "80"},   {"10", "0.01", "50"},
      {"100", "50", "100"}, {"0.2", "1", "0"},   {"3", "10", "100"},
  };
  for (const LossCase& c : cases) {
    SCOPED_TRACE(std::string(c.traffic) + " erl, " + c.desired + " %, " +
                 c.recall + " %");
    const Texts out = RunPage(
        "extended-erlang-b", "lines",
        {{"traffic", c.traffic}, {"desired", c.desired}, {"recall", c.recall}});
    const long double a = Single(c.traffic);
    const long double p = Number(c.desired) / 100;
    const long double r = Number(c.recall) / 100;
    // Fixes traffic and recall so that only the line count varies, as ExpectLeastLines needs.
    const auto blocking = [&](long n) { return ExactExtendedErlangB(a, n, r); };
    ExpectLeastLines(Number(out.at("lines")), blocking, p);
    ExpectShown(out.at("blocking"),
                100 * blocking(static_cast<long>(Number(out.at("lines")))));
  }
}

TEST(SearchAnswers, ExtendedErlangBTrafficAtHighRecall) {
  // The first text is the line count here, not the traffic.
  const LossCase cases[] = {
      {"18", "1", "100"}, {"15", "5", "50"}, {"5", "1", "100"},
      {"2", "10", "100"}, {"30", "5", "90"}, {"1", "1", "100"},
  };
  for (const LossCase& c : cases) {
    SCOPED_TRACE(std::string(c.traffic) + " lines, " + c.desired + " %, " +
                 c.recall + " %");
    const Texts out = RunPage(
        "extended-erlang-b", "traffic",
        {{"lines", c.traffic}, {"desired", c.desired}, {"recall", c.recall}});
    // The page shows the traffic to three decimals; the kernel gives all of
    // it, for the same single target.
    const long n = static_cast<long>(Number(c.traffic));
    // Rounded to a single before the kernel sees it, unlike the long double target of the line
    // tests: "1" becomes about 0.0099999998.
    const float p = static_cast<float>(Number(c.desired) * 0.01f);
    const double r = Number(c.recall) / 100;
    const double a = ExtendedErlangBTraffic(p, n, r);
    EXPECT_NEAR(Number(out.at("traffic")), a, 0.0005);
    // Uses the unrounded traffic, because the three decimals on the page would shift the blocking
    // as well.
    const long double blocking = ExactExtendedErlangB(a, n, r);
    // Ties the kernel's answer to the model. Without this the test would only show that page and
    // kernel agree with each other.
    EXPECT_NEAR(static_cast<double>(100 * blocking), Number(c.desired), 0.0005);
    ExpectShown(out.at("blocking"), 100 * blocking);
  }
}

// The target is in the unit of measure, not always that of the typed text: a desired-waiting of
// "50" goes with 0.5, while queue lengths and wait times in seconds keep their number.
struct DelayCase {
  const char* command;
  Texts typed;
  std::function<long double(long double a, long n)> measure;
  long double target;
};

TEST(SearchAnswers, ErlangCLinesAtLowTraffic) {
  const auto waiting = [](long double a, long n) { return ExactErlangC(a, n); };
  const auto queue = [](long double a, long n) {
    return ExactQueueLength(a, n);
  };
  // Returns a measure with the hold time built in. It is captured by value because h is gone once
  // this call returns; the same holds for h and t in beyond.
  const auto wait = [](long double h) {
    return [h](long double a, long n) { return ExactWaitTime(a, n, h); };
  };
  const auto beyond = [](long double h, long double t) {
    return
        [h, t](long double a, long n) { return ExactWaitBeyond(a, n, h, t); };
  };
  // The line fewer can leave no more lines than traffic, where the queue has no steady state, and
  // the model must still give a value above the target. With 1 erl and 50 %, 2 lines make 33.333 %
  // wait, and the check then asks about 1 line for 1 erl.
  const DelayCase cases[] = {
      {"lines", {{"traffic", "0.15"}, {"desired-waiting", "50"}}, waiting, 0.5},
      {"lines",
       {{"traffic", "3.7"}, {"desired-waiting", "99.9"}},
       waiting,
       0.999},
      {"lines",
       {{"traffic", "0.3"}, {"desired-waiting", "0.01"}},
       waiting,
       0.0001},
      {"lines", {{"traffic", "0.05"}, {"desired-waiting", "20"}}, waiting, 0.2},
      {"lines", {{"traffic", "1"}, {"desired-waiting", "50"}}, waiting, 0.5},
      {"lines", {{"traffic", "2.5"}, {"desired-waiting", "10"}}, waiting, 0.1},
      {"lines-for-queue-length",
       {{"traffic", "0.15"}, {"desired-queue-length", "0.05"}},
       queue,
       0.05},
      {"lines-for-queue-length",
       {{"traffic", "0.5"}, {"desired-queue-length", "0.01"}},
       queue,
       0.01},
      {"lines-for-queue-length",
       {{"traffic", "1.2"}, {"desired-queue-length", "0.1"}},
       queue,
       0.1},
      {"lines-for-wait-time",
       {{"traffic", "0.15"}, {"hold-time", "180"}, {"desired-wait-time", "20"}},
       wait(180),
       20},
      {"lines-for-wait-time",
       {{"traffic", "0.5"}, {"hold-time", "240"}, {"desired-wait-time", "5"}},
       wait(240),
       5},
      {"lines-for-wait-time",
       {{"traffic", "1"}, {"hold-time", "60"}, {"desired-wait-time", "1"}},
       wait(60),
       1},
      {"lines-for-wait-beyond",
       {{"traffic", "0.266667"},
        {"hold-time", "240"},
        {"threshold", "20"},
        {"desired-beyond", "20"}},
       beyond(240, 20),
       0.2},
      {"lines-for-wait-beyond",
       {{"traffic", "0.1"},
        {"hold-time", "180"},
        {"threshold", "20"},
        {"desired-beyond", "5"}},
       beyond(180, 20),
       0.05},
      {"lines-for-wait-beyond",
       {{"traffic", "1.5"},
        {"hold-time", "300"},
        {"threshold", "30"},
        {"desired-beyond", "10"}},
       beyond(300, 30),
       0.1},
  };
  for (const DelayCase& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " at " + c.typed.at("traffic") +
                 " erl");
    const Texts out = RunPage("erlang-c", c.command, c.typed);
    // Kept as a double, not passed through Single as in the loss tests.
    const long double a = Number(c.typed.at("traffic"));
    const double n = Number(out.at("lines"));
    // Binds the row's traffic, leaving the line count as the one argument.
    ExpectLeastLines(
        n, [&](long m) { return c.measure(a, m); }, c.target);
    const long lines = static_cast<long>(n);
    // Both outputs are checked in every row, whichever target drove the search, so each of the
    // four commands has to write them.
    ExpectShown(out.at("waiting"), 100 * ExactErlangC(a, lines));
    ExpectShown(out.at("queue-length"), ExactQueueLength(a, lines));
  }
}

}  // namespace
}  // namespace zandrel
