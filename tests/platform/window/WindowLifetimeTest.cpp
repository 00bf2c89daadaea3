// Classes, creation and destruction, stale handles, subclassing, the tree.
#include "WindowTestSupport.h"

#include <cstring>

namespace kel::test {
namespace {

using Lifetime = WindowTest;

TEST_F(Lifetime, ClassesAreFoundByNameWithoutRegardToCaseAndRegisterOnce) {
  WNDCLASS wc{};
  ASSERT_TRUE(GetClassInfo(nullptr, "static", &wc));  // built in
  EXPECT_NE(wc.lpfnWndProc, nullptr);
  ASSERT_TRUE(GetClassInfo(nullptr, "RECORDER", &wc));
  EXPECT_EQ(wc.lpfnWndProc, &Recorder::Proc);
  EXPECT_EQ(wc.hCursor, LoadCursor(nullptr, IDC_IBEAM));
  // The structure filled in by GetClassInfo still describes "Recorder", so registering it again
  // collides with the existing class.
  EXPECT_EQ(RegisterClass(&wc), 0);
  EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);
  EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);
}

TEST_F(Lifetime, BuiltInClassCanBeReplacedForLaterWindows) {
  // Made before the replacement, to show that a window takes its procedure when it is created:
  // changing the class afterwards leaves this one alone.
  HWND before = TopLevel(50, 50, WS_POPUP, "STATIC");
  WNDCLASS old{};
  ASSERT_TRUE(GetClassInfo(nullptr, "STATIC", &old));
  WNDCLASS wc = old;
  wc.lpfnWndProc = Recorder::Proc;
  // RegisterClass refuses a name that is taken, but RegisterSystemClass replaces the entry.
  ASSERT_NE(RegisterSystemClass(wc), 0);
  HWND after = TopLevel(50, 50, WS_POPUP, "STATIC");
  EXPECT_EQ(GetWindowLongPtr(after, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&Recorder::Proc));
  EXPECT_NE(GetWindowLongPtr(before, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&Recorder::Proc));
  // The class table outlives the windows, so the saved definition is put back for whatever uses
  // STATIC next.
  RegisterSystemClass(old);
}

TEST_F(Lifetime, CreationSendsItsMessagesInOrder) {
  HWND top = TopLevel();
  ClearLog();
  HWND child = Child(top, 7, {5, 5, 55, 45});
  std::vector<UINT> expected{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW};
  // Filtering by the same six messages leaves out others that creation may send, so the comparison
  // checks their relative order and not that they are adjacent.
  auto got = rec().Messages(child, {WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW});
  // Showing may resend WM_SIZE/WM_MOVE; the creation part is what matters.
  ASSERT_GE(got.size(), expected.size());
  EXPECT_EQ(std::vector<UINT>(got.begin(), got.begin() + 6), expected);
  const Received* notify = rec().Last(top, WM_PARENTNOTIFY);
  ASSERT_NE(notify, nullptr);
  // The low word of wParam names the event and the high word holds the child's id, 7 here; lParam
  // carries the child's handle.
  EXPECT_EQ(LOWORD(notify->wParam), WM_CREATE);
  EXPECT_EQ(HIWORD(notify->wParam), 7);
  EXPECT_EQ(reinterpret_cast<HWND>(notify->lParam), child);
  char text[16];
  EXPECT_EQ(GetWindowText(child, text, sizeof text), 5);
  EXPECT_STREQ(text, "child");
}

// The two messages refuse differently: WM_NCCREATE with FALSE, WM_CREATE with -1. A 0 from
// WM_CREATE lets the creation go on.
TEST_F(Lifetime, CreationFailsWhenNcCreateOrCreateRefuses) {
  struct Case {
    UINT msg;
    LRESULT result;
  } cases[] = {{WM_NCCREATE, FALSE}, {WM_CREATE, -1}};
  for (const Case& c : cases) {
    HWND seen = nullptr;
    // The caller has no handle until CreateWindowEx returns, so a handler for one window could not
    // be installed in time. This one sees the messages of a window being created, and also notes
    // the handle, which a failed creation never returns.
    rec().creationHandler = [&](HWND h, UINT m, WPARAM, LPARAM, bool* handled) -> LRESULT {
      seen = h;
      if (m != c.msg) return 0;
      *handled = true;
      return c.result;
    };
    EXPECT_EQ(TopLevel(), nullptr) << c.msg;
    ASSERT_NE(seen, nullptr);
    EXPECT_FALSE(IsWindow(seen));
    // Even a window refused at WM_NCCREATE gets WM_NCDESTROY as its last message, so a procedure
    // can free its data there in both cases.
    EXPECT_EQ(rec().Messages(seen).back(), static_cast<UINT>(WM_NCDESTROY)) << c.msg;
    // The handler refers to locals of this pass, such as seen, and must be removed before they go
    // out of scope.
    rec().creationHandler = nullptr;
  }
}

TEST_F(Lifetime, DestroyingSendsDestroyThenChildrenThenNcDestroy) {
  HWND top = TopLevel();
  HWND a = Child(top, 1, {0, 0, 10, 10});
  HWND b = Child(a, 2, {0, 0, 5, 5});
  ClearLog();
  ASSERT_TRUE(DestroyWindow(a));
  std::vector<std::pair<HWND, UINT>> order;
  for (const Received& r : rec().log)
    if (r.msg == WM_DESTROY || r.msg == WM_NCDESTROY) order.push_back({r.hwnd, r.msg});
  // WM_DESTROY reaches a while its child still exists; b is then torn down completely before a
  // gets its WM_NCDESTROY.
  std::vector<std::pair<HWND, UINT>> expected{{a, WM_DESTROY}, {b, WM_DESTROY}, {b, WM_NCDESTROY}, {a, WM_NCDESTROY}};
  EXPECT_EQ(order, expected);
  EXPECT_FALSE(IsWindow(a));
  EXPECT_FALSE(IsWindow(b));
  EXPECT_TRUE(IsWindow(top));
  EXPECT_EQ(GetWindow(top, GW_CHILD), nullptr);
}

TEST_F(Lifetime, StaleHandlesAreDetectedEvenWhenTheSlotIsReused) {
  HWND top = TopLevel();
  HWND gone = Child(top, 1, {0, 0, 10, 10});
  DestroyWindow(gone);
  HWND reused = Child(top, 2, {0, 0, 10, 10});  // likely takes the same slot
  // Even if the slot is the same, the new handle must differ from the old one, or calls through
  // the stale handle would act on an unrelated window.
  EXPECT_NE(gone, reused);
  EXPECT_FALSE(IsWindow(gone));
  RECT r{1, 2, 3, 4};
  EXPECT_FALSE(GetWindowRect(gone, &r));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  // SendMessage has no failure value of its own: the 0 for a dead window looks like the length of
  // an empty title.
  EXPECT_EQ(SendMessage(gone, WM_GETTEXTLENGTH, 0, 0), 0);
  EXPECT_FALSE(PostMessage(gone, WM_USER, 0, 0));
  EXPECT_FALSE(SetWindowText(gone, "x"));
  EXPECT_FALSE(DestroyWindow(gone));
  EXPECT_EQ(GetParent(gone), nullptr);
  EXPECT_EQ(SetFocus(gone), nullptr);
  EXPECT_FALSE(IsWindow(reinterpret_cast<HWND>(0x12345)));
  EXPECT_EQ(GetDlgCtrlID(reused), 2);
}

LRESULT g_previousResult = 0;
// A window procedure is a plain function pointer and cannot capture anything, so the procedure to
// chain to is kept in a global.
WNDPROC g_previous = nullptr;
// Answers WM_USER + 1 itself, so the recorder never sees it, and passes everything else on.
// CallWindowProc needs g_previous to be set before the first such message arrives.
LRESULT Subclass(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_USER + 1) return 42;
  g_previousResult = CallWindowProc(g_previous, h, m, w, l);
  return g_previousResult;
}

TEST_F(Lifetime, SubclassingChainsToThePreviousProcedure) {
  HWND top = TopLevel();
  g_previous = reinterpret_cast<WNDPROC>(SetWindowLongPtr(top, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Subclass)));
  EXPECT_EQ(g_previous, &Recorder::Proc);
  EXPECT_EQ(SendMessage(top, WM_USER + 1, 0, 0), 42);
  EXPECT_EQ(rec().Count(top, WM_USER + 1), 0);
  SendMessage(top, WM_USER + 2, 0, 0);
  EXPECT_EQ(rec().Count(top, WM_USER + 2), 1);
  // Setting the old procedure again unhooks Subclass and returns it as the one replaced, so the
  // window is later destroyed through the recorder alone.
  EXPECT_EQ(SetWindowLongPtr(top, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_previous)),
            reinterpret_cast<LONG_PTR>(&Subclass));
}

TEST_F(Lifetime, ChildrenKeepCreationOrderAndRestackWithSetWindowPos) {
  HWND top = TopLevel();
  HWND a = Child(top, 1, {0, 0, 10, 10});
  HWND b = Child(top, 2, {0, 0, 10, 10});
  HWND c = Child(top, 3, {0, 0, 10, 10});
  EXPECT_EQ(GetWindow(top, GW_CHILD), a);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
  EXPECT_EQ(GetWindow(c, GW_HWNDPREV), b);
  EXPECT_EQ(GetWindow(a, GW_HWNDLAST), c);
  // The order goes from a, b, c to c, a, b. The second call names a as the window to follow, which
  // gives a, c, b.
  SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetTopWindow(top), c);
  SetWindowPos(c, a, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), c);
  EXPECT_EQ(GetDlgItem(top, 2), b);
  EXPECT_EQ(GetDlgItem(top, 9), nullptr);
  EXPECT_TRUE(IsChild(top, b));
  EXPECT_FALSE(IsChild(b, top));
  EXPECT_EQ(GetParent(b), top);
  EXPECT_EQ(GetAncestor(b, GA_ROOT), top);
}

TEST_F(Lifetime, OwnedPopupsReportTheirOwnerAndDieWithIt) {
  HWND owner = TopLevel();
  HWND child = Child(owner, 1, {0, 0, 10, 10});
  // The child is passed as the owner, and the popup is attached to the child's top-level window
  // instead. For a popup GetParent reports that owner.
  HWND popup = CreateWindowEx(0, "Recorder", "", WS_POPUP, 0, 0, 10, 10, child, nullptr, nullptr, nullptr);
  EXPECT_EQ(GetWindow(popup, GW_OWNER), owner);  // the owner is always top-level
  EXPECT_EQ(GetParent(popup), owner);
  DestroyWindow(owner);
  EXPECT_FALSE(IsWindow(popup));
}

TEST_F(Lifetime, WindowDataReadsBackThroughTheLongIndices) {
  HWND top = TopLevel(100, 100, WS_POPUP | WS_BORDER);
  HWND child = Child(top, 33, {0, 0, 10, 10}, WS_CHILD | WS_TABSTOP);
  SetWindowLongPtr(child, GWLP_USERDATA, 0x1234);
  EXPECT_EQ(GetWindowLongPtr(child, GWLP_USERDATA), 0x1234);
  EXPECT_EQ(GetWindowLongPtr(child, GWLP_ID), 33);
  EXPECT_EQ(GetWindowLongPtr(child, GWLP_HWNDPARENT), reinterpret_cast<LONG_PTR>(top));
  EXPECT_EQ(static_cast<DWORD>(GetWindowLong(child, GWL_STYLE)), WS_CHILD | WS_TABSTOP);
  // The result 0 could also be a stored value, so the last error is what shows that index 0 lies
  // outside the window's data.
  EXPECT_EQ(GetWindowLongPtr(child, 0), 0);  // no extra bytes
  EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX);
  SetProp(child, "k", &top);
  EXPECT_EQ(GetProp(child, "k"), &top);
  EXPECT_EQ(RemoveProp(child, "k"), &top);
  EXPECT_EQ(GetProp(child, "k"), nullptr);
  char buf[4];
  SetWindowText(child, "abcdef");
  EXPECT_EQ(GetWindowTextLength(child), 6);
  // The size counts the terminator, so 4 bytes hold three of the six characters. The result is the
  // number copied, not the full length.
  EXPECT_EQ(GetWindowText(child, buf, sizeof buf), 3);  // truncated, terminated
  EXPECT_STREQ(buf, "abc");
}

}  // namespace
}  // namespace kel::test
