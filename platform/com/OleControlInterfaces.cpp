// What the container calls: site, verbs and in-place activation, drawing,
// property pages and the event connection.
#include "com/OleControlParts.h"

#include <platform/Afx.h>

#include <cstring>

// Carries the container's calls into the control: attaching a site, running verbs, activating in
// place, listing property pages and connecting an event sink. Most activation verbs lead through
// OnEdit to InPlaceActivate, which asks the site for permission and a parent before it creates the
// window and notifies the site afterwards. The control keeps one client site and one event sink,
// each with its own reference. Optional site interfaces are fetched for a single call and released
// at once.
const IID IID_IOleObject = {0x00000112, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IOleInPlaceObject = {0x00000113, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IViewObject = {0x0000010D, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IOleClientSite = {0x00000118, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IOleInPlaceSite = {0x00000119, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IPersistStreamInit = {0x7FD52380, 0x4E07, 0x101B, {0xAE, 0x2D, 0x08, 0x00, 0x2B, 0x2E, 0xC7, 0x13}};
const IID IID_IPersistPropertyBag = {0x37D84F60, 0x42CB, 0x11CE, {0x81, 0x35, 0x00, 0xAA, 0x00, 0x4B, 0xB8, 0x51}};
const IID IID_ISpecifyPropertyPages = {0xB196B28B, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
const IID IID_IConnectionPointContainer = {
    0xB196B284, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
const IID IID_IConnectionPoint = {0xB196B286, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
const IID IID_IOleControlSite = {0xB196B289, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};

namespace {
// Advise returns this when a sink is already connected.
constexpr HRESULT CONNECT_E_ADVISELIMIT = MakeHResult(0x80040201);

// An interface of the site, with a reference; NULL when it has none.
template <class I>
I* SiteInterface(IOleClientSite* pSite, REFIID iid) {
  void* p = nullptr;
  if (pSite == nullptr || FAILED(pSite->QueryInterface(iid, &p))) return nullptr;
  return static_cast<I*>(p);
}
}  // namespace

// ---- Site, verbs, activation ----------------------------------------------------------------------

HRESULT COleControl::SetClientSite(IOleClientSite* pClientSite) {
  // The new site gets its reference before the old one is released; setting the same site again
  // could otherwise destroy it in between. Null just detaches the control.
  if (pClientSite != nullptr) pClientSite->AddRef();
  if (m_pClientSite != nullptr) m_pClientSite->Release();
  m_pClientSite = pClientSite;
  return S_OK;
}

HRESULT COleControl::DoVerb(LONG iVerb, HWND hWndParent, LPCRECT lprcPosRect) {
  switch (iVerb) {
    case OLEIVERB_PRIMARY:
    case OLEIVERB_SHOW:
    case OLEIVERB_OPEN:
    case OLEIVERB_UIACTIVATE:
    case OLEIVERB_INPLACEACTIVATE:
      return OnEdit(nullptr, hWndParent, lprcPosRect) ? S_OK : E_FAIL;
    case OLEIVERB_HIDE:
      if (m_hWnd != nullptr) ShowWindow(SW_HIDE);
      return S_OK;
    case OLEIVERB_PROPERTIES:
      // OnProperties gives no reason for failing in its result, so a missing property frame and a
      // frame that failed both become E_NOTIMPL.
      return OnProperties(nullptr, hWndParent, lprcPosRect) ? S_OK : E_NOTIMPL;
    default:
      // Positive numbers are the control's own verbs and negative ones are OLE's: an unknown 7
      // gives OLEOBJ_E_INVALIDVERB, an unhandled -99 gives E_NOTIMPL.
      return iVerb > 0 ? OLEOBJ_E_INVALIDVERB : E_NOTIMPL;
  }
}

BOOL COleControl::OnEdit(LPMSG, HWND hWndParent, LPCRECT lpRect) { return InPlaceActivate(hWndParent, lpRect); }

// Works without a site as long as a parent window is given. A given parent takes precedence over
// the site's window, and a missing rectangle means the last known position.
BOOL COleControl::InPlaceActivate(HWND hWndParent, LPCRECT lprcPosRect) {
  IOleInPlaceSite* site = SiteInterface<IOleInPlaceSite>(m_pClientSite, IID_IOleInPlaceSite);
  HWND parent = hWndParent;
  bool ok = true;
  if (site != nullptr) {
    // Compared with S_OK rather than tested with SUCCEEDED, because S_FALSE is the site's way of
    // saying no.
    ok = site->CanInPlaceActivate() == S_OK;
    if (ok && parent == nullptr) ok = SUCCEEDED(site->GetWindow(&parent));
  }
  if (ok && parent == nullptr) {
    kel::SetComLastError("in-place activation: no parent window (no site window and none given)");
    ok = false;
  }
  // Read before CreateControlWindow, which sets m_hWnd. A control that is already active is then
  // moved and shown without telling the site a second time.
  bool wasActive = m_hWnd != nullptr;
  if (ok) ok = CreateControlWindow(parent, lprcPosRect != nullptr ? CRect(*lprcPosRect) : m_rcPos);
  if (ok && !wasActive && site != nullptr) site->OnInPlaceActivate();
  // Success and failure both come through here, which keeps the reference from SiteInterface
  // balanced; an early return above would leak it.
  if (site != nullptr) site->Release();
  return ok;
}

// Does nothing for a control without a window, so repeated calls notify the site once. The site
// hears of it after the window is gone.
HRESULT COleControl::InPlaceDeactivate() {
  if (m_hWnd == nullptr) return S_OK;
  DestroyWindow();
  if (IOleInPlaceSite* site = SiteInterface<IOleInPlaceSite>(m_pClientSite, IID_IOleInPlaceSite)) {
    site->OnInPlaceDeactivate();
    site->Release();
  }
  return S_OK;
}

BOOL COleControl::OnProperties(LPMSG, HWND hWndParent, LPCRECT) {
  if (IOleControlSite* site = SiteInterface<IOleControlSite>(m_pClientSite, IID_IOleControlSite)) {
    HRESULT hr = site->ShowPropertyFrame();
    site->Release();
    // Only S_OK means that the site showed its own frame. S_FALSE or an error falls through to the
    // installed handler.
    if (hr == S_OK) return TRUE;
  }
  kel::PropertyFrameHandler handler = kel::GetPropertyFrameHandler();
  if (handler == nullptr) {
    kel::SetComLastError("properties verb: no property frame is available");
    return FALSE;
  }
  ULONG cPages = 0;
  LPCLSID pages = GetPropPageIDs(cPages);
  // The frame belongs to the given window, else to the parent of the control's window, else to
  // none.
  HWND owner = hWndParent != nullptr ? hWndParent : (m_hWnd != nullptr ? ::GetParent(m_hWnd) : nullptr);
  // GetIDispatch(FALSE) adds no reference, so there is nothing to release after the call.
  return SUCCEEDED(handler(owner, "Properties", GetIDispatch(FALSE), pages, cPages));
}

HRESULT COleControl::XOleObject::GetClientSite(IOleClientSite** ppClientSite) {
  if (ppClientSite == nullptr) return E_POINTER;
  *ppClientSite = m_pControl->m_pClientSite;
  // The caller receives its own reference; the one in m_pClientSite stays with the control.
  if (*ppClientSite != nullptr) (*ppClientSite)->AddRef();
  return S_OK;
}

// Saving comes first, while the control is still active. It happens only for OLECLOSE_SAVEIFDIRTY,
// with changes pending and a site to ask; deactivation follows in every case.
HRESULT COleControl::XOleObject::Close(DWORD dwSaveOption) {
  if (dwSaveOption == OLECLOSE_SAVEIFDIRTY && m_pControl->IsModified() && m_pControl->m_pClientSite != nullptr) {
    m_pControl->m_pClientSite->SaveObject();
  }
  return m_pControl->InPlaceDeactivate();
}

HRESULT COleControl::XOleObject::DoVerb(LONG iVerb, IOleClientSite* pActiveSite, HWND hwndParent, LPCRECT lprcPosRect) {
  // The site passed with the verb is adopted only when none has been set, and then stays as the
  // client site after the verb.
  if (pActiveSite != nullptr && m_pControl->m_pClientSite == nullptr) m_pControl->SetClientSite(pActiveSite);
  return m_pControl->DoVerb(iVerb, hwndParent, lprcPosRect);
}

HRESULT COleControl::XOleObject::GetMiscStatus(DWORD, DWORD* pdwStatus) {
  if (pdwStatus == nullptr) return E_POINTER;
  *pdwStatus = m_pControl->GetMiscStatus();
  return S_OK;
}

HRESULT COleControl::XInPlaceObject::GetWindow(HWND* phwnd) {
  if (phwnd == nullptr) return E_POINTER;
  *phwnd = m_pControl->m_hWnd;
  // An inactive control has no window: the caller gets a null handle and E_FAIL.
  return *phwnd != nullptr ? S_OK : E_FAIL;
}

HRESULT COleControl::XViewObject::Draw(DWORD dwDrawAspect, HDC hdcDraw, LPCRECT lprcBounds, LPCRECT lprcInvalid) {
  // Only the content aspect can be drawn; icon or thumbnail requests are refused.
  if (dwDrawAspect != DVASPECT_CONTENT) return E_INVALIDARG;
  return m_pControl->Draw(hdcDraw, lprcBounds, lprcInvalid);
}

HRESULT COleControl::XSpecifyPropertyPages::GetPages(CAUUID* pPages) {
  if (pPages == nullptr) return E_POINTER;
  ULONG count = 0;
  LPCLSID ids = m_pControl->GetPropPageIDs(count);
  // The result is made empty first and cElems is set last, so a failed allocation does not leave a
  // count without an array. No pages is a success.
  pPages->cElems = 0;
  pPages->pElems = nullptr;
  if (count == 0 || ids == nullptr) return S_OK;
  // The caller frees this array with CoTaskMemFree, so it has to be a copy of the control's own.
  // Two pages take 2 * 16 = 32 bytes.
  pPages->pElems = static_cast<GUID*>(CoTaskMemAlloc(sizeof(GUID) * count));
  if (pPages->pElems == nullptr) return E_OUTOFMEMORY;
  std::memcpy(pPages->pElems, ids, sizeof(GUID) * count);
  pPages->cElems = count;
  return S_OK;
}

// ---- Events ------------------------------------------------------------------------------------------

HRESULT COleControl::XConnectionPoints::FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) {
  if (ppCP == nullptr) return E_POINTER;
  *ppCP = nullptr;
  // The GUID_NULL test matters: without it, a control with no events would match a request for
  // GUID_NULL.
  if (m_pControl->m_iidEvents == GUID_NULL || riid != m_pControl->m_iidEvents) return CONNECT_E_NOCONNECTION;
  *ppCP = &m_point;
  // The point is a member of its container and counts on the control, so this reference keeps the
  // control alive.
  m_point.AddRef();
  return S_OK;
}

HRESULT COleControl::XConnectionPoints::Point::GetConnectionInterface(IID* pIID) {
  if (pIID == nullptr) return E_POINTER;
  *pIID = m_pControl->m_iidEvents;
  return S_OK;
}

// Accepts one sink at a time. The sink may answer to the event interface or just to IDispatch;
// since FireEvent calls Invoke, the event interface has to be a dispatch interface.
HRESULT COleControl::XConnectionPoints::Point::Advise(IUnknown* pUnkSink, DWORD* pdwCookie) {
  if (pUnkSink == nullptr || pdwCookie == nullptr) return E_POINTER;
  *pdwCookie = 0;
  if (m_pControl->m_pEventSink != nullptr) return CONNECT_E_ADVISELIMIT;
  void* sink = nullptr;
  if (FAILED(pUnkSink->QueryInterface(m_pControl->m_iidEvents, &sink)) &&
      FAILED(pUnkSink->QueryInterface(IID_IDispatch, &sink))) {
    return CONNECT_E_CANNOTCONNECT;
  }
  // The reference from QueryInterface is kept as the control's own, until Unadvise or the
  // destructor releases it.
  m_pControl->m_pEventSink = static_cast<IDispatch*>(sink);
  *pdwCookie = ++m_pControl->m_dwSinkCookie;
  return S_OK;
}

HRESULT COleControl::XConnectionPoints::Point::Unadvise(DWORD dwCookie) {
  if (m_pControl->m_pEventSink == nullptr || dwCookie != m_pControl->m_dwSinkCookie) return CONNECT_E_NOCONNECTION;
  IDispatch* sink = m_pControl->m_pEventSink;
  // Cleared before Release, so anything the sink does while going away finds the control already
  // disconnected.
  m_pControl->m_pEventSink = nullptr;
  sink->Release();
  return S_OK;
}
