// Implemented in platform/framework/.
// Typed message maps.
//
// Each class with handlers overrides GetMessageMap with one static table of
// typed entries, chained to its base class's table:
//
//   const MessageMap* CGridCtrl::GetMessageMap() const {
//     static const MessageMap map = MessageMap::Of<CGridCtrl, CWnd>(
//         On<WM_PAINT>(&CGridCtrl::OnPaint),
//         On<WM_KEYDOWN>(&CGridCtrl::OnKeyDown),
//         OnMessage(WM_SETFONT, &CGridCtrl::OnSetFont),
//         OnNotifyCode(LVN_ENDLABELEDIT, 8, &CGridCtrl::OnEndLabelEdit),
//         OnCommandId(ID_EDIT_COPY, &CGridCtrl::OnEditCopy),
//         OnUpdateCommandUI(ID_EDIT_COPY, &CGridCtrl::OnUpdateEditCopy));
//     return &map;
//   }
//
// Entry builders (the class-library macro each stands for in brackets):
//   On<WM_x>(&C::OnX)                 typed window message        [ON_WM_X]
//   OnMessage(msg, &C::f)             LRESULT f(WPARAM, LPARAM)   [ON_MESSAGE]
//   OnCommandId(id, &C::f)            void f()                    [ON_COMMAND]
//   OnCommandRange(id1, id2, &C::f)   void f(UINT id)             [ON_COMMAND_RANGE]
//   OnUpdateCommandUI(id, &C::f)      void f(CCmdUI*)             [ON_UPDATE_COMMAND_UI]
//   OnUpdateCommandUIRange(id1, id2, &C::f)                       [ON_UPDATE_COMMAND_UI_RANGE]
//   OnControl(code, id, &C::f)        void f()   e.g. BN_CLICKED  [ON_CONTROL, ON_BN_CLICKED ...]
//   OnControlRange(code, id1, id2, &C::f)  void f(UINT id)        [ON_CONTROL_RANGE]
//   OnNotifyCode(code, id, &C::f)     void f(NMHDR*, LRESULT*)    [ON_NOTIFY]
//   OnNotifyRange(code, id1, id2, &C::f)  void f(UINT id, NMHDR*, LRESULT*) [ON_NOTIFY_RANGE]
//   OnControlReflect(code, &C::f)     void f()                    [ON_CONTROL_REFLECT]
//   OnControlReflectEx(code, &C::f)   BOOL f(); FALSE: the parent sees it too
//   OnNotifyReflect(code, &C::f)      void f(NMHDR*, LRESULT*)    [ON_NOTIFY_REFLECT]
//   OnNotifyReflectEx(code, &C::f)    BOOL f(NMHDR*, LRESULT*)    [ON_NOTIFY_REFLECT_EX]
//   OnCtlColorReflect(&C::CtlColor)   HBRUSH f(CDC*, UINT nCtlColor); NULL: the parent answers
//                                                                 [ON_WM_CTLCOLOR_REFLECT]
// The command and notify builders are not called OnCommand/OnNotify because
// those names are CWnd's virtual handlers, which would hide them inside a
// member function.
//
// A handler whose signature does not fit its message, or that belongs to a
// class the map's class does not derive from, is a compile error.
// Messages that a map does not claim go to the window's default procedure.
#pragma once

#include <platform/CmdTarget.h>
#include <platform/CmdUI.h>
#include <platform/DC.h>
#include <platform/Messages.h>
#include <platform/Rect.h>
#include <platform/Wnd.h>

#include <cstring>
#include <type_traits>
#include <vector>

class CScrollBar;

// The class library's WM_CTLCOLOR: one entry stands for the seven
// WM_CTLCOLORxxx messages, the handler getting the CTLCOLOR_ kind.
constexpr UINT WM_CTLCOLOR = 0x0019;
constexpr UINT OCM_CTLCOLOR = OCM__BASE + WM_CTLCOLOR;
constexpr UINT CTLCOLOR_MSGBOX = 0;
constexpr UINT CTLCOLOR_EDIT = 1;
constexpr UINT CTLCOLOR_LISTBOX = 2;
constexpr UINT CTLCOLOR_BTN = 3;
constexpr UINT CTLCOLOR_DLG = 4;
constexpr UINT CTLCOLOR_SCROLLBAR = 5;
constexpr UINT CTLCOLOR_STATIC = 6;

// What a dispatch hands to an entry.
struct MessageArgs {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  UINT nID;      // routed entries: the command or control ID
  void* pExtra;  // routed entries: CCmdUI* or AFX_NOTIFY*
};

class MessageMapEntry {
 public:
  // Message entries match a window message; routed entries are found by
  // OnCmdMsg by message, code and ID range.
  enum class Route { Message, Routed };
  using Thunk = BOOL (*)(CCmdTarget* target, const MessageMapEntry& entry, const MessageArgs& args, LRESULT* pResult);

  template <class Pmf>
  MessageMapEntry(Route route, UINT nMessage, UINT nCode, UINT nID, UINT nLastID, Pmf pmf, Thunk thunk)
      : m_route(route), m_nMessage(nMessage), m_nCode(nCode), m_nID(nID), m_nLastID(nLastID), m_pfnThunk(thunk) {
    static_assert(sizeof(Pmf) <= sizeof(m_pmf) && std::is_trivially_copyable_v<Pmf>);
    std::memcpy(m_pmf, &pmf, sizeof(Pmf));
  }

  template <class Pmf>
  Pmf Handler() const {
    Pmf pmf;
    std::memcpy(&pmf, m_pmf, sizeof(Pmf));
    return pmf;
  }

  BOOL MatchesMessage(UINT message) const { return m_route == Route::Message && m_nMessage == message; }
  BOOL MatchesRouted(UINT nMessage, UINT nCode, UINT nID) const {
    return m_route == Route::Routed && m_nMessage == nMessage && m_nCode == nCode && nID >= m_nID && nID <= m_nLastID;
  }
  BOOL Call(CCmdTarget* target, const MessageArgs& args, LRESULT* pResult) const {
    return m_pfnThunk(target, *this, args, pResult);
  }

 private:
  Route m_route;
  UINT m_nMessage;
  UINT m_nCode;
  UINT m_nID;
  UINT m_nLastID;
  Thunk m_pfnThunk;
  alignas(void*) unsigned char m_pmf[2 * sizeof(void*)];
};

// An entry that remembers, for the compile-time check in MessageMap::Of, the
// class its handler belongs to.
template <class T>
struct HandlerEntry {
  MessageMapEntry entry;
};

class MessageMap {
 public:
  // The table of class C, whose base class (with a table of its own or
  // inherited) is Base.
  template <class C, class Base, class... Ts>
  static MessageMap Of(HandlerEntry<Ts>... entries) {
    static_assert(std::is_base_of_v<Base, C> && std::is_base_of_v<CCmdTarget, Base>,
                  "MessageMap::Of<C, Base>: C must derive from Base, a CCmdTarget");
    static_assert((std::is_base_of_v<Ts, C> && ...),
                  "a handler in this map belongs to a class that the map's class does not derive from");
    return MessageMap(&BaseOf<Base>, {entries.entry...});
  }

  // The root table (CCmdTarget's): no base.
  static MessageMap Root() { return MessageMap(nullptr, {}); }

  // The next table up the chain for the object being dispatched.
  const MessageMap* BaseMap(const CCmdTarget* self) const { return m_pfnBase ? m_pfnBase(self) : nullptr; }
  const std::vector<MessageMapEntry>& Entries() const { return m_entries; }

 private:
  using BaseFn = const MessageMap* (*)(const CCmdTarget* self);
  MessageMap(BaseFn base, std::vector<MessageMapEntry> entries) : m_pfnBase(base), m_entries(std::move(entries)) {}

  // A qualified, non-virtual call: the base class's own table.
  template <class Base>
  static const MessageMap* BaseOf(const CCmdTarget* self) {
    return static_cast<const Base*>(self)->Base::GetMessageMap();
  }

  BaseFn m_pfnBase;
  std::vector<MessageMapEntry> m_entries;
};

// ---- Message traits: the handler signature of each typed message and how
// its arguments are unpacked ------------------------------------------------
namespace kel::msg {

inline CWnd* Wnd(WPARAM h) { return CWnd::FromHandle(reinterpret_cast<HWND>(h)); }
inline CWnd* Wnd(LPARAM h) { return CWnd::FromHandle(reinterpret_cast<HWND>(h)); }
inline CPoint Point(LPARAM lp) { return CPoint(GET_X_LPARAM(lp), GET_Y_LPARAM(lp)); }
inline CDC* Dc(WPARAM h) { return CDC::FromHandle(reinterpret_cast<HDC>(h)); }

struct Void {
  using Signature = void();
  template <class T>
  static LRESULT Call(T* p, Signature T::*f, UINT, WPARAM, LPARAM) {
    (p->*f)();
    return 0;
  }
};
struct Create {  // -1 fails the creation
  using Signature = int(LPCREATESTRUCT);
  template <class T>
  static LRESULT Call(T* p, Signature T::*f, UINT, WPARAM, LPARAM lp) {
    return (p->*f)(reinterpret_cast<LPCREATESTRUCT>(lp));
  }
};
struct NcCreate {
  using Signature = BOOL(LPCREATESTRUCT);
  template <class T>
  static LRESULT Call(T* p, Signature T::*f, UINT, WPARAM, LPARAM lp) {
    return (p->*f)(reinterpret_cast<LPCREATESTRUCT>(lp));
  }
};
struct Size {
  using Signature = void(UINT nType, int cx, int cy);
  template <class T>
  static LRESULT Call(T* p, Signature T::*f, UINT, WPARAM wp, LPARAM lp) {
    (p->*f)(static_cast<UINT>(wp), LOWORD(static_cast<DWORD_PTR>(lp)), HIWORD(static_cast<DWORD_PTR>(lp)));
    return 0;
  }
};
struct Move {
  using Signature = void(int x, int y);
  template <class T>
  static LRESULT Call(T* p, Signature T::*f, UINT, WPARAM, LPARAM lp) {
    (p->*f)(GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
    return 0;
  }
};
struct Focus {  // the window losing (WM_SETFOCUS) or getting (WM_KILLFOCUS) the focus
  using Signature = void(CWnd*);
  template <class T>
  static LRESULT Call(T* p, Signature T::*f, UINT, WPARAM wp, LPARAM) {
    (p->*f)(Wnd(wp));
    return 0;
  }
};
struct CaptureChanged {
  using Signature = void(CWnd*);
  template <class T>
  static LRESULT Call(T* p, Signature T::*f, UINT, WPARAM, LPARAM lp) {
    (p->*f)(Wnd(lp));
    return 0;
  }
};
struct Enable {
  using Signature = void(BOOL);
  template <class T>
  static LRESULT Call(T* p, Signature T::*f, UINT, WPARAM wp, LPARAM) {
    (p->*f)(static_cast<BOOL>(wp));
    return 0;
  }
};
struct ShowWindow {
  using Signature = void(BOOL bShow, UINT nStatus);
  template <class T>
  static LRESULT Call(T* p, Signature T::*f, UINT, WPARAM wp, LPARAM lp) {
    (p->*f)(static_cast<BOOL>(wp), static_cast<UINT>(lp));
    return 0;
  }
};
struct EraseBkgnd {
  using Signature = BOOL(CDC*);
  template <class T>
  static LRESULT Call(T* p, Signature T::*f, UINT, WPARAM wp, LPARAM) {
    return (p->*f)(Dc(wp));
  }
};
struct SetCursor {
  using Signature = BOOL(CWnd* pWnd, UINT nHitTest, UINT message);
  template <class T>
  static LRESULT Call(T* p, Signature T::*f, UINT, WPARAM wp, LPARAM lp) {
    return (p->*f)(Wnd(wp), static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lp))), HIWORD(static_cast<DWORD_PTR>(lp)));
  }
};
struct MouseActivate {
  using Signature = int(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
  template <class T>
  static LRESULT Call(T* p, Signature T::*f, UINT, WPARAM wp, LPARAM lp) {
    return (p->*f)(Wnd(wp), static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lp))), HIWORD(static_cast<DWORD_PTR>(lp)));
  }
};
struct Activate {
  using Signature = void(UINT nState, CWnd* pWndOther, BOOL bMinimized);
  template <class T>
  static LRESULT Call(T* p, Signature T::*f, UINT, WPARAM wp, LPARAM lp) {
    (p->*f)(LOWORD(wp), Wnd(lp), HIWORD(wp));
    return 0;
  }
};
struct GetDlgCode {
  using Signature = UINT();
  template <class T>
  static LRESULT Call(T* p, Signature T::*f, UINT, WPARAM, LPARAM) {
    return (p->*f)();
  }
};
struct Key {  // key and character messages
  using Signature = void(UINT nChar, UINT nRepCnt, UINT nFlags);
  template <class T>
  static LRESULT Call(T* p, Signature T::*f, UINT, WPARAM wp, LPARAM lp) {
    (p->*f)(static_cast<UINT>(wp), LOWORD(static_cast<DWORD_PTR>(lp)), HIWORD(static_cast<DWORD_PTR>(lp)));
    return 0;
  }
};
struct Timer {
  using Signature = void(UINT_PTR nIDEvent);
  template <class T>
  static LRESULT Call(T* p, Signature T::*f, UINT, WPARAM wp, LPARAM) {
    (p->*f)(static_cast<UINT_PTR>(wp));
    return 0;
  }
};
// The scroll-bar control is NULL for the window's own scroll bars.
// CScrollBar (the controls' wrapper) adds no data to CWnd.
struct Scroll {
  using Signature = void(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  template <class T>
  static LRESULT Call(T* p, Signature T::*f, UINT, WPARAM wp, LPARAM lp) {
    (p->*f)(LOWORD(wp), HIWORD(wp), reinterpret_cast<CScrollBar*>(Wnd(lp)));
    return 0;
  }
};
// Reflected to the scroll-bar control itself.
struct ScrollReflect {
  using Signature = void(UINT nSBCode, UINT nPos);
  template <class T>
  static LRESULT Call(T* p, Signature T::*f, UINT, WPARAM wp, LPARAM) {
    (p->*f)(LOWORD(wp), HIWORD(wp));
    return 0;
  }
};
struct Mouse {
  using Signature = void(UINT nFlags, CPoint point);
  template <class T>
  static LRESULT Call(T* p, Signature T::*f, UINT, WPARAM wp, LPARAM lp) {
    (p->*f)(static_cast<UINT>(wp), Point(lp));
    return 0;
  }
};
struct NcMouse {
  using Signature = void(UINT nHitTest, CPoint point);
  template <class T>
  static LRESULT Call(T* p, Signature T::*f, UINT, WPARAM wp, LPARAM lp) {
    (p->*f)(static_cast<UINT>(wp), Point(lp));
    return 0;
  }
};
struct MouseWheel {  // the point is in screen coordinates
  using Signature = BOOL(UINT nFlags, short zDelta, CPoint pt);
  template <class T>
  static LRESULT Call(T* p, Signature T::*f, UINT, WPARAM wp, LPARAM lp) {
    return (p->*f)(LOWORD(wp), static_cast<short>(HIWORD(wp)), Point(lp));
  }
};
struct NcHitTest {
  using Signature = LRESULT(CPoint point);
  template <class T>
  static LRESULT Call(T* p, Signature T::*f, UINT, WPARAM, LPARAM lp) {
    return (p->*f)(Point(lp));
  }
};
struct ContextMenu {
  using Signature = void(CWnd* pWnd, CPoint pos);
  template <class T>
  static LRESULT Call(T* p, Signature T::*f, UINT, WPARAM wp, LPARAM lp) {
    (p->*f)(Wnd(wp), Point(lp));
    return 0;
  }
};
struct CtlColor {  // any WM_CTLCOLORxxx
  using Signature = HBRUSH(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  template <class T>
  static LRESULT Call(T* p, Signature T::*f, UINT message, WPARAM wp, LPARAM lp) {
    return reinterpret_cast<LRESULT>((p->*f)(Dc(wp), Wnd(lp), message - WM_CTLCOLORMSGBOX));
  }
};
struct WindowPos {
  using Signature = void(WINDOWPOS*);
  template <class T>
  static LRESULT Call(T* p, Signature T::*f, UINT, WPARAM, LPARAM lp) {
    (p->*f)(reinterpret_cast<WINDOWPOS*>(lp));
    return 0;
  }
};
struct GetMinMaxInfo {
  using Signature = void(MINMAXINFO*);
  template <class T>
  static LRESULT Call(T* p, Signature T::*f, UINT, WPARAM, LPARAM lp) {
    (p->*f)(reinterpret_cast<MINMAXINFO*>(lp));
    return 0;
  }
};
struct InitDialog {  // TRUE: the dialog manager sets the focus
  using Signature = BOOL();
  template <class T>
  static LRESULT Call(T* p, Signature T::*f, UINT, WPARAM, LPARAM) {
    return (p->*f)();
  }
};

}  // namespace kel::msg

// MsgTrait<WM_x> is defined for every message with a typed handler; any other
// message is mapped with OnMessage.
template <UINT Msg>
struct MsgTrait;

#define KEL_MESSAGE_TRAIT(message, shape) \
  template <>                             \
  struct MsgTrait<message> : kel::msg::shape {}
KEL_MESSAGE_TRAIT(WM_CREATE, Create);
KEL_MESSAGE_TRAIT(WM_NCCREATE, NcCreate);
KEL_MESSAGE_TRAIT(WM_DESTROY, Void);
KEL_MESSAGE_TRAIT(WM_NCDESTROY, Void);
KEL_MESSAGE_TRAIT(WM_MOVE, Move);
KEL_MESSAGE_TRAIT(WM_SIZE, Size);
KEL_MESSAGE_TRAIT(WM_ACTIVATE, Activate);
KEL_MESSAGE_TRAIT(WM_SETFOCUS, Focus);
KEL_MESSAGE_TRAIT(WM_KILLFOCUS, Focus);
KEL_MESSAGE_TRAIT(WM_ENABLE, Enable);
KEL_MESSAGE_TRAIT(WM_PAINT, Void);
KEL_MESSAGE_TRAIT(WM_NCPAINT, Void);
KEL_MESSAGE_TRAIT(WM_CLOSE, Void);
KEL_MESSAGE_TRAIT(WM_ERASEBKGND, EraseBkgnd);
KEL_MESSAGE_TRAIT(WM_SYSCOLORCHANGE, Void);
KEL_MESSAGE_TRAIT(WM_SHOWWINDOW, ShowWindow);
KEL_MESSAGE_TRAIT(WM_CANCELMODE, Void);
KEL_MESSAGE_TRAIT(WM_SETCURSOR, SetCursor);
KEL_MESSAGE_TRAIT(WM_MOUSEACTIVATE, MouseActivate);
KEL_MESSAGE_TRAIT(WM_GETMINMAXINFO, GetMinMaxInfo);
KEL_MESSAGE_TRAIT(WM_WINDOWPOSCHANGING, WindowPos);
KEL_MESSAGE_TRAIT(WM_WINDOWPOSCHANGED, WindowPos);
KEL_MESSAGE_TRAIT(WM_CONTEXTMENU, ContextMenu);
KEL_MESSAGE_TRAIT(WM_NCHITTEST, NcHitTest);
KEL_MESSAGE_TRAIT(WM_GETDLGCODE, GetDlgCode);
KEL_MESSAGE_TRAIT(WM_NCMOUSEMOVE, NcMouse);
KEL_MESSAGE_TRAIT(WM_NCLBUTTONDOWN, NcMouse);
KEL_MESSAGE_TRAIT(WM_NCLBUTTONUP, NcMouse);
KEL_MESSAGE_TRAIT(WM_NCLBUTTONDBLCLK, NcMouse);
KEL_MESSAGE_TRAIT(WM_NCRBUTTONDOWN, NcMouse);
KEL_MESSAGE_TRAIT(WM_NCRBUTTONUP, NcMouse);
KEL_MESSAGE_TRAIT(WM_KEYDOWN, Key);
KEL_MESSAGE_TRAIT(WM_KEYUP, Key);
KEL_MESSAGE_TRAIT(WM_CHAR, Key);
KEL_MESSAGE_TRAIT(WM_DEADCHAR, Key);
KEL_MESSAGE_TRAIT(WM_SYSKEYDOWN, Key);
KEL_MESSAGE_TRAIT(WM_SYSKEYUP, Key);
KEL_MESSAGE_TRAIT(WM_SYSCHAR, Key);
KEL_MESSAGE_TRAIT(WM_INITDIALOG, InitDialog);
KEL_MESSAGE_TRAIT(WM_TIMER, Timer);
KEL_MESSAGE_TRAIT(WM_HSCROLL, Scroll);
KEL_MESSAGE_TRAIT(WM_VSCROLL, Scroll);
KEL_MESSAGE_TRAIT(OCM_HSCROLL, ScrollReflect);
KEL_MESSAGE_TRAIT(OCM_VSCROLL, ScrollReflect);
KEL_MESSAGE_TRAIT(WM_CTLCOLOR, CtlColor);
KEL_MESSAGE_TRAIT(WM_MOUSEMOVE, Mouse);
KEL_MESSAGE_TRAIT(WM_LBUTTONDOWN, Mouse);
KEL_MESSAGE_TRAIT(WM_LBUTTONUP, Mouse);
KEL_MESSAGE_TRAIT(WM_LBUTTONDBLCLK, Mouse);
KEL_MESSAGE_TRAIT(WM_RBUTTONDOWN, Mouse);
KEL_MESSAGE_TRAIT(WM_RBUTTONUP, Mouse);
KEL_MESSAGE_TRAIT(WM_RBUTTONDBLCLK, Mouse);
KEL_MESSAGE_TRAIT(WM_MBUTTONDOWN, Mouse);
KEL_MESSAGE_TRAIT(WM_MBUTTONUP, Mouse);
KEL_MESSAGE_TRAIT(WM_MBUTTONDBLCLK, Mouse);
KEL_MESSAGE_TRAIT(WM_MOUSEWHEEL, MouseWheel);
KEL_MESSAGE_TRAIT(WM_CAPTURECHANGED, CaptureChanged);
#undef KEL_MESSAGE_TRAIT

// ---- Thunks: from an entry back to the typed handler -----------------------
namespace kel::msg {

template <class T>
T* Target(CCmdTarget* p) {
  return static_cast<T*>(p);
}

template <UINT Msg, class T>
BOOL CallTyped(CCmdTarget* p, const MessageMapEntry& e, const MessageArgs& a, LRESULT* r) {
  using Trait = MsgTrait<Msg>;
  *r = Trait::Call(Target<T>(p), e.Handler<typename Trait::Signature T::*>(), a.message, a.wParam, a.lParam);
  return TRUE;
}
template <class T>
BOOL CallRaw(CCmdTarget* p, const MessageMapEntry& e, const MessageArgs& a, LRESULT* r) {
  *r = (Target<T>(p)->*e.Handler<LRESULT (T::*)(WPARAM, LPARAM)>())(a.wParam, a.lParam);
  return TRUE;
}
template <class T>
BOOL CallVoid(CCmdTarget* p, const MessageMapEntry& e, const MessageArgs&, LRESULT*) {
  (Target<T>(p)->*e.Handler<void (T::*)()>())();
  return TRUE;
}
template <class T>
BOOL CallBool(CCmdTarget* p, const MessageMapEntry& e, const MessageArgs&, LRESULT*) {
  return (Target<T>(p)->*e.Handler<BOOL (T::*)()>())();
}
template <class T>
BOOL CallId(CCmdTarget* p, const MessageMapEntry& e, const MessageArgs& a, LRESULT*) {
  (Target<T>(p)->*e.Handler<void (T::*)(UINT)>())(a.nID);
  return TRUE;
}
// An update handler that calls ContinueRouting lets the search go on.
template <class T>
BOOL CallUpdate(CCmdTarget* p, const MessageMapEntry& e, const MessageArgs& a, LRESULT*) {
  auto* pCmdUI = static_cast<CCmdUI*>(a.pExtra);
  pCmdUI->m_bContinueRouting = FALSE;
  (Target<T>(p)->*e.Handler<void (T::*)(CCmdUI*)>())(pCmdUI);
  return !pCmdUI->m_bContinueRouting;
}
template <class T>
BOOL CallNotify(CCmdTarget* p, const MessageMapEntry& e, const MessageArgs& a, LRESULT*) {
  auto* pNotify = static_cast<AFX_NOTIFY*>(a.pExtra);
  (Target<T>(p)->*e.Handler<void (T::*)(NMHDR*, LRESULT*)>())(pNotify->pNMHDR, pNotify->pResult);
  return TRUE;
}
template <class T>
BOOL CallNotifyEx(CCmdTarget* p, const MessageMapEntry& e, const MessageArgs& a, LRESULT*) {
  auto* pNotify = static_cast<AFX_NOTIFY*>(a.pExtra);
  return (Target<T>(p)->*e.Handler<BOOL (T::*)(NMHDR*, LRESULT*)>())(pNotify->pNMHDR, pNotify->pResult);
}
template <class T>
BOOL CallNotifyRange(CCmdTarget* p, const MessageMapEntry& e, const MessageArgs& a, LRESULT*) {
  auto* pNotify = static_cast<AFX_NOTIFY*>(a.pExtra);
  (Target<T>(p)->*e.Handler<void (T::*)(UINT, NMHDR*, LRESULT*)>())(a.nID, pNotify->pNMHDR, pNotify->pResult);
  return TRUE;
}
// A NULL brush leaves the colour to the parent.
template <class T>
BOOL CallCtlColorReflect(CCmdTarget* p, const MessageMapEntry& e, const MessageArgs& a, LRESULT* r) {
  HBRUSH brush = (Target<T>(p)->*e.Handler<HBRUSH (T::*)(CDC*, UINT)>())(Dc(a.wParam), a.message - OCM_CTLCOLORMSGBOX);
  *r = reinterpret_cast<LRESULT>(brush);
  return brush != nullptr;
}

template <class T>
HandlerEntry<T> Routed(UINT nMessage, UINT nCode, UINT nID, UINT nLastID, auto pmf, MessageMapEntry::Thunk thunk) {
  return {MessageMapEntry(MessageMapEntry::Route::Routed, nMessage, nCode, nID, nLastID, pmf, thunk)};
}
constexpr UINT Code(UINT code) { return static_cast<WORD>(code); }

}  // namespace kel::msg

// ---- Entry builders --------------------------------------------------------
template <UINT Msg, class T, class F>
HandlerEntry<T> On(F T::*pmf) {
  static_assert(std::is_base_of_v<CCmdTarget, T>, "handlers are members of CCmdTarget-derived classes");
  static_assert(std::is_same_v<F, typename MsgTrait<Msg>::Signature>,
                "the handler's signature does not fit this message (see MsgTrait in MessageMap.h)");
  return {MessageMapEntry(MessageMapEntry::Route::Message, Msg, 0, 0, 0, pmf, &kel::msg::CallTyped<Msg, T>)};
}

template <class T>
HandlerEntry<T> OnMessage(UINT message, LRESULT (T::*pmf)(WPARAM, LPARAM)) {
  return {MessageMapEntry(MessageMapEntry::Route::Message, message, 0, 0, 0, pmf, &kel::msg::CallRaw<T>)};
}

template <class T>
HandlerEntry<T> OnCommandId(UINT nID, void (T::*pmf)()) {
  return kel::msg::Routed<T>(WM_COMMAND, CN_COMMAND, nID, nID, pmf, &kel::msg::CallVoid<T>);
}
template <class T>
HandlerEntry<T> OnCommandRange(UINT nFirstID, UINT nLastID, void (T::*pmf)(UINT)) {
  return kel::msg::Routed<T>(WM_COMMAND, CN_COMMAND, nFirstID, nLastID, pmf, &kel::msg::CallId<T>);
}
template <class T>
HandlerEntry<T> OnUpdateCommandUI(UINT nID, void (T::*pmf)(CCmdUI*)) {
  return kel::msg::Routed<T>(WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), nID, nID, pmf,
                             &kel::msg::CallUpdate<T>);
}
template <class T>
HandlerEntry<T> OnUpdateCommandUIRange(UINT nFirstID, UINT nLastID, void (T::*pmf)(CCmdUI*)) {
  return kel::msg::Routed<T>(WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), nFirstID, nLastID, pmf,
                             &kel::msg::CallUpdate<T>);
}
template <class T>
HandlerEntry<T> OnControl(UINT nCode, UINT nID, void (T::*pmf)()) {
  return kel::msg::Routed<T>(WM_COMMAND, kel::msg::Code(nCode), nID, nID, pmf, &kel::msg::CallVoid<T>);
}
template <class T>
HandlerEntry<T> OnControlRange(UINT nCode, UINT nFirstID, UINT nLastID, void (T::*pmf)(UINT)) {
  return kel::msg::Routed<T>(WM_COMMAND, kel::msg::Code(nCode), nFirstID, nLastID, pmf, &kel::msg::CallId<T>);
}
template <class T>
HandlerEntry<T> OnNotifyCode(UINT nCode, UINT nID, void (T::*pmf)(NMHDR*, LRESULT*)) {
  return kel::msg::Routed<T>(WM_NOTIFY, kel::msg::Code(nCode), nID, nID, pmf, &kel::msg::CallNotify<T>);
}
template <class T>
HandlerEntry<T> OnNotifyRange(UINT nCode, UINT nFirstID, UINT nLastID, void (T::*pmf)(UINT, NMHDR*, LRESULT*)) {
  return kel::msg::Routed<T>(WM_NOTIFY, kel::msg::Code(nCode), nFirstID, nLastID, pmf, &kel::msg::CallNotifyRange<T>);
}
template <class T>
HandlerEntry<T> OnControlReflect(UINT nCode, void (T::*pmf)()) {
  return kel::msg::Routed<T>(OCM_COMMAND, kel::msg::Code(nCode), 0, 0, pmf, &kel::msg::CallVoid<T>);
}
template <class T>
HandlerEntry<T> OnControlReflectEx(UINT nCode, BOOL (T::*pmf)()) {
  return kel::msg::Routed<T>(OCM_COMMAND, kel::msg::Code(nCode), 0, 0, pmf, &kel::msg::CallBool<T>);
}
template <class T>
HandlerEntry<T> OnNotifyReflect(UINT nCode, void (T::*pmf)(NMHDR*, LRESULT*)) {
  return kel::msg::Routed<T>(OCM_NOTIFY, kel::msg::Code(nCode), 0, 0, pmf, &kel::msg::CallNotify<T>);
}
template <class T>
HandlerEntry<T> OnNotifyReflectEx(UINT nCode, BOOL (T::*pmf)(NMHDR*, LRESULT*)) {
  return kel::msg::Routed<T>(OCM_NOTIFY, kel::msg::Code(nCode), 0, 0, pmf, &kel::msg::CallNotifyEx<T>);
}
template <class T>
HandlerEntry<T> OnCtlColorReflect(HBRUSH (T::*pmf)(CDC*, UINT)) {
  return {
      MessageMapEntry(MessageMapEntry::Route::Message, OCM_CTLCOLOR, 0, 0, 0, pmf, &kel::msg::CallCtlColorReflect<T>)};
}
