/*
 * Turns fuzz bytes into one page command with starting field texts, runs it on an in-memory form,
 * and holds the form's recorded calls against the sequence the page's tables allow. ParsePageInput
 * comes first, because CheckPageCommand follows the command pointer it sets, which points into the
 * PageRules. The check walks the record with one cursor while it builds the field texts expected
 * at the end. A broken rule goes to FuzzFail with a report of the input and the calls.
 */
#include "fuzz/page_fuzz.h"

#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "fuzz/number_text_checks.h"
#include "pages/memory_page_form.h"

namespace zandrel::fuzz {

namespace {

std::string Describe(const FormCall& call) {
  switch (call.kind) {
    case FormCallKind::kGet:
      return "Get " + std::to_string(call.controlId);
    case FormCallKind::kSet:
      return "Set " + std::to_string(call.controlId) + " \"" +
             Printable(call.text) + "\"";
    case FormCallKind::kFocus:
      return "Focus " + std::to_string(call.controlId);
    case FormCallKind::kError:
      return "Error \"" + Printable(call.text) + "\"";
  }
  return "?";
}

// Everything needed to reproduce and understand a failed rule.
std::string Report(const PageInput& input, const MemoryPageForm& form) {
  std::string out = input.command->name;
  out += "\n  fields:";
  // The map runs by ascending id, which need not be the page's field order; the texts are those
  // from before the run.
  for (const auto& [id, text] : input.fields) {
    // Appended piece by piece (a chain of + trips a false -Wrestrict in
    // MinGW's g++ 12).
    out += ' ';
    out += std::to_string(id);
    out += "=\"";
    out += Printable(text);
    out += '"';
  }
  out += "\n  calls:";
  for (const FormCall& call : form.Calls()) {
    out += "\n    ";
    out += Describe(call);
  }
  return out;
}

bool IsOutputText(const std::string& text, OutputForm form) {
  switch (form) {
    case OutputForm::kEmpty:
      return text.empty();
    case OutputForm::kNumberText:
      return text.size() <= kLongestNumberText && IsWriterText(text) &&
             NumberTextShape(text) == TextShape::kComplete;
    case OutputForm::kResultText:
      // ResultText cuts a NumberToText text after its third decimal.
      return !text.empty() && text.size() <= kLongestNumberText &&
             IsWriterText(text) && NumberTextShape(text) != TextShape::kInvalid;
  }
  return false;
}

bool IsMessageNumber(std::string_view number, MessageNumber kind) {
  if (!IsWriterText(number)) return false;
  const TextShape shape = NumberTextShape(number);
  switch (kind) {
    case MessageNumber::kNone:
      return number.empty();
    case MessageNumber::kWhole:
      return shape == TextShape::kComplete;
    case MessageNumber::kFirstSix:
      // A number under six characters was not cut, so it must be complete. At exactly six the cut
      // may fall inside it, as 12345.67 becomes "12345.", so a valid beginning is enough.
      if (number.size() < 6) return shape == TextShape::kComplete;
      return number.size() == 6 && shape != TextShape::kInvalid;
  }
  return false;
}

// The message of the command's table that `text` is, or null.
const PageMessage* FindMessage(const PageCommand& command,
                               const std::string& text) {
  for (const PageMessage& message : command.messages) {
    const std::string_view start = message.text;
    // A text shorter than the start compares unequal, so the substr below stays in range.
    if (text.compare(0, start.size(), start) != 0) continue;
    if (IsMessageNumber(std::string_view(text).substr(start.size()),
                        message.number)) {
      return &message;
    }
  }
  return nullptr;
}

}  // namespace

PageInput ParsePageInput(const PageRules& rules, const std::uint8_t* data,
                         std::size_t size) {
  PageInput input;
  const std::size_t count = rules.commands.size();
  // Adding 256 * count keeps bytes below '0' from wrapping under zero and leaves the remainder
  // alone. With three commands '4' gives 772 % 3 = 1, and byte 10 gives 730 % 3 = 1. The table
  // must hold at least one command.
  const std::size_t pick =
      size == 0
          ? 0
          : (static_cast<std::size_t>(data[0]) + 256 * count - '0') % count;
  input.command = &rules.commands[pick];

  std::string_view rest(reinterpret_cast<const char*>(data), size);
  if (!rest.empty()) rest.remove_prefix(1);
  // Only one line break is dropped, so "0\n\n15" gives an empty first field and "15" as the
  // second.
  if (!rest.empty() && rest[0] == '\n') rest.remove_prefix(1);
  for (const int id : rules.fields) {
    const std::size_t end = rest.find('\n');
    // With no line break left, end is npos and this field takes the whole rest; text after the
    // last field is ignored.
    input.fields[id] = std::string(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view()
                                         : rest.substr(end + 1);
  }
  return input;
}

void CheckPageCommand(const PageRules& rules, const PageInput& input) {
  MemoryPageForm form(input.fields);
  const PageCommand& command = *input.command;
  command.run(form);

  const std::vector<FormCall>& calls = form.Calls();
  // The report is built only when a rule breaks.
  auto require = [&](bool ok, std::string_view what) {
    if (!ok) FuzzFail(what, Report(input, form));
  };
  std::size_t at = 0;
  auto expect = [&](const FormCall& want, std::string_view what) {
    require(at < calls.size() && calls[at] == want, what);
    ++at;
  };

  // Starts as the input and follows each permitted write, so the comparison at the end also
  // catches a change to an unlisted field.
  std::map<int, std::string> expected = input.fields;
  for (const int id : rules.clearedFirst) {
    expect({FormCallKind::kSet, id, ""}, "the output group is emptied first");
    expected[id] = "";
  }
  for (const int id : command.reads) {
    expect({FormCallKind::kGet, id, ""}, "the texts are got first, in order");
  }

  // The first call after the reads decides the outcome; a record that stops here takes the success
  // branch and fails there.
  if (at < calls.size() && calls[at].kind == FormCallKind::kError) {
    const PageMessage* message = FindMessage(command, calls[at].text);
    require(message != nullptr, "the message is one of the command's");
    ++at;
    expect({FormCallKind::kFocus, message->focus, ""},
           "the message is followed by the focus on its field");
    require(form.Messages().size() == 1, "exactly one message");
  } else {
    for (const PageOutput& output : command.writes) {
      if (rules.emptiesBeforeWrite) {
        expect({FormCallKind::kSet, output.id, ""},
               "each output is emptied, then written");
      }
      // The text is not known beforehand, so expect cannot be used: kind and id are matched here,
      // the text by its form.
      require(at < calls.size() && calls[at].kind == FormCallKind::kSet &&
                  calls[at].controlId == output.id,
              "the outputs are written in order");
      require(IsOutputText(calls[at].text, output.form),
              "an output is a well-formed number text");
      expected[output.id] = calls[at].text;
      ++at;
    }
    expect({FormCallKind::kFocus, command.focus, ""},
           "the command ends by focusing its field");
    require(form.Messages().empty(), "a command that writes shows no message");
  }
  // Both branches end on an expected focus call, so calls is not empty and back() below is that
  // call.
  require(at == calls.size(), "nothing follows the focus");
  require(form.Fields() == expected, "no other field changes");
  require(form.Focus() == calls.back().controlId,
          "the focus is where it was last moved");
}

}  // namespace zandrel::fuzz
