/*
 * Runs the Erlang B calculations on a PageForm: blocking from traffic and lines, or one of these
 * from a desired blocking, plus a stricter traffic search for the table. The commands read texts,
 * reject bad values with a message and return, then calculate, write results and set the focus.
 * The button commands narrow quantities to single precision before the final blocking is
 * calculated, so the blocking shown belongs to the narrowed values.
 */
#include "pages/erlang_b_page.h"

#include <cmath>
#include <string>

#include "models/erlang_b.h"
#include "models/single_precision.h"
#include "numtext/display_forms.h"
#include "numtext/number_to_text.h"
#include "numtext/text_to_number.h"
#include "pages/control_ids.h"
#include "pages/page_steps.h"

namespace zandrel {

namespace {

using namespace loss_page;

std::string BlockingText(double b) { return ResultText(b * 100); }

}  // namespace

// An out-of-range value is still returned in p, because the callers turn it back into percent for
// their message: "150" gives p = 1.5, shown as 150.
DesiredBlocking ReadDesiredBlocking(const std::string& text) {
  const double p = ParseValue(text) * 0.01;
  return {p, IsDesiredBlockingInRange(p)};
}

void ErlangBBlockingCommand(PageForm& form) {
  const std::string trafficText = form.GetFieldText(kTraffic);
  const std::string linesText = form.GetFieldText(kLines);

  const float a = ReadSingleQuantity(trafficText);
  if (RejectLossTrafficOverflow(form, a)) return;
  const float n = ReadSingleQuantity(linesText);
  if (RejectLossLinesOverflow(form, n)) return;

  const double b = ErlangB(a, n);
  WriteOutput(form, kBlocking, BlockingText(b));
  form.FocusField(kTraffic);
}

void ErlangBLinesCommand(PageForm& form) {
  const std::string desiredText = form.GetFieldText(kDesiredBlocking);
  const std::string trafficText = form.GetFieldText(kTraffic);

  const DesiredBlocking desired = ReadDesiredBlocking(desiredText);
  if (!desired.valid) {
    // This call passes npos where the traffic and table commands pass kShortNumberText, so the
    // three rejections are not interchangeable.
    RejectDesiredBlocking(form, desired.p * 100, std::string::npos);
    return;
  }
  const float a = ReadSingleQuantity(trafficText);
  if (RejectLossTrafficOverflow(form, a)) return;

  // Narrowed before it is used again, so the blocking below is calculated from the same n that is
  // written to the field.
  const float n = ToSingle(ErlangBLines(desired.p, a));
  WriteOutput(form, kLines, NumberToText(n));
  const float b = ToSingle(ErlangB(a, n));
  WriteOutput(form, kBlocking, BlockingText(b));
  form.FocusField(kTraffic);
}

void ErlangBTrafficCommand(PageForm& form) {
  const std::string desiredText = form.GetFieldText(kDesiredBlocking);
  const std::string linesText = form.GetFieldText(kLines);

  const DesiredBlocking desired = ReadDesiredBlocking(desiredText);
  if (!desired.valid) {
    RejectDesiredBlocking(form, desired.p * 100, kShortNumberText);
    return;
  }
  const float n = ReadSingleQuantity(linesText);
  if (RejectLossLinesOverflow(form, n)) return;

  const float a = ToSingle(ErlangBTraffic(desired.p, n));
  WriteOutput(form, kTraffic, ResultText(a));
  const float b = ToSingle(ErlangB(a, n));
  WriteOutput(form, kBlocking, BlockingText(b));
  // The traffic field now holds the answer, so the focus goes to lines, which was an input.
  form.FocusField(kLines);
}

}  // namespace zandrel

namespace zandrel {

void ErlangBTableTrafficCommand(PageForm& form) {
  const std::string desiredText = form.GetFieldText(kDesiredBlocking);
  const std::string linesText = form.GetFieldText(kLines);

  const DesiredBlocking desired = ReadDesiredBlocking(desiredText);
  if (!desired.valid) {
    RejectDesiredBlocking(form, desired.p * 100, kShortNumberText);
    return;
  }
  const float n = ReadSingleQuantity(linesText);
  if (RejectLossLinesOverflow(form, n)) return;

  // The traffic command answers a single-precision root of B = p, which
  // may block a little more than p. Here: the thousandths k from low, within
  // the target, to high, not (B is at least 1 - n / a, so high starts at
  // n / (1 - p)), closed in by regula falsi with the Illinois halving, whose
  // probes lie near the root, where the kernel stops soonest.
  const auto over = [&](double k) { return ErlangB(k / 1000, n) - desired.p; };
  // At zero traffic nothing is blocked, so the difference at low is -p and needs no kernel call.
  double low = 0;
  // For n = 18 and p = 0.01 this is ceil(18181.8) + 1 = 18183, or 18.183 erl. The extra 1 keeps
  // high strictly beyond the bound.
  double high = std::ceil(n / (1 - desired.p) * 1000) + 1;
  double overLow = -desired.p;
  double overHigh = over(high);
  int side = 0;
  while (high - low > 1) {
    // The straight line between the two ends is cut at zero and rounded down to a whole
    // thousandth.
    double middle =
        std::floor(low + (high - low) * (-overLow / (overHigh - overLow)));
    // Rounding down can land on low itself. The two clamps keep the probe strictly between the
    // ends, so every pass narrows the interval and the loop ends.
    if (middle <= low) middle = low + 1;
    if (middle >= high) middle = high - 1;
    const double at = over(middle);
    if (at <= 0) {
      low = middle;
      overLow = at;
      // When the same end moves twice running, the stored difference of the other end is halved.
      // This pulls the next probe towards the end that stands still; the sign stays, so the
      // bracket holds.
      if (side < 0) overHigh /= 2;
      side = -1;
    } else {
      high = middle;
      overHigh = at;
      if (side > 0) overLow /= 2;
      side = 1;
    }
  }
  // The ends are now neighbours, so low is the largest thousandth within the target: k = 10436 is
  // written as "10.436".
  const double k = low;
  WriteOutput(form, kTraffic, ResultText(k / 1000));
  form.FocusField(kLines);
}

}  // namespace zandrel
