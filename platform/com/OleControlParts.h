// The interfaces COleControl answers for its container: small objects that
// forward to the control (one identity, one reference count).
#pragma once

#include <platform/OleControl.h>

namespace kel {

// Supplies the COM interfaces of COleControl as separate objects, each derived from ControlPart
// for one interface. ControlPart sends QueryInterface, AddRef and Release to the control, while
// the classes below pass the interface's own calls to control methods and adapt arguments and
// results. The control creates the parts and deletes them, so m_pControl is a plain pointer
// without a reference; counting it would keep the control alive for ever. A Release that ends in
// OnFinalRelease destroys the part as well, so a part must not touch its members afterwards.
template <class Interface>
class ControlPart : public Interface {
 public:
  explicit ControlPart(COleControl* pControl) : m_pControl(pControl) {}
  virtual ~ControlPart() = default;
  HRESULT QueryInterface(REFIID riid, void** ppv) override { return m_pControl->ExternalQueryInterface(riid, ppv); }
  ULONG AddRef() override { return m_pControl->ExternalAddRef(); }
  ULONG Release() override { return m_pControl->ExternalRelease(); }

 protected:
  COleControl* m_pControl;
};

}  // namespace kel

// The container's main entry: site, verbs, closing and class id. DoVerb here may adopt a site
// before it calls the control's method of the same name.
class COleControl::XOleObject final : public kel::ControlPart<IOleObject> {
 public:
  using ControlPart::ControlPart;
  HRESULT SetClientSite(IOleClientSite* pClientSite) override { return m_pControl->SetClientSite(pClientSite); }
  HRESULT GetClientSite(IOleClientSite** ppClientSite) override;
  HRESULT Close(DWORD dwSaveOption) override;
  HRESULT DoVerb(LONG iVerb, IOleClientSite* pActiveSite, HWND hwndParent, LPCRECT lprcPosRect) override;
  HRESULT GetUserClassID(CLSID* pClsid) override { return m_pControl->GetClassID(pClsid); }
  HRESULT GetMiscStatus(DWORD dwAspect, DWORD* pdwStatus) override;
};

// Serves the control's window while it is active in place.
class COleControl::XInPlaceObject final : public kel::ControlPart<IOleInPlaceObject> {
 public:
  using ControlPart::ControlPart;
  HRESULT GetWindow(HWND* phwnd) override;
  HRESULT InPlaceDeactivate() override { return m_pControl->InPlaceDeactivate(); }
  // The clip rectangle is not used. A null position is refused by SetRectInContainer and comes
  // back as E_INVALIDARG.
  HRESULT SetObjectRects(LPCRECT lprcPosRect, LPCRECT) override {
    return m_pControl->SetRectInContainer(lprcPosRect) ? S_OK : E_INVALIDARG;
  }
};

// Lets the container draw the control into its own device context, which also works when the
// control has no window.
class COleControl::XViewObject final : public kel::ControlPart<IViewObject> {
 public:
  using ControlPart::ControlPart;
  HRESULT Draw(DWORD dwDrawAspect, HDC hdcDraw, LPCRECT lprcBounds, LPCRECT lprcInvalid) override;
};

// Saves and loads by property name. It shares DoPropExchange with the stream part, so a property
// added there reaches both forms.
class COleControl::XPersistPropertyBag final : public kel::ControlPart<IPersistPropertyBag> {
 public:
  using ControlPart::ControlPart;
  HRESULT GetClassID(CLSID* pClassID) override { return m_pControl->GetClassID(pClassID); }
  HRESULT InitNew() override { return m_pControl->InitNew(); }
  HRESULT Load(IPropertyBag* pPropBag, IErrorLog* pErrorLog) override { return m_pControl->Load(pPropBag, pErrorLog); }
  // The last flag is ignored, so a save behaves the same whether or not the container asks for all
  // properties.
  HRESULT Save(IPropertyBag* pPropBag, BOOL fClearDirty, BOOL) override {
    return m_pControl->Save(pPropBag, fClearDirty);
  }
};

// Saves and loads through a stream, and unlike the property bag part it can also report unsaved
// changes.
class COleControl::XPersistStreamInit final : public kel::ControlPart<IPersistStreamInit> {
 public:
  using ControlPart::ControlPart;
  HRESULT GetClassID(CLSID* pClassID) override { return m_pControl->GetClassID(pClassID); }
  // Both answers are success codes, so a caller has to compare with S_OK; SUCCEEDED would be true
  // for an unchanged control too.
  HRESULT IsDirty() override { return m_pControl->IsModified() ? S_OK : S_FALSE; }
  HRESULT Load(IStream* pStm) override { return m_pControl->Load(pStm); }
  HRESULT Save(IStream* pStm, BOOL fClearDirty) override { return m_pControl->Save(pStm, fClearDirty); }
  HRESULT InitNew() override { return m_pControl->InitNew(); }
};

// Hands the container a copy of the page list that GetPropPageIDs reports.
class COleControl::XSpecifyPropertyPages final : public kel::ControlPart<ISpecifyPropertyPages> {
 public:
  using ControlPart::ControlPart;
  HRESULT GetPages(CAUUID* pPages) override;
};

// The container and its one connection point, for the event interface.
class COleControl::XConnectionPoints final : public kel::ControlPart<IConnectionPointContainer> {
 public:
  // The point gets the control itself, not this container, so both forward to the same reference
  // count.
  explicit XConnectionPoints(COleControl* pControl) : ControlPart(pControl), m_point(pControl) {}
  HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) override;

 private:
  // Connects and disconnects the sink. The sink and its cookie are stored in the control, where
  // FireEvent reads them.
  class Point final : public kel::ControlPart<IConnectionPoint> {
   public:
    using ControlPart::ControlPart;
    HRESULT GetConnectionInterface(IID* pIID) override;
    HRESULT Advise(IUnknown* pUnkSink, DWORD* pdwCookie) override;
    HRESULT Unadvise(DWORD dwCookie) override;
  };
  // Held by value: it lives as long as this part, and so as long as the control.
  Point m_point;
};
