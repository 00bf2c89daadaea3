/*
 * Checks how WM_COMMAND finds its handler and how update handlers decide whether a command is
 * available. CommandProbe pairs some commands with an update handler and leaves others without,
 * and logs the commands that run. The fixture creates one probe window for each test, and the
 * tests reach it by sending messages, by asking CmdUIState for a command's state, or by updating
 * child controls that carry command ids.
 */
#include "platform/framework/FrameworkFixture.h"

namespace kel::test {
namespace {

constexpr UINT ID_COPY = 57634;
constexpr UINT ID_PASTE = 57637;
constexpr UINT ID_ONLY_COMMAND = 40001;
constexpr UINT ID_NOTHING = 40002;
constexpr UINT ID_RANGE_FIRST = 41000;

class CommandProbe : public CWnd {
 public:
  const MessageMap* GetMessageMap() const override {
    static const MessageMap map = MessageMap::Of<CommandProbe, CWnd>(
        OnCommandId(ID_COPY, &CommandProbe::OnCopy), OnUpdateCommandUI(ID_COPY, &CommandProbe::OnUpdateCopy),
        OnCommandId(ID_PASTE, &CommandProbe::OnPaste), OnUpdateCommandUI(ID_PASTE, &CommandProbe::OnUpdatePaste),
        OnCommandId(ID_ONLY_COMMAND, &CommandProbe::OnOnly),
        OnCommandRange(ID_RANGE_FIRST, ID_RANGE_FIRST + 9, &CommandProbe::OnRange));
    return &map;
  }
  void OnCopy() { m_log.push_back("copy"); }
  void OnPaste() { m_log.push_back("paste"); }
  void OnOnly() { m_log.push_back("only"); }
  // Logs the offset within the range, so command 41004 appears as "range 4".
  void OnRange(UINT nID) { m_log.push_back("range " + std::to_string(nID - ID_RANGE_FIRST)); }
  void OnUpdateCopy(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_bCanCopy);
    pCmdUI->SetCheck(1);
  }
  void OnUpdatePaste(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
  BOOL m_bCanCopy = TRUE;
  Log m_log;
};

class CommandRoutingTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    ASSERT_TRUE(m_wnd.CreateEx(0, m_class, "", WS_OVERLAPPED, CRect(0, 0, 100, 100), nullptr, 0));
  }
  // Notification code 0 and a null lParam give the message the shape of a menu command, not of a
  // control's notification.
  LRESULT Command(UINT nID) { return ::SendMessage(m_wnd.m_hWnd, WM_COMMAND, MAKEWPARAM(nID, 0), 0); }
  CommandProbe m_wnd;
};

// The result is 1 when a handler ran and 0 when the command was disabled or unknown. The log
// confirms it: the second copy and the paste left no entry.
TEST_F(CommandRoutingTest, CommandsRunOnlyWhileTheirUpdateHandlerEnablesThem) {
  EXPECT_EQ(Command(ID_COPY), 1);
  m_wnd.m_bCanCopy = FALSE;
  EXPECT_EQ(Command(ID_COPY), 0);
  EXPECT_EQ(Command(ID_PASTE), 0);
  EXPECT_EQ(Command(ID_ONLY_COMMAND), 1) << "no update handler: enabled";
  EXPECT_EQ(Command(ID_RANGE_FIRST + 4), 1);
  EXPECT_EQ(Command(ID_NOTHING), 0);
  EXPECT_EQ(m_wnd.m_log, (Log{"copy", "only", "range 4"}));
}

// The two results differ in meaning: updated says an update handler ran, enabled says the command
// is available. Without an update handler, passing TRUE makes availability depend on whether a
// command handler exists.
TEST_F(CommandRoutingTest, DoUpdateReportsTheStateOfEachCommand) {
  struct Case {
    UINT nID;
    BOOL canCopy;
    BOOL updated;
    BOOL enabled;
  };
  const Case cases[] = {
      {ID_COPY, TRUE, TRUE, TRUE},      {ID_COPY, FALSE, TRUE, FALSE},
      {ID_PASTE, TRUE, TRUE, FALSE},    {ID_ONLY_COMMAND, TRUE, FALSE, TRUE},  // a handler exists
      {ID_NOTHING, TRUE, FALSE, FALSE},                                        // nobody handles it
  };
  for (const Case& c : cases) {
    m_wnd.m_bCanCopy = c.canCopy;
    // A fresh state for each case, so no enabled flag carries over from the one before.
    kel::CmdUIState state;
    state.m_nID = c.nID;
    EXPECT_EQ(state.DoUpdate(&m_wnd, TRUE), c.updated) << c.nID;
    EXPECT_EQ(state.m_bEnabled, c.enabled) << c.nID;
  }
  EXPECT_TRUE(m_wnd.m_log.empty()) << "updating runs no command";
}

// A control's id doubles as its command id, which is how each button finds its update handler.
TEST_F(CommandRoutingTest, UpdateDialogControlsAppliesTheStateToChildControls) {
  HWND copyButton = CreateForeign(m_wnd.m_hWnd, ID_COPY);
  HWND pasteButton = CreateForeign(m_wnd.m_hWnd, ID_PASTE);
  m_wnd.UpdateDialogControls(&m_wnd, TRUE);
  EXPECT_TRUE(::IsWindowEnabled(copyButton));
  EXPECT_FALSE(::IsWindowEnabled(pasteButton));
}

}  // namespace
}  // namespace kel::test
