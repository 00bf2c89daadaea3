// Characters the control font's face lacks show through a face that has
// them in every control that draws text, not as the face's box.
#include "ControlsFixture.h"

#include <vector>

namespace kel::test {
namespace {

struct FallbackCase {
  const char* name;
  const char* cls;
  DWORD style;
};
void PrintTo(const FallbackCase& c, std::ostream* os) { *os << c.name; }

class ControlsTextFallbackTest : public ControlsTest, public ::testing::WithParamInterface<FallbackCase> {
 protected:
  // The client pixels of a 90 x 24 control of the case's class showing text.
  std::vector<COLORREF> Shown(const char* text, int id) {
    const FallbackCase& c = GetParam();
    HWND hwnd = Create(c.cls, text, c.style, 10, 10 + 30 * (id - 1), 90, 24, id);
    if (strcasecmp(c.cls, WC_LISTBOX) == 0) {
      ::SendMessage(hwnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
      m_headless->Pump();
    }
    std::vector<COLORREF> pixels;
    RECT client{};
    ::GetClientRect(hwnd, &client);
    for (int y = 0; y < client.bottom; ++y)
      for (int x = 0; x < client.right; ++x) pixels.push_back(m_headless->ClientPixel(hwnd, x, y));
    return pixels;
  }
};

TEST_P(ControlsTextFallbackTest, JapaneseIsNotDrawnAsBoxes) {
  // U+0378 is unassigned: every face shows its box for it.
  const std::vector<COLORREF> boxes = Shown("\xCD\xB8\xCD\xB8\xCD\xB8", 1);
  const std::vector<COLORREF> japanese = Shown("日本語", 2);
  EXPECT_NE(japanese, boxes);
}

INSTANTIATE_TEST_SUITE_P(Controls, ControlsTextFallbackTest,
                         ::testing::Values(FallbackCase{"Edit", WC_EDIT, WS_BORDER | ES_AUTOHSCROLL},
                                           FallbackCase{"ListBox", WC_LISTBOX, WS_BORDER},
                                           FallbackCase{"Static", WC_STATIC, SS_LEFT},
                                           FallbackCase{"Button", WC_BUTTON, BS_PUSHBUTTON}),
                         [](const ::testing::TestParamInfo<FallbackCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace kel::test
