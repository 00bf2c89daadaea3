// The grid in a real SDL window on a private X server: Ctrl+C puts the
// selection on the X clipboard, where xclip reads it, and text that xclip
// serves is pasted into the grid with Ctrl+V.
#include <gtest/gtest.h>
#include <platform/User.h>

#include <memory>
#include <string>

#include "e2e/SdlOnXServer.h"
#include "grid/GridCtrl.h"

namespace kel::e2e {
namespace {

class GridClipboardE2eTest : public SdlOnXServerTest {
 protected:
  void SetUp() override {
    SdlOnXServerTest::SetUp();
    if (IsSkipped()) return;
    m_parent = CreateWindowEx(0, "STATIC", "grid", WS_POPUP, 100, 80, 400, 240, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(m_parent, nullptr);
    m_grid = std::make_unique<CGridCtrl>(5, 4, 1, 1);
    ASSERT_TRUE(m_grid->Create(CRect(0, 0, 400, 240), CWnd::FromHandle(m_parent), 3424, WS_CHILD | WS_VISIBLE));
    for (int r = 1; r < 5; ++r)
      for (int c = 1; c < 4; ++c) m_grid->SetCellText(r, c, (std::to_string(r) + std::to_string(c)).c_str());
    ShowWindow(m_parent, SW_SHOW);
    m_grid->SetFocus();
    UpdateWindow(m_parent);
    Pump([] { return false; }, 50);
  }
  void TearDown() override {
    m_grid.reset();
    if (m_parent) DestroyWindow(m_parent);
  }

  void Key(const std::string& key) { ASSERT_EQ(s_server->Run({"xdotool", "key", key}).status, 0) << key; }

  HWND m_parent = nullptr;
  std::unique_ptr<CGridCtrl> m_grid;
};

TEST_F(GridClipboardE2eTest, CtrlCPutsTheSelectionWhereAnotherProgramReadsIt) {
  m_grid->SetCellText(2, 2, "");
  m_grid->SetCurrentCell(1, 1);  // the grid's keys act only with a current cell
  m_grid->SetSelectionSpan(1, 1, 2, 3);
  const std::string expected = "11\t12\t13\n21\t \t23";
  Key("ctrl+c");
  ASSERT_TRUE(Pump([&] { return ClipboardText() == expected; })) << "ours: " << ClipboardText();

  // xclip asks us for the text: the loop keeps running to answer.
  const ToolResult read = RunWhilePumping({"xclip", "-o", "-selection", "clipboard"});
  ASSERT_EQ(read.status, 0);
  EXPECT_EQ(read.output, expected);
}

TEST_F(GridClipboardE2eTest, CtrlVPastesTextAnotherProgramServes) {
  // Another program's line ends: CR LF, one line ending in a TAB.
  const std::string theirs = "p\tq\t\r\nr\ts\r\n";
  ASSERT_EQ(s_server->Run({"xclip", "-i", "-selection", "clipboard"}, theirs).status, 0);
  ASSERT_TRUE(Pump([&] { return ClipboardText() == theirs; })) << "ours: " << ClipboardText();

  m_grid->SetCurrentCell(2, 1);
  Key("ctrl+v");
  ASSERT_TRUE(Pump([&] { return m_grid->GetCellText(3, 2) == CString("s"); })) << m_grid->GetCellText(3, 2);
  EXPECT_EQ(m_grid->GetCellText(2, 1), CString("p"));
  EXPECT_EQ(m_grid->GetCellText(2, 2), CString("q"));
  EXPECT_EQ(m_grid->GetCellText(2, 3), CString("23")) << "the TAB before CR LF empties nothing";
  EXPECT_EQ(m_grid->GetCellText(3, 1), CString("r"));
  EXPECT_EQ(m_grid->GetCellText(4, 1), CString("41")) << "the last line break starts no row";
  EXPECT_TRUE(m_grid->m_bAnyModified);
}

}  // namespace
}  // namespace kel::e2e
