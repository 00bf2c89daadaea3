// The container's site of one control: created through the registry, loaded
// from the form's property bag, activated in place inside the form window.
#include "ControlSite.h"

#include "DispatchClient.h"
#include "HResultText.h"
#include "PropertyBag.h"

#include <platform/Com.h>
#include <platform/OleObject.h>
#include <platform/User.h>

namespace kel::host {

namespace {

// Takes the pointer by reference so that the member itself becomes null; a second Close then finds
// nothing to release.
template <class T>
void ReleaseAndClear(T*& p) {
  if (p) p->Release();
  p = nullptr;
}

std::string WithComDetail(const std::string& what, HRESULT hr) {
  if (hr == E_OUTOFMEMORY) return what + ": out of memory";
  std::string text = what + ": " + HResultText(hr);
  const CString& detail = kel::ComLastError();
  if (detail.GetLength() > 0) text += " (" + std::string(static_cast<LPCTSTR>(detail)) + ")";
  return text;
}

// What a load could not take: the first property the control names.
class LoadErrorLog final : public IErrorLog {
 public:
  // No AddRef on the pointer handed out: the log is a local in Open and its counts are constant,
  // so a control must not keep it after Load.
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = riid == IID_IUnknown || riid == IID_IErrorLog ? static_cast<IErrorLog*>(this) : nullptr;
    return *ppv ? S_OK : E_NOINTERFACE;
  }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT AddError(LPCOLESTR pszPropName, EXCEPINFO* pExcepInfo) override {
    // The first named property wins; later reports are accepted and dropped, so name and reason
    // stay from the same error.
    if (!pszPropName || !m_property.empty()) return S_OK;
    m_property = pszPropName;
    if (pExcepInfo && pExcepInfo->bstrDescription) m_reason = pExcepInfo->bstrDescription;
    if (m_reason.empty() && pExcepInfo) m_reason = HResultText(pExcepInfo->scode);
    return S_OK;
  }

  std::string m_property;  // empty: none named
  std::string m_reason;
};

// The site object lives exactly as long as its ControlSite, so its reference
// count is not what keeps it alive.
class OleControlSite final : public ControlSite, private IOleClientSite, private IOleInPlaceSite {
 public:
  // The form stores a position and a size, the RECT its edges: left 10 and width 80 give right 90.
  // Save undoes this sum.
  OleControlSite(const FormControl& control, HWND form)
      : m_name(control.name),
        m_form(form),
        m_rect{control.left, control.top, control.left + control.width, control.top + control.height} {}
  ~OleControlSite() override { Close(); }

  // On failure *line is the form line to blame: the property the control
  // could not load, or the control's Begin line.
  bool Open(const FormControl& control, std::string* error, int* line) {
    *line = control.line;
    // The steps depend on their order: create, collect interfaces, set the site, load, activate. A
    // failure returns at once and leaves what was acquired in the members, which Close releases
    // when Create drops the site.
    CLSID clsid{};
    HRESULT hr = CLSIDFromProgID(control.progId.c_str(), &clsid);
    if (FAILED(hr)) return Fail(error, WithComDetail("the ProgID is not registered", hr));
    hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, reinterpret_cast<void**>(&m_unknown));
    if (FAILED(hr)) return Fail(error, WithComDetail("cannot create the control", hr));
    if (!Query(IID_IOleObject, &m_oleObject) || !Query(IID_IPersistPropertyBag, &m_persist) ||
        !Query(IID_IOleInPlaceObject, &m_inPlace) || !Query(IID_IDispatch, &m_dispatch))
      return Fail(error,
                  "the object is not a control (it lacks IOleObject, IPersistPropertyBag, "
                  "IOleInPlaceObject or IDispatch)");
    // Optional, so the result is ignored: without IViewObject the control can still open, and Draw
    // returns false.
    Query(IID_IViewObject, &m_view);

    // The site comes before the load so that the control can reach its container while it reads
    // its properties.
    hr = m_oleObject->SetClientSite(this);
    if (FAILED(hr)) return Fail(error, "SetClientSite: " + HResultText(hr));
    // A control is initialised in exactly one way: InitNew gives it defaults, Load gives it the
    // form's lines. Calling neither, or both, breaks the IPersistPropertyBag contract.
    if (control.properties.empty()) {
      hr = m_persist->InitNew();
      if (FAILED(hr)) return Fail(error, "InitNew: " + HResultText(hr));
    } else {
      kel::PropertyBag bag;
      if (!FillPropertyBag(control, &bag)) return Fail(error, "loading its properties: out of memory");
      LoadErrorLog log;
      hr = m_persist->Load(&bag, &log);
      // When the control named a property, the message points at that form line and quotes the
      // value, as in Rows = 5, followed by the reason. Otherwise the HRESULT and its detail must
      // do, and *line stays at control.line.
      if (FAILED(hr) && !log.m_property.empty()) {
        *line = control.LineOf(log.m_property);
        std::string what = log.m_property;
        for (const FormProperty& p : control.properties)
          if (p.key == log.m_property) what += " = " + FormatLiteral(p.value);
        return Fail(error, what + ": " + log.m_reason);
      }
      if (FAILED(hr)) return Fail(error, WithComDetail("loading its properties", hr));
    }
    hr = m_oleObject->DoVerb(OLEIVERB_PRIMARY, this, m_form, &m_rect);
    if (FAILED(hr)) return Fail(error, "in-place activation: " + HResultText(hr));
    // A success code from DoVerb does not prove that a window exists, and Draw needs a real one.
    if (!IsWindow(Window())) return Fail(error, "the control made no window inside the form");
    return true;
  }

  // ---- ControlSite
  const std::string& Name() const override { return m_name; }
  // Asks the control on every call instead of caching the handle; after Close, when m_inPlace is
  // null, the answer is null.
  HWND Window() const override {
    HWND hwnd = nullptr;
    if (m_inPlace) m_inPlace->GetWindow(&hwnd);
    return hwnd;
  }
  bool Draw() override {
    HWND hwnd = Window();
    if (!m_view || !IsWindow(hwnd)) return false;
    RECT bounds{};
    GetClientRect(hwnd, &bounds);
    HDC dc = GetDC(hwnd);
    const HRESULT hr = m_view->Draw(DVASPECT_CONTENT, dc, &bounds, nullptr);
    ReleaseDC(hwnd, dc);
    return SUCCEEDED(hr);
  }
  bool GetProperty(const std::string& name, Literal* value, bool* hasValue, std::string* error) override {
    return InvokeByName(m_dispatch, name, DISPATCH_PROPERTYGET, {}, value, hasValue, error);
  }
  bool PutProperty(const std::string& name, const Literal& value, std::string* error) override {
    Literal ignored;
    bool has = false;
    return InvokeByName(m_dispatch, name, DISPATCH_PROPERTYPUT, {value}, &ignored, &has, error);
  }
  bool CallMethod(const std::string& name, const std::vector<Literal>& args, Literal* result, bool* hasValue,
                  std::string* error) override {
    return InvokeByName(m_dispatch, name, DISPATCH_METHOD, args, result, hasValue, error);
  }
  bool DoVerb(VerbKind verb, std::string* error) override {
    const LONG id = verb == VerbKind::Properties ? OLEIVERB_PROPERTIES : OLEIVERB_PRIMARY;
    // Clears the detail left by an earlier call, which WithComDetail would otherwise attach to
    // this failure.
    kel::SetComLastError(CString());
    const HRESULT hr = m_oleObject->DoVerb(id, this, m_form, &m_rect);
    return SUCCEEDED(hr) || Fail(error, WithComDetail(verb == VerbKind::Properties ? "properties" : "edit", hr));
  }
  bool Save(FormControl* into, std::string* error) override {
    kel::PropertyBag bag;
    // The first TRUE clears the control's dirty flag; the second asks for all properties, not just
    // those that differ from their defaults.
    const HRESULT hr = m_persist->Save(&bag, TRUE, TRUE);
    if (FAILED(hr)) return Fail(error, "saving its properties: " + HResultText(hr));
    if (!PropertiesFromBag(bag, &into->properties, error)) return false;
    // The rectangle is written after the properties have converted, so a failed save leaves *into
    // as it was. Edges turn back into sizes: 90 - 10 gives width 80.
    into->left = m_rect.left;
    into->top = m_rect.top;
    into->width = m_rect.right - m_rect.left;
    into->height = m_rect.bottom - m_rect.top;
    return true;
  }
  void Close() override {
    // The control is closed and detached from the site before its pointers are released, since it
    // may call back into the site while closing. m_oleObject is null after the first run, so the
    // destructor may repeat an explicit Close.
    if (m_oleObject) {
      m_oleObject->Close(OLECLOSE_NOSAVE);
      m_oleObject->SetClientSite(nullptr);
    }
    ReleaseAndClear(m_view);
    ReleaseAndClear(m_dispatch);
    ReleaseAndClear(m_inPlace);
    ReleaseAndClear(m_persist);
    ReleaseAndClear(m_oleObject);
    ReleaseAndClear(m_unknown);
  }

 private:
  static bool Fail(std::string* error, const std::string& what) {
    *error = what;
    return false;
  }
  template <class T>
  bool Query(REFIID iid, T** out) {
    return SUCCEEDED(m_unknown->QueryInterface(iid, reinterpret_cast<void**>(out))) && *out;
  }

  // ---- IUnknown of the site
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    // The two bases are separate subobjects, so each interface needs its own cast. IUnknown maps
    // to IOleClientSite every time, which keeps the object's COM identity stable.
    if (riid == IID_IUnknown || riid == IID_IOleClientSite) {
      *ppv = static_cast<IOleClientSite*>(this);
    } else if (riid == IID_IOleInPlaceSite) {
      *ppv = static_cast<IOleInPlaceSite*>(this);
    } else {
      *ppv = nullptr;
      return E_NOINTERFACE;
    }
    return S_OK;
  }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  // ---- IOleClientSite: the host saves when the command line asks.
  HRESULT SaveObject() override { return S_OK; }
  HRESULT ShowObject() override { return S_OK; }
  // ---- IOleInPlaceSite
  HRESULT GetWindow(HWND* phwnd) override {
    if (!phwnd) return E_POINTER;
    *phwnd = m_form;
    return S_OK;
  }
  HRESULT CanInPlaceActivate() override { return S_OK; }
  HRESULT OnInPlaceActivate() override { return S_OK; }
  HRESULT OnInPlaceDeactivate() override { return S_OK; }
  HRESULT OnPosRectChange(LPCRECT lprcPosRect) override {
    if (!lprcPosRect) return E_POINTER;
    // Kept because Save writes m_rect and DoVerb passes it: a control that moves or resizes itself
    // is stored at its new place.
    m_rect = *lprcPosRect;
    return m_inPlace ? m_inPlace->SetObjectRects(&m_rect, nullptr) : S_OK;
  }

  std::string m_name;
  HWND m_form;
  RECT m_rect;
  IUnknown* m_unknown = nullptr;
  IOleObject* m_oleObject = nullptr;
  IPersistPropertyBag* m_persist = nullptr;
  IOleInPlaceObject* m_inPlace = nullptr;
  IViewObject* m_view = nullptr;
  IDispatch* m_dispatch = nullptr;
};

}  // namespace

std::unique_ptr<ControlSite> ControlSite::Create(const FormControl& control, HWND form, std::string* error, int* line) {
  auto site = std::make_unique<OleControlSite>(control, form);
  if (!site->Open(control, error, line)) return nullptr;
  return site;
}

}  // namespace kel::host
