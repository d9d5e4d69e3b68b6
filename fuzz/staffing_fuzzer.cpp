// Staffing on arbitrary input texts. The input holds the texts of the
// inputs in the order of StaffingInputs() (eleven of them), separated by
// "\n" (missing ones are empty):
//   "100\n30\n180\n80\n20"  -> 100 calls in 30 minutes, AHT 180 s, 80 %
//                              within 20 s, no cap, no shrinkage
//
// Every row must come out in one of two ways, and the same through the
// staffing page as through ComputeStaffing:
//   - a message naming one of the inputs or none, and no outputs;
//   - no message, a traffic and an agents text, and either agents "0" with no
//     queue figures, or all five figures, none of them the page's
//     unbounded-queue text; a staff text exactly when a shrinkage is given.
//     With a patience (Erlang A), agents "0" at some traffic have figures:
//     every caller hangs up (abandoned 100, service level 0, no ASA).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "models/erlang_c.h"
#include "numtext/display_forms.h"
#include "pages/memory_page_form.h"
#include "staffing/staffing.h"
#include "staffing/staffing_page.h"

namespace zandrel::fuzz {
namespace {

// The text the page shows for an unbounded queue.
const std::string kUnboundedText = ResultText(QueueUnbounded);

StaffingInput ParseInput(std::string_view data) {
  StaffingInput input;
  for (const StaffingInputEntry& entry : StaffingInputs()) {
    const std::size_t end = std::min(data.find('\n'), data.size());
    input.*entry.text = std::string(data.substr(0, end));
    data.remove_prefix(end < data.size() ? end + 1 : end);
  }
  return input;
}

std::string DescribeInput(const StaffingInput& input) {
  std::string text;
  for (const StaffingInputEntry& entry : StaffingInputs()) {
    text +=
        std::string(entry.name) + " \"" + Printable(input.*entry.text) + "\" ";
  }
  return text;
}

void CheckRow(const StaffingInput& input, const StaffingRow& row) {
  const std::string detail = DescribeInput(input);
  if (!row.message.empty()) {
    bool named = row.field.empty();
    for (const StaffingInputEntry& entry : StaffingInputs()) {
      named = named || entry.name == row.field;
    }
    FuzzCheck(named, "a message names an input or none", detail);
    for (const StaffingOutputEntry& output : StaffingOutputs()) {
      FuzzCheck((row.*output.text).empty(), "a refused row has no outputs",
                detail);
    }
    return;
  }
  FuzzCheck(!row.traffic.empty() && !row.agents.empty(),
            "a row has traffic and agents", detail);
  const std::string* const figures[] = {&row.serviceLevel, &row.waiting,
                                        &row.asa, &row.queueLength,
                                        &row.occupancy};
  for (const std::string* figure : figures) {
    FuzzCheck(*figure != kUnboundedText, "no unbounded-queue text", detail);
  }
  const bool none = row.agents == "0";
  if (none && !input.patience.empty() && !row.waiting.empty()) {
    // Erlang A at no agents but some traffic: every caller hangs up.
    FuzzCheck(row.abandoned == ResultText(100) &&
                  row.serviceLevel == ResultText(0) && row.asa.empty(),
              "without agents every caller hangs up", detail);
  } else {
    for (const std::string* figure : figures) {
      FuzzCheck(figure->empty() == none,
                "queue figures exactly when there are agents", detail);
    }
  }
  FuzzCheck(row.staff.empty() == input.shrinkage.empty(),
            "staff exactly with a shrinkage", detail);
}

void CheckPageAgrees(const StaffingInput& input, const StaffingRow& row) {
  const PageEntry& page = StaffingPage();
  std::map<int, std::string> fields;
  for (const StaffingInputEntry& entry : StaffingInputs()) {
    fields[FindField(page, entry.name)->controlId] = input.*entry.text;
  }
  MemoryPageForm form(fields);
  page.commands.front().run(form);
  const std::string detail = DescribeInput(input);
  FuzzCheck(form.Messages().size() == (row.message.empty() ? 0u : 1u),
            "the page shows the row's message", detail);
  for (const StaffingOutputEntry& output : StaffingOutputs()) {
    for (const OutputEntry& entry : page.outputs) {
      if (entry.name == output.name) {
        FuzzCheck(form.Text(entry.controlId) == row.*output.text,
                  "the page writes the row's texts", detail);
      }
    }
  }
}

}  // namespace
}  // namespace zandrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  using namespace zandrel;
  const StaffingInput input = fuzz::ParseInput(
      std::string_view(reinterpret_cast<const char*>(data), size));
  const StaffingRow row = ComputeStaffing(input);
  fuzz::CheckRow(input, row);
  fuzz::CheckPageAgrees(input, row);
  return 0;
}
