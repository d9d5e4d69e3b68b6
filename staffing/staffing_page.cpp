/*
 * Builds the staffing catalogue page from the input and output tables and runs ComputeStaffing on
 * the texts in its fields. One table index picks both the struct member and, through InputId or
 * OutputId, the field id, so the page and its command stay in step as long as both take their ids
 * from these helpers.
 */
#include "staffing/staffing_page.h"

#include <utility>

#include "staffing/staffing.h"

namespace zandrel {

namespace {

constexpr int kFirstInputId = 1;
// Room for 20 inputs before the first output.
constexpr int kFirstOutputId = 21;

int InputId(std::size_t index) {
  return kFirstInputId + static_cast<int>(index);
}

int OutputId(std::size_t index) {
  return kFirstOutputId + static_cast<int>(index);
}

void StaffingCommand(PageForm& form) {
  const std::vector<StaffingInputEntry>& inputs = StaffingInputs();
  StaffingInput input;
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    input.*inputs[i].text = form.GetFieldText(InputId(i));
  }
  const StaffingRow row = ComputeStaffing(input);
  if (!row.message.empty()) {
    // The early return leaves the output fields as they were. A row.field that equals no input's
    // name moves no focus.
    form.ShowCalculationError(row.message);
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      if (inputs[i].name == row.field) form.FocusField(InputId(i));
    }
    return;
  }
  const std::vector<StaffingOutputEntry>& outputs = StaffingOutputs();
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    form.SetFieldText(OutputId(i), row.*outputs[i].text);
  }
}

PageEntry MakeStaffingPage() {
  PageEntry page{"staffing", "Staffing", {}, {}, {}};
  CommandEntry command{
      "staffing", 0, "Calls,AHT,Service level -> Agents", StaffingCommand, {},
      {},         {}};
  const std::vector<StaffingInputEntry>& inputs = StaffingInputs();
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    page.fields.push_back({inputs[i].name, InputId(i), inputs[i].label});
    command.reads.push_back(InputId(i));
    // One reader is pushed for each id in reads, so the two lists must grow together.
    command.readers.push_back(inputs[i].words.empty()
                                  ? FieldReader::kTextToNumber
                                  : FieldReader::kWord);
  }
  const std::vector<StaffingOutputEntry>& outputs = StaffingOutputs();
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    page.outputs.push_back({outputs[i].name, OutputId(i), outputs[i].label});
    command.writes.push_back(OutputId(i));
  }
  page.commands.push_back(std::move(command));
  return page;
}

}  // namespace

const PageEntry& StaffingPage() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static const PageEntry page = MakeStaffingPage();
  return page;
}

}  // namespace zandrel
