// Big texts and long runs of tab changes: the window neither crashes nor
// truncates wrongly, and holds a flat number of windows and GDI objects.
#include <cstdio>

#include "tests/window/gui_object_counts.h"
#include "tests/window/window_fixture.h"

namespace zandrel {
namespace {

constexpr size_t kMegabyte = 1 << 20;

// "10" -> "10.000...0", one megabyte long, still reading as 10.
std::string Padded(const std::string& text) {
  std::string padded = text;
  if (padded.find('.') == std::string::npos) padded += '.';
  padded.resize(kMegabyte, '0');
  return padded;
}

bool PutOnClipboard(const std::string& text) {
  if (!OpenClipboard(NULL)) return false;
  EmptyClipboard();
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  char* data = static_cast<char*>(GlobalLock(memory));
  memcpy(data, text.c_str(), text.size() + 1);
  GlobalUnlock(memory);
  bool placed = SetClipboardData(CF_TEXT, memory) != NULL;
  CloseClipboard();
  return placed;
}

bool IsResponsive(HWND window) {
  DWORD_PTR result = 0;
  return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000,
                             &result) != 0;
}

bool IsInput(const ButtonCase& c, int id) {
  for (const FieldText& field : c.inputs) {
    if (field.id == id) return true;
  }
  return false;
}

std::string Expected(const ButtonCase& c, int id) {
  for (const FieldText& field : c.after) {
    if (field.id == id) return field.text;
  }
  return "";
}

bool ScrollsSideways(const ExpectedPage& page, int id) {
  for (const ExpectedControl& control : page.controls) {
    if (control.id == id) return (control.style & ES_AUTOHSCROLL) != 0;
  }
  return false;
}

// What is put on the clipboard for a field: one megabyte on one line for a
// field that scrolls. A field that does not scroll trims a paste one
// character at a time until it fits, which takes Wine's edit control minutes
// for a megabyte line; it gets a megabyte whose first line is the number
// (a single-line field takes the first line only).
std::string PasteFor(const ExpectedPage& page, int id, const char* number) {
  if (ScrollsSideways(page, id)) return Padded(number);
  std::string firstLine = number;
  if (firstLine.find('.') == std::string::npos) firstLine += '.';
  firstLine.resize(64, '0');
  std::string text = firstLine;
  text.append("\r\n");
  text.resize(kMegabyte, 'x');
  return text;
}

class PasteTest : public WindowTest,
                  public testing::WithParamInterface<ButtonCase> {};

// A paste goes through the field's own limits: what lands is a beginning of
// the pasted text, and the command still computes from it. (Whole megabyte
// texts, which no paste can bring, are in ShellInProcessBigTextTest.)
TEST_P(PasteTest, MegabytePastesAreCutAtTheFieldLimitAndStillCompute) {
  const ButtonCase& c = GetParam();
  const ExpectedPage& page = ExpectedPages()[c.tabIndex];
  ShowTab(c.tabIndex);
  for (const FieldText& field : c.inputs) {
    std::string text = PasteFor(page, field.id, field.text);
    ASSERT_TRUE(PutOnClipboard(text));
    DWORD start = GetTickCount();
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(app().Control(field.id), WM_PASTE, 0, 0, SMTO_NORMAL,
                        120000, &ignored);
    DWORD elapsed = GetTickCount() - start;
    std::string pasted = app().FieldText(field.id);
    EXPECT_FALSE(pasted.empty()) << "field " << field.id;
    EXPECT_EQ(text.compare(0, pasted.size(), pasted), 0)
        << "field " << field.id << " holds no beginning of the paste";
    EXPECT_EQ(pasted.find('\n'), std::string::npos);
    std::printf(
        "[ paste    ] page %d field %d kept %zu of %zu characters in %lu ms\n",
        c.tabIndex, field.id, pasted.size(), text.size(),
        static_cast<unsigned long>(elapsed));
  }
  app().ClickButton(c.buttonId);
  ASSERT_TRUE(IsResponsive(app().MainWindow()));
  for (int id : page.fields) {
    if (!IsInput(c, id)) {
      EXPECT_EQ(app().FieldText(id), Expected(c, id)) << "field " << id;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllButtons, PasteTest,
                         testing::ValuesIn(ButtonCases()),
                         [](const testing::TestParamInfo<ButtonCase>& info) {
                           return "Tab" + std::to_string(info.param.tabIndex) +
                                  "Button" +
                                  std::to_string(info.param.buttonId);
                         });

class ObjectCountTest : public WindowTest {
 protected:
  GuiObjectCounts Counts() {
    return CountGuiObjects(app().Process(), app().ProcessId());
  }

  // The counts once the window has gone idle: while it paints, a DC and its
  // regions are out of Wine's cache for a moment. The same count five times
  // in a row, 100 ms apart, is taken as the idle one.
  GuiObjectCounts IdleCounts() {
    GuiObjectCounts counts = Counts();
    for (int same = 1, wait = 0; same < 5 && wait < 200; ++wait) {
      Sleep(100);
      GuiObjectCounts next = Counts();
      same = next.gdiHeld == counts.gdiHeld ? same + 1 : 1;
      counts = next;
    }
    return counts;
  }

  // The counts once the objects of the last changes' paints are gone. A
  // leaked object never goes, so waiting up to twenty seconds for the count
  // to come back down to the one before hides none.
  GuiObjectCounts SettledCounts(const GuiObjectCounts& before) {
    GuiObjectCounts counts = Counts();
    for (int wait = 0;
         wait < 100 && (counts.gdiHeld < 0 || counts.gdiHeld > before.gdiHeld);
         ++wait) {
      Sleep(200);
      counts = Counts();
    }
    return counts;
  }

  static void Print(const char* when, const GuiObjectCounts& counts) {
    std::printf(
        "[ counts   ] %s: windows %d, GDI objects %d of the program (%d in "
        "the handle table, %d in Wine's window DC cache; GetGuiResources: "
        "GDI %lu, USER %lu)\n",
        when, counts.windows, counts.gdiHeld, counts.gdiObjects,
        counts.cachedDcObjects, static_cast<unsigned long>(counts.gdiReported),
        static_cast<unsigned long>(counts.userReported));
  }
};

TEST_F(ObjectCountTest, TwoThousandTabChangesLeaveTheCountsFlat) {
  constexpr int kChanges = 2000;
  // One round first, so that lazily made objects (tab tooltips, caret
  // bitmaps and the like) exist before the first count.
  for (int tab : {1, 2, 0}) app().SelectTab(tab);
  GuiObjectCounts before = IdleCounts();
  Print("before", before);
  ASSERT_GE(before.gdiHeld, 0) << "the GDI handle table cannot be read";
  DWORD start = GetTickCount();
  for (int change = 1; change <= kChanges; ++change) {
    app().SelectTab(change % 3);
  }
  DWORD elapsed = GetTickCount() - start;
  for (int tab : {1, 2, 0}) app().SelectTab(tab);
  ASSERT_EQ(app().SelectedTab(), 0);
  GuiObjectCounts after = SettledCounts(before);
  Print("after 2000 changes", after);
  std::printf("[ timing   ] %d tab changes took %lu ms\n", kChanges,
              static_cast<unsigned long>(elapsed));

  EXPECT_EQ(after.windows, before.windows);
  // Exact: a leak of even one object per hundred changes shows as twenty.
  EXPECT_GE(after.gdiHeld, 0) << "the GDI handle table cannot be read";
  EXPECT_LE(after.gdiHeld, before.gdiHeld);
  EXPECT_LE(after.gdiReported, before.gdiReported);
  EXPECT_LE(after.userReported, before.userReported);
  EXPECT_GT(before.windows, 13);  // main window, tab control, page, controls
}

}  // namespace
}  // namespace zandrel
