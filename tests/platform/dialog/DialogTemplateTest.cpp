// Templates to windows: dialog units through the font's base units, the
// client size, items in their places with their font, child dialogs, and
// the registry of dialog resources.
#include "DialogFixture.h"

#include <platform/Gdi.h>

namespace kel::test {
namespace {

// The About box as its table gives it (the bitmap left out).
DLGTEMPLATE AboutTemplate(WORD pointsize) {
  DLGTEMPLATE t = ModalTemplate("About KelGrid Control", 260, 55,
                                {
                                    {WC_STATIC, "KelGrid Control, Version 1.0", IDC_STATIC, 40, 10, 170, 8, kVisible},
                                    {WC_BUTTON, "OK", IDOK, 221, 7, 32, 14, kDefPush},
                                });
  t.pointsize = pointsize;
  t.style |= WS_VISIBLE;
  return t;
}

RECT ItemRectInDialog(HWND hDlg, HWND item) {
  RECT r{};
  ::GetWindowRect(item, &r);
  ::MapWindowPoints(nullptr, hDlg, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

struct UnitsCase {
  WORD pointsize;
  int fontHeight;  // pixels of the stand-in face: ten elevenths of 8 pt's 11 px at 96 dpi
  int baseX, baseY;
};

class DialogUnitsTest : public DialogTest, public ::testing::WithParamInterface<UnitsCase> {};

TEST_P(DialogUnitsTest, UnitsAreQuartersAndEighthsOfTheFontsBaseUnits) {
  const UnitsCase& c = GetParam();
  const DLGTEMPLATE t = AboutTemplate(c.pointsize);
  HWND hDlg = ::CreateDialogIndirect(nullptr, &t, m_parent, nullptr);
  ASSERT_NE(hDlg, nullptr);

  // The base units, measured here from the dialog's own font: the classic
  // face's metric stand-in.
  HFONT font = reinterpret_cast<HFONT>(::SendMessage(hDlg, WM_GETFONT, 0, 0));
  LOGFONT lf{};
  ASSERT_TRUE(::GetObject(font, sizeof lf, &lf));
  EXPECT_EQ(lf.lfHeight, -c.fontHeight);
  EXPECT_STREQ(lf.lfFaceName, "Liberation Sans");
  HDC dc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, font);
  TEXTMETRIC tm{};
  ::GetTextMetrics(dc, &tm);
  SIZE letters{};
  ::GetTextExtentPoint32(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &letters);
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  EXPECT_EQ(tm.tmHeight, c.baseY);
  EXPECT_EQ((letters.cx / 26 + 1) / 2, c.baseX);

  RECT units{4, 8, 264, 63};
  ASSERT_TRUE(::MapDialogRect(hDlg, &units));
  EXPECT_EQ(units.left, c.baseX);
  EXPECT_EQ(units.top, c.baseY);
  EXPECT_EQ(units.right, (264 * c.baseX + 2) / 4);
  EXPECT_EQ(units.bottom, (63 * c.baseY + 4) / 8);

  RECT client{};
  ::GetClientRect(hDlg, &client);
  EXPECT_EQ(client.right, (260 * c.baseX + 2) / 4);
  EXPECT_EQ(client.bottom, (55 * c.baseY + 4) / 8);
  const RECT ok = ItemRectInDialog(hDlg, ::GetDlgItem(hDlg, IDOK));
  EXPECT_EQ(ok.left, (221 * c.baseX + 2) / 4);
  EXPECT_EQ(ok.top, (7 * c.baseY + 4) / 8);
  EXPECT_EQ(ok.bottom - ok.top, (14 * c.baseY + 4) / 8);  // a size maps on its own

  // Every item draws with the dialog's font.
  auto dialogFont = ::SendMessage(hDlg, WM_GETFONT, 0, 0);
  EXPECT_NE(dialogFont, 0);
  EXPECT_EQ(::SendDlgItemMessage(hDlg, IDOK, WM_GETFONT, 0, 0), dialogFont);
  ::DestroyWindow(hDlg);
}

// Liberation Sans stands in for "MS Sans Serif": at 8 points the classic
// face's 6-pixel base unit.
INSTANTIATE_TEST_SUITE_P(Fonts, DialogUnitsTest, ::testing::Values(UnitsCase{8, 10, 6, 11}, UnitsCase{10, 12, 7, 14}));

TEST_F(DialogTest, ChildDialogSitsInItsParentAndJoinsItsNavigation) {
  DLGTEMPLATE page;
  page.style = WS_CHILD | WS_VISIBLE | DS_CONTROL;
  page.x = 10;
  page.y = 20;
  page.cx = 100;
  page.cy = 40;
  page.typeface = "MS Sans Serif";
  page.pointsize = 8;
  page.items = {{WC_EDIT, "", 501, 5, 5, 40, 14, kEdit}, {WC_EDIT, "", 502, 50, 5, 40, 14, kEdit}};
  DLGTEMPLATE frame = ModalTemplate("Frame", 200, 120, {{WC_BUTTON, "OK", IDOK, 143, 100, 50, 14, kDefPush}});
  frame.style |= WS_VISIBLE;
  HWND hFrame = ::CreateDialogIndirect(nullptr, &frame, m_parent, nullptr);
  ASSERT_NE(hFrame, nullptr);
  HWND hPage = ::CreateDialogIndirect(nullptr, &page, hFrame, nullptr);
  ASSERT_NE(hPage, nullptr);
  EXPECT_EQ(::GetParent(hPage), hFrame);
  RECT r = ItemRectInDialog(hFrame, hPage);
  RECT expected{10, 20, 110, 60};
  ::MapDialogRect(hPage, &expected);
  EXPECT_EQ(r.left, expected.left);
  EXPECT_EQ(r.top, expected.top);

  HWND first = ::GetDlgItem(hPage, 501), second = ::GetDlgItem(hPage, 502), ok = ::GetDlgItem(hFrame, IDOK);
  EXPECT_EQ(::GetNextDlgTabItem(hFrame, ok, FALSE), first);
  EXPECT_EQ(::GetNextDlgTabItem(hFrame, first, FALSE), second);
  EXPECT_EQ(::GetNextDlgTabItem(hFrame, second, FALSE), ok);
  EXPECT_EQ(::GetNextDlgTabItem(hFrame, first, TRUE), ok);
  // Tab typed in the page goes through the frame's navigation.
  ::SetFocus(second);
  Press("Tab");
  EXPECT_EQ(::GetFocus(), ok);
  ::DestroyWindow(hFrame);
  EXPECT_FALSE(::IsWindow(hPage));
}

TEST_F(DialogTest, ResourceTemplatesAreFoundByModuleAndId) {
  static const DLGTEMPLATE about = AboutTemplate(8);
  static const DLGTEMPLATE other = AboutTemplate(10);
  auto* module = reinterpret_cast<HINSTANCE>(0x1000);
  auto* second = reinterpret_cast<HINSTANCE>(0x2000);
  RegisterDialogTemplate(module, 1, &about);
  RegisterDialogTemplate(second, 1, &other);
  EXPECT_EQ(FindDialogTemplate(module, 1), &about);
  EXPECT_EQ(FindDialogTemplate(second, 1), &other);
  EXPECT_NE(FindDialogTemplate(nullptr, 1), nullptr);
  EXPECT_EQ(FindDialogTemplate(module, 2), nullptr);
  UnregisterDialogTemplates(second);
  EXPECT_EQ(FindDialogTemplate(second, 1), &about) << "another module's template with that ID";
  UnregisterDialogTemplates(module);
  EXPECT_EQ(FindDialogTemplate(nullptr, 1), nullptr);

  RegisterDialogTemplate(module, 1, &about);
  CDialog dlg(1, CWnd::FromHandle(m_parent));
  Script({Keys("Return")});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  UnregisterDialogTemplates(module);
  CDialog missing(77);
  EXPECT_EQ(missing.DoModal(), -1);
}

}  // namespace
}  // namespace kel::test
