/*
 * Checks in which order message filters see a posted key before it is dispatched. The nested probe
 * windows write to one shared log; a test posts WM_KEYDOWN to the innermost, pumps once and
 * compares the log. The fixture has to create the windows from the outside in, since each creation
 * needs the window before it.
 */
#include "platform/framework/FrameworkFixture.h"

namespace kel::test {
namespace {

class FilterProbe : public CWnd {
 public:
  FilterProbe(const char* name, Log* log) : m_name(name), m_log(log) {}
  const MessageMap* GetMessageMap() const override {
    static const MessageMap map = MessageMap::Of<FilterProbe, CWnd>(On<WM_KEYDOWN>(&FilterProbe::OnKeyDown));
    return &map;
  }
  BOOL PreTranslateMessage(MSG* pMsg) override {
    // Other messages go unlogged, so the expected logs list key handling alone.
    if (pMsg->message == WM_KEYDOWN) m_log->push_back(m_name + " filter");
    return m_bEat;
  }
  void OnKeyDown(UINT, UINT, UINT) { m_log->push_back(m_name + " KeyDown"); }
  std::string m_name;
  Log* m_log;
  BOOL m_bEat = FALSE;
};

class PreTranslateTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    ASSERT_TRUE(m_owner.CreateEx(0, m_class, "", WS_OVERLAPPED, CRect(0, 0, 50, 50), nullptr, 0));
    // WS_POPUP makes m_owner an owner, not a parent, so the walk must end here and "owner filter"
    // must not appear.
    ASSERT_TRUE(m_top.CreateEx(0, m_class, "", WS_POPUP, CRect(0, 0, 200, 200), &m_owner, 0));
    ASSERT_TRUE(m_middle.Create(m_class, "", WS_VISIBLE, CRect(0, 0, 100, 100), &m_top, 1));
    // A child without a framework object is passed over, not a stop.
    HWND plain = CreateForeign(m_middle.m_hWnd, 2);
    ASSERT_TRUE(m_target.Create(m_class, "", WS_VISIBLE, CRect(0, 0, 50, 50), CWnd::FromHandle(plain), 3));
  }
  void PostKeyAndPump() {
    ::PostMessage(m_target.m_hWnd, WM_KEYDOWN, VK_RETURN, 0);
    ASSERT_TRUE(AfxPumpMessage());
  }
  Log m_log;
  FilterProbe m_owner{"owner", &m_log};
  FilterProbe m_top{"top", &m_log};
  FilterProbe m_middle{"middle", &m_log};
  FilterProbe m_target{"target", &m_log};
};

TEST_F(PreTranslateTest, FiltersRunFromTheTargetUpToItsTopLevelWindow) {
  PostKeyAndPump();
  EXPECT_EQ(m_log, (Log{"target filter", "middle filter", "top filter", "target KeyDown"}));
}

TEST_F(PreTranslateTest, AFilterThatHandlesTheMessageStopsTheWalkAndTheDispatch) {
  // The target sits below the middle window, so its filter has already run by then.
  m_middle.m_bEat = TRUE;
  PostKeyAndPump();
  EXPECT_EQ(m_log, (Log{"target filter", "middle filter"}));
}

}  // namespace
}  // namespace kel::test
