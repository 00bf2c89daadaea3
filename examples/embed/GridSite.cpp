/*
 * Hosts an in-process COM control inside a parent window and drives it by member name. Create
 * obtains the interface pointers, connects this object as the control's site and activates the
 * control; the cell and property calls then all pass through Invoke, which needs the m_dispatch
 * that Create obtained. The pointers hold references until Close, which the destructor also runs,
 * so the control is disconnected before its site is gone.
 */
#include "GridSite.h"

#include <platform/User.h>

#include <cstdio>

namespace {

// Accepts a null pointer and leaves null behind, so Close can run after a partial Create and can
// run twice.
template <class T>
void ReleaseAndClear(T*& p) {
  if (p) p->Release();
  p = nullptr;
}

std::string HResultHex(HRESULT hr) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(hr));
  return text;
}

// The result is always false, so a caller can report and give up in one return statement.
bool Fail(std::string* error, const std::string& what, HRESULT hr) {
  *error = what + " (" + HResultHex(hr) + ")";
  const CString& detail = kel::ComLastError();
  if (detail.GetLength() > 0) *error += ": " + std::string(static_cast<LPCTSTR>(detail));
  return false;
}

// The value is cut to 16 bits, so rows, columns and property values must lie between -32768 and
// 32767.
VARIANT ShortVariant(int value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I2;
  v.iVal = static_cast<SHORT>(value);
  return v;
}

}  // namespace

GridSite::~GridSite() { Close(); }

bool GridSite::Create(const char* progId, HWND parent, const RECT& rect, std::string* error) {
  m_parent = parent;
  m_rect = rect;
  CLSID clsid{};
  HRESULT hr = CLSIDFromProgID(progId, &clsid);
  if (FAILED(hr)) return Fail(error, std::string(progId) + " is not registered", hr);
  hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject, reinterpret_cast<void**>(&m_object));
  if (FAILED(hr)) return Fail(error, std::string("cannot create ") + progId, hr);

  IPersistPropertyBag* persist = nullptr;
  // The chain stops at the first interface refused. Pointers already stored in members stay there
  // for Close to release; only the local persist is released here.
  if (FAILED(m_object->QueryInterface(IID_IPersistPropertyBag, reinterpret_cast<void**>(&persist))) ||
      FAILED(m_object->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&m_inPlace))) ||
      FAILED(m_object->QueryInterface(IID_IViewObject, reinterpret_cast<void**>(&m_view))) ||
      FAILED(m_object->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&m_dispatch)))) {
    ReleaseAndClear(persist);
    *error = std::string(progId) + " is not a control";
    return false;
  }
  // The site is set before InitNew so that the control can already ask its container while it
  // takes its defaults.
  hr = m_object->SetClientSite(this);
  if (SUCCEEDED(hr)) hr = persist->InitNew();
  // Released before hr is tested, so success and failure both give the reference back.
  persist->Release();
  if (FAILED(hr)) return Fail(error, "the control did not initialise", hr);
  // While this runs, the control can ask this object for IOleInPlaceSite and, through GetWindow,
  // for the parent window.
  hr = m_object->DoVerb(OLEIVERB_PRIMARY, this, m_parent, &m_rect);
  if (FAILED(hr)) return Fail(error, "the control did not activate", hr);
  return true;
}

HWND GridSite::Window() const {
  HWND hwnd = nullptr;
  if (m_inPlace) m_inPlace->GetWindow(&hwnd);
  return hwnd;
}

bool GridSite::Draw() {
  HWND hwnd = Window();
  if (!m_view || !IsWindow(hwnd)) return false;
  RECT bounds{};
  GetClientRect(hwnd, &bounds);
  HDC dc = GetDC(hwnd);
  const HRESULT hr = m_view->Draw(DVASPECT_CONTENT, dc, &bounds, nullptr);
  ReleaseDC(hwnd, dc);
  return SUCCEEDED(hr);
}

bool GridSite::SetShort(const char* property, int value, std::string* error) {
  return Invoke(property, DISPATCH_PROPERTYPUT, {ShortVariant(value)}, nullptr, error);
}

bool GridSite::SetCell(int row, int col, const std::string& text, std::string* error) {
  VARIANT contents;
  VariantInit(&contents);
  contents.vt = VT_BSTR;
  // The length is given in bytes, so zero bytes inside the text are kept. Invoke frees the string.
  contents.bstrVal = SysAllocStringByteLen(text.data(), static_cast<UINT>(text.size()));
  // IDispatch takes arguments last first, so this list means SetCellContents(row, col, contents).
  return Invoke("SetCellContents", DISPATCH_METHOD, {contents, ShortVariant(col), ShortVariant(row)}, nullptr, error);
}

bool GridSite::GetCell(int row, int col, std::string* text, std::string* error) {
  VARIANT result;
  VariantInit(&result);
  if (!Invoke("GetCellContents", DISPATCH_METHOD, {ShortVariant(col), ShortVariant(row)}, &result, error)) return false;
  // A null BSTR is a valid empty string, with length 0; assign still needs a non-null pointer. The
  // text is copied before VariantClear frees it.
  if (result.vt == VT_BSTR)
    text->assign(result.bstrVal ? result.bstrVal : "", SysStringByteLen(result.bstrVal));
  else
    text->clear();
  VariantClear(&result);
  return true;
}

bool GridSite::Invoke(const char* name, WORD flags, std::vector<VARIANT> argsLastFirst, VARIANT* result,
                      std::string* error) {
  std::string nameCopy = name;
  LPOLESTR names[] = {nameCopy.data()};
  DISPID id = DISPID_UNKNOWN;
  HRESULT hr = m_dispatch->GetIDsOfNames(GUID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  if (SUCCEEDED(hr)) {
    DISPID putId = DISPID_PROPERTYPUT;
    DISPPARAMS params{argsLastFirst.data(), nullptr, static_cast<UINT>(argsLastFirst.size()), 0};
    // A property put must name its value argument DISPID_PROPERTYPUT; a method call has no named
    // arguments.
    if (flags == DISPATCH_PROPERTYPUT) {
      params.rgdispidNamedArgs = &putId;
      params.cNamedArgs = 1;
    }
    UINT argError = 0;
    hr = m_dispatch->Invoke(id, GUID_NULL, LOCALE_USER_DEFAULT, flags, &params, result, nullptr, &argError);
  }
  // Invoke owns the arguments and clears them on every path, an unknown member name included, so
  // callers must not free them.
  for (VARIANT& v : argsLastFirst) VariantClear(&v);
  return SUCCEEDED(hr) || Fail(error, name, hr);
}

void GridSite::Close() {
  if (m_object) {
    // The control is closed and loses its site while the references are still held, since both
    // calls need m_object.
    m_object->Close(OLECLOSE_NOSAVE);
    m_object->SetClientSite(nullptr);
  }
  ReleaseAndClear(m_dispatch);
  ReleaseAndClear(m_view);
  ReleaseAndClear(m_inPlace);
  ReleaseAndClear(m_object);
}

HRESULT GridSite::QueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  // IUnknown is answered with the same pointer as IOleClientSite, which keeps the object's
  // identity constant. No AddRef is made, as it counts nothing here.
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

HRESULT GridSite::GetWindow(HWND* phwnd) {
  if (!phwnd) return E_POINTER;
  *phwnd = m_parent;
  return S_OK;
}

HRESULT GridSite::OnPosRectChange(LPCRECT rect) {
  if (!rect) return E_POINTER;
  m_rect = *rect;
  // The control's new position is confirmed to it through SetObjectRects; before m_inPlace is
  // obtained, the rectangle is only stored.
  return m_inPlace ? m_inPlace->SetObjectRects(&m_rect, nullptr) : S_OK;
}
