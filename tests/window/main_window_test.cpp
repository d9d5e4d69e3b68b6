// The main window, its class, its icon and the tab control, as the running
// program shows them.

#include <windows.h>
// windows.h first: commctrl.h builds on it.
#include <commctrl.h>

#include "tests/window/window_fixture.h"

namespace zandrel {
namespace {

using MainWindowTest = WindowTest;

TEST_F(MainWindowTest, IsATitledFixedSizeWindowOfClassNormal0) {
  HWND main = app().MainWindow();
  EXPECT_EQ(ClassNameOf(main), "NORMAL0");
  EXPECT_EQ(WindowText(main), "Zandrel V2.2");
  EXPECT_EQ(GetParent(main), static_cast<HWND>(NULL));

  LONG style = GetWindowLongA(main, GWL_STYLE);
  const LONG kWanted = WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  // Masking with kWanted demands these four bits and tolerates others; the next check demands that
  // its four bits are all clear.
  EXPECT_EQ(style & kWanted, kWanted) << std::hex << style;
  EXPECT_EQ(style & (WS_THICKFRAME | WS_MAXIMIZEBOX | WS_CHILD | WS_POPUP), 0)
      << std::hex << style;

  RECT rect = {};
  GetWindowRect(main, &rect);
  // GetWindowRect measures the whole window, caption and frame included, so 380 x 550 is the outer
  // size and not the client area.
  EXPECT_EQ(rect.right - rect.left, 380);
  EXPECT_EQ(rect.bottom - rect.top, 550);
}

TEST_F(MainWindowTest, OffersNoSizingBorder) {
  HWND main = app().MainWindow();
  RECT rect = {};
  // The right and bottom of a RECT lie one past the window: at a width of 380 the last pixel
  // column is left + 379, hence the - 1 in the points below.
  GetWindowRect(main, &rect);
  // The outermost pixel of each edge and corner.
  const POINT kEdges[] = {
      {rect.left, (rect.top + rect.bottom) / 2},
      {rect.right - 1, (rect.top + rect.bottom) / 2},
      {(rect.left + rect.right) / 2, rect.bottom - 1},
      {rect.right - 1, rect.bottom - 1},
  };
  for (const POINT& point : kEdges) {
    DWORD_PTR hit = 0;
    // WM_NCHITTEST takes screen coordinates, which is what GetWindowRect returned, so the points
    // need no conversion. The timeout keeps a hung window from blocking the test.
    SendMessageTimeoutA(main, WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y),
                        SMTO_NORMAL, 5000, &hit);
    // The hit codes from HTLEFT to HTBOTTOMRIGHT are consecutive and cover the four sizing edges
    // and four sizing corners, so one range check rules out all eight.
    EXPECT_FALSE(hit >= HTLEFT && hit <= HTBOTTOMRIGHT)
        << "sizing hit " << hit << " at " << point.x << "," << point.y;
  }
}

TEST_F(MainWindowTest, ClassesHaveTheirStylesAndIcons) {
  HWND main = app().MainWindow();
  EXPECT_EQ(GetClassLongPtrA(main, GCL_STYLE),
            static_cast<ULONG_PTR>(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS));
  EXPECT_EQ(GetClassLongPtrA(main, GCL_CBWNDEXTRA), 0u);
  EXPECT_EQ(GetClassLongPtrA(main, GCL_CBCLSEXTRA), 0u);
  HWND page = app().Page();
  ASSERT_NE(page, static_cast<HWND>(NULL));
  // The page class has the same three style bits as the main window's class: 1 (CS_VREDRAW) + 2
  // (CS_HREDRAW) + 8 (CS_DBLCLKS) = 11.
  EXPECT_EQ(GetClassLongPtrA(page, GCL_STYLE), 11u);
  EXPECT_EQ(GetClassLongPtrA(page, GCL_CBWNDEXTRA), 0u);
}

TEST_F(MainWindowTest, TabControlFillsTheClientAreaWithThreeTabs) {
  HWND tab = app().TabControl();
  ASSERT_NE(tab, static_cast<HWND>(NULL));
  EXPECT_EQ(GetParent(tab), app().MainWindow());
  EXPECT_EQ(GetDlgCtrlID(tab), 0);
  // WS_CLIPSIBLINGS is masked out, so the control passes with or without it. What remains must be
  // exactly WS_CHILD | WS_VISIBLE: a border or a tab style bit would fail here.
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(tab, GWL_STYLE)) &
                ~static_cast<DWORD>(WS_CLIPSIBLINGS),
            0x50000000u);

  RECT client = {};
  GetClientRect(app().MainWindow(), &client);
  // Measured relative to the main window, so that it compares directly with the client rectangle,
  // whose left and top are always 0.
  RECT rect = RectIn(tab, app().MainWindow());
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.top, 0);
  EXPECT_EQ(rect.right, client.right);
  EXPECT_EQ(rect.bottom, client.bottom);

  // Fatal, so that the loop does not ask for captions of tabs that are not there.
  ASSERT_EQ(app().TabCount(), 3);
  for (const ExpectedPage& page : ExpectedPages()) {
    EXPECT_EQ(app().TabCaption(page.tabIndex), page.tabCaption);
  }
  EXPECT_EQ(app().SelectedTab(), 0);
}

TEST_F(MainWindowTest, StartsOnTheErlangBPageWithTheFocusInTraffic) {
  HWND page = app().Page();
  ASSERT_NE(page, static_cast<HWND>(NULL));
  EXPECT_EQ(WindowText(page), "TabWnd0");
  EXPECT_TRUE(IsWindowVisible(page));
  EXPECT_EQ(app().FocusedId(), 1011);
}

// One way of asking the main window to close. The name becomes part of the test's name, so it must
// be unique and made of letters and digits.
struct CloseWay {
  const char* name;
  UINT message;
  WPARAM wParam;
};

class CloseTest : public WindowTest,
                  public testing::WithParamInterface<CloseWay> {};

TEST_P(CloseTest, EndsTheProcessWithExitCodeZero) {
  // Leave something on a page, and another tab selected, to close from there.
  ShowTab(2);
  app().SetFieldText(1011, "10");
  EXPECT_EQ(app().Close(GetParam().message, GetParam().wParam), 0u);
}

INSTANTIATE_TEST_SUITE_P(Ways, CloseTest,
                         testing::Values(CloseWay{"CloseBox", WM_CLOSE, 0},
                                         CloseWay{"SystemMenu", WM_SYSCOMMAND,
                                                  SC_CLOSE}),
                         [](const testing::TestParamInfo<CloseWay>& info) {
                           // Gives, for example,
                           // Ways/CloseTest.EndsTheProcessWithExitCodeZero/SystemMenu.
                           return std::string(info.param.name);
                         });

// The icon resource 101 of zandrel.exe: one 32 x 32 image of 256 colours.
TEST(IconResourceTest, HoldsOne32By32ImageOf256Colours) {
  // Mapped as data only: no code of the program runs, which is why this is a plain TEST without a
  // window.
  HMODULE exe =
      LoadLibraryExA(ZandrelPath().c_str(), NULL, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(exe, static_cast<HMODULE>(NULL));
  // An icon is stored in two steps: the group resource lists the images, and each entry names the
  // RT_ICON resource that holds the pixels.
  HRSRC group = FindResourceA(exe, MAKEINTRESOURCEA(101),
                              MAKEINTRESOURCEA(14));  // RT_GROUP_ICON
  ASSERT_NE(group, static_cast<HRSRC>(NULL));
  // The pointer leads into the mapped module and needs no release of its own. The 16-bit fields
  // are put together from bytes, low byte first: 1, 0 reads as 1 | (0 << 8) = 1.
  const BYTE* dir =
      static_cast<const BYTE*>(LockResource(LoadResource(exe, group)));
  ASSERT_NE(dir, nullptr);
  // GRPICONDIR: reserved, type 1, count; then 14-byte entries.
  EXPECT_EQ(dir[2] | (dir[3] << 8), 1);
  // With a count of one, the entry right after the 6-byte header is the only one.
  EXPECT_EQ(dir[4] | (dir[5] << 8), 1);
  const BYTE* entry = dir + 6;
  EXPECT_EQ(entry[0], 32);                   // width
  EXPECT_EQ(entry[1], 32);                   // height
  EXPECT_EQ(entry[2], 0);                    // 0 colours here means 256
  EXPECT_EQ(entry[6] | (entry[7] << 8), 8);  // bits per pixel
  // The last two bytes of the 14-byte entry are the resource ID of the image, used for the second
  // lookup.
  int iconId = entry[12] | (entry[13] << 8);

  HRSRC icon = FindResourceA(exe, MAKEINTRESOURCEA(iconId),
                             MAKEINTRESOURCEA(3));  // RT_ICON
  ASSERT_NE(icon, static_cast<HRSRC>(NULL));
  const BITMAPINFOHEADER* header = static_cast<const BITMAPINFOHEADER*>(
      LockResource(LoadResource(exe, icon)));
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->biWidth, 32);
  EXPECT_EQ(header->biHeight, 64);  // image and mask
  EXPECT_EQ(header->biBitCount, 8);
  // Must come last: dir, entry and header all point into the module and are invalid from here on.
  FreeLibrary(exe);
}

}  // namespace
}  // namespace zandrel
