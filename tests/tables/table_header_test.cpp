// The header's names: every label the pages show stands for its own field,
// and the lines that are no rows (Excel's sep= line, a repeated header).
#include "tables/table_header.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tables/table_pages.h"

namespace zandrel {
namespace {

TEST(HeaderFieldTest, EveryNameAndLabelStandsForItsOwnField) {
  for (const PageEntry* page : AllPages()) {
    for (const FieldEntry& field : page->fields) {
      SCOPED_TRACE(std::string(page->name) + " " + std::string(field.name));
      std::string upper(field.label);
      // Only ASCII letters are raised, so the bytes of any other character in a label stay intact.
      for (char& c : upper) c = (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
      // Results are compared by address, so a label shared by two fields of a page would fail for
      // one of them.
      EXPECT_EQ(HeaderField(*page, field.name), &field);
      EXPECT_EQ(HeaderField(*page, field.label), &field);
      EXPECT_EQ(HeaderField(*page, upper), &field);
    }
  }
  const PageEntry& staffing = *FindAnyPage("staffing");
  EXPECT_EQ(HeaderField(staffing, "AHT (s)"), nullptr);
  EXPECT_EQ(HeaderField(staffing, "agents"), nullptr);
}

TEST(HeaderLinesTest, SepLinesAndRepeatedHeadersAreNoRows) {
  // A sep of 0 means the record is no sep= line. Read with ';', the line "sep=;" arrives already
  // split into "sep=" and an empty cell, so exactly that pair stands for the current delimiter,
  // while "sep=" alone or with two empty cells does not.
  const struct {
    std::vector<std::string> record;
    char delimiter;
    char sep;
  } seps[] = {
      {{"sep=;"}, ',', ';'},      {{"SEP=\t"}, ',', '\t'},
      {{"sep=", ""}, ';', ';'},   {{"sep=|"}, ';', '|'},
      {{"sep=x"}, ',', 0},        {{"sep=;;"}, ',', 0},
      {{"sep="}, ',', 0},         {{"sep=", "x"}, ',', 0},
      {{"traffic"}, ',', 0},      {{"sep"}, ',', 0},
      {{"sep=", "", ""}, ',', 0}, {{}, ',', 0},
  };
  for (const auto& c : seps) {
    SCOPED_TRACE(c.record.empty() ? "" : c.record[0]);
    EXPECT_EQ(SepLineDelimiter(c.record, c.delimiter), c.sep);
  }
  // Case and outer blanks do not count on either side, hence the blank in " Lines". The number of
  // cells does, and a byte order mark is ignored only at the start of the first cell.
  const std::vector<std::string> header = {"traffic", " Lines"};
  const struct {
    std::vector<std::string> record;
    bool repeated;
  } lines[] = {
      {{"TRAFFIC", "lines "}, true},
      {{"\xEF\xBB\xBFtraffic", "lines"}, true},
      {{"\xEF\xBB\xBF sep=", ""}, true},
      {{"traffic", "lines", ""}, false},
      {{"traffic\xEF\xBB\xBF", "lines"}, false},
      {{"10", "15"}, false},
      {{"sep=;"}, false},
  };
  for (const auto& c : lines) {
    SCOPED_TRACE(c.record[0]);
    EXPECT_EQ(IsRepeatedHeader(c.record, header), c.repeated);
  }
}

}  // namespace
}  // namespace zandrel
