// The texts a sweep writes for its rows, read back by the swept field's own
// reader: each must be the value the row names, for every field of every
// command, or the sweep is refused before it starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/problem_words.h"
#include "numtext/number_to_text.h"
#include "numtext/text_to_number.h"
#include "tables/csv.h"
#include "tables/strict_reading.h"
#include "tables/sweep.h"
#include "tables/table_pages.h"
#include "tables/table_run.h"

namespace zandrel {
namespace {

constexpr FieldReader kTextToNumber = FieldReader::kTextToNumber;
constexpr FieldReader kParseValue = FieldReader::kParseValue;
constexpr double kLargest = std::numeric_limits<double>::max();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The double a decimal text denotes, correctly rounded; NaN when it denotes
// none (beyond the largest double).
double Denoted(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nan("");
  return value;
}

// The value a row names: its double's 15 significant digits.
double Named(double value) { return Denoted(NumberToText(value)); }

double Read(FieldReader reader, const std::string& text) {
  return reader == kParseValue ? ParseValue(text) : TextToNumber(text);
}

// How far the readers' own digit sums may land from the value the digits
// name, relative to it: ParseValue within 2.5e-15 (tables/sweep.h);
// TextToNumber also multiplies by a power of ten built by squaring, some 2e-15
// more.
double Tolerance(FieldReader reader) {
  return reader == kParseValue ? 2.5e-15 : 4.5e-15;
}

// Checks that text is a text of the value its row names, for reader.
void ExpectReadsBack(FieldReader reader, double value,
                     const std::string& text) {
  const double named = Named(value);
  EXPECT_EQ(Denoted(text), named) << value << " as " << text;
  EXPECT_LE(std::fabs(Read(reader, text) - named),
            Tolerance(reader) * std::fabs(named))
      << value << " as " << text;
  if (reader == kParseValue) {
    // No exponent, no trailing zero after a point: strict takes it whole.
    EXPECT_TRUE(ReadsWhole(kParseValue, text)) << text;
    EXPECT_FALSE(text.find('.') != std::string::npos && text.back() == '0')
        << text;
  } else {
    EXPECT_EQ(text, NumberToText(value));
  }
}

std::string Zeros(std::size_t count) { return std::string(count, '0'); }

TEST(SweepValueTextTest, PlainFieldsGetTheFifteenDigitsWithoutExponent) {
  struct Case {
    FieldReader reader;
    double value;
    std::string text;
  };
  const Case cases[] = {
      {kTextToNumber, 2e-7, "2.00000000000000e-07"},
      {kTextToNumber, 3.1e15, "3.10000000000000e+015"},
      {kTextToNumber, 1234.5678, "1234.5678"},
      {kTextToNumber, 1e-300, "1.00000000000000e-300"},
      {kParseValue, 2e-7, "0.0000002"},
      {kParseValue, 6.000000000000001e-7, "0.0000006"},
      {kParseValue, 0.30000000000000004, "0.3"},
      {kParseValue, 1234.5678, "1234.5678"},
      {kParseValue, -0.25, "-0.25"},
      {kParseValue, 0, "0"},
      {kParseValue, -0.0, "0"},
      {kParseValue, 2.0 / 3, "0.666666666666667"},
      {kParseValue, 999999999999998, "999999999999998"},
      {kParseValue, 999999999999999, "1000000000000000"},
      {kParseValue, 3.1e15, "3100000000000000"},
      {kParseValue, -1e16, "-10000000000000000"},
      // 15 digits, then zeros: not the double's 21 binary digits.
      {kParseValue, 1.2345678901234567e20, "123456789012346000000"},
      {kParseValue, 1e-294, "0." + Zeros(293) + "1"},
      {kParseValue, 1.79769313486231e308, "179769313486231" + Zeros(294)},
      // No plain text: NumberToText's, and SweepTextsProblem refuses the sweep.
      {kParseValue, 1e-300, "1.00000000000000e-300"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SweepValueText(c.reader, c.value), c.text) << c.value;
  }
}

TEST(SweepValueTextTest, EachReaderTakesItsTextsWithinItsLimits) {
  struct Case {
    double value;
    bool plain;     // HasSweepValueText(kParseValue, value)
    bool quantity;  // HasSweepValueText(kTextToNumber, value)
  };
  const Case cases[] = {
      {0, true, true},
      {-0.0, true, true},
      {2e-7, true, true},
      {-3.1e15, true, true},
      {1e-294, true, true},
      {-1e-294, true, true},
      {9.999999999999999e-295, true, true},  // its 15 digits name 1e-294
      {5e-295, false, true},
      {1e-300, false, true},
      {2.2250738585072014e-308, false, true},  // the least normal double
      {1e-308, false, true},
      {-1e-308, false, true},
      {5e-309, false, false},
      {4.9e-324, false, false},
      {1.79769313486231e308, true, true},
      {-1.79769313486231e308, true, true},
      {kLargest, false, false},  // "1.79769313486232e+308" names no double
      {-kLargest, false, false},
      {kInfinity, false, false},
      {-kInfinity, false, false},
      {std::nan(""), false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HasSweepValueText(kParseValue, c.value), c.plain) << c.value;
    EXPECT_EQ(HasSweepValueText(kTextToNumber, c.value), c.quantity) << c.value;
  }
}

// Past the limits the readers misread: the limits are theirs, not a choice.
TEST(SweepValueTextTest, PastTheLimitsTheReadersMisread) {
  // The 15th digit of 1.23456789012345e-295 stands at the 309th place.
  const double tiny = 1.23456789012345e-295;
  const std::string plain = PlainDigitsText(MakeDigits(tiny));
  EXPECT_EQ(plain, "0." + Zeros(294) + "123456789012345");
  EXPECT_GT(std::fabs(ParseValue(plain) - tiny),
            Tolerance(kParseValue) * 10 * tiny);
  EXPECT_EQ(ParseValue(PlainDigitsText(MakeDigits(1e-310))), 0);
  EXPECT_EQ(TextToNumber(NumberToText(5e-309)), 0);
  EXPECT_EQ(TextToNumber(NumberToText(kLargest)), kInfinity);
  EXPECT_EQ(ParseValue(PlainDigitsText(MakeDigits(kLargest))), kInfinity);
}

// Every magnitude a double has, each with mantissas at both ends and
// between: inside the limits the text reads back as the value it names.
TEST(SweepValueTextTest, EveryTextWithinTheLimitsReadsBack) {
  std::mt19937_64 random(19);
  std::uniform_int_distribution<long long> mantissas(100000000000000,
                                                     999999999999999);
  for (const FieldReader reader : {kTextToNumber, kParseValue}) {
    const double least = reader == kParseValue ? 1e-294 : 1e-308;
    for (int exponent = -310; exponent <= 308; ++exponent) {
      std::vector<long long> digits = {100000000000000, 999999999999999,
                                       123456789012345};
      for (int i = 0; i < 40; ++i) digits.push_back(mantissas(random));
      for (const long long m : digits) {
        const double value =
            Denoted(std::to_string(m) + "e" + std::to_string(exponent - 14));
        if (std::isnan(value)) continue;  // beyond the largest double
        SCOPED_TRACE(value);
        // What the 15 digits name decides (9.99999999999999e-295 names
        // 1e-294); beyond the largest double they name none.
        const double named = Named(value);
        const bool has = HasSweepValueText(reader, value);
        EXPECT_EQ(has, !std::isnan(named) && named >= least);
        if (has) ExpectReadsBack(reader, value, SweepValueText(reader, value));
      }
    }
  }
}

struct RangeErrorCase {
  std::string page;
  std::string command;
  std::string field;
  std::string sweep;
  std::string error;
};

TEST(SweepTextsProblemTest, TheEndsAndTheRowsNextToZeroDecide) {
  const std::string plainLimits =
      " (it takes 0 and magnitudes 1e-294 to 1.79769313486231e+308)";
  const std::string quantityLimits =
      " (it takes 0 and magnitudes 1e-308 to 1.79769313486231e+308)";
  const RangeErrorCase cases[] = {
      {"erlang-c", "lines-for-wait-beyond", "threshold",
       "threshold=0:0.000001:0.0000002", ""},
      {"erlang-c", "lines-for-wait-beyond", "threshold",
       "threshold=1e-294:1e-293:1e-294", ""},
      {"erlang-c", "lines-for-wait-beyond", "threshold",
       "threshold=0:9999999:1", ""},
      {"erlang-c", "lines-for-wait-beyond", "threshold",
       "threshold=-0.3:0.3:0.1", ""},  // a row of 5.55e-17 next to 0
      {"erlang-c", "lines-for-wait-beyond", "threshold",
       "threshold=0:1e-300:1e-301",
       "--sweep threshold=0:1e-300:1e-301: 1e-301 has no plain decimal text "
       "that \"threshold\" reads" +
           plainLimits},
      {"erlang-c", "lines-for-wait-beyond", "threshold",
       "threshold=1e-301:0:-1e-302",
       "--sweep threshold=1e-301:0:-1e-302: 1e-301 has no plain decimal text "
       "that \"threshold\" reads" +
           plainLimits},
      // The ends are readable; the row next to 0 is -3e-281 + 3 x 1e-281.
      {"erlang-c", "lines-for-wait-beyond", "desired-beyond",
       "desired-beyond=-3e-281:3e-281:1e-281",
       "--sweep desired-beyond=-3e-281:3e-281:1e-281: 6.116236450222695e-297 "
       "has no plain decimal text that \"desired-beyond\" reads" +
           plainLimits},
      {"erlang-c", "lines-for-wait-beyond", "desired-beyond",
       "desired-beyond=3e-281:-3e-281:-1e-281",
       "--sweep desired-beyond=3e-281:-3e-281:-1e-281: "
       "-6.116236450222695e-297 has no plain decimal text that "
       "\"desired-beyond\" reads" +
           plainLimits},
      {"extended-erlang-b", "blocking", "recall",
       "recall=1.7e308:1.7976931348623157e308:1e306", ""},
      {"extended-erlang-b", "blocking", "recall",
       "recall=1.7976931348623157e308:1.7976931348623157e308:1",
       "--sweep recall=1.7976931348623157e308:1.7976931348623157e308:1: "
       "1.7976931348623157e+308 has no plain decimal text that \"recall\" "
       "reads" +
           plainLimits},
      // The same fields by TextToNumber elsewhere, or quantity fields.
      {"erlang-c", "wait-beyond", "threshold", "threshold=0:1e-300:1e-301", ""},
      {"erlang-b", "blocking", "traffic", "traffic=0:1e-307:1e-308", ""},
      {"erlang-b", "blocking", "traffic", "traffic=-1e-300:1e-300:3e-301", ""},
      {"erlang-b", "blocking", "traffic", "traffic=0:1e-308:1e-309",
       "--sweep traffic=0:1e-308:1e-309: 1e-309 has no text that \"traffic\" "
       "reads" +
           quantityLimits},
      {"staffing", "staffing", "calls", "calls=-1.7976931348623157e308:0:1e307",
       "--sweep calls=-1.7976931348623157e308:0:1e307: "
       "-1.7976931348623157e+308 has no text that \"calls\" reads" +
           quantityLimits},
  };
  for (const RangeErrorCase& c : cases) {
    SCOPED_TRACE(c.sweep);
    const PageEntry* page = FindAnyPage(c.page);
    ASSERT_NE(page, nullptr);
    const CommandEntry* command = FindCommand(*page, c.command);
    const FieldEntry* field = FindField(*page, c.field);
    ASSERT_NE(command, nullptr);
    ASSERT_NE(field, nullptr);
    const SweepParse parse = ParseSweep(c.sweep);
    ASSERT_FALSE(parse.problem);
    EXPECT_EQ(
        CliWords(SweepTextsProblem(c.sweep, parse.range, *command, *field)),
        c.error);
  }
}

// The rows of each sweep through RunSweepRows, as CSV.
std::vector<std::vector<std::string>> SweepRows(const Invocation& invocation) {
  std::string out;
  RunSweepRows(invocation.job, 0, invocation.job.sweep.rows,
               [&out](std::string_view text) {
                 out += text;
                 return true;
               });
  std::size_t at = 0;
  CsvReader reader([&](char* buffer, std::size_t size) {
    const std::size_t count = std::min(size, out.size() - at);
    out.copy(buffer, count, at);
    at += count;
    return static_cast<long>(count);
  });
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> record;
  while (reader.Next(record) == CsvStatus::kRecord) rows.push_back(record);
  return rows;
}

// Each decade from 1e-7 to 1e16 in ten rows, and ranges of other digits.
std::vector<std::string> Ranges() {
  std::vector<std::string> ranges;
  for (int e = -7; e < 16; ++e) {
    const std::string step = "1e" + std::to_string(e);
    ranges.push_back(step + ":1e" + std::to_string(e + 1) + ":" + step);
  }
  for (const char* range :
       {"0:0.000001:0.0000002", "0.00012345678901234:0.0002:0.0000123",
        "1234.5678:1240:0.7654321", "9.87654321e12:9.9e12:3.3e9",
        "3.1e15:3.2e15:2e13", "-0.3:0.3:0.1", "-1e16:-1e15:3e15"}) {
    ranges.emplace_back(range);
  }
  return ranges;
}

// Every field a command reads as a number; one it reads as a word is
// refused before any row (tests/tables/sweep_test.cpp).
TEST(SweepRowsTest, EveryFieldOfEveryCommandReadsItsRowsBack) {
  const std::vector<std::string> ranges = Ranges();
  for (const PageEntry* page : AllPages()) {
    for (const CommandEntry& command : page->commands) {
      for (std::size_t r = 0; r < command.reads.size(); ++r) {
        const FieldReader reader = command.readers[r];
        if (reader == FieldReader::kWord) continue;
        const std::string name(FieldName(*page, command.reads[r]));
        for (const std::string& range : ranges) {
          std::vector<std::string> args = {std::string(page->name)};
          if (!IsStaffing(*page)) args.emplace_back(command.name);
          args.push_back("--sweep=" + name + "=" + range);
          for (const FieldEntry* required : ReadFields(*page, command)) {
            if (required->name != name) {
              args.push_back("--" + std::string(required->name) + "=1");
            }
          }
          const std::vector<std::string_view> views(args.begin(), args.end());
          SCOPED_TRACE(args[0] + " " + args[1] + " " + args[2]);
          const ArgumentParse parse = ParseArguments(views);
          ASSERT_EQ(parse.error, "");
          const Invocation& invocation = parse.invocation;
          const auto rows = SweepRows(invocation);
          ASSERT_EQ(static_cast<std::int64_t>(rows.size()),
                    invocation.job.sweep.rows + 1);
          ASSERT_EQ(rows[0][0], name);
          for (std::int64_t i = 0; i < invocation.job.sweep.rows; ++i) {
            ExpectReadsBack(reader, SweepValue(invocation.job.sweep, i),
                            rows[i + 1][0]);
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace zandrel
