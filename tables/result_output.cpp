/*
 * Writes the outputs of one run as aligned lines or as a JSON object. Both forms walk outputs and
 * run.outputs by the same index, so run must come from the same list of outputs. Both pass over
 * empty texts, which is why a failed run shows no outputs; only the JSON form carries the message
 * and the focus.
 */
#include "tables/result_output.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "tables/json.h"

namespace zandrel {

std::string ResultLines(const std::vector<const OutputEntry*>& outputs,
                        const CommandRun& run) {
  // A verdict in words ("yes", "no: ...") starts where the numbers' column
  // does and leaves their width alone.
  const auto isWords = [](const std::string& text) {
    // Only the first character counts, so a text such as "inf" would be laid out as words too.
    return text[0] >= 'a' && text[0] <= 'z';
  };
  std::size_t labelWidth = 0;
  std::size_t textWidth = 0;
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    if (run.outputs[i].empty()) continue;
    labelWidth = std::max(labelWidth, outputs[i]->label.size());
    if (!isWords(run.outputs[i])) {
      textWidth = std::max(textWidth, run.outputs[i].size());
    }
  }
  std::string out;
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    const std::string& text = run.outputs[i];
    if (text.empty()) continue;
    out += outputs[i]->label;
    // With labels of 13 and 7 characters, the shorter gets 13 - 7 + 2 = 8 blanks.
    out.append(labelWidth - outputs[i]->label.size() + 2, ' ');
    // Words were left out of textWidth and may be longer than it, so for them this unsigned
    // subtraction could wrap.
    if (!isWords(text)) out.append(textWidth - text.size(), ' ');
    out += text;
    out += '\n';
  }
  return out;
}

std::string ResultJson(const PageEntry& page,
                       const std::vector<const OutputEntry*>& outputs,
                       const CommandRun& run) {
  std::string out = "{\"outputs\": {";
  bool first = true;
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    if (run.outputs[i].empty()) continue;
    if (!first) out += ", ";
    first = false;
    AppendJsonString(out, outputs[i]->name);
    out += ": ";
    AppendJsonString(out, run.outputs[i]);
  }
  out += "}, \"error\": ";
  if (run.failed) {
    AppendJsonString(out, run.message);
  } else {
    out += "null";
  }
  out += ", \"focus\": ";
  const std::string_view focus = FieldName(page, run.focus);
  if (focus.empty()) {
    out += "null";
  } else {
    AppendJsonString(out, focus);
  }
  out += "}\n";
  return out;
}

}  // namespace zandrel
