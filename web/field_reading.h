// What the window's reader of a field makes of a text, for the browser's
// note beside a field whose text the page reads only in part: the value read
// (TextToNumber or ParseValue, as the command reads the field) and whether
// the reader takes the text whole, the blanks around it aside, as
// zandrel-cli's strict reading does (tables/strict_reading.h). A text of
// blanks alone counts as whole: there is nothing to note.
//
//   ReadFieldText(kTextToNumber, "10,5")  -> {whole false, value 10}
//   ReadFieldText(kTextToNumber, "1,000") -> {false, 1}
//   ReadFieldText(kParseValue, "1e3")     -> {false, 1}  (no exponent there)
//   ReadFieldText(kTextToNumber, " 1e3 ") -> {true, 1000}
//   ReadFieldText(kTextToNumber, "abc")   -> {false, 0}
//   ReadFieldText(kParseValue, "")        -> {true, 0}
//   ReadFieldText(kWord, "answered")      -> {true, NaN}  (no number: the
//                                            command checks the word, and
//                                            strict reading passes it on)
//
// ReadingValueText writes the value for the page's script: the shortest
// digits that read back, or Infinity, -Infinity, NaN as JavaScript's
// Number() reads them.
//   10 -> "10"   0.1 -> "0.1"   1e20 -> "1e+20"   +infinity -> "Infinity"
#ifndef ZANDREL_WEB_FIELD_READING_H_
#define ZANDREL_WEB_FIELD_READING_H_

#include <string>
#include <string_view>

#include "pages/page_catalogue.h"

namespace zandrel {

struct FieldReading {
  bool whole = true;
  double value = 0;
};

// text in Windows-1252, as the window gets it.
FieldReading ReadFieldText(FieldReader reader, std::string_view text);

std::string ReadingValueText(double value);

}  // namespace zandrel

#endif  // ZANDREL_WEB_FIELD_READING_H_
