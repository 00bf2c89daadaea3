#include "ControlsFixture.h"

namespace kel::test {
namespace {

// A static control lets clicks through to what lies under it unless it asks
// for them with SS_NOTIFY.
TEST_F(ControlsTest, StaticTakesClicksOnlyWithNotify) {
  HWND plain = Create(WC_STATIC, "Rows:", SS_LEFT, 10, 10, 60, 16, 5);
  HWND notify = Create(WC_STATIC, "Click", SS_LEFT | SS_NOTIFY, 10, 40, 60, 16, 6);
  m_headless->Click(plain, 5, 5);
  EXPECT_EQ(s_parentClicks, 1);  // the click went through to the parent
  m_headless->Click(notify, 5, 5);
  EXPECT_EQ(CodesFrom(6), std::vector<WORD>{STN_CLICKED});
  EXPECT_EQ(s_parentClicks, 1);
  EXPECT_EQ(::SendMessage(plain, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
}

TEST_F(ControlsTest, StaticRepaintsWithNewText) {
  HWND label = Create(WC_STATIC, "", SS_LEFT, 10, 10, 80, 16, 5);
  const COLORREF before = m_headless->ClientPixel(label, 3, 8);
  ::SetWindowText(label, "\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88");  // full blocks cover the first pixels
  m_headless->Pump();
  EXPECT_EQ(Text(label), "\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88");
  EXPECT_NE(m_headless->ClientPixel(label, 3, 8), before);
}

}  // namespace
}  // namespace kel::test
