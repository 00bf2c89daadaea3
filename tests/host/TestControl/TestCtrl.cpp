// A small control module for the host's tests: a control with persisted
// properties, methods, a log of the input it receives, a timer, a modal loop
// of its own, and a one-colour face that screenshots can find.
#include <platform/Framework.h>
#include <platform/OleControl.h>
#include <platform/OleModule.h>

#include <cstdlib>
#include <string>

namespace {

// {6A1F3C52-8E0B-4D7A-9C11-2B5E7F40A9D3}
const CLSID CLSID_TestCtrl = {0x6a1f3c52, 0x8e0b, 0x4d7a, {0x9c, 0x11, 0x2b, 0x5e, 0x7f, 0x40, 0xa9, 0xd3}};
// HostRunTest.cpp counts the pixels of exactly this colour in its screenshots, so the two values
// must change together.
constexpr COLORREF kFace = RGB(32, 128, 192);
constexpr UINT_PTR kTimerId = 77;
// The tests' scripts click the button with "press 6".
constexpr int kModalButtonId = 6;

// The control records what reaches it as text in m_log, each entry closed by a bar. A script reads
// the text through the Log property and empties it with ClearLog, so a test can compare a whole
// series of input events with one string.
class CTestCtrl : public COleControl {
 public:
  static const CRuntimeClass classCTestCtrl;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCTestCtrl; }
  const MessageMap* GetMessageMap() const override;
  const kel::DispatchMap* GetDispatchMap() const override;

  // These three are saved with the form. The dispatch map gives scripts direct access to the same
  // fields, so a set changes them without running any code of this class.
  CString m_caption;
  SHORT m_count = 0;
  BOOL m_flag = FALSE;

  // The same calls serve loading and saving, depending on what pPX stands for. The last argument
  // of each is the value a property takes when the form does not mention it.
  void DoPropExchange(CPropExchange* pPX) override {
    COleControl::DoPropExchange(pPX);
    PX_String(pPX, "Caption", m_caption, CString(""));
    PX_Short(pPX, "Count", m_count, 0);
    PX_Bool(pPX, "Flag", m_flag, FALSE);
  }
  void OnDraw(CDC* pdc, const CRect& rcBounds, const CRect&) override { pdc->FillSolidRect(&rcBounds, kFace); }
  BOOL PreCreateWindow(CREATESTRUCT& cs) override {
    // Without CS_DBLCLKS Windows sends no WM_LBUTTONDBLCLK: the second press would come as another
    // WM_LBUTTONDOWN and the log would never show "dbl".
    cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW));
    return COleControl::PreCreateWindow(cs);
  }

  CString GetLog() const { return m_log; }
  LONG GetTicks() const { return m_ticks; }
  LONG Add(LONG a, LONG b) { return a + b; }
  CString Echo(LPCTSTR text) { return text; }
  void ClearLog() { m_log.Empty(); }
  // With no callback given, the ticks arrive as WM_TIMER messages and are counted in OnTimer.
  void StartTimer(LONG ms) { SetTimer(kTimerId, static_cast<UINT>(ms), nullptr); }
  CString Modal();

  void OnLButtonDown(UINT nFlags, CPoint pt) {
    // A click takes the focus, so that the keys sent after it come to this control.
    SetFocus();
    Log("down", pt, nFlags);
    m_moves = 0;
    m_dragging = true;
  }
  // The number of moves is added only when there were some. A plain click logs "up 10,20 shift", a
  // drag "up 45,25 after 10 moves".
  void OnLButtonUp(UINT nFlags, CPoint pt) {
    std::string entry = "up " + std::to_string(pt.x) + "," + std::to_string(pt.y) + Mods(nFlags);
    if (m_moves > 0) entry += " after " + std::to_string(m_moves) + " moves";
    m_log += entry.c_str();
    m_log += "|";
    m_dragging = false;
  }
  void OnLButtonDblClk(UINT nFlags, CPoint pt) { Log("dbl", pt, nFlags); }
  // Moves count only between a press and its release, with the button reported as held, so a
  // pointer just passing over changes nothing.
  void OnMouseMove(UINT nFlags, CPoint) {
    if (m_dragging && (nFlags & MK_LBUTTON)) ++m_moves;
  }
  // GetKeyState sets the top bit of its short result while a key is down, which makes it negative.
  // Shift is already down when its own message arrives and therefore logs as "key 16 shift".
  void OnKeyDown(UINT nChar, UINT, UINT) {
    std::string mods;
    if (::GetKeyState(VK_SHIFT) < 0) mods += " shift";
    if (::GetKeyState(VK_CONTROL) < 0) mods += " ctrl";
    m_log += ("key " + std::to_string(nChar) + mods + "|").c_str();
  }
  void OnChar(UINT nChar, UINT, UINT) { m_log += ("char " + std::to_string(nChar) + "|").c_str(); }
  BOOL OnMouseWheel(UINT, short zDelta, CPoint) {
    m_log += ("wheel " + std::to_string(zDelta) + "|").c_str();
    return TRUE;
  }
  void OnTimer(UINT_PTR id) {
    if (id == kTimerId) ++m_ticks;
  }

 private:
  static std::string Mods(UINT flags) {
    return std::string(flags & MK_SHIFT ? " shift" : "") + (flags & MK_CONTROL ? " ctrl" : "");
  }
  void Log(const char* what, CPoint pt, UINT flags) {
    m_log += (std::string(what) + " " + std::to_string(pt.x) + "," + std::to_string(pt.y) + Mods(flags) + "|").c_str();
  }

  CString m_log;
  LONG m_ticks = 0;
  int m_moves = 0;
  bool m_dragging = false;
};

const CRuntimeClass CTestCtrl::classCTestCtrl =
    kel::DynCreateClass<CTestCtrl>("CTestCtrl", &COleControl::classCOleControl);

// The map is built on the first call and shared by all instances. Naming COleControl as the base
// lets messages not listed here go on to its handlers.
const MessageMap* CTestCtrl::GetMessageMap() const {
  static const MessageMap map = MessageMap::Of<CTestCtrl, COleControl>(
      On<WM_LBUTTONDOWN>(&CTestCtrl::OnLButtonDown), On<WM_LBUTTONUP>(&CTestCtrl::OnLButtonUp),
      On<WM_LBUTTONDBLCLK>(&CTestCtrl::OnLButtonDblClk), On<WM_MOUSEMOVE>(&CTestCtrl::OnMouseMove),
      On<WM_KEYDOWN>(&CTestCtrl::OnKeyDown), On<WM_CHAR>(&CTestCtrl::OnChar),
      On<WM_MOUSEWHEEL>(&CTestCtrl::OnMouseWheel), On<WM_TIMER>(&CTestCtrl::OnTimer));
  return &map;
}

// Log and Ticks have a getter and no setter, so a script that sets Log gets CTL_E_SETNOTSUPPORTED.
// Names given in braces are those of the parameters, and the first type of each function is its
// result, VT_EMPTY for none.
const kel::DispatchMap* CTestCtrl::GetDispatchMap() const {
  static const kel::DispatchMap map = kel::DispatchMap::Of<CTestCtrl, COleControl>(
      DispProperty<VT_BSTR>("Caption", 1, &CTestCtrl::m_caption), DispProperty<VT_I2>("Count", 2, &CTestCtrl::m_count),
      DispProperty<VT_BOOL>("Flag", 3, &CTestCtrl::m_flag), DispPropertyEx<VT_BSTR>("Log", 4, &CTestCtrl::GetLog),
      DispPropertyEx<VT_I4>("Ticks", 5, &CTestCtrl::GetTicks),
      DispFunction<VT_I4, VT_I4, VT_I4>("Add", 6, &CTestCtrl::Add, {"A", "B"}),
      DispFunction<VT_BSTR, VT_BSTR>("Echo", 7, &CTestCtrl::Echo, {"Text"}),
      DispFunction<VT_EMPTY>("ClearLog", 8, &CTestCtrl::ClearLog),
      DispFunction<VT_EMPTY, VT_I4>("StartTimer", 9, &CTestCtrl::StartTimer, {"Ms"}),
      DispFunction<VT_BSTR>("Modal", 10, &CTestCtrl::Modal));
  return &map;
}

// A popup with one button; a nested loop runs until the button is clicked,
// with the control's top-level window disabled meanwhile, as a dialog does.
LRESULT ModalButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The release marks the popup, the button's parent, with a window property. The loop in Modal
  // looks for that mark after each message.
  if (msg == WM_LBUTTONUP) SetProp(GetParent(hwnd), "pressed", reinterpret_cast<void*>(1));
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Does not return until the button is clicked or the message loop is told to quit. Meanwhile the
// nested loop handles all messages of the thread, so timers still fire and a script can go on from
// inside it.
CString CTestCtrl::Modal() {
  WNDCLASS wc{};
  wc.lpfnWndProc = &ModalButtonProc;
  wc.lpszClassName = "KelHostTestButton";
  ::RegisterClass(&wc);
  HWND owner = ::GetAncestor(m_hWnd, GA_ROOT);
  HWND popup = ::CreateWindowEx(0, "STATIC", "Modal", WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 100, 120, 80, owner,
                                nullptr, nullptr, nullptr);
  ::CreateWindowEx(0, "KelHostTestButton", "OK", WS_CHILD | WS_VISIBLE, 10, 10, 60, 24, popup,
                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(kModalButtonId)), nullptr, nullptr);
  ::EnableWindow(owner, FALSE);
  ::SetActiveWindow(popup);
  // Logged before the loop starts, so this entry comes ahead of any input the loop lets through.
  m_log += "modal|";
  MSG msg;
  while (!::GetProp(popup, "pressed") && ::GetMessage(&msg, nullptr, 0, 0) > 0) kel::ProcessMessage(msg);
  // Read before the popup is destroyed, as its properties go with it. The owner is enabled again
  // first too, since Windows would not activate a disabled window when the popup closes. If
  // GetMessage ended the loop, the mark is missing and the result is "quit".
  const bool pressed = ::GetProp(popup, "pressed") != nullptr;
  ::EnableWindow(owner, TRUE);
  ::DestroyWindow(popup);
  return pressed ? "pressed" : "quit";
}

class CTestModule : public COleControlModule {};
CTestModule theModule;
// Ties the class ID to the control's runtime class and to the name that a form gives in its Begin
// line.
COleObjectFactory theFactory(CLSID_TestCtrl, &CTestCtrl::classCTestCtrl, FALSE, "KelHostTest.TestCtrl.1");

}  // namespace

// The host calls these exported functions from outside the module, so each one first switches to
// the module's own state; the macro restores the former state on return.
extern "C" HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  return AfxDllGetClassObject(rclsid, riid, ppv);
}

extern "C" HRESULT DllCanUnloadNow() {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  return AfxDllCanUnloadNow();
}

extern "C" HRESULT DllRegisterServer() {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  // The tests ask for a failure to see how kelgrid-regsvr reports it.
  if (const char* fail = std::getenv("KELHOST_TEST_FAIL_REGISTER"); fail && *fail == '1') return SELFREG_E_CLASS;
  // TRUE enters all of the module's factories in the registry, FALSE in DllUnregisterServer
  // removes them; here there is one.
  return COleObjectFactory::UpdateRegistryAll(TRUE) ? S_OK : SELFREG_E_CLASS;
}

extern "C" HRESULT DllUnregisterServer() {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  return COleObjectFactory::UpdateRegistryAll(FALSE) ? S_OK : SELFREG_E_CLASS;
}
