// The catalogue against the commands themselves: each command
// gets exactly the fields its entry says it reads, in that order, and writes
// a text to exactly the outputs its entry lists.
#include "pages/page_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "pages/memory_page_form.h"

namespace zandrel {
namespace {

// The definition's examples: texts with which every command of the page
// runs without a message. A field without one fails here.
std::map<std::string, std::string> GoodTexts(const PageEntry& page) {
  std::map<std::string, std::string> texts;
  for (const FieldEntry& field : page.fields) {
    EXPECT_FALSE(field.example.empty()) << page.name << " " << field.name;
    texts[std::string(field.name)] = std::string(field.example);
  }
  return texts;
}

TEST(PageCatalogueTest, ReadsAndWritesMatchTheCommands) {
  for (const PageEntry& page : CataloguePages()) {
    const std::map<std::string, std::string> texts = GoodTexts(page);
    for (const CommandEntry& command : page.commands) {
      SCOPED_TRACE(std::string(page.name) + " " + std::string(command.name));
      std::map<int, std::string> fields;
      for (const FieldEntry& field : page.fields) {
        fields[field.controlId] = texts.at(std::string(field.name));
      }
      MemoryPageForm form(fields);
      command.run(form);
      ASSERT_TRUE(form.Messages().empty()) << form.Messages().front();

      std::vector<int> gets;
      std::set<int> written;
      for (const FormCall& call : form.Calls()) {
        if (call.kind == FormCallKind::kGet) gets.push_back(call.controlId);
        if (call.kind == FormCallKind::kSet && !call.text.empty()) {
          written.insert(call.controlId);
        }
      }
      EXPECT_EQ(gets, command.reads);
      EXPECT_EQ(written,
                std::set<int>(command.writes.begin(), command.writes.end()));

      // Listed in the page's top-to-bottom order.
      std::vector<int> ordered;
      for (const OutputEntry* output : CommandOutputs(page, command)) {
        ordered.push_back(output->controlId);
      }
      EXPECT_EQ(ordered, command.writes);
    }
  }
}

// "1e1" is 10 to TextToNumber and 1 to ParseValue (which stops at the "e"):
// typed into one field, it must give what "10" or "1" gives, as the entry's
// reader for that field says.
TEST(PageCatalogueTest, ReadersAreTheOnesTheCommandsUse) {
  for (const PageEntry& page : CataloguePages()) {
    std::map<std::string, std::string> texts = GoodTexts(page);
    if (page.name == "erlang-c") texts["traffic"] = "5";  // below 10 lines
    for (const CommandEntry& command : page.commands) {
      ASSERT_EQ(command.readers.size(), command.reads.size());
      for (std::size_t i = 0; i < command.reads.size(); ++i) {
        const std::string_view name = FieldName(page, command.reads[i]);
        SCOPED_TRACE(std::string(page.name) + " " + std::string(command.name) +
                     " " + std::string(name));
        const auto press = [&](const std::string& text) {
          std::map<int, std::string> fields;
          for (const FieldEntry& field : page.fields) {
            fields[field.controlId] = texts.at(std::string(field.name));
          }
          fields[command.reads[i]] = text;
          MemoryPageForm form(fields);
          command.run(form);
          std::map<int, std::string> shown = form.Fields();
          shown.erase(command.reads[i]);  // the text as typed
          return std::make_pair(shown, form.Messages());
        };
        const auto ten = press("10");
        const auto one = press("1");
        ASSERT_NE(ten, one);
        EXPECT_EQ(press("1e1"),
                  command.readers[i] == FieldReader::kTextToNumber ? ten : one);
      }
    }
  }
}

TEST(PageCatalogueTest, NamesFindTheirEntries) {
  const PageEntry* erlangC = FindPage("erlang-c");
  ASSERT_NE(erlangC, nullptr);
  EXPECT_EQ(FindPage("Erlang-C"), nullptr);
  EXPECT_EQ(FindCommand(*erlangC, "lines-for-wait-beyond")->buttonId, 1039);
  EXPECT_EQ(FindCommand(*erlangC, "clear"), nullptr);
  EXPECT_EQ(FindField(*erlangC, "desired-beyond")->controlId, 1021);
  EXPECT_EQ(FindField(*erlangC, "beyond"), nullptr);  // an output only
  // Inputs come first: 1011 is the traffic field on every page.
  EXPECT_EQ(FieldName(*erlangC, 1011), "traffic");
  EXPECT_EQ(FieldName(*erlangC, 1029), "lines");
  EXPECT_EQ(FieldName(*erlangC, 1048), "");
  const PageEntry* extended = FindPage("extended-erlang-b");
  EXPECT_EQ(FieldName(*extended, 1014), "recall");
  EXPECT_EQ(FindField(*FindPage("erlang-b"), "recall"), nullptr);
}

// The browser draws a curve after every command from the definition alone:
// each series is a command of the page that writes the output it plots,
// and that output has an axis title and a target field of the page.
TEST(PageCatalogueTest, EveryCommandHasACurveItsPageCanDraw) {
  for (const PageEntry& page : CataloguePages()) {
    for (const CommandEntry& command : page.commands) {
      SCOPED_TRACE(std::string(page.name) + " " + std::string(command.name));
      ASSERT_FALSE(command.curve.empty());
      for (const CurveSeries& series : command.curve) {
        const CommandEntry* plotted = FindCommand(page, series.command);
        ASSERT_NE(plotted, nullptr) << series.command;
        const OutputEntry* output = nullptr;
        for (const OutputEntry* written : CommandOutputs(page, *plotted)) {
          if (written->name == series.output) output = written;
        }
        ASSERT_NE(output, nullptr) << series.output;
        EXPECT_FALSE(output->curveTitle.empty());
        EXPECT_NE(FindField(page, output->target), nullptr) << output->target;
        // The curve runs over lines n, so the plotted command reads them.
        EXPECT_NE(std::find(plotted->reads.begin(), plotted->reads.end(),
                            FindField(page, "lines")->controlId),
                  plotted->reads.end());
      }
    }
  }
}

}  // namespace
}  // namespace zandrel
