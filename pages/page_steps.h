// Steps that the commands of all three pages share.
//
//   RejectOverflow(form, 1e19, 1e18, "Lines Overflow.", 1009)
//       -> true; the box shows "Lines Overflow.", then the focus moves to 1009
//   RejectOverflow(form, 1e18, 1e18, ...)  -> false (only greater fails)
//   RejectOverflow(form, NaN, 1e18, ...)   -> false (NaN passes)
//   WriteOutput(form, 1006, "3.650")       -> Set 1006 "", then Set 1006
//   "3.650" FirstChars("123.456", 6) -> "123.45"    FirstChars("150", 6) ->
//   "150"
#ifndef ZANDREL_PAGES_PAGE_STEPS_H_
#define ZANDREL_PAGES_PAGE_STEPS_H_

#include <cstddef>
#include <string>

#include "pages/page_form.h"

namespace zandrel {

// Shows the message in the "Calculation Error" box, then focuses the field.
void RejectInput(PageForm& form, const std::string& message, int focusId);

// The overflow check of a quantity: fails only for a value above the ceiling.
// On failure it rejects the input and returns true.
bool RejectOverflow(PageForm& form, double value, double ceiling,
                    const std::string& message, int focusId);

// Ceilings and messages of the two Erlang B pages (values compared are the
// single-precision field values widened to double).
constexpr double kLossPageCeiling = 1e18;
bool RejectLossTrafficOverflow(PageForm& form, float a);  // focus 1011
bool RejectLossLinesOverflow(PageForm& form, float n);    // focus 1009

// A quantity field of the Erlang B pages: TextToNumber, rounded to single.
float ReadSingleQuantity(const std::string& text);

// The desired-blocking range of both Erlang B pages: 0.00009 < p < 0.99991,
// both ends open; NaN fails.
bool IsDesiredBlockingInRange(double p);

// Shows the range message ending in NumberToText(percent), cut to maxChars,
// and focuses Desired Blocking (1004). The lines commands show the whole
// number, the traffic commands its first kShortNumberText characters.
constexpr std::size_t kShortNumberText = 6;
void RejectDesiredBlocking(PageForm& form, double percent,
                           std::size_t maxChars);

// The two-step write of the Erlang B pages: empty the field, then write it.
void WriteOutput(PageForm& form, int controlId, const std::string& text);

// The first n characters of text, or all of it when it is shorter.
std::string FirstChars(const std::string& text, std::size_t n);

inline const char kTrafficOverflowMessage[] = "Offerd Traffic Overflow.";
inline const char kLinesOverflowMessage[] = "Lines Overflow.";
inline const char kDesiredBlockingRangeMessage[] =
    "Desired Probability of Blocking is out of range(0.01%-99.99%). > ";

}  // namespace zandrel

#endif  // ZANDREL_PAGES_PAGE_STEPS_H_
