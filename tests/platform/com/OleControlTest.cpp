// COleControl as a container drives it: site, in-place activation as a
// child window, resize, drawing, persistence through both stores and reset,
// the modified flag, events, verbs and the table of live controls.
#include <platform/Controls.h>
#include <platform/Framework.h>
#include <platform/HeadlessBackend.h>
#include <platform/OleControl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Plays the container against one small control and judges it mainly by the order of its
// callbacks. The control and its site append to one shared Log, so comparing that log with a
// literal list checks what ran and in which order. Each test starts from a form window and a
// control held by a single reference, then asks for the interface it needs. Activation tests hand
// over the site before any verb, because the control gets its parent window and reports its
// activation through it.
const IID DIID_Probe = {0x51A0C001, 0x1111, 0x4222, {0x83, 0x33, 0x44, 0x44, 0x55, 0x55, 0x66, 0x66}};
const IID DIID_ProbeEvents = {0x51A0C002, 0x1111, 0x4222, {0x83, 0x33, 0x44, 0x44, 0x55, 0x55, 0x66, 0x66}};
const CLSID CLSID_ProbePage = {0x51A0C003, 0x1111, 0x4222, {0x83, 0x33, 0x44, 0x44, 0x55, 0x55, 0x66, 0x66}};

class CProbeCtrl : public COleControl {
 public:
  // The log is borrowed and must outlive the control, because the destructor still writes to it.
  // The second IID is the one under which a sink finds the connection point.
  explicit CProbeCtrl(Log* log) : m_log(log) {
    InitializeIIDs(&DIID_Probe, &DIID_ProbeEvents);
    EnableSimpleFrame();
  }

  // Starts at 0 while the persisted default is 5, so reading 5 after InitNew proves that the
  // exchange ran.
  SHORT m_nRows = 0;
  CString m_strText;
  LONG m_lHandle = 0;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override {
    // The class name has to be set before the base call and window creation; the activation test
    // reads it back from the real window.
    cs.lpszClass = "STATIC";
    return COleControl::PreCreateWindow(cs);
  }
  void DoPropExchange(CPropExchange* pPX) override {
    // The order of these exchanges is the stream format, since a stream has no keys to search by.
    // The version comes first, then the base class's extents, then the control's own values;
    // moving a line makes streams saved earlier unreadable.
    ExchangeVersion(pPX, 0x00010000);
    COleControl::DoPropExchange(pPX);
    m_log->push_back(pPX->IsLoading() ? "exchange load" : "exchange save");
    PX_Short(pPX, "NumRows", m_nRows, 5);
    PX_String(pPX, "Text", m_strText);
    // InitNew also comes through here as a load, so a control reset to defaults reports itself
    // dirty. A stream that ran out has HasEnded set and leaves the flag alone.
    if (pPX->IsLoading() && !pPX->HasEnded()) SetModifiedFlag(TRUE);
  }
  // pdc may be null: a container can draw with no device context, and the log text keeps that case
  // apart from a window paint.
  void OnDraw(CDC* pdc, const CRect& rcBounds, const CRect&) override {
    m_log->push_back("draw " + std::to_string(rcBounds.Width()) + "x" + std::to_string(rcBounds.Height()) +
                     (pdc != nullptr ? " dc" : " no-dc"));
  }
  // Reached through the WM_SIZE entry in the message map, not by a virtual call, so removing that
  // entry silences it without a compile error. The base runs first, so its own size handling is
  // done when the line is logged.
  void OnSize(UINT nType, int cx, int cy) {
    COleControl::OnSize(nType, cx, cy);
    m_log->push_back("size " + std::to_string(cx) + "x" + std::to_string(cy));
  }
  // Returns the address of a constant, so callers may only read it. The count must match the
  // number of CLSIDs behind the pointer.
  LPCLSID GetPropPageIDs(ULONG& cPropPages) override {
    cPropPages = 1;
    return const_cast<LPCLSID>(&CLSID_ProbePage);
  }
  const MessageMap* GetMessageMap() const override {
    // Built on the first call and shared by all instances, so it may hold member pointers but
    // nothing belonging to one object.
    static const MessageMap map = MessageMap::Of<CProbeCtrl, COleControl>(On<WM_SIZE>(&CProbeCtrl::OnSize));
    return &map;
  }
  const kel::DispatchMap* GetDispatchMap() const override {
    // ReadyState has to be listed here for the automation test to reach it by DISPID_READYSTATE;
    // NumRows is bound straight to the field.
    static const kel::DispatchMap map = kel::DispatchMap::Of<CProbeCtrl, COleControl>(
        DispProperty<VT_I2>("NumRows", 1, &CProbeCtrl::m_nRows), COleControl::DispStockPropReadyState());
    return &map;
  }
  ~CProbeCtrl() override { m_log->push_back("deleted"); }

 private:
  Log* m_log;
};

// A container site: the parent window, and optionally the property frame.
class ProbeSite final : public IOleClientSite, public IOleInPlaceSite, public IOleControlSite {
 public:
  HWND m_hWnd = nullptr;
  // By default the site declines to show the pages, which sends the control on to the registered
  // frame handler. S_OK means that the container has shown them.
  HRESULT m_hrPropertyFrame = E_NOTIMPL;
  Log* m_log = nullptr;

  // Each of the three bases carries its own IUnknown, so the casts pick the right subobject and
  // the plain IUnknown request always gets the IOleClientSite one, which keeps the object's
  // identity stable. An unknown IID nulls the output before failing.
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (riid == IID_IUnknown || riid == IID_IOleClientSite)
      *ppv = static_cast<IOleClientSite*>(this);
    else if (riid == IID_IOleInPlaceSite)
      *ppv = static_cast<IOleInPlaceSite*>(this);
    else if (riid == IID_IOleControlSite)
      *ppv = static_cast<IOleControlSite*>(this);
    else
      return (*ppv = nullptr), E_NOINTERFACE;
    return S_OK;
  }
  // Fixed counts: the site is a member of the fixture and must not be deleted by a Release.
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  HRESULT SaveObject() override { return S_OK; }
  HRESULT ShowObject() override { return S_OK; }
  // Assigns and tests in one step: with no window set, the caller gets null and E_FAIL.
  HRESULT GetWindow(HWND* phwnd) override { return (*phwnd = m_hWnd) ? S_OK : E_FAIL; }
  HRESULT CanInPlaceActivate() override { return S_OK; }
  // The comma logs first and then yields S_OK. m_log must be set before the control is activated,
  // which SetUp does.
  HRESULT OnInPlaceActivate() override { return m_log->push_back("site activated"), S_OK; }
  HRESULT OnInPlaceDeactivate() override { return m_log->push_back("site deactivated"), S_OK; }
  HRESULT OnPosRectChange(LPCRECT) override { return S_OK; }
  HRESULT ShowPropertyFrame() override { return m_log->push_back("site frame"), m_hrPropertyFrame; }
  HRESULT OnControlInfoChanged() override { return S_OK; }
};

// An event sink that records the DISPIDs it is called with.
class ProbeSink final : public IDispatch {
 public:
  std::vector<DISPID> m_calls;
  // One base means one pointer serves both IIDs. DIID_ProbeEvents is refused, so the Advise in the
  // event test succeeds only because plain IDispatch is enough for the control.
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    *ppv = riid == IID_IUnknown || riid == IID_IDispatch ? this : nullptr;
    return *ppv ? S_OK : E_NOINTERFACE;
  }
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    m_calls.push_back(id);
    return S_OK;
  }
};

// Returns a borrowed pointer: the reference from QueryInterface is given back at once. Callers
// must not release it, nor use it after m_pUnk is gone. The template type and the IID must name
// the same interface, because the cast from void* checks nothing.
template <class I>
I* Query(IUnknown* p, REFIID iid) {
  void* out = nullptr;
  EXPECT_EQ(S_OK, p->QueryInterface(iid, &out));
  static_cast<I*>(out)->Release();  // the control keeps living on its own reference
  return static_cast<I*>(out);
}

class OleControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The backend must be in place before the first window call, and the control classes before a
    // control creates its STATIC window.
    kel::HeadlessBackend::Install();
    kel::RegisterControlClasses();
    m_hWndForm = ::CreateWindowEx(0, AfxRegisterWndClass(0), "form", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300,
                                  nullptr, nullptr, nullptr, nullptr);
    m_site.m_hWnd = m_hWndForm;
    m_site.m_log = &m_log;
    m_pCtrl = new CProbeCtrl(&m_log);
    // This is the control's only reference, so one Release on m_pUnk deletes it.
    m_pUnk = m_pCtrl->GetIDispatch(TRUE);
  }
  void TearDown() override {
    // Null when a test has already released the control. The release comes before the form is
    // destroyed, so the control takes down its child window while the parent still exists.
    if (m_pUnk != nullptr) m_pUnk->Release();
    ::DestroyWindow(m_hWndForm);
    // No idle loop runs here to drop the temporary CWnd wrappers, so they are cleared before the
    // next test can reuse a handle.
    CWnd::DeleteTempMap();
  }

  Log m_log;
  HWND m_hWndForm = nullptr;
  ProbeSite m_site;
  // Not an owner: it dangles as soon as the reference in m_pUnk is released.
  CProbeCtrl* m_pCtrl = nullptr;
  IUnknown* m_pUnk = nullptr;
};

TEST_F(OleControlTest, ActivatesInPlaceAsAStaticChildAndResizes) {
  auto* object = Query<IOleObject>(m_pUnk, IID_IOleObject);
  ASSERT_EQ(S_OK, object->SetClientSite(&m_site));
  RECT pos{8, 8, 208, 108};
  // Neither a site nor a parent is passed, so both come from the earlier SetClientSite. The
  // rectangle gives 208 - 8 = 200 by 108 - 8 = 100.
  ASSERT_EQ(S_OK, object->DoVerb(OLEIVERB_PRIMARY, nullptr, nullptr, &pos));
  HWND hWnd = m_pCtrl->m_hWnd;
  ASSERT_TRUE(::IsWindow(hWnd));
  EXPECT_TRUE(::IsChild(m_hWndForm, hWnd));
  char cls[32] = "";
  ::GetClassName(hWnd, cls, sizeof cls);
  EXPECT_STREQ("STATIC", cls);
  // The size entry comes first: the window already has its size when the site hears of the
  // activation.
  EXPECT_EQ((Log{"size 200x100", "site activated"}), m_log);

  auto* inPlace = Query<IOleInPlaceObject>(m_pUnk, IID_IOleInPlaceObject);
  HWND reported = nullptr;
  EXPECT_EQ(S_OK, inPlace->GetWindow(&reported));
  EXPECT_EQ(hWnd, reported);
  m_log.clear();
  RECT bigger{8, 8, 308, 158};
  // 308 - 8 = 300 and 158 - 8 = 150. The log was cleared just before, so the comparison also
  // proves that one resize sends one WM_SIZE.
  ASSERT_EQ(S_OK, inPlace->SetObjectRects(&bigger, nullptr));
  EXPECT_EQ((Log{"size 300x150"}), m_log);
  EXPECT_EQ(CSize(300, 150), m_pCtrl->GetExtent());

  // The container's draw and the window's own paint both reach OnDraw.
  m_log.clear();
  auto* view = Query<IViewObject>(m_pUnk, IID_IViewObject);
  RECT bounds{0, 0, 50, 20};
  EXPECT_EQ(S_OK, view->Draw(DVASPECT_CONTENT, nullptr, &bounds, nullptr));
  ::InvalidateRect(hWnd, nullptr, TRUE);
  ::UpdateWindow(hWnd);
  // The container's call uses its own 50x20 bounds and null device context; the window's paint
  // uses the full 300x150 client area and a real one.
  EXPECT_EQ((Log{"draw 50x20 no-dc", "draw 300x150 dc"}), m_log);

  m_log.clear();
  // Closing destroys the window but not the object: no "deleted" entry appears, and m_pUnk still
  // holds the control.
  EXPECT_EQ(S_OK, object->Close(OLECLOSE_NOSAVE));
  EXPECT_FALSE(::IsWindow(hWnd));
  EXPECT_EQ((Log{"site deactivated"}), m_log);
}

TEST_F(OleControlTest, StoresResetAndTheModifiedFlag) {
  auto* bagPersist = Query<IPersistPropertyBag>(m_pUnk, IID_IPersistPropertyBag);
  auto* streamPersist = Query<IPersistStreamInit>(m_pUnk, IID_IPersistStreamInit);
  EXPECT_EQ(S_FALSE, streamPersist->IsDirty());
  ASSERT_EQ(S_OK, bagPersist->InitNew());
  EXPECT_EQ(5, m_pCtrl->m_nRows);
  EXPECT_EQ(S_OK, streamPersist->IsDirty());

  m_pCtrl->m_nRows = 9;
  // Double spaces and a line feed would show any trimming or line-end conversion in the stores.
  m_pCtrl->m_strText = "a  \nb";
  kel::PropertyBag bag;
  // The first TRUE asks for the dirty flag to be cleared, which the next line checks.
  ASSERT_EQ(S_OK, bagPersist->Save(&bag, TRUE, TRUE));
  EXPECT_EQ(S_FALSE, streamPersist->IsDirty());
  std::vector<std::string> keys;
  for (int i = 0; i < bag.GetCount(); ++i) keys.push_back(bag.GetName(i).GetString());
  EXPECT_EQ((std::vector<std::string>{"_Version", "_ExtentX", "_ExtentY", "NumRows", "Text"}), keys);

  kel::MemoryStream stream;
  ASSERT_EQ(S_OK, streamPersist->Save(&stream, FALSE));
  // Wiped so that the values checked below can only have come from the bag.
  m_pCtrl->m_nRows = 0;
  m_pCtrl->m_strText.Empty();
  ASSERT_EQ(S_OK, bagPersist->Load(&bag, nullptr));
  EXPECT_EQ(9, m_pCtrl->m_nRows);
  EXPECT_EQ(CString("a  \nb"), m_pCtrl->m_strText);

  // A stream cut short: what was read stays and the container is told.
  kel::MemoryStream cut(stream.GetBytes());
  // Text is exchanged last and its five characters end the stream, so cutting two bytes leaves its
  // count intact but only three of the five. NumRows lies before the cut and still loads.
  cut.Truncate(stream.GetBytes().size() - 2);
  m_pCtrl->m_nRows = 0;
  // Cleared here so that the later IsDirty check shows what the failed load did, not what the
  // earlier bag load left behind.
  m_pCtrl->SetModifiedFlag(FALSE);
  EXPECT_EQ(STG_E_READFAULT, streamPersist->Load(&cut));
  EXPECT_EQ(9, m_pCtrl->m_nRows);
  EXPECT_EQ(S_FALSE, streamPersist->IsDirty());
}

TEST_F(OleControlTest, EventsReachTheAdvisedSink) {
  auto* points = Query<IConnectionPointContainer>(m_pUnk, IID_IConnectionPointContainer);
  IConnectionPoint* point = nullptr;
  // Only the exact event IID finds the point; the general IDispatch does not stand in for it.
  EXPECT_EQ(CONNECT_E_NOCONNECTION, points->FindConnectionPoint(IID_IDispatch, &point));
  ASSERT_EQ(S_OK, points->FindConnectionPoint(DIID_ProbeEvents, &point));
  ProbeSink sink;
  DWORD cookie = 0;
  ASSERT_EQ(S_OK, point->Advise(&sink, &cookie));
  m_pCtrl->InternalSetReadyState(READYSTATE_COMPLETE);
  m_pCtrl->InternalSetReadyState(READYSTATE_COMPLETE);  // no change, no event
  m_pCtrl->FireEvent(12345);                            // not in the event map
  EXPECT_EQ((std::vector<DISPID>{DISPID_READYSTATECHANGE}), sink.m_calls);
  EXPECT_EQ(S_OK, point->Unadvise(cookie));
  EXPECT_EQ(CONNECT_E_NOCONNECTION, point->Unadvise(cookie));
  // The state really changes, yet the sink's count stays at 1 because it is no longer advised. The
  // automation read further down expects this value.
  m_pCtrl->InternalSetReadyState(READYSTATE_LOADING);
  EXPECT_EQ(1u, sink.m_calls.size());
  point->Release();

  // The stock ReadyState through automation is read-only.
  IDispatch* disp = m_pCtrl->GetIDispatch(FALSE);
  VARIANT value{};
  DISPPARAMS none{};
  ASSERT_EQ(S_OK, disp->Invoke(DISPID_READYSTATE, GUID_NULL, 0, DISPATCH_PROPERTYGET, &none, &value, nullptr, nullptr));
  EXPECT_EQ(READYSTATE_LOADING, value.lVal);
  // A property put must name its single argument DISPID_PROPERTYPUT. With a well-formed call, the
  // error below can only be about the property being read-only.
  DISPID put = DISPID_PROPERTYPUT;
  DISPPARAMS one{&value, &put, 1, 1};
  EXPECT_EQ(CTL_E_SETNOTSUPPORTED,
            disp->Invoke(DISPID_READYSTATE, GUID_NULL, 0, DISPATCH_PROPERTYPUT, &one, nullptr, nullptr, nullptr));
}

// Carries its checks back through the return value: DoVerb yields S_OK only if the object, the
// page count and the page CLSID all arrived as expected.
HRESULT RecordingFrame(HWND, LPCTSTR, IUnknown* pObject, const CLSID* pages, ULONG cPages) {
  return pObject != nullptr && cPages == 1 && pages[0] == CLSID_ProbePage ? S_OK : E_FAIL;
}

TEST_F(OleControlTest, PropertiesVerbAndPages) {
  auto* object = Query<IOleObject>(m_pUnk, IID_IOleObject);
  object->SetClientSite(&m_site);
  // The handler is global, so the test sets it explicitly at each step. With no handler and a site
  // that declines, the site's kind of answer, E_NOTIMPL, comes out.
  kel::SetPropertyFrameHandler(nullptr);
  EXPECT_EQ(E_NOTIMPL, object->DoVerb(OLEIVERB_PROPERTIES, nullptr, nullptr, nullptr));
  kel::SetPropertyFrameHandler(&RecordingFrame);
  EXPECT_EQ(S_OK, object->DoVerb(OLEIVERB_PROPERTIES, nullptr, nullptr, nullptr));
  // With the handler gone, the S_OK that follows can only come from the site.
  kel::SetPropertyFrameHandler(nullptr);
  m_site.m_hrPropertyFrame = S_OK;  // the container shows the pages itself
  EXPECT_EQ(S_OK, object->DoVerb(OLEIVERB_PROPERTIES, nullptr, nullptr, nullptr));
  EXPECT_EQ(OLEOBJ_E_INVALIDVERB, object->DoVerb(7, nullptr, nullptr, nullptr));

  auto* pages = Query<ISpecifyPropertyPages>(m_pUnk, IID_ISpecifyPropertyPages);
  CAUUID ids{};
  ASSERT_EQ(S_OK, pages->GetPages(&ids));
  ASSERT_EQ(1u, ids.cElems);
  EXPECT_EQ(CLSID_ProbePage, ids.pElems[0]);
  // The array is a task-memory copy owned by the caller, not the control's own constant.
  CoTaskMemFree(ids.pElems);
}

TEST_F(OleControlTest, LiveControlTableForgetsReleasedControls) {
  LONG handle = m_pCtrl->GetControlHandle();
  EXPECT_GT(handle, 0);
  EXPECT_EQ(m_pCtrl, COleControl::FromControlHandle(handle));
  auto* object = Query<IOleObject>(m_pUnk, IID_IOleObject);
  object->SetClientSite(&m_site);
  object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, m_hWndForm, nullptr);
  HWND hWnd = m_pCtrl->m_hWnd;
  EXPECT_TRUE(::IsWindow(hWnd));

  // A second live control shows that releasing the first removes just its own entry from the
  // table.
  CProbeCtrl* other = new CProbeCtrl(&m_log);
  IUnknown* otherUnk = other->GetIDispatch(TRUE);
  EXPECT_NE(handle, other->GetControlHandle());

  // The count reaches 0 and the control is deleted inside this call, although it is still active
  // in place. The handle and window were copied beforehand because m_pCtrl and object now dangle.
  EXPECT_EQ(0u, m_pUnk->Release());
  // Keeps TearDown from releasing the deleted control again.
  m_pUnk = nullptr;
  EXPECT_EQ(nullptr, COleControl::FromControlHandle(handle));
  EXPECT_FALSE(::IsWindow(hWnd));
  EXPECT_EQ("deleted", m_log.back());
  EXPECT_EQ(other, COleControl::FromControlHandle(other->GetControlHandle()));
  otherUnk->Release();
  // 0 is never handed out as a handle, so it can stand for no control.
  EXPECT_EQ(nullptr, COleControl::FromControlHandle(0));
}

}  // namespace
