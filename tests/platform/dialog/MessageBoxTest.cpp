// Message boxes: the answer each key gives for each button set, the owner
// disabled meanwhile, AfxMessageBox reaching the real box, and their look.
#include "DialogFixture.h"

#include <platform/Surface.h>

namespace kel::test {
namespace {

// One row of the answer table: the box type, the keys pressed one per wait of the box's loop, and
// the button ID that MessageBox must return after the last key.
struct AnswerCase {
  UINT type;
  std::vector<const char*> keys;
  int answer;
};

class MessageBoxAnswerTest : public DialogTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(MessageBoxAnswerTest, KeysChooseTheButtons) {
  std::vector<std::function<void()>> steps;
  bool ownerDisabled = false;
  // This step runs on the first wait, before a key is pressed. The owner is disabled only while
  // the box is up, so the state is stored here and asserted after MessageBox returns.
  steps.push_back([&] { ownerDisabled = !::IsWindowEnabled(m_parent) && ActiveMessageBox() == ::GetActiveWindow(); });
  for (const char* key : GetParam().keys) steps.push_back(Keys(key));
  Script(steps);
  EXPECT_EQ(::MessageBox(m_parent, "Save the changes?", "KelGrid", GetParam().type), GetParam().answer);
  EXPECT_TRUE(ScriptDone());
  EXPECT_TRUE(ownerDisabled);
  EXPECT_TRUE(::IsWindowEnabled(m_parent));
  EXPECT_EQ(ActiveMessageBox(), nullptr);
}

// In the last row the focus starts on Yes, the first Right moves it to No and the second to
// Cancel, which Space then presses.
INSTANTIATE_TEST_SUITE_P(Types, MessageBoxAnswerTest,
                         ::testing::Values(AnswerCase{MB_OK, {"Return"}, IDOK}, AnswerCase{MB_OK, {"Escape"}, IDOK},
                                           AnswerCase{MB_OKCANCEL, {"Escape"}, IDCANCEL},
                                           AnswerCase{MB_OKCANCEL | MB_DEFBUTTON2, {"Return"}, IDCANCEL},
                                           AnswerCase{MB_YESNO, {"Return"}, IDYES},
                                           // Escape cannot leave a box without Cancel; Tab then Enter picks No.
                                           AnswerCase{MB_YESNO | MB_ICONQUESTION, {"Escape", "Tab", "Return"}, IDNO},
                                           AnswerCase{MB_YESNOCANCEL | MB_ICONEXCLAMATION, {"Escape"}, IDCANCEL},
                                           AnswerCase{MB_YESNOCANCEL, {"Right", "Right", "Space"}, IDCANCEL}));

TEST_F(DialogTest, AfxMessageBoxShowsTheRealBoxOverTheActiveWindow) {
  SetMessageBoxHandler(nullptr);
  // Takes the place of the RecordingBox handler that SetUp installed. TearDown puts the earlier
  // handler back, so the test need not do so.
  SetMessageBoxHandler(&::MessageBox);
  HWND box = nullptr, owner = nullptr;
  std::string text;
  Script({[&] {
    box = ActiveMessageBox();
    owner = ::GetWindow(box, GW_OWNER);
    text = Text(::GetDlgItem(box, IDC_STATIC));
    Press("Return");
  }});
  ::SetActiveWindow(m_parent);
  EXPECT_EQ(AfxMessageBox("Select a column", MB_OK), IDOK);
  EXPECT_NE(box, nullptr);
  EXPECT_EQ(owner, m_parent);
  EXPECT_EQ(text, "Select a column");
  EXPECT_EQ(LastMessageBoxText(), "Select a column");
}

// The box as it looks while its loop waits, framed by its window.
Surface Shot(HeadlessBackend* headless, HWND box) {
  // Presenting comes first, because the box may still have painting to do while its loop waits.
  // The surface is returned by value so that the picture outlives the box.
  PresentDirtyWindows();
  const Surface* s = headless->Presented(box);
  return s != nullptr ? *s : Surface();
}

TEST_F(DialogTest, MessageBoxesLookFinishedAndWrapLongText) {
  struct Look {
    const char* golden;
    const char* text;
    UINT type;
  };
  const Look looks[] = {
      {"dialog_messagebox_question",
       "The column list has changed. Do you want to keep the new headings and widths for every column of the grid?",
       MB_YESNOCANCEL | MB_ICONQUESTION},
      {"dialog_messagebox_stop", "OLE initialization failed. Make sure that the OLE libraries are the correct version",
       MB_OK | MB_ICONSTOP},
      {"dialog_messagebox_warning", "Please enter an integer.", MB_OK | MB_ICONEXCLAMATION},
      {"dialog_messagebox_information", "Done.", MB_OKCANCEL | MB_ICONINFORMATION},
  };
  // Script replaces the whole step list, so each look starts with just its own step.
  for (const Look& look : looks) {
    Surface shot;
    Script({[&] {
      // The picture must be taken before Escape, which ends the box. Escape answers all four
      // looks, since each has either a Cancel button or OK alone.
      shot = Shot(m_headless, ActiveMessageBox());
      Press("Escape");
    }});
    ::MessageBox(m_parent, look.text, "KelGrid", look.type);
    EXPECT_TRUE(MatchesGolden(shot, look.golden));
  }
}

}  // namespace
}  // namespace kel::test
