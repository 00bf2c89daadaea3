/*
 * Checks how message maps turn raw messages into typed handler calls, and how maps and window
 * procedures chain. ArgsProbe logs the unpacked arguments, so each message can be compared with
 * one expected line. BaseProbe and DerivedProbe show the search order: the derived map, then the
 * base map, then the procedure the window had before it was subclassed. That last stage is the
 * fixture's ForeignProc, whose own log and recognisable results show which messages got that far.
 */
#include "platform/framework/FrameworkFixture.h"

#include <sstream>

namespace kel::test {
namespace {

std::string Pt(CPoint p) { return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")"; }

class ArgsProbe : public CWnd {
 public:
  const MessageMap* GetMessageMap() const override {
    static const MessageMap map = MessageMap::Of<ArgsProbe, CWnd>(
        On<WM_KEYDOWN>(&ArgsProbe::OnKeyDown), On<WM_CHAR>(&ArgsProbe::OnChar),
        On<WM_LBUTTONDOWN>(&ArgsProbe::OnLButtonDown), On<WM_MOUSEMOVE>(&ArgsProbe::OnMouseMove),
        On<WM_SIZE>(&ArgsProbe::OnSize), On<WM_MOUSEWHEEL>(&ArgsProbe::OnMouseWheel), On<WM_TIMER>(&ArgsProbe::OnTimer),
        On<WM_GETDLGCODE>(&ArgsProbe::OnGetDlgCode), On<WM_SETCURSOR>(&ArgsProbe::OnSetCursor),
        OnMessage(WM_SETFONT, &ArgsProbe::OnSetFont));
    return &map;
  }
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) { Put("KeyDown", nChar, nRepCnt, nFlags); }
  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) { Put("Char", nChar, nRepCnt, nFlags); }
  void OnLButtonDown(UINT nFlags, CPoint point) {
    m_log.push_back("LButtonDown " + std::to_string(nFlags) + Pt(point));
  }
  void OnMouseMove(UINT nFlags, CPoint point) { m_log.push_back("MouseMove " + std::to_string(nFlags) + Pt(point)); }
  void OnSize(UINT nType, int cx, int cy) { Put("Size", nType, cx, cy); }
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
    m_log.push_back("MouseWheel " + std::to_string(nFlags) + " " + std::to_string(zDelta) + Pt(pt));
    return TRUE;
  }
  void OnTimer(UINT_PTR nIDEvent) { m_log.push_back("Timer " + std::to_string(nIDEvent)); }
  // Not logged; the test checks the returned flags instead, which must come back as the message
  // result.
  UINT OnGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTCHARS; }
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    // Comparing with this shows that the handle in wParam was mapped back to the existing object
    // and not to a temporary wrapper.
    m_log.push_back(std::string("SetCursor ") + (pWnd == this ? "self " : "other ") + std::to_string(nHitTest) + " " +
                    std::to_string(message));
    return TRUE;
  }
  // Registered with OnMessage, so it gets both parameters as sent and its return value becomes the
  // message result; 77 is there only to be recognised.
  LRESULT OnSetFont(WPARAM wParam, LPARAM lParam) {
    m_log.push_back("SetFont " + std::to_string(wParam) + " " + std::to_string(lParam));
    return 77;
  }

  // Puts a space before each argument, so Put("Size", 0, 320, 200) logs "Size 0 320 200".
  template <class... A>
  void Put(const char* name, A... args) {
    std::ostringstream out;
    out << name;
    ((out << " " << args), ...);
    m_log.push_back(out.str());
  }
  Log m_log;
};

TEST_F(FrameworkTest, TypedHandlersGetUnpackedArguments) {
  ArgsProbe wnd;
  ASSERT_TRUE(wnd.CreateEx(0, m_class, "", WS_OVERLAPPED, CRect(0, 0, 100, 100), nullptr, 0));
  struct Case {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result;
    const char* logged;
  };
  // The negative cases matter most: -5 travels as the word 65531 and -120 in the high word of
  // wParam, and both must come back signed. For the key, the low word 3 is the repeat count and
  // the high word 0x14B the flags, 331 in decimal.
  const Case cases[] = {
      {WM_KEYDOWN, VK_LEFT, MAKELPARAM(3, 0x14B), 0, "KeyDown 37 3 331"},
      {WM_CHAR, 'a', MAKELPARAM(1, 0x1E), 0, "Char 97 1 30"},
      {WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(static_cast<WORD>(-5), 7), 0, "LButtonDown 5(-5,7)"},
      {WM_MOUSEMOVE, 0, MAKELPARAM(40, 30), 0, "MouseMove 0(40,30)"},
      {WM_SIZE, SIZE_RESTORED, MAKELPARAM(320, 200), 0, "Size 0 320 200"},
      {WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, static_cast<WORD>(-120)), MAKELPARAM(100, 50), TRUE,
       "MouseWheel 8 -120(100,50)"},
      {WM_TIMER, 513, 0, 0, "Timer 513"},
      {WM_SETFONT, 0x1234, 1, 77, "SetFont 4660 1"},
  };
  for (const Case& c : cases) {
    // Drops entries from the previous case and, at first, any from the window's creation.
    wnd.m_log.clear();
    EXPECT_EQ(::SendMessage(wnd.m_hWnd, c.message, c.wParam, c.lParam), c.result) << c.logged;
    EXPECT_EQ(wnd.m_log, Log{c.logged});
  }
  EXPECT_EQ(::SendMessage(wnd.m_hWnd, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
  wnd.m_log.clear();
  ::SendMessage(wnd.m_hWnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(wnd.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  // HTCLIENT is 1 and WM_MOUSEMOVE is 512, taken from the low and high words of lParam.
  EXPECT_EQ(wnd.m_log, Log{"SetCursor self 1 512"});
}

TEST_F(FrameworkTest, TimerOnTheVirtualClockReachesItsHandler) {
  ArgsProbe wnd;
  ASSERT_TRUE(wnd.CreateEx(0, m_class, "", WS_OVERLAPPED, CRect(0, 0, 100, 100), nullptr, 0));
  wnd.m_log.clear();
  wnd.SetTimer(513, 25);
  // The timer falls due at 25, 50 and 75, so a step that ends exactly on the third tick still
  // delivers it. No real time has to pass.
  m_headless->Advance(75);
  wnd.KillTimer(513);
  EXPECT_EQ(wnd.m_log, (Log{"Timer 513", "Timer 513", "Timer 513"}));
}

class BaseProbe : public CWnd {
 public:
  const MessageMap* GetMessageMap() const override {
    static const MessageMap map =
        MessageMap::Of<BaseProbe, CWnd>(On<WM_KEYDOWN>(&BaseProbe::OnKeyDown), On<WM_CHAR>(&BaseProbe::OnChar));
    return &map;
  }
  void OnKeyDown(UINT nChar, UINT, UINT) { m_log.push_back("base KeyDown " + std::to_string(nChar)); }
  void OnChar(UINT nChar, UINT, UINT) { m_log.push_back("base Char " + std::to_string(nChar)); }
  Log m_log;
};

// Inherits BaseProbe's map and overrides one of its entries.
class DerivedProbe : public BaseProbe {
 public:
  const MessageMap* GetMessageMap() const override {
    // Naming BaseProbe as the base links the two maps. With CWnd there, WM_CHAR would no longer
    // reach BaseProbe::OnChar.
    static const MessageMap map = MessageMap::Of<DerivedProbe, BaseProbe>(On<WM_KEYDOWN>(&DerivedProbe::OnKeyDown),
                                                                          On<WM_KEYUP>(&DerivedProbe::OnKeyUp));
    return &map;
  }
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    m_log.push_back("derived KeyDown " + std::to_string(nChar));
    // The search stops at the first matching entry, so the base handler runs for the same message
    // only when called by hand.
    if (nChar == VK_TAB) BaseProbe::OnKeyDown(nChar, nRepCnt, nFlags);
  }
  // Lets the previous procedure see it too.
  void OnKeyUp(UINT, UINT, UINT) {
    m_log.push_back("derived KeyUp");
    // Passes the message being handled on to the previous procedure. The handler returns nothing,
    // so the answer is kept here for the test.
    m_defaultResult = Default();
  }
  LRESULT m_defaultResult = 0;
};

// Left (37) stops at the derived handler, Tab (9) is passed on by hand and logged twice, and 'x'
// (120) has only a base entry.
TEST_F(FrameworkTest, DerivedMapComesFirstAndChainsToItsBase) {
  HWND hWnd = CreateForeign(nullptr, 0, WS_OVERLAPPED);
  DerivedProbe wnd;
  ASSERT_TRUE(wnd.SubclassWindow(hWnd));
  ::SendMessage(hWnd, WM_KEYDOWN, VK_LEFT, 0);
  ::SendMessage(hWnd, WM_KEYDOWN, VK_TAB, 0);
  ::SendMessage(hWnd, WM_CHAR, 'x', 0);
  EXPECT_EQ(wnd.m_log, (Log{"derived KeyDown 37", "derived KeyDown 9", "base KeyDown 9", "base Char 120"}));
  // ForeignProc logs WM_CHAR but not WM_KEYDOWN, so it is the character that would show up here if
  // it leaked through.
  EXPECT_TRUE(s_foreignLog.empty()) << "handled messages do not reach the previous procedure";
  // The test made the window itself, so it detaches the object first and then destroys the handle.
  wnd.UnsubclassWindow();
  ::DestroyWindow(hWnd);
}

TEST_F(FrameworkTest, UnhandledMessagesAndDefaultReachThePreviousProcedure) {
  HWND hWnd = CreateForeign(nullptr, 0, WS_OVERLAPPED);
  DerivedProbe wnd;
  ASSERT_TRUE(wnd.SubclassWindow(hWnd));
  // No map has an entry for WM_USER, so the answer is ForeignProc's: 1000 + 1024 = 2024.
  EXPECT_EQ(::SendMessage(hWnd, WM_USER, 0, 0), 1000 + WM_USER);
  ::SendMessage(hWnd, WM_KEYUP, VK_SPACE, 0);
  EXPECT_EQ(wnd.m_defaultResult, 1000 + WM_KEYUP) << "Default() inside the handler";
  EXPECT_EQ(s_foreignLog, (Log{"foreign 1024", "foreign 257"}));

  EXPECT_EQ(wnd.UnsubclassWindow(), hWnd);
  // Unsubclassing must put back the very procedure that was there before, not merely detach the
  // object.
  EXPECT_EQ(::GetWindowLongPtr(hWnd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&ForeignProc));
  wnd.m_log.clear();
  ::SendMessage(hWnd, WM_KEYDOWN, VK_LEFT, 0);
  EXPECT_TRUE(wnd.m_log.empty()) << "unsubclassed: the object hears nothing";
  ::DestroyWindow(hWnd);
}

TEST_F(FrameworkTest, SubclassDlgItemTakesOverTheChildWithThatId) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, m_class, "", WS_OVERLAPPED, CRect(0, 0, 100, 100), nullptr, 0));
  HWND child = CreateForeign(parent.m_hWnd, 1001);
  DerivedProbe edit;
  // A missing id fails and leaves the object unattached, so the same object can be used for the
  // next try.
  EXPECT_FALSE(edit.SubclassDlgItem(999, &parent));
  ASSERT_TRUE(edit.SubclassDlgItem(1001, &parent));
  EXPECT_EQ(edit.m_hWnd, child);
  ::SendMessage(child, WM_CHAR, 'q', 0);
  EXPECT_EQ(::SendMessage(child, WM_USER, 0, 0), 1000 + WM_USER);
  EXPECT_EQ(edit.m_log, Log{"base Char 113"});
  EXPECT_EQ(s_foreignLog, Log{"foreign 1024"});
  // Destroying the parent destroys the child as well. The object must then drop its handle, or it
  // would go on pointing at a dead window.
  parent.DestroyWindow();
  EXPECT_EQ(edit.m_hWnd, nullptr) << "detached when the parent took it down";
}

}  // namespace
}  // namespace kel::test
