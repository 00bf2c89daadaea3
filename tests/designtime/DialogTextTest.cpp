// Text in the design-time dialogs: every caption shows whole at the geometry
// its template gives it (a label on its lines, a button's or box's caption
// on one line beside what the control draws around it), and the fields have
// the sunken edge with their text clear of it.
#include "platform/dialog/DialogFixture.h"
#include "resources/ColumnHeadingDialog.h"
#include "resources/DropListDataDialog.h"
#include "resources/PropPageDialog.h"
#include "resources/RowHeadingDialog.h"

#include <platform/Controls.h>
#include <platform/Gdi.h>

#include <algorithm>
#include <string>
#include <strings.h>

namespace kel::test {
namespace {

constexpr int kBoxAndGap = 13 + 4;  // a check box or radio button beside its caption

struct FitCase {
  const char* name;
  const DLGTEMPLATE& (*dialog)();
};
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class DialogTextFitTest : public DialogTest, public ::testing::WithParamInterface<FitCase> {
 protected:
  static std::string ClassOf(HWND hWnd) {
    char name[64] = "";
    ::GetClassName(hWnd, name, sizeof name);
    return name;
  }
  static std::string TextOf(HWND hWnd) {
    std::string text(static_cast<std::size_t>(::GetWindowTextLength(hWnd)) + 1, '\0');
    text.resize(static_cast<std::size_t>(::GetWindowText(hWnd, text.data(), static_cast<int>(text.size()))));
    return text;
  }
};

TEST_P(DialogTextFitTest, EveryCaptionShowsWhole) {
  const DLGTEMPLATE& t = GetParam().dialog();
  // The property page, a child dialog, is made inside the owner window.
  HWND hDlg = ::CreateDialogIndirect(nullptr, &t, m_parent, nullptr);
  ASSERT_NE(hDlg, nullptr);
  HDC dc = ::CreateCompatibleDC(nullptr);
  int captions = 0;
  for (HWND item = ::GetWindow(hDlg, GW_CHILD); item != nullptr; item = ::GetWindow(item, GW_HWNDNEXT)) {
    const std::string text = TextOf(item);
    const std::string cls = ClassOf(item);
    const DWORD style = static_cast<DWORD>(::GetWindowLongPtr(item, GWL_STYLE));
    const bool label = strcasecmp(cls.c_str(), WC_STATIC) == 0;
    const bool button = strcasecmp(cls.c_str(), WC_BUTTON) == 0 && (style & 0x0F) != BS_GROUPBOX;
    if (text.empty() || !(label || button)) continue;
    SCOPED_TRACE(text);
    ++captions;
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessage(item, WM_GETFONT, 0, 0)));
    RECT client{};
    ::GetClientRect(item, &client);
    RECT need{0, 0, client.right, 0};
    if (label) {
      ::DrawText(dc, text.c_str(), -1, &need, DT_CALCRECT | DT_WORDBREAK);
    } else {
      ::DrawText(dc, text.c_str(), -1, &need, DT_CALCRECT | DT_SINGLELINE);
      const DWORD type = style & 0x0F;
      if (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON) need.right += kBoxAndGap;
    }
    ::SelectObject(dc, old);
    EXPECT_LE(need.right, client.right) << "too wide for its " << client.right << " pixels";
    EXPECT_LE(need.bottom, client.bottom) << "its lines need " << need.bottom << " of " << client.bottom << " rows";
  }
  EXPECT_GT(captions, 0);
  ::DeleteDC(dc);
  ::DestroyWindow(hDlg);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogTextFitTest,
                         ::testing::Values(FitCase{"PropertyPage", &res::PropPageTemplate},
                                           FitCase{"ColumnHeading", &res::ColumnHeadingTemplate},
                                           FitCase{"RowHeading", &res::RowHeadingTemplate},
                                           FitCase{"DropListData", &res::DropListDataTemplate}),
                         [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST_F(DialogTest, FieldsHaveTheSunkenEdgeAndTheirTextKeepsClearOfIt) {
  DLGTEMPLATE t = res::ColumnHeadingTemplate();
  t.style |= WS_VISIBLE;
  HWND hDlg = ::CreateDialogIndirect(nullptr, &t, m_parent, nullptr);
  ASSERT_NE(hDlg, nullptr);
  HWND field = ::GetDlgItem(hDlg, res::IDC_COLUMN_HEADING);
  ASSERT_NE(field, nullptr);
  ::SetWindowText(field, "Wages");
  m_headless->Pump();
  const Surface* shot = m_headless->Presented(hDlg);
  ASSERT_NE(shot, nullptr);

  RECT dialog{}, box{};
  ::GetWindowRect(hDlg, &dialog);
  ::GetWindowRect(field, &box);
  const int left = box.left - dialog.left, top = box.top - dialog.top;
  auto at = [&](int x, int y) { return ColorFromPixel(shot->At(left + x, top + y)); };
  // The sunken edge: shadow outside, dark shadow inside, at the top left.
  EXPECT_EQ(at(0, 0), ::GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(at(1, 1), ::GetSysColor(COLOR_3DDKSHADOW));
  EXPECT_EQ(at(box.right - box.left - 1, box.bottom - box.top - 1), ::GetSysColor(COLOR_BTNHIGHLIGHT));

  // The first ink of "Wages" leaves a margin inside the edge on both sides.
  int inkLeft = 1000, inkTop = 1000;
  for (int y = 2; y < box.bottom - box.top - 2; ++y)
    for (int x = 2; x < box.right - box.left - 2; ++x)
      if (at(x, y) != ::GetSysColor(COLOR_WINDOW)) {
        inkLeft = std::min(inkLeft, x);
        inkTop = std::min(inkTop, y);
      }
  EXPECT_GE(inkLeft, 2 + 2);
  EXPECT_GE(inkTop, 2 + 2);
  EXPECT_LT(inkLeft, 1000);
  ::DestroyWindow(hDlg);
}

}  // namespace
}  // namespace kel::test
