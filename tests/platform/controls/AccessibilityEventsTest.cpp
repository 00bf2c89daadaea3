// What windows and the standard controls tell assistive technology: one
// event for each change a user or a program makes, from the window layer
// (created, shown, focus, text, enabled, hidden, destroyed) and from the
// controls themselves (check state, edit text, list selection, combo value).
#include "ControlsFixture.h"

#include "window/AccessibilityObserver.h"

#include <platform/Accessibility.h>

#include <functional>
#include <tuple>

namespace kel::test {
namespace {

using Event = std::tuple<DWORD, LONG>;  // event, child

// Only events about the watched window are kept. While watched is still null, events naming a real
// window are dropped, so a control can be created and filled without leaving anything in the list.
class Recorder : public AccessibilityObserver {
 public:
  void OnWinEvent(DWORD event, HWND hwnd, LONG, LONG idChild) override {
    if (hwnd == watched) events.emplace_back(event, idChild);
  }
  bool Serve(DWORD) override { return false; }
  HWND watched = nullptr;
  std::vector<Event> events;
};

// One row of the table: which control to make, what to do to it, and the whole list of events that
// must come out of it, in order.
struct EventCase {
  const char* name;
  const char* cls;
  DWORD style;
  // Gets the control and the backend as arguments, since the lambdas in the table are built
  // outside the fixture and cannot reach its members.
  std::function<void(HWND, HeadlessBackend*)> act;
  std::vector<Event> expected;
};

class AccessibilityEvents : public ControlsTest, public ::testing::WithParamInterface<EventCase> {
 protected:
  // The base comes first because it builds the screen and the parent window. The observer goes in
  // afterwards, so the making of the parent is not reported to it.
  void SetUp() override {
    ControlsTest::SetUp();
    m_previous = SetAccessibilityObserver(&m_recorder);
  }
  // The observer is a pointer to a member of this fixture, so the previous one has to be back in
  // place before the fixture goes away, and it is put back before the base tears down the windows.
  void TearDown() override {
    SetAccessibilityObserver(m_previous);
    ControlsTest::TearDown();
  }
  Recorder m_recorder;
  AccessibilityObserver* m_previous = nullptr;
};

TEST_P(AccessibilityEvents, AreReportedOncePerChange) {
  const EventCase& c = GetParam();
  // The window layer's create and show events happen in here, before watching starts, so no row of
  // the table lists them.
  HWND control = Create(c.cls, "Text", c.style, 10, 10, 120, 80, 7);
  // Only lists and combo boxes get items; the other classes pass through the loop untouched. The
  // class name is wrapped in a std::string so that the text is compared and not the address of the
  // literal.
  for (const char* item : {"One", "Two", "Three"}) {
    if (std::string(c.cls) == WC_LISTBOX) ::SendMessage(control, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    if (std::string(c.cls) == WC_COMBOBOX) ::SendMessage(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  }
  // Recording starts here. Moving this line above the loop would let events from filling the
  // control into the comparison.
  m_recorder.watched = control;
  // The action may destroy the control, as HiddenShownDestroyed does, so nothing below may use the
  // handle as a live window.
  c.act(control, m_headless);
  // Comparing the whole vectors checks order and number at once: a repeated event fails the test
  // just as a missing one does.
  EXPECT_EQ(m_recorder.events, c.expected);
}

// Marks an event about the control as a whole. The list selection expects 3 instead: the item at
// index 2 counted from one, because 0 already stands for the window itself.
constexpr LONG kSelf = CHILDID_SELF;

INSTANTIATE_TEST_SUITE_P(
    Table, AccessibilityEvents,
    ::testing::Values(
        EventCase{"Focus",
                  WC_BUTTON,
                  BS_PUSHBUTTON,
                  [](HWND h, HeadlessBackend*) { ::SetFocus(h); },
                  {{EVENT_OBJECT_FOCUS, kSelf}}},
        EventCase{"CheckOnlyWhenItChanges",
                  WC_BUTTON,
                  BS_AUTOCHECKBOX,
                  [](HWND h, HeadlessBackend* b) {
                    // The click gives the focus and checks the box, which makes two events.
                    // Setting BST_CHECKED again changes nothing and is silent; BST_UNCHECKED adds
                    // the third.
                    b->Click(h, 5, 5);
                    ::SendMessage(h, BM_SETCHECK, BST_CHECKED, 0);
                    ::SendMessage(h, BM_SETCHECK, BST_UNCHECKED, 0);
                  },
                  {{EVENT_OBJECT_FOCUS, kSelf}, {EVENT_OBJECT_STATECHANGE, kSelf}, {EVENT_OBJECT_STATECHANGE, kSelf}}},
        EventCase{
            "CaptionAndEnabling",
            WC_BUTTON,
            BS_PUSHBUTTON,
            [](HWND h, HeadlessBackend*) {
              ::SetWindowText(h, "Renamed");
              ::EnableWindow(h, FALSE);
              ::EnableWindow(h, FALSE);
              ::EnableWindow(h, TRUE);
            },
            {{EVENT_OBJECT_NAMECHANGE, kSelf}, {EVENT_OBJECT_STATECHANGE, kSelf}, {EVENT_OBJECT_STATECHANGE, kSelf}}},
        EventCase{"HiddenShownDestroyed",
                  WC_STATIC,
                  0,
                  [](HWND h, HeadlessBackend*) {
                    ::ShowWindow(h, SW_HIDE);
                    ::ShowWindow(h, SW_SHOW);
                    ::DestroyWindow(h);
                  },
                  {{EVENT_OBJECT_HIDE, kSelf}, {EVENT_OBJECT_SHOW, kSelf}, {EVENT_OBJECT_DESTROY, kSelf}}},
        // The caret (placed as the edit takes the focus) moves before each
        // change of the text is reported.
        EventCase{"EditTextAsTyped",
                  WC_EDIT,
                  ES_AUTOHSCROLL,
                  [](HWND h, HeadlessBackend* b) {
                    ::SetFocus(h);
                    // Each character gives a caret move and then a value change, so two characters
                    // make four events after the two that come from taking the focus.
                    b->Type("ab");
                    // Removing the "b" adds one more such pair, which brings the total to eight.
                    b->Key(VK_BACK);
                  },
                  {{EVENT_OBJECT_LOCATIONCHANGE, kSelf},
                   {EVENT_OBJECT_FOCUS, kSelf},
                   {EVENT_OBJECT_LOCATIONCHANGE, kSelf},
                   {EVENT_OBJECT_VALUECHANGE, kSelf},
                   {EVENT_OBJECT_LOCATIONCHANGE, kSelf},
                   {EVENT_OBJECT_VALUECHANGE, kSelf},
                   {EVENT_OBJECT_LOCATIONCHANGE, kSelf},
                   {EVENT_OBJECT_VALUECHANGE, kSelf}}},
        EventCase{"ListSelectionNamesTheItem",
                  WC_LISTBOX,
                  LBS_NOTIFY,
                  [](HWND h, HeadlessBackend*) {
                    ::SendMessage(h, LB_SETCURSEL, 2, 0);
                    ::SendMessage(h, LB_SETCURSEL, 2, 0);
                  },
                  {{EVENT_OBJECT_SELECTION, 3}}},
        EventCase{"ComboValue",
                  WC_COMBOBOX,
                  CBS_DROPDOWNLIST,
                  [](HWND h, HeadlessBackend*) { ::SendMessage(h, CB_SETCURSEL, 1, 0); },
                  {{EVENT_OBJECT_VALUECHANGE, kSelf}}}),
    [](const ::testing::TestParamInfo<EventCase>& info) { return std::string(info.param.name); });

TEST_F(ControlsTest, TopLevelWindowReportsItsLifeAndActivation) {
  std::vector<std::tuple<DWORD, HWND>> seen;
  // Notes the window in place of the child id and does not filter, because the handle of the new
  // window is unknown until CreateWindowEx returns, and its create event comes before that.
  struct All : Recorder {
    std::vector<std::tuple<DWORD, HWND>>* out;
    void OnWinEvent(DWORD event, HWND hwnd, LONG, LONG) override { out->emplace_back(event, hwnd); }
  } all;
  all.out = &seen;
  // The observer is a local object, so it has to be replaced again before the test returns.
  AccessibilityObserver* previous = SetAccessibilityObserver(&all);
  HWND top = ::CreateWindowEx(0, WC_STATIC, "Dialog", WS_POPUP | WS_CAPTION, 20, 20, 200, 100, m_parent, nullptr,
                              nullptr, nullptr);
  ::ShowWindow(top, SW_SHOW);
  ::DestroyWindow(top);
  // Put back only after DestroyWindow, so that the last activation and the destroy event are still
  // seen.
  SetAccessibilityObserver(previous);
  std::vector<std::tuple<DWORD, HWND>> own;
  // Keeps what concerns the new window, and foreground events for whichever window they name,
  // since the activation of m_parent on closing is part of the expected order. Other events about
  // m_parent are left out.
  for (const auto& e : seen)
    if (std::get<1>(e) == top || std::get<0>(e) == EVENT_SYSTEM_FOREGROUND) own.push_back(e);
  // Shown, then active and with the focus; when it goes, its owner is
  // active again before it is destroyed.
  const std::vector<std::tuple<DWORD, HWND>> expected = {
      {EVENT_OBJECT_CREATE, top},          {EVENT_OBJECT_SHOW, top},
      {EVENT_SYSTEM_FOREGROUND, top},      {EVENT_OBJECT_FOCUS, top},
      {EVENT_SYSTEM_FOREGROUND, m_parent}, {EVENT_OBJECT_DESTROY, top}};
  EXPECT_EQ(own, expected);
}

}  // namespace
}  // namespace kel::test
