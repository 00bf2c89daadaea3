// The gallery dialog, with its dropped list, against its reference image.
#include "DialogFixture.h"

#include <platform/Screenshot.h>
#include <platform/Surface.h>

#include "GalleryDialog.h"

namespace kel::test {
namespace {

// Creates the gallery modelessly from a copy of its template, adding WS_VISIBLE there so that the
// shared template stays unchanged, then checks the dropped list, the focus and the pushed button
// before comparing the composed screenshot with the golden image.
TEST_F(DialogTest, GalleryShowsEveryControlInItsStates) {
  DLGTEMPLATE shown = *CGalleryDlg::GalleryTemplate();
  shown.style |= WS_VISIBLE;
  CGalleryDlg dlg;
  ASSERT_TRUE(dlg.CreateIndirect(&shown, CWnd::FromHandle(m_parent)));
  m_headless->Pump();
  EXPECT_TRUE(dlg.SendDlgItemMessage(CGalleryDlg::IDC_DROPPED, CB_GETDROPPEDSTATE));
  EXPECT_EQ(FocusId(), 1030);
  EXPECT_TRUE(dlg.SendDlgItemMessage(1003, BM_GETSTATE) & BST_PUSHED);
  const Surface shot = ComposeScreenshot(dlg.m_hWnd);
  EXPECT_TRUE(MatchesGolden(shot, "dialog_gallery"));
  dlg.DestroyWindow();
}

}  // namespace
}  // namespace kel::test
