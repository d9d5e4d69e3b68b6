/*
 * Gives the Erlang C commands their checked inputs and their common outputs. Field text becomes a
 * number or, for the probability, a fraction, and an empty optional tells the command to stop. The
 * comparison of traffic with lines comes after both reads, and the two waiting results are written
 * from values that have passed.
 */
#include "pages/erlang_c_steps.h"

#include "models/erlang_c.h"
#include "numtext/display_forms.h"
#include "numtext/number_to_text.h"
#include "numtext/text_to_number.h"
#include "pages/control_ids.h"
#include "pages/page_steps.h"

namespace zandrel {

using namespace delay_page;

void ClearErlangCOutputs(PageForm& form) {
  for (int id : {kTrafficOut, kLinesOut, kWaitingOut, kWaitTimeOut,
                 kQueueLengthOut, kBeyondOut}) {
    form.SetFieldText(id, "");
  }
}

std::optional<double> ReadErlangCTraffic(PageForm& form,
                                         const std::string& text) {
  const double a = TextToNumber(text);
  if (RejectOverflow(form, a, kDelayPageCeiling, kTrafficOverflowMessage,
                     kTraffic)) {
    return std::nullopt;
  }
  return a;
}

std::optional<double> ReadErlangCLines(PageForm& form,
                                       const std::string& text) {
  const double n = TextToNumber(text);
  if (RejectOverflow(form, n, kDelayPageCeiling, kLinesOverflowMessage,
                     kLines)) {
    return std::nullopt;
  }
  return n;
}

std::optional<double> ReadWaitingProbability(PageForm& form,
                                             const std::string& text) {
  // An empty text reads as 0, so a field left blank is refused by the range check.
  const double p = ParseValue(text) * 0.01;
  if (p < 0.0001 || p > 0.9999) {
    RejectInput(form, kWaitingRangeMessage + NumberToText(p * 100),
                kDesiredWaiting);
    return std::nullopt;
  }
  return p;
}

bool RejectTrafficNotBelowLines(PageForm& form, double a, double n) {
  // Equality is refused too, because n - a is the divisor in the queue length and the wait.
  if (!(a >= n)) return false;
  RejectInput(form, kTrafficNotBelowLinesMessage, kLines);
  return true;
}

void WriteWaitingOutputs(PageForm& form, double a, double n) {
  form.SetFieldText(kWaitingOut, ResultText(100 * ErlangC(a, n)));
  // Lq agrees with P(>0) * a / (n - a): for a 10 and n 12, 0.44939 * 10 / 2 = 2.247.
  form.SetFieldText(kQueueLengthOut, ResultText(ErlangCQueueLength(a, n)));
}

}  // namespace zandrel
