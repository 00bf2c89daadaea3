// Screenshots of a top-level window: its own pixels, and the visible
// top-level windows it owns drawn over it where they stand.
#include <platform/Screenshot.h>

#include "PaintSupport.h"

#include <platform/Png.h>
#include <platform/Surface.h>

#include <unistd.h>

namespace kel::test {
namespace {

constexpr COLORREF kFormColor = RGB(200, 30, 30);
constexpr COLORREF kPopupColor = RGB(30, 200, 30);
constexpr COLORREF kInnerColor = RGB(30, 30, 200);
constexpr COLORREF kStrangerColor = RGB(250, 250, 0);

class Screenshot : public WindowTest {
 protected:
  HWND Painted(int x, int y, int w, int h, HWND owner, COLORREF color, DWORD style = WS_POPUP | WS_VISIBLE) {
    HWND hwnd = CreateWindowEx(0, "Recorder", "shot", style, x, y, w, h, owner, nullptr, nullptr, nullptr);
    On(hwnd, Painter(color));
    return hwnd;
  }
  static COLORREF At(const Surface& s, int x, int y) { return ColorFromPixel(s.At(x, y)); }
  static std::vector<COLORREF> Colors(const Surface& s) {
    std::vector<COLORREF> out;
    for (int y = 0; y < s.Height(); ++y)
      for (int x = 0; x < s.Width(); ++x) out.push_back(At(s, x, y));
    return out;
  }
};

TEST_F(Screenshot, WindowAloneIsItsPresentedSurface) {
  HWND form = Painted(10, 20, 120, 80, nullptr, kFormColor, WS_POPUP | WS_VISIBLE | WS_BORDER);
  Painted(40, 40, 50, 50, nullptr, kStrangerColor);  // not owned: left out although it overlaps
  m_headless->Pump();
  const Surface shot = ComposeScreenshot(form);
  const Surface* presented = m_headless->Presented(form);
  ASSERT_NE(presented, nullptr);
  ASSERT_EQ(shot.Width(), 120);
  ASSERT_EQ(shot.Height(), 80);
  EXPECT_EQ(Colors(shot), Colors(*presented));
  EXPECT_EQ(At(shot, 60, 40), kFormColor);
}

TEST_F(Screenshot, OwnedPopupsAreDrawnWhereTheyStandAndWidenThePicture) {
  HWND form = Painted(10, 20, 120, 80, nullptr, kFormColor);
  // Hangs out of the form's bottom right by 30 pixels each way.
  HWND popup = Painted(100, 60, 50, 70, form, kPopupColor);
  Painted(110, 70, 10, 10, popup, kInnerColor);             // owned by what the form owns
  Painted(12, 22, 20, 20, form, kStrangerColor, WS_POPUP);  // hidden
  m_headless->Pump();
  const Surface shot = ComposeScreenshot(form);
  ASSERT_EQ(shot.Width(), 140);
  ASSERT_EQ(shot.Height(), 110);
  EXPECT_EQ(At(shot, 5, 5), kFormColor);
  EXPECT_EQ(At(shot, 95, 45), kPopupColor);    // over the form
  EXPECT_EQ(At(shot, 135, 105), kPopupColor);  // beyond it
  EXPECT_EQ(At(shot, 105, 55), kInnerColor);
  EXPECT_EQ(At(shot, 5, 105), GetSysColor(COLOR_APPWORKSPACE));  // under neither
  // The popup's own picture has only itself and what it owns.
  const Surface popupShot = ComposeScreenshot(popup);
  EXPECT_EQ(popupShot.Width(), 50);
  EXPECT_EQ(At(popupShot, 15, 15), kInnerColor);
}

TEST_F(Screenshot, SaveWritesTheComposedPictureAndRefusesWhatIsNoTopLevelWindow) {
  HWND form = Painted(10, 20, 120, 80, nullptr, kFormColor);
  Painted(100, 60, 50, 70, form, kPopupColor);
  m_headless->Pump();
  const std::string path = testing::TempDir() + "shot-" + std::to_string(::getpid()) + ".png";
  std::string error;
  ASSERT_TRUE(SaveScreenshot(form, path, &error)) << error;
  Surface read;
  ASSERT_TRUE(ReadPng(path, read, &error)) << error;
  EXPECT_EQ(Colors(read), Colors(ComposeScreenshot(form)));
  ::unlink(path.c_str());

  HWND child = Child(form, 1, RECT{0, 0, 10, 10});
  HWND stale = Painted(0, 0, 10, 10, nullptr, kFormColor);
  DestroyWindow(stale);
  for (HWND notTop : {child, stale}) {
    error.clear();
    EXPECT_FALSE(SaveScreenshot(notTop, path, &error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_EQ(ComposeScreenshot(notTop).Width(), 0);
  }
  EXPECT_NE(::access(path.c_str(), F_OK), 0);
}

}  // namespace
}  // namespace kel::test
