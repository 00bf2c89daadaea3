// Implemented in platform/com/.
// What a container and a control say to each other: the parts of the
// original's embedding interfaces that an in-place control on a form needs.
//
// Container side (the host implements, on its client site object):
//   IOleClientSite     SaveObject, ShowObject
//   IOleInPlaceSite    the parent window for in-place activation, and the
//                      activation notices (found by QueryInterface on the site)
//   IOleControlSite    ShowPropertyFrame: the container may show the pages
//                      itself (E_NOTIMPL lets the control do it)
// Control side (COleControl implements):
//   IOleObject          site, verbs, misc status, class ID
//   IOleInPlaceObject   its window, SetObjectRects (moves and sizes it: WM_SIZE)
//   IViewObject         Draw into the container's DC (OnDraw)
//   IPersistPropertyBag and IPersistStreamInit  load, save, InitNew, IsDirty
//   ISpecifyPropertyPages  the property pages' CLSIDs
//   IConnectionPointContainer / IConnectionPoint  the event sink
// Property page side (COlePropertyPage implements, the property frame asks):
//   IPropertyPage       objects, activation in the frame, title and size,
//                       dirty state, Apply
#pragma once

#include <platform/Automation.h>
#include <platform/PropExchange.h>

// ---- Constants ----------------------------------------------------------------------

constexpr LONG OLEIVERB_PRIMARY = 0;
constexpr LONG OLEIVERB_SHOW = -1;
constexpr LONG OLEIVERB_OPEN = -2;
constexpr LONG OLEIVERB_HIDE = -3;
constexpr LONG OLEIVERB_UIACTIVATE = -4;
constexpr LONG OLEIVERB_INPLACEACTIVATE = -5;
constexpr LONG OLEIVERB_DISCARDUNDOSTATE = -6;
constexpr LONG OLEIVERB_PROPERTIES = -7;

constexpr DWORD OLEMISC_RECOMPOSEONRESIZE = 0x1;
constexpr DWORD OLEMISC_ONLYICONIC = 0x2;
constexpr DWORD OLEMISC_INSERTNOTREPLACE = 0x4;
constexpr DWORD OLEMISC_STATIC = 0x8;
constexpr DWORD OLEMISC_CANTLINKINSIDE = 0x10;
constexpr DWORD OLEMISC_CANLINKBYOLE1 = 0x20;
constexpr DWORD OLEMISC_ISLINKOBJECT = 0x40;
constexpr DWORD OLEMISC_INSIDEOUT = 0x80;
constexpr DWORD OLEMISC_ACTIVATEWHENVISIBLE = 0x100;
constexpr DWORD OLEMISC_RENDERINGISDEVICEINDEPENDENT = 0x200;
constexpr DWORD OLEMISC_INVISIBLEATRUNTIME = 0x400;
constexpr DWORD OLEMISC_ALWAYSRUN = 0x800;
constexpr DWORD OLEMISC_ACTSLIKEBUTTON = 0x1000;
constexpr DWORD OLEMISC_ACTSLIKELABEL = 0x2000;
constexpr DWORD OLEMISC_NOUIACTIVATE = 0x4000;
constexpr DWORD OLEMISC_ALIGNABLE = 0x8000;
constexpr DWORD OLEMISC_SIMPLEFRAME = 0x10000;
constexpr DWORD OLEMISC_SETCLIENTSITEFIRST = 0x20000;
constexpr DWORD OLEMISC_IMEMODE = 0x40000;

constexpr DWORD DVASPECT_CONTENT = 1;

constexpr DWORD OLECLOSE_SAVEIFDIRTY = 0;
constexpr DWORD OLECLOSE_NOSAVE = 1;

constexpr LONG READYSTATE_UNINITIALIZED = 0;
constexpr LONG READYSTATE_LOADING = 1;
constexpr LONG READYSTATE_LOADED = 2;
constexpr LONG READYSTATE_INTERACTIVE = 3;
constexpr LONG READYSTATE_COMPLETE = 4;

// A counted array of GUIDs; pElems is freed with CoTaskMemFree.
struct CAUUID {
  ULONG cElems;
  GUID* pElems;
};

// ---- Container side ----------------------------------------------------------------

class IOleClientSite : public IUnknown {
 public:
  virtual HRESULT SaveObject() = 0;
  virtual HRESULT ShowObject() = 0;

 protected:
  ~IOleClientSite() = default;
};

class IOleInPlaceSite : public IUnknown {
 public:
  // The container's window: the parent of the control's window.
  virtual HRESULT GetWindow(HWND* phwnd) = 0;
  // S_OK when the control may activate in place now.
  virtual HRESULT CanInPlaceActivate() = 0;
  virtual HRESULT OnInPlaceActivate() = 0;
  virtual HRESULT OnInPlaceDeactivate() = 0;
  // The control asks to be moved or sized (container coordinates).
  virtual HRESULT OnPosRectChange(LPCRECT lprcPosRect) = 0;

 protected:
  ~IOleInPlaceSite() = default;
};

class IOleControlSite : public IUnknown {
 public:
  // S_OK when the container showed the control's property pages itself.
  virtual HRESULT ShowPropertyFrame() = 0;
  virtual HRESULT OnControlInfoChanged() = 0;

 protected:
  ~IOleControlSite() = default;
};

// ---- Control side -------------------------------------------------------------------

class IOleObject : public IUnknown {
 public:
  virtual HRESULT SetClientSite(IOleClientSite* pClientSite) = 0;
  virtual HRESULT GetClientSite(IOleClientSite** ppClientSite) = 0;
  // Deactivates the control (destroying its window); saves first through
  // the site when asked and dirty.
  virtual HRESULT Close(DWORD dwSaveOption) = 0;
  // hwndParent and lprcPosRect may be NULL: the in-place site's window and
  // the last rectangle given are used.
  virtual HRESULT DoVerb(LONG iVerb, IOleClientSite* pActiveSite, HWND hwndParent, LPCRECT lprcPosRect) = 0;
  virtual HRESULT GetUserClassID(CLSID* pClsid) = 0;
  virtual HRESULT GetMiscStatus(DWORD dwAspect, DWORD* pdwStatus) = 0;

 protected:
  ~IOleObject() = default;
};

class IOleInPlaceObject : public IUnknown {
 public:
  virtual HRESULT GetWindow(HWND* phwnd) = 0;
  virtual HRESULT InPlaceDeactivate() = 0;
  // Moves and sizes the control's window (lprcClipRect may be NULL).
  virtual HRESULT SetObjectRects(LPCRECT lprcPosRect, LPCRECT lprcClipRect) = 0;

 protected:
  ~IOleInPlaceObject() = default;
};

class IViewObject : public IUnknown {
 public:
  // The control draws itself into hdcDraw within lprcBounds; lprcInvalid
  // (may be NULL: all of it) is the part that needs drawing.
  virtual HRESULT Draw(DWORD dwDrawAspect, HDC hdcDraw, LPCRECT lprcBounds, LPCRECT lprcInvalid) = 0;

 protected:
  ~IViewObject() = default;
};

class IPersistPropertyBag : public IUnknown {
 public:
  virtual HRESULT GetClassID(CLSID* pClassID) = 0;
  virtual HRESULT InitNew() = 0;
  virtual HRESULT Load(IPropertyBag* pPropBag, IErrorLog* pErrorLog) = 0;
  virtual HRESULT Save(IPropertyBag* pPropBag, BOOL fClearDirty, BOOL fSaveAllProperties) = 0;

 protected:
  ~IPersistPropertyBag() = default;
};

class IPersistStreamInit : public IUnknown {
 public:
  virtual HRESULT GetClassID(CLSID* pClassID) = 0;
  // S_OK when modified since the last save, S_FALSE otherwise.
  virtual HRESULT IsDirty() = 0;
  // STG_E_READFAULT when the stream ended early (what was read is kept).
  virtual HRESULT Load(IStream* pStm) = 0;
  virtual HRESULT Save(IStream* pStm, BOOL fClearDirty) = 0;
  virtual HRESULT InitNew() = 0;

 protected:
  ~IPersistStreamInit() = default;
};

class ISpecifyPropertyPages : public IUnknown {
 public:
  virtual HRESULT GetPages(CAUUID* pPages) = 0;

 protected:
  ~ISpecifyPropertyPages() = default;
};

// What a frame shows of a page; pszTitle is freed with CoTaskMemFree.
struct PROPPAGEINFO {
  ULONG cb = sizeof(PROPPAGEINFO);
  LPOLESTR pszTitle = nullptr;
  SIZE size{};  // pixels
};

class IPropertyPage : public IUnknown {
 public:
  virtual HRESULT SetObjects(ULONG cObjects, IUnknown** ppUnk) = 0;
  // Creates the page's window as a child of hWndParent (at *pRect when
  // given), part of the parent dialog's keyboard navigation.
  virtual HRESULT Activate(HWND hWndParent, LPCRECT pRect, BOOL bModal) = 0;
  virtual HRESULT Deactivate() = 0;
  // The title, and the size of the page's window (zero before Activate).
  virtual HRESULT GetPageInfo(PROPPAGEINFO* pPageInfo) = 0;
  virtual HRESULT Show(UINT nCmdShow) = 0;
  virtual HRESULT Move(LPCRECT pRect) = 0;
  // S_OK when a field changed since it was filled or applied, else S_FALSE.
  virtual HRESULT IsPageDirty() = 0;
  // S_OK; E_FAIL when a field was refused (the user has been told why).
  virtual HRESULT Apply() = 0;

 protected:
  ~IPropertyPage() = default;
};

class IConnectionPoint : public IUnknown {
 public:
  virtual HRESULT GetConnectionInterface(IID* pIID) = 0;
  // The sink must answer the event interface's IID or IDispatch.
  virtual HRESULT Advise(IUnknown* pUnkSink, DWORD* pdwCookie) = 0;
  virtual HRESULT Unadvise(DWORD dwCookie) = 0;

 protected:
  ~IConnectionPoint() = default;
};

class IConnectionPointContainer : public IUnknown {
 public:
  virtual HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) = 0;

 protected:
  ~IConnectionPointContainer() = default;
};

extern const IID IID_IOleClientSite;
extern const IID IID_IOleInPlaceSite;
extern const IID IID_IOleControlSite;
extern const IID IID_IOleObject;
extern const IID IID_IOleInPlaceObject;
extern const IID IID_IViewObject;
extern const IID IID_IPersistPropertyBag;
extern const IID IID_IPersistStreamInit;
extern const IID IID_ISpecifyPropertyPages;
extern const IID IID_IPropertyPage;
extern const IID IID_IConnectionPoint;
extern const IID IID_IConnectionPointContainer;

namespace kel {

// Shows the property pages of an object when the container does not (the
// platform installs ShowPropertyFrame). NULL: none, and the properties verb
// answers E_NOTIMPL.
using PropertyFrameHandler = HRESULT (*)(HWND hWndOwner, LPCTSTR lpszCaption, IUnknown* pObject,
                                         const CLSID* pPageClsids, ULONG cPages);
PropertyFrameHandler SetPropertyFrameHandler(PropertyFrameHandler handler);
PropertyFrameHandler GetPropertyFrameHandler();

// The property-frame handler: creates the pages by class ID (in process),
// then runs kel::RunPropertyFrame for pObject. S_OK once it was shown; the
// creation's failure (kel::ComLastError says which page), or E_INVALIDARG
// without pages.
HRESULT ShowPropertyFrame(HWND hWndOwner, LPCTSTR lpszCaption, IUnknown* pObject, const CLSID* pPageClsids,
                          ULONG cPages);

}  // namespace kel
