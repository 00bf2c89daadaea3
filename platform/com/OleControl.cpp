// COleControl: construction, state, events, drawing, persistence and the
// table of live controls. The interfaces a container calls are in
// OleControlInterfaces.cpp.
#include "com/OleControlParts.h"

#include <platform/Afx.h>
#include <platform/DC.h>

#include <map>

// Gives an ActiveX control its common behaviour: ready state, events to one sink, drawing, a child
// window and saved properties. The constructor creates the interface parts and enters the control
// in a table of live controls; the destructor undoes both. Loading, saving and resetting all pass
// through Exchange, which runs the overridable DoPropExchange with a different CPropExchange and
// turns exceptions into HRESULTs. Position and size live in m_rcPos and m_sizeExtent, which the
// window, the container's rectangle and the persisted extent each update.
const CRuntimeClass COleControl::classCOleControl = kel::DynamicClass<COleControl>("COleControl", &CWnd::classCWnd);

namespace {

std::map<LONG, COleControl*>& LiveControls() {
  // The map is allocated once and not destroyed, so a control that dies during static destruction
  // can still remove itself.
  static auto* controls = new std::map<LONG, COleControl*>;
  return *controls;
}
// Handles count up from 1: the first control gets 1, the second 2. A handle is not handed on when
// its control dies.
LONG g_nextControlHandle = 1;

kel::PropertyFrameHandler g_propertyFrameHandler = nullptr;

}  // namespace

// Returns the handler it replaces, so that a caller can put it back afterwards. Null means that no
// property frame is available, which OnProperties reports as an error.
kel::PropertyFrameHandler kel::SetPropertyFrameHandler(PropertyFrameHandler handler) {
  PropertyFrameHandler previous = g_propertyFrameHandler;
  g_propertyFrameHandler = handler;
  return previous;
}
kel::PropertyFrameHandler kel::GetPropertyFrameHandler() { return g_propertyFrameHandler; }

// ---- Event maps -------------------------------------------------------------------------------

const kel::MemberDesc* kel::EventMap::Find(DISPID id) const {
  // The result points into the map's own vector, so it is valid only as long as the map;
  // GetEventMap keeps its map in a static for that reason.
  for (const MemberDesc& e : m_events) {
    if (e.id == id) return &e;
  }
  return nullptr;
}

kel::MemberDesc EventCustom(const char* name, DISPID id, std::vector<kel::ParamDesc> params) {
  // An event is described as a method with no return value (VT_EMPTY). The number of params
  // matters to FireEvent, which sends no arguments for an event declared without any.
  return kel::MemberDesc{name, id, kel::MemberKind::Method, VT_EMPTY, std::move(params)};
}

kel::MemberDesc EventStockReadyStateChange() { return EventCustom("ReadyStateChange", DISPID_READYSTATECHANGE); }

// ---- Construction -------------------------------------------------------------------------------

COleControl::COleControl()
    : m_pxOleObject(new XOleObject(this)),
      m_pxInPlaceObject(new XInPlaceObject(this)),
      m_pxViewObject(new XViewObject(this)),
      m_pxPersistPropertyBag(new XPersistPropertyBag(this)),
      m_pxPersistStreamInit(new XPersistStreamInit(this)),
      m_pxSpecifyPropertyPages(new XSpecifyPropertyPages(this)),
      m_pxConnectionPoints(new XConnectionPoints(this)) {
  // The parts built in the initialiser list receive this before the control is complete; their
  // constructors only store the pointer.
  m_lControlHandle = g_nextControlHandle++;
  LiveControls()[m_lControlHandle] = this;
}

COleControl::~COleControl() {
  // Removed from the table first, so FromControlHandle no longer finds a control that is being
  // torn down.
  LiveControls().erase(m_lControlHandle);
  // Virtual calls made from here on resolve to COleControl's versions, since the derived control
  // is already destroyed. The window goes before the sink, the site and the parts are given up.
  if (m_hWnd != nullptr) DestroyWindow();
  if (m_pEventSink != nullptr) m_pEventSink->Release();
  if (m_pClientSite != nullptr) m_pClientSite->Release();
  delete m_pxOleObject;
  delete m_pxInPlaceObject;
  delete m_pxViewObject;
  delete m_pxPersistPropertyBag;
  delete m_pxPersistStreamInit;
  delete m_pxSpecifyPropertyPages;
  delete m_pxConnectionPoints;
}

// A stale handle gives null instead of a dangling pointer, so a caller can keep the number and
// look the control up when needed.
COleControl* COleControl::FromControlHandle(LONG lHandle) {
  auto found = LiveControls().find(lHandle);
  return found != LiveControls().end() ? found->second : nullptr;
}

// The control has to be allocated with new, because its last release deletes it.
void COleControl::OnFinalRelease() { delete this; }

void COleControl::InitializeIIDs(const IID* piidPrimary, const IID* piidEvents) {
  // GUID_NULL stands for "none". With no event interface, FindConnectionPoint refuses every
  // request.
  m_iidDispatch = piidPrimary != nullptr ? *piidPrimary : GUID_NULL;
  m_iidEvents = piidEvents != nullptr ? *piidEvents : GUID_NULL;
}

// Each pointer is cast to its exact interface type before it becomes void*, because the receiver
// casts it straight back to that type. No reference is added here.
void* COleControl::GetInterface(REFIID riid) {
  if (riid == IID_IOleObject) return static_cast<IOleObject*>(m_pxOleObject);
  if (riid == IID_IOleInPlaceObject) return static_cast<IOleInPlaceObject*>(m_pxInPlaceObject);
  if (riid == IID_IViewObject) return static_cast<IViewObject*>(m_pxViewObject);
  if (riid == IID_IPersistPropertyBag) return static_cast<IPersistPropertyBag*>(m_pxPersistPropertyBag);
  if (riid == IID_IPersistStreamInit) return static_cast<IPersistStreamInit*>(m_pxPersistStreamInit);
  if (riid == IID_ISpecifyPropertyPages) return static_cast<ISpecifyPropertyPages*>(m_pxSpecifyPropertyPages);
  if (riid == IID_IConnectionPointContainer) {
    return static_cast<IConnectionPointContainer*>(m_pxConnectionPoints);
  }
  return nullptr;
}

// ---- Ready state and events --------------------------------------------------------------------

kel::DispatchEntryOf<COleControl> COleControl::DispStockPropReadyState() {
  // Only a getter is named; the value changes through InternalSetReadyState, which also fires the
  // event.
  return DispPropertyEx<VT_I4>("ReadyState", DISPID_READYSTATE, &COleControl::GetReadyState);
}

void COleControl::InternalSetReadyState(long lNewState) {
  if (m_lReadyState == lNewState) return;
  // Stored before the event goes out, so a handler that reads ReadyState sees the new value.
  // Setting the present state again fires nothing.
  m_lReadyState = lNewState;
  FireReadyStateChange();
}

// Always passes the state as one argument. The stock event declares no parameters, so FireEvent
// drops it; an event map that declares one for this DISPID receives it.
void COleControl::FireReadyStateChange() {
  VARIANT state{};
  state.vt = VT_I4;
  state.lVal = static_cast<LONG>(m_lReadyState);
  FireEvent(DISPID_READYSTATECHANGE, {state});
}

const kel::EventMap* COleControl::GetEventMap() const {
  static const kel::EventMap map = kel::EventMap::Of(EventStockReadyStateChange());
  return &map;
}

void COleControl::FireEvent(DISPID dispid, std::vector<VARIANT> args) {
  const kel::MemberDesc* event = GetEventMap()->Find(dispid);
  if (m_pEventSink != nullptr && event != nullptr) {
    if (event->params.empty()) args.clear();  // ReadyStateChange carries no arguments by default
    // DISPPARAMS holds arguments last to first: a call with (a, b) is sent as {b, a}. These are
    // shallow copies, so the values are cleared through args alone.
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    DISPPARAMS dp{reversed.empty() ? nullptr : reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    IDispatch* sink = m_pEventSink;
    // The handler may call Unadvise, which releases the control's reference; this extra one keeps
    // the sink alive until Invoke has returned.
    sink->AddRef();
    sink->Invoke(dispid, GUID_NULL, 0, DISPATCH_METHOD, &dp, nullptr, nullptr, nullptr);
    sink->Release();
  }
  for (VARIANT& v : args) VariantClear(&v);
}

// ---- Overridables ---------------------------------------------------------------------------------

BOOL COleControl::ExchangeVersion(CPropExchange* pPX, DWORD dwVersionDefault, BOOL bConvert) {
  return pPX->ExchangeVersion(m_dwVersionLoaded, dwVersionDefault, bConvert);
}

void COleControl::DoPropExchange(CPropExchange* pPX) {
  LONG cx = m_sizeExtent.cx;
  LONG cy = m_sizeExtent.cy;
  // The present size is also the default, so a load that finds no saved extent leaves the size
  // alone.
  PX_Long(pPX, "_ExtentX", cx, cx);
  PX_Long(pPX, "_ExtentY", cy, cy);
  // A negative extent is ignored. Otherwise the position rectangle keeps its top left corner and
  // takes the new size: left 10 with cx 200 gives right 210.
  if (pPX->IsLoading() && cx >= 0 && cy >= 0) {
    m_sizeExtent = CSize(cx, cy);
    m_rcPos.right = m_rcPos.left + cx;
    m_rcPos.bottom = m_rcPos.top + cy;
  }
}

void COleControl::OnResetState() {
  // Runs the same DoPropExchange as a load, so a property listed there needs no separate reset
  // code.
  CResetPropExchange px;
  Exchange(&px);
}

void COleControl::OnDraw(CDC* pdc, const CRect& rcBounds, const CRect&) {
  // An override has to expect a null pdc too, because Draw passes one on when it is given no HDC.
  if (pdc != nullptr) pdc->FillSolidRect(&rcBounds, ::GetSysColor(COLOR_WINDOW));
}

HRESULT COleControl::GetClassID(LPCLSID pclsid) {
  if (pclsid == nullptr) return E_POINTER;
  // The factory that makes this class knows its CLSID.
  AFX_MODULE_STATE* state = kel::ModuleStateOf(reinterpret_cast<const void*>(GetRuntimeClass()));
  for (COleObjectFactory* factory : state->m_factories) {
    // Compares with the class GetRuntimeClass reports, so a derived control needs a factory of its
    // own class. Without one the result is CLSID_NULL and E_FAIL.
    if (factory->GetObjectClass() == GetRuntimeClass()) {
      *pclsid = factory->GetClassID();
      return S_OK;
    }
  }
  *pclsid = CLSID_NULL;
  return E_FAIL;
}

// A control with property pages overrides this. The array it returns stays the control's: GetPages
// copies it and does not free it.
LPCLSID COleControl::GetPropPageIDs(ULONG& cPropPages) {
  cPropPages = 0;
  return nullptr;
}

HRESULT COleControl::GetTypeLib(LCID, ITypeLib** ppTypeLib) {
  if (ppTypeLib != nullptr) *ppTypeLib = nullptr;
  return E_NOTIMPL;
}

// Prefers the type library's description of the primary dispatch interface. When there is no
// library, or it lacks that interface, the base class supplies the type information.
HRESULT COleControl::GetDispatchTypeInfo(ITypeInfo** ppTInfo) {
  ITypeLib* lib = nullptr;
  if (SUCCEEDED(GetTypeLib(LOCALE_USER_DEFAULT, &lib)) && lib != nullptr) {
    HRESULT hr = lib->GetTypeInfoOfGuid(m_iidDispatch, ppTInfo);
    lib->Release();
    if (SUCCEEDED(hr)) return hr;
  }
  return DispatchObject::GetDispatchTypeInfo(ppTInfo);
}

// ---- Drawing and the window ----------------------------------------------------------------------

const MessageMap* COleControl::GetMessageMap() const {
  static const MessageMap map =
      MessageMap::Of<COleControl, CWnd>(On<WM_PAINT>(&COleControl::OnPaint), On<WM_SIZE>(&COleControl::OnSize));
  return &map;
}

void COleControl::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  // The bounds are the whole client area and the last rectangle is only the part to repaint, so
  // OnDraw can lay out from the first and clip by the second.
  OnDraw(&dc, client, CRect(dc.m_ps.rcPaint));
}

void COleControl::OnSize(UINT nType, int cx, int cy) {
  // The extent follows the window, in the same units as m_rcPos.
  m_sizeExtent = CSize(cx, cy);
  CWnd::OnSize(nType, cx, cy);
}

HRESULT COleControl::Draw(HDC hdc, LPCRECT lprcBounds, LPCRECT lprcInvalid) {
  if (lprcBounds == nullptr) return E_INVALIDARG;
  CRect bounds(*lprcBounds);
  // With no invalid rectangle given, the whole bounds count as invalid.
  CRect invalid(lprcInvalid != nullptr ? *lprcInvalid : *lprcBounds);
  OnDraw(hdc != nullptr ? CDC::FromHandle(hdc) : nullptr, bounds, invalid);
  return S_OK;
}

// An existing window is reused: it moves to the new parent if that differs, takes the new
// rectangle and is shown. Otherwise a child window is created, for which a parent is required.
BOOL COleControl::CreateControlWindow(HWND hWndParent, const CRect& rcPos, LPCRECT) {
  m_rcPos = rcPos;
  if (m_hWnd != nullptr) {
    if (::GetParent(m_hWnd) != hWndParent) ::SetParent(m_hWnd, hWndParent);
    MoveWindow(&rcPos);
    ShowWindow(SW_SHOW);
    return TRUE;
  }
  if (hWndParent == nullptr) return FALSE;
  return CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                  rcPos.left, rcPos.top, rcPos.Width(), rcPos.Height(), hWndParent, nullptr);
}

// With a window, MoveWindow brings the new size back through OnSize. Without one, the extent is
// set here: {10, 20, 110, 70} gives 100 by 50.
BOOL COleControl::SetRectInContainer(LPCRECT lpRect) {
  if (lpRect == nullptr) return FALSE;
  m_rcPos = *lpRect;
  if (m_hWnd != nullptr) {
    MoveWindow(lpRect);
  } else {
    m_sizeExtent = m_rcPos.Size();
  }
  return TRUE;
}

// ---- Persistence -----------------------------------------------------------------------------------

HRESULT COleControl::Exchange(CPropExchange* pPX) {
  try {
    kel::GuardAllocation([&] { DoPropExchange(pPX); });
  } catch (CMemoryException* e) {
    e->Delete();
    return E_OUTOFMEMORY;
  } catch (CException* e) {
    e->Delete();
    return E_FAIL;
  }
  // Data that ran out raises no exception, so it is asked for separately and reported as a read or
  // a write fault according to direction.
  if (pPX->HasEnded()) return pPX->IsLoading() ? STG_E_READFAULT : STG_E_WRITEFAULT;
  return S_OK;
}

HRESULT COleControl::InitNew() {
  try {
    kel::GuardAllocation([&] { OnResetState(); });
  } catch (CMemoryException* e) {
    e->Delete();
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT COleControl::Load(IPropertyBag* pPropBag, IErrorLog* pErrorLog) {
  if (pPropBag == nullptr) return E_POINTER;
  CPropbagPropExchange px(pPropBag, TRUE, pErrorLog);
  return Exchange(&px);
}

HRESULT COleControl::Save(IPropertyBag* pPropBag, BOOL fClearDirty) {
  if (pPropBag == nullptr) return E_POINTER;
  CPropbagPropExchange px(pPropBag, FALSE);
  HRESULT hr = Exchange(&px);
  // The modified flag is cleared only after a successful save and only on request, so a failed
  // save leaves the control marked as changed.
  if (SUCCEEDED(hr) && fClearDirty) SetModifiedFlag(FALSE);
  return hr;
}

HRESULT COleControl::Load(IStream* pStream) {
  if (pStream == nullptr) return E_POINTER;
  // TRUE selects loading, FALSE in Save selects storing; DoPropExchange tells them apart through
  // IsLoading.
  CStreamPropExchange px(pStream, TRUE);
  return Exchange(&px);
}

HRESULT COleControl::Save(IStream* pStream, BOOL fClearDirty) {
  if (pStream == nullptr) return E_POINTER;
  CStreamPropExchange px(pStream, FALSE);
  HRESULT hr = Exchange(&px);
  if (SUCCEEDED(hr) && fClearDirty) SetModifiedFlag(FALSE);
  return hr;
}
