/*
 * Holds the window class, caption, style and position of the controls as one constant array per
 * page, and LayoutOf picks the array for a tab index. The result is a pointer and a count, not a
 * copy, and it stays valid for the whole program. Array order is creation order, which differs
 * from the order on screen, so position must be read from the coordinates.
 */
#include "pages/page_layouts.h"

namespace zandrel {
namespace {

using namespace control_style;

// After the caption, each row gives style, extended style, x, y, width and height. The fields
// stand 30 apart, at y 67, 97, 127 and 157, and the buttons continue that step at 187, 217 and
// 247. Right-aligned labels end just before the fields at x 152: label 1007 ends at 32 + 114 =
// 146.
constexpr ControlSpec kErlangBControls[] = {
    {1000, "STATIC", "", kPlain, 0, 31, 42, 300, 18},
    {1001, "STATIC", "Desired Blocking range 0.01%-99.99%", kPlain, 0, 31, 20,
     282, 18},
    {1002, "BUTTON", "Lines:n,Desired Blocking -> Traffic:a", kPlain, 0, 32,
     247, 300, 22},
    {1003, "BUTTON", "Traffic:a,Desired Blocking -> Lines:n", kPlain, 0, 32,
     217, 300, 22},
    {1004, "EDIT", "", kFixedField, kFieldEdge, 152, 157, 170, 20},
    {1005, "STATIC", "Desired Blocking(%)", kRightLabel, 0, 10, 156, 139, 18},
    {1006, "EDIT", "", kScrollingField, kFieldEdge, 152, 67, 170, 20},
    {1007, "STATIC", "Blocking:B(%)", kRightLabel, 0, 32, 67, 114, 18},
    {1008, "BUTTON", "Traffic:a,Lines:n -> Blocking:B ", kPlain, 0, 32, 187,
     300, 22},
    {1009, "EDIT", "", kScrollingField, kFieldEdge, 152, 127, 170, 20},
    {1010, "STATIC", "Lines:n", kRightLabel, 0, 32, 127, 115, 18},
    {1011, "EDIT", "", kScrollingField, kFieldEdge, 152, 97, 170, 20},
    {1012, "STATIC", "Traffic:a(erl)", kRightLabel, 0, 32, 97, 115, 18},
};

// IDs 1000 to 1012 have the same roles as on the Erlang B page, which lets both pages share one
// set of control constants. They are created in the reverse order, followed by the recall label
// and field. The recall row at y 188 takes the place of the first button, so the buttons move down
// to 218, 247 and 278. Other rows differ slightly too: field 1011 is at y 98 here but 97 there.
constexpr ControlSpec kExtendedErlangBControls[] = {
    {1012, "STATIC", "Traffic:a(erl)", kRightLabel, 0, 32, 98, 115, 18},
    {1011, "EDIT", "", kScrollingField, kFieldEdge, 152, 98, 170, 20},
    {1010, "STATIC", "Lines:n", kRightLabel, 0, 32, 128, 115, 18},
    {1009, "EDIT", "", kScrollingField, kFieldEdge, 152, 128, 170, 20},
    {1008, "BUTTON", "Traffic:a,Lines:n -> Blocking:B ", kPlain, 0, 32, 218,
     300, 22},
    {1007, "STATIC", "Blocking:B(%)", kRightLabel, 0, 32, 68, 115, 18},
    {1006, "EDIT", "", kScrollingField, kFieldEdge, 152, 67, 170, 20},
    {1005, "STATIC", "Desired Blocking(%)", kRightLabel, 0, 5, 158, 144, 18},
    {1004, "EDIT", "", kFixedField, kFieldEdge, 152, 158, 170, 20},
    {1003, "BUTTON", "Traffic:a,Desired Blocking -> Lines:n", kPlain, 0, 32,
     247, 300, 22},
    {1002, "BUTTON", "Lines:n,Desired Blocking -> Traffic:a", kPlain, 0, 32,
     278, 300, 22},
    {1001, "STATIC", "Desired Blocking range 0.01%-99.99%", kPlain, 0, 31, 18,
     300, 18},
    {1000, "STATIC", "", kPlain, 0, 31, 38, 300, 18},
    {1013, "STATIC", "Recall:r(%)", kRightLabel, 0, 32, 188, 115, 18},
    {1014, "EDIT", "", kScrollingField, kFieldEdge, 152, 188, 170, 20},
};

// An ID means something only together with its page: 1006 is the hold-time input here but the
// blocking result on the loss pages. Match labels to fields by y, not by array order: the output
// label "Wq (sec)" at y 444 belongs to 1034, although 1032, at y 464, comes first. The group boxes
// meet at 177 + 175 = 352 and end at x 216, just left of the buttons at 221. A row added to the
// input group must therefore move the output group down as well.
constexpr ControlSpec kErlangCControls[] = {
    // Input group labels.
    {1001, "STATIC", "a (erl)", kRightLabel, 0, 21, 191, 60, 18},
    {1007, "STATIC", "n", kRightLabel, 0, 21, 209, 60, 18},
    {1005, "STATIC", "P(>0) (%)", kRightLabel, 0, 21, 229, 63, 18},
    {1000, "STATIC", "h (sec)", kRightLabel, 0, 21, 269, 60, 18},
    {1013, "STATIC", "Wq (sec)", kRightLabel, 0, 21, 289, 61, 18},
    {1015, "STATIC", "Lq", kRightLabel, 0, 21, 249, 60, 18},
    {1016, "STATIC", "T (sec)", kRightLabel, 0, 21, 309, 60, 18},
    {1017, "STATIC", "P(>T) (%)", kRightLabel, 0, 21, 329, 64, 18},
    {1018, "BUTTON", "Input", kGroupBox, 0, 16, 177, 200, 175},
    // Input group fields.
    {1011, "EDIT", "", kDelayField, kFieldEdge, 86, 189, 120, 18},
    {1006, "EDIT", "", kDelayField, kFieldEdge, 86, 269, 120, 18},
    {1009, "EDIT", "", kDelayField, kFieldEdge, 86, 209, 120, 18},
    {1019, "EDIT", "", kDelayField, kFieldEdge, 86, 229, 120, 18},
    {1004, "EDIT", "", kDelayField, kFieldEdge, 86, 289, 120, 18},
    {1014, "EDIT", "", kDelayField, kFieldEdge, 86, 249, 120, 18},
    {1020, "EDIT", "", kDelayField, kFieldEdge, 86, 309, 120, 18},
    {1021, "EDIT", "", kDelayField, kDropField, 86, 329, 120, 18},
    // Output group.
    {1022, "STATIC", "a (erl)", kRightLabel, 0, 21, 366, 60, 18},
    {1023, "STATIC", "n", kRightLabel, 0, 21, 384, 60, 18},
    {1024, "STATIC", "P(>0) (%)", kRightLabel, 0, 21, 404, 63, 18},
    {1025, "STATIC", "Wq (sec)", kRightLabel, 0, 21, 444, 61, 18},
    {1026, "STATIC", "Lq", kRightLabel, 0, 21, 419, 60, 18},
    {1027, "STATIC", "P(>T) (%)", kRightLabel, 0, 21, 464, 64, 18},
    {1028, "EDIT", "", kDelayField, kFieldEdge, 86, 364, 120, 18},
    {1029, "EDIT", "", kDelayField, kFieldEdge, 86, 384, 120, 18},
    {1030, "EDIT", "", kDelayField, kFieldEdge, 86, 404, 120, 18},
    {1031, "EDIT", "", kDelayField, kFieldEdge, 86, 424, 120, 18},
    {1032, "EDIT", "", kDelayField, kFieldEdge, 86, 464, 120, 18},
    {1033, "BUTTON", "Output", kGroupBox, 0, 16, 352, 200, 137},
    {1034, "EDIT", "", kDelayField, kFieldEdge, 86, 444, 120, 18},
    // Buttons.
    {1008, "BUTTON", "a,n -> P(>0),Lq", kPlain, 0, 221, 222, 135, 22},
    {1003, "BUTTON", "P(>0),a -> n", kPlain, 0, 221, 252, 135, 22},
    {1002, "BUTTON", "P(>0),n -> a", kPlain, 0, 221, 312, 135, 22},
    {1035, "BUTTON", "a,n,h -> Wq", kPlain, 0, 221, 357, 135, 22},
    {1036, "BUTTON", "Wq,a,h -> n", kPlain, 0, 221, 387, 135, 22},
    {1037, "BUTTON", "Lq,a -> n", kPlain, 0, 221, 282, 135, 22},
    {1038, "BUTTON", "a,n,h,T -> P(>T)", kPlain, 0, 221, 431, 135, 22},
    {1039, "BUTTON", "P(>T),a,h,T -> n", kPlain, 0, 221, 462, 135, 22},
    // Explanation lines.
    {1040, "STATIC", "a:Traffic(erl) Input:<500,000,000, <n", kPlain, 0, 15, 16,
     256, 18},
    {1041, "STATIC", "n:Lines Input:<500,000,000, >a", kPlain, 0, 15, 37, 245,
     18},
    {1042, "STATIC", "P(>0)(%):Probability of a delay>0 Input:0.01-99.9",
     kPlain, 0, 15, 57, 370, 18},
    {1043, "STATIC", "h:Average call time(sec)", kPlain, 0, 15, 77, 180, 18},
    {1044, "STATIC", "Wq:Average wait time in the queue(sec)", kPlain, 0, 15,
     97, 282, 18},
    {1045, "STATIC", "Lq:Avearge number of callers queue", kPlain, 0, 15, 117,
     258, 18},
    {1046, "STATIC", "T:Wait time(sec)", kPlain, 0, 15, 137, 115, 18},
    {1047, "STATIC", "P(>T)(%):Probability of a delay>T Input:0.01-99.9",
     kPlain, 0, 15, 157, 342, 18},
    {1048, "BUTTON", "All Clear", kPlain, 0, 221, 182, 135, 22},
};

// Taking the array by reference lets the compiler deduce N, so the count follows the table when a
// row is added or removed: 13, 15 and 47 controls at present. A plain pointer parameter would lose
// the length.
template <int N>
constexpr PageLayout LayoutFrom(const ControlSpec (&controls)[N]) {
  return PageLayout{controls, N};
}

}  // namespace

PageLayout LayoutOf(int page) {
  switch (page) {
    case 0:
      return LayoutFrom(kErlangBControls);
    case 1:
      return LayoutFrom(kExtendedErlangBControls);
    // Takes tab index 2 and also any number outside the three pages, such as -1 or 3, so the
    // result always has controls and gives no sign of a bad index.
    default:
      return LayoutFrom(kErlangCControls);
  }
}

}  // namespace zandrel
