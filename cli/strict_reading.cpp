/*
 * Decides whether a command's field texts can be read to their last character, and builds the
 * message when one cannot. StrictRefusal goes through the fields in the command's reading order
 * and stops at the first that ReadsWhole rejects; RefusedRun turns such an outcome into a failed
 * run. The checks test the form of a text and compute no value.
 */
#include "cli/strict_reading.h"

#include <cstddef>
#include <utility>

#include "cli/cli_pages.h"
#include "cli/message_quote.h"

namespace zandrel {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

bool IsRadixDigit(char c, int radix) {
  if (IsDecimalDigit(c)) return c - '0' < radix;
  if (radix != 16) return false;
  return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// ParseValue: blanks, then "&O"/"&H" and their digits, or a sign and a
// decimal with at least one digit.
bool PlainWhole(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  if (i < text.size() && text[i] == '&') {
    if (i + 1 >= text.size()) return false;
    const char kind = text[i + 1];
    const int radix = (kind == 'o' || kind == 'O')   ? 8
                      : (kind == 'h' || kind == 'H') ? 16
                                                     : 0;
    if (radix == 0) return false;
    i += 2;
    const std::size_t start = i;
    while (i < text.size() && IsRadixDigit(text[i], radix)) ++i;
    // At least one digit has to follow the prefix, so "&H" alone is refused, as is "&O8", where 8
    // is no octal digit.
    return i > start && i == text.size();
  }
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && IsDecimalDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDecimalDigit(text[i])) ++i, ++digits;
  }
  // Digits on both sides of the point count together: "5." and ".5" pass, "." does not. Anything
  // left over, such as the "abc" of "10abc", refuses the text.
  return digits > 0 && i == text.size();
}

// SignedValue: one sign, then ParseValue.
bool SignedWhole(std::string_view text) {
  // PlainWhole takes a sign as well, so "+-5" passes as a quantity but not as a plain number.
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    text.remove_prefix(1);
  }
  return PlainWhole(text);
}

// TextToNumber splits at the first "e" or "E", before any other reading, so
// a hexadecimal E splits "&HE" too.
bool QuantityWhole(std::string_view text) {
  const std::size_t e = text.find_first_of("eE");
  if (e == std::string_view::npos) return SignedWhole(text);
  // Both halves need digits: "1e3" passes, "1e" does not, and "1e2e3" fails on its second half
  // "2e3".
  return SignedWhole(text.substr(0, e)) && SignedWhole(text.substr(e + 1));
}

std::string Refusal(std::string_view name, FieldReader reader,
                    std::string_view text) {
  const std::string field(name);
  if (text.empty()) return field + " is empty";
  return field + " " + QuotedForMessage(text) + " is not a number" +
         (reader == FieldReader::kPlain ? " without exponent" : "");
}

}  // namespace

bool ReadsWhole(FieldReader reader, std::string_view text) {
  return reader == FieldReader::kPlain ? PlainWhole(text) : QuantityWhole(text);
}

StrictOutcome StrictRefusal(const PageEntry& page, const CommandEntry& command,
                            const std::map<int, std::string>& fields) {
  StrictOutcome outcome;
  // The readers run parallel to the reads, so one index serves both.
  for (std::size_t i = 0; i < command.reads.size(); ++i) {
    const int id = command.reads[i];
    const auto found = fields.find(id);
    // A field that was not given counts as empty, which ReadsWhole refuses; hence the exemption
    // below.
    const std::string_view text =
        found == fields.end() ? std::string_view() : found->second;
    const std::string_view name = FieldName(page, id);
    if (text.empty() && FieldMayBeEmpty(page, name)) continue;
    if (ReadsWhole(command.readers[i], text)) continue;
    outcome.refused = true;
    outcome.message = Refusal(name, command.readers[i], text);
    outcome.focus = id;
    return outcome;
  }
  return outcome;
}

CommandRun RefusedRun(StrictOutcome refusal, std::size_t outputCount) {
  CommandRun run;
  // One empty text for each output, so the run can still be matched with its output entries by
  // position.
  run.outputs.assign(outputCount, std::string());
  run.failed = true;
  run.message = std::move(refusal.message);
  run.focus = refusal.focus;
  return run;
}

}  // namespace zandrel
