// Implemented in platform/com/.
// COleControl: a control object that a container embeds.
//
// The control is a window object (its window is a child of the container's
// window while it is active in place) and an automation object (its dispatch
// map is its dispatch interface). The container reaches it through the
// interfaces of OleObject.h, obtained by QueryInterface on the control's
// IDispatch/IUnknown:
//
//   SetClientSite(site)         the container's site (may offer IOleInPlaceSite,
//                               IOleControlSite)
//   InitNew / Load(bag|stream)  OnResetState / DoPropExchange loading
//   DoVerb(OLEIVERB_PRIMARY)    OnEdit: in-place activation, the window is
//                               created (PreCreateWindow may change the class)
//   SetObjectRects(pos)         moves the window: WM_SIZE reaches OnSize
//   Draw(hdc, bounds, invalid)  OnDraw; WM_PAINT of the window calls OnDraw too
//   DoVerb(OLEIVERB_PROPERTIES) OnProperties: the site's ShowPropertyFrame,
//                               else the property frame handler
//   IsDirty / Save(...)         the modified flag, DoPropExchange saving
//   Advise(sink)                events (FireEvent) go to the sink's Invoke
//   Close                       the window is destroyed
//
// Map of this header: event maps, COleControl (state, overridables,
// container operations), the table of live controls.
#pragma once

#include <platform/DispatchMap.h>
#include <platform/MessageMap.h>
#include <platform/OleModule.h>
#include <platform/OleObject.h>
#include <platform/PropExchange.h>
#include <platform/Wnd.h>

#include <vector>

class COleControl;

// ---- Event maps ---------------------------------------------------------------------------

namespace kel {

// The events a control fires: names, DISPIDs, parameter types.
class EventMap {
 public:
  template <class... Events>
  static EventMap Of(Events... events) {
    return EventMap({std::move(events)...});
  }
  const std::vector<MemberDesc>& Events() const { return m_events; }
  const MemberDesc* Find(DISPID id) const;

 private:
  explicit EventMap(std::vector<MemberDesc> events) : m_events(std::move(events)) {}
  std::vector<MemberDesc> m_events;
};

}  // namespace kel

// EVENT_CUSTOM_ID / EVENT_STOCK_READYSTATECHANGE of the class library.
kel::MemberDesc EventCustom(const char* name, DISPID id, std::vector<kel::ParamDesc> params = {});
kel::MemberDesc EventStockReadyStateChange();

// ---- COleControl ----------------------------------------------------------------------------

class COleControl : public CWnd, public kel::DispatchObject {
 public:
  static const CRuntimeClass classCOleControl;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCOleControl; }
  const MessageMap* GetMessageMap() const override;

  COleControl();
  ~COleControl() override;

  // ---- Set-up (from the derived constructor) --------------------------------------
  // The dispatch interface's IID (QueryInterface answers it) and the event
  // interface's (the connection point's).
  void InitializeIIDs(const IID* piidPrimary, const IID* piidEvents);
  // The control may hold other controls at design time.
  void EnableSimpleFrame() { m_bSimpleFrame = TRUE; }
  BOOL IsSimpleFrame() const { return m_bSimpleFrame; }

  // ---- State ------------------------------------------------------------------------------
  // Tells the container that the control needs saving.
  void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }
  BOOL IsModified() const { return m_bModified; }
  // The stock ReadyState property.
  long GetReadyState() const { return m_lReadyState; }
  // Sets the ready state; a change fires ReadyStateChange.
  void InternalSetReadyState(long lNewState);
  // The version found by the last load (ExchangeVersion).
  DWORD GetLoadedVersion() const { return m_dwVersionLoaded; }
  // The control's size (the extent its container gave or its load read).
  CSize GetExtent() const { return m_sizeExtent; }
  // The client site, or NULL (no reference added).
  IOleClientSite* GetClientSite() const { return m_pClientSite; }
  BOOL IsInPlaceActive() const { return m_hWnd != nullptr; }

  // The stock ReadyState entry of a dispatch map (read-only).
  static kel::DispatchEntryOf<COleControl> DispStockPropReadyState();

  // The version exchange of DoPropExchange: the version found goes to
  // GetLoadedVersion().
  BOOL ExchangeVersion(CPropExchange* pPX, DWORD dwVersionDefault, BOOL bConvert = TRUE);

  // ---- Overridables -------------------------------------------------------------------------
  // The base exchanges the extent ("_ExtentX", "_ExtentY", pixels).
  virtual void DoPropExchange(CPropExchange* pPX);
  // DoPropExchange in reset mode.
  virtual void OnResetState();
  // Draws the control; the base fills rcBounds with the window colour.
  virtual void OnDraw(CDC* pdc, const CRect& rcBounds, const CRect& rcInvalid);
  // The class's CLSID: the base answers its factory's (E_FAIL without one).
  virtual HRESULT GetClassID(LPCLSID pclsid);
  // TRUE: the window subclasses a system class (PreCreateWindow names it).
  virtual BOOL IsSubclassedControl() { return FALSE; }
  enum ControlFlags {
    fastBeginPaint = 0x0001,
    clipPaintDC = 0x0002,
    pointerInactive = 0x0004,
    noFlickerActivate = 0x0008,
    windowlessActivate = 0x0010,
    canOptimizeDraw = 0x0020,
  };
  virtual DWORD GetControlFlags() { return clipPaintDC; }
  virtual DWORD GetMiscStatus() { return 0; }
  // The event interface's members.
  virtual const kel::EventMap* GetEventMap() const;
  // The property pages (CLSIDs); the base has none.
  virtual LPCLSID GetPropPageIDs(ULONG& cPropPages);
  virtual UINT GetUserTypeNameID() { return 0; }
  // The registered type library holding the dispatch interface. The base
  // answers E_NOTIMPL, and the type information describes the map.
  virtual HRESULT GetTypeLib(LCID lcid, ITypeLib** ppTypeLib);
  // The verbs. The base OnEdit activates in place; OnProperties shows the
  // property pages through the site or the property frame handler.
  virtual BOOL OnEdit(LPMSG lpMsg, HWND hWndParent, LPCRECT lpRect);
  virtual BOOL OnProperties(LPMSG lpMsg, HWND hWndParent, LPCRECT lpRect);

  // ---- Events -----------------------------------------------------------------------------
  // Calls the advised sink's Invoke with the arguments (given in order);
  // nothing without a sink or for an id the event map lacks.
  void FireEvent(DISPID dispid, std::vector<VARIANT> args = {});
  void FireReadyStateChange();

  // ---- Container operations (what the interfaces call) ------------------------------------
  HRESULT SetClientSite(IOleClientSite* pClientSite);
  HRESULT DoVerb(LONG iVerb, HWND hWndParent, LPCRECT lprcPosRect);
  // Creates (or shows) the control's window in hWndParent at rcPos.
  BOOL CreateControlWindow(HWND hWndParent, const CRect& rcPos, LPCRECT prcClipped = nullptr);
  // Moves and sizes the window (or remembers the rectangle until there is one).
  BOOL SetRectInContainer(LPCRECT lpRect);
  HRESULT Draw(HDC hdc, LPCRECT lprcBounds, LPCRECT lprcInvalid);
  HRESULT InitNew();
  // pErrorLog (may be NULL) hears of each property the load could not take.
  HRESULT Load(IPropertyBag* pPropBag, IErrorLog* pErrorLog = nullptr);
  HRESULT Save(IPropertyBag* pPropBag, BOOL fClearDirty);
  HRESULT Load(IStream* pStream);
  HRESULT Save(IStream* pStream, BOOL fClearDirty);
  // Destroys the window and leaves the in-place state.
  HRESULT InPlaceDeactivate();

  // ---- The table of live controls ---------------------------------------------------------
  // A 32-bit handle for this control, valid while it lives; never a pointer.
  LONG GetControlHandle() const { return m_lControlHandle; }
  // The live control with that handle, or NULL (also for a stale handle).
  static COleControl* FromControlHandle(LONG lHandle);

  // ---- Handlers -------------------------------------------------------------------------------
  void OnPaint();
  // Records the new extent, then default processing.
  void OnSize(UINT nType, int cx, int cy);

 protected:
  void* GetInterface(REFIID riid) override;
  HRESULT GetDispatchTypeInfo(ITypeInfo** ppTInfo) override;
  // The last reference: the window is destroyed and the object deleted.
  void OnFinalRelease() override;

  long m_lReadyState = READYSTATE_LOADING;
  DWORD m_dwVersionLoaded = 0;

 private:
  class XOleObject;
  class XInPlaceObject;
  class XViewObject;
  class XPersistPropertyBag;
  class XPersistStreamInit;
  class XSpecifyPropertyPages;
  class XConnectionPoints;
  friend class XOleObject;
  friend class XConnectionPoints;

  BOOL InPlaceActivate(HWND hWndParent, LPCRECT lprcPosRect);
  HRESULT Exchange(CPropExchange* pPX);

  IID m_iidEvents = GUID_NULL;
  BOOL m_bSimpleFrame = FALSE;
  BOOL m_bModified = FALSE;
  CSize m_sizeExtent{100, 50};
  CRect m_rcPos{0, 0, 100, 50};
  IOleClientSite* m_pClientSite = nullptr;
  IDispatch* m_pEventSink = nullptr;
  DWORD m_dwSinkCookie = 0;
  LONG m_lControlHandle = 0;

  XOleObject* m_pxOleObject;
  XInPlaceObject* m_pxInPlaceObject;
  XViewObject* m_pxViewObject;
  XPersistPropertyBag* m_pxPersistPropertyBag;
  XPersistStreamInit* m_pxPersistStreamInit;
  XSpecifyPropertyPages* m_pxSpecifyPropertyPages;
  XConnectionPoints* m_pxConnectionPoints;
};
