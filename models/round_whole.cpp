/*
 * Rounds the starting top and the midpoints of the ErlangBLines search.
 */
#include "models/round_whole.h"

#include "numtext/display_forms.h"
#include "numtext/text_to_number.h"

namespace zandrel {

double RoundWhole(double x) { return TextToNumber(WholeText(x)); }

}  // namespace zandrel
