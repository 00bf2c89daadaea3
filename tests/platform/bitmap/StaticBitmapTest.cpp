// Static controls of style SS_BITMAP: the bitmap their text names, loaded
// from the module they were made for, the size they take, centring,
// STM_SETIMAGE and STM_GETIMAGE, who deletes which bitmap, and a dialog item
// finding its bitmap in the dialog's module.
#include "TestBitmaps.h"

#include "platform/controls/ControlsFixture.h"

#include <platform/Dialog.h>

namespace kel::test {
namespace {

// Adds two modules' bitmaps and a known background colour to the controls fixture, which provides
// the parent window and the headless backend. Module A has IDs 7 and 8, module B only ID 3, so a
// lookup in the wrong module shows up as a missing or unexpected picture.
class StaticBitmapTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    RegisterBitmapResource(kModuleA, 7, &MakeGradient);
    RegisterBitmapResource(kModuleA, 8, &MakeBlue);
    RegisterBitmapResource(kModuleB, 3, &MakeBlue);
    s_brush = ::CreateSolidBrush(kBackground);
  }
  void TearDown() override {
    // The base fixture is torn down first, before the registrations and the brush it was using go:
    // the reverse of SetUp.
    ControlsTest::TearDown();
    UnregisterBitmapResources(kModuleA);
    UnregisterBitmapResources(kModuleB);
    ::DeleteObject(s_brush);
  }

  // Creates the control at (10, 20) with a size of 40 by 30, which differs from both pictures, so
  // a test can tell a kept size from an adopted one. The module passed as the window's instance
  // decides whose bitmaps the name is looked up in. Pumping handles pending messages, painting
  // included, before pixels are read.
  HWND CreateBitmapStatic(const char* name, DWORD style, HINSTANCE module = kModuleA) {
    HWND hwnd = ::CreateWindowEx(0, WC_STATIC, name, WS_CHILD | WS_VISIBLE | SS_BITMAP | style, 10, 20, 40, 30,
                                 m_parent, nullptr, module, nullptr);
    EXPECT_NE(hwnd, nullptr);
    m_headless->Pump();
    return hwnd;
  }
  static SIZE ClientSize(HWND hwnd) {
    RECT rc{};
    ::GetClientRect(hwnd, &rc);
    // A client rectangle starts at (0, 0), so right and bottom are the width and height.
    return SIZE{rc.right, rc.bottom};
  }
  // The message only reports the handle; it doesn't hand the bitmap over to the caller.
  static HBITMAP Image(HWND hwnd) {
    return reinterpret_cast<HBITMAP>(::SendMessage(hwnd, STM_GETIMAGE, IMAGE_BITMAP, 0));
  }

  // Neither picture contains this colour: the gradient's blue part is 0x40 throughout and the
  // other picture is pure blue. A pixel of this colour is therefore one that the bitmap doesn't
  // cover.
  static constexpr COLORREF kBackground = RGB(0x11, 0x22, 0x33);
};

TEST_F(StaticBitmapTest, ShowsTheNamedBitmapAtItsOwnSize) {
  // Without SS_CENTERIMAGE the control takes the bitmap's size, shrinking from 40 by 30 to 24 by
  // 17.
  HWND picture = CreateBitmapStatic("#7", 0);
  HBITMAP image = Image(picture);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(BitmapSize(image).cx, 24);
  EXPECT_EQ(ClientSize(picture).cx, 24);
  EXPECT_EQ(ClientSize(picture).cy, 17);
  // The window rectangle is in screen coordinates. Only its top-left corner is converted to the
  // parent's, since only the position is compared.
  RECT where{};
  ::GetWindowRect(picture, &where);
  ::ScreenToClient(m_parent, reinterpret_cast<POINT*>(&where));
  EXPECT_EQ(where.left, 10) << "the control keeps its place";
  EXPECT_EQ(where.top, 20);
  for (POINT p : {POINT{0, 0}, POINT{23, 0}, POINT{12, 8}, POINT{23, 16}})
    EXPECT_EQ(m_headless->ClientPixel(picture, p.x, p.y), GradientPixel(p.x, p.y)) << p.x << "," << p.y;
  // The control holds a bitmap, so a request for an icon gets 0.
  EXPECT_EQ(::SendMessage(picture, STM_GETIMAGE, IMAGE_ICON, 0), 0);

  ::DestroyWindow(picture);
  EXPECT_EQ(::GetObjectType(image), 0u) << "the control deletes the bitmap it loaded";
}

TEST_F(StaticBitmapTest, CentreImageKeepsTheSizeAndCentresTheBitmap) {
  HWND picture = CreateBitmapStatic("#8", SS_CENTERIMAGE);  // 8 by 5 in 40 by 30
  EXPECT_EQ(ClientSize(picture).cx, 40);
  EXPECT_EQ(ClientSize(picture).cy, 30);
  // The left margin is (40 - 8) / 2 = 16 and the top one (30 - 5) / 2 = 12, rounded down. The
  // picture thus fills columns 16 to 23 and rows 12 to 16; the two background points lie just
  // outside its opposite corners.
  EXPECT_EQ(m_headless->ClientPixel(picture, 16, 12), RGB(0, 0, 0xFF));
  EXPECT_EQ(m_headless->ClientPixel(picture, 23, 16), RGB(0, 0, 0xFF));
  EXPECT_EQ(m_headless->ClientPixel(picture, 15, 12), kBackground);
  EXPECT_EQ(m_headless->ClientPixel(picture, 24, 17), kBackground);
}

// A name the module has no bitmap for (or one of another module) leaves the
// control empty at the size it was given.
TEST_F(StaticBitmapTest, AMissingBitmapLeavesTheControlEmpty) {
  // These controls are made for module A, so "#3" fails although module B has that ID.
  for (HWND picture : {CreateBitmapStatic("#3", 0), CreateBitmapStatic("#99", 0), CreateBitmapStatic("", 0)}) {
    EXPECT_EQ(Image(picture), nullptr);
    EXPECT_EQ(ClientSize(picture).cx, 40);
    EXPECT_EQ(m_headless->ClientPixel(picture, 1, 1), kBackground);
  }
  HWND other = CreateBitmapStatic("#3", 0, kModuleB);
  EXPECT_EQ(ClientSize(other).cx, 8) << "module B's own bitmap 3";
}

TEST_F(StaticBitmapTest, SetImageHandsBackThePreviousBitmap) {
  HWND picture = CreateBitmapStatic("#7", 0);
  HBITMAP loaded = Image(picture);
  HBITMAP mine = MakeBlue();
  // The kind in wParam must match: with IMAGE_ICON the control refuses the handle, returns 0 and
  // keeps its bitmap.
  EXPECT_EQ(::SendMessage(picture, STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(mine)), 0);
  EXPECT_EQ(Image(picture), loaded) << "an icon is no bitmap";

  // The result is the bitmap shown until now, and it passes to the caller. From here on the
  // control deletes neither handle, so the test frees both at the end.
  const LRESULT previous = ::SendMessage(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(mine));
  EXPECT_EQ(reinterpret_cast<HBITMAP>(previous), loaded);
  EXPECT_EQ(Image(picture), mine);
  // The control has to repaint before the new picture's pixels can be read.
  m_headless->Pump();
  EXPECT_EQ(ClientSize(picture).cx, 8);
  EXPECT_EQ(ClientSize(picture).cy, 5);
  // (7, 4) is the last pixel of the 8 by 5 picture.
  EXPECT_EQ(m_headless->ClientPixel(picture, 7, 4), RGB(0, 0, 0xFF));

  ::DestroyWindow(picture);
  EXPECT_EQ(::GetObjectType(mine), OBJ_BITMAP) << "the caller's bitmap stays the caller's";
  EXPECT_EQ(::GetObjectType(loaded), OBJ_BITMAP) << "a bitmap handed back is the caller's";
  ::DeleteObject(mine);
  ::DeleteObject(loaded);
}

TEST_F(StaticBitmapTest, NewTextLoadsTheBitmapItNames) {
  HWND picture = CreateBitmapStatic("#8", 0);
  // Kept so that its deletion can be checked. Unlike STM_SETIMAGE, a change of text hands nothing
  // back, so the control has to delete the old bitmap itself.
  HBITMAP first = Image(picture);
  ::SetWindowText(picture, "#7");
  m_headless->Pump();
  EXPECT_EQ(ClientSize(picture).cx, 24);
  EXPECT_EQ(m_headless->ClientPixel(picture, 12, 8), GradientPixel(12, 8));
  EXPECT_EQ(::GetObjectType(first), 0u) << "the replaced bitmap it loaded is deleted";
}

TEST_F(StaticBitmapTest, SunkenFrameGoesAroundTheBitmap) {
  HWND picture = CreateBitmapStatic("#8", SS_SUNKEN);
  // The frame takes one pixel on each side and lies inside the client area: 8 + 2 = 10 and 5 + 2 =
  // 7. The bitmap therefore runs from (1, 1) to (8, 5), with frame pixels at (0, 0) and (9, 6).
  EXPECT_EQ(ClientSize(picture).cx, 10);
  EXPECT_EQ(ClientSize(picture).cy, 7);
  EXPECT_EQ(m_headless->ClientPixel(picture, 1, 1), RGB(0, 0, 0xFF));
  EXPECT_EQ(m_headless->ClientPixel(picture, 8, 5), RGB(0, 0, 0xFF));
  EXPECT_NE(m_headless->ClientPixel(picture, 0, 0), RGB(0, 0, 0xFF));
  EXPECT_NE(m_headless->ClientPixel(picture, 9, 6), RGB(0, 0, 0xFF));
}

// A dialog item names the bitmap of the module the dialog is made for.
TEST_F(StaticBitmapTest, ADialogItemShowsItsModulesBitmap) {
  // The item's text "#7" names the bitmap, and 10 is the ID by which GetDlgItem finds it. The
  // template holds no module, so the same one serves both passes of the loop.
  const DLGTEMPLATE t = {.title = "Pictures",
                         .style = WS_POPUP | WS_CAPTION,
                         .cx = 100,
                         .cy = 40,
                         .typeface = "MS Sans Serif",
                         .pointsize = 8,
                         .items = {{WC_STATIC, "#7", 10, 7, 7, 16, 10, SS_BITMAP | WS_VISIBLE}}};
  for (HINSTANCE module : {kModuleA, kModuleB}) {
    HWND dialog = ::CreateDialogIndirectParam(module, &t, m_parent, nullptr, 0);
    ASSERT_NE(dialog, nullptr);
    HWND item = ::GetDlgItem(dialog, 10);
    // Module B has no bitmap 7 in this fixture, so its dialog's item stays empty.
    const bool hasBitmap = module == kModuleA;
    EXPECT_EQ(Image(item) != nullptr, hasBitmap);
    if (hasBitmap) {
      EXPECT_EQ(ClientSize(item).cx, 24);
    }
    ::DestroyWindow(dialog);
  }
}

}  // namespace
}  // namespace kel::test
