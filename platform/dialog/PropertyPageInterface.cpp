// IPropertyPage for a COlePropertyPage: what the property frame asks of a
// page, answered by the page's own members.
#include <platform/PropertyFrame.h>

#include <cstring>

namespace kel {

HRESULT PropertyPageInterface::QueryInterface(REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  // Only IPropertyPage is answered here. Other interface requests, like both reference counts, go
  // to the page, so this object's lifetime is counted there.
  if (riid == IID_IPropertyPage) {
    *ppv = static_cast<IPropertyPage*>(this);
    AddRef();
    return S_OK;
  }
  return m_pPage->ExternalQueryInterface(riid, ppv);
}

ULONG PropertyPageInterface::AddRef() { return m_pPage->ExternalAddRef(); }
ULONG PropertyPageInterface::Release() { return m_pPage->ExternalRelease(); }

// A null array is accepted with a count of zero, which is how the frame takes the objects back
// from a page on closing.
HRESULT PropertyPageInterface::SetObjects(ULONG cObjects, IUnknown** ppUnk) {
  if (cObjects != 0 && ppUnk == nullptr) return E_POINTER;
  m_pPage->SetObjects(cObjects, ppUnk);
  return S_OK;
}

HRESULT PropertyPageInterface::Activate(HWND hWndParent, LPCRECT pRect, BOOL) {
  if (!::IsWindow(hWndParent)) return E_INVALIDARG;
  if (!m_pPage->Activate(hWndParent, pRect)) return E_FAIL;
  // The page's fields join the frame's Tab order and dialog keys.
  HWND hWnd = m_pPage->GetSafeHwnd();
  ::SetWindowLongPtr(hWnd, GWL_EXSTYLE, ::GetWindowLongPtr(hWnd, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
  return S_OK;
}

// The result is S_OK whatever the page's state. The frame relies on being able to repeat the call:
// once when it closes and again after its modal loop.
HRESULT PropertyPageInterface::Deactivate() {
  m_pPage->Deactivate();
  return S_OK;
}

// The caller owns the returned title and must release it with CoTaskMemFree, even if it wanted
// only the size. On failure pPageInfo is left untouched.
HRESULT PropertyPageInterface::GetPageInfo(PROPPAGEINFO* pPageInfo) {
  if (pPageInfo == nullptr) return E_POINTER;
  const CString& title = m_pPage->GetCaption();
  auto* text = static_cast<LPOLESTR>(CoTaskMemAlloc(static_cast<std::size_t>(title.GetLength()) + 1));
  if (text == nullptr) return E_OUTOFMEMORY;
  std::memcpy(text, static_cast<LPCTSTR>(title), static_cast<std::size_t>(title.GetLength()) + 1);
  pPageInfo->cb = sizeof(PROPPAGEINFO);
  pPageInfo->pszTitle = text;
  pPageInfo->size = SIZE{0, 0};
  // Without a window the size stays 0 by 0, so the frame activates a page before measuring it.
  if (HWND hWnd = m_pPage->GetSafeHwnd()) {
    RECT rc{};
    ::GetWindowRect(hWnd, &rc);
    pPageInfo->size = SIZE{rc.right - rc.left, rc.bottom - rc.top};
  }
  return S_OK;
}

HRESULT PropertyPageInterface::Show(UINT nCmdShow) {
  if (m_pPage->GetSafeHwnd() == nullptr) return E_UNEXPECTED;
  m_pPage->ShowWindow(static_cast<int>(nCmdShow));
  return S_OK;
}

HRESULT PropertyPageInterface::Move(LPCRECT pRect) {
  if (pRect == nullptr) return E_POINTER;
  if (m_pPage->GetSafeHwnd() == nullptr) return E_UNEXPECTED;
  m_pPage->MoveWindow(pRect);
  return S_OK;
}

// S_FALSE is a success code, so callers must compare with S_OK; SUCCEEDED would be true for an
// unchanged page too.
HRESULT PropertyPageInterface::IsPageDirty() { return m_pPage->IsPageDirty() ? S_OK : S_FALSE; }

// Any result other than S_OK makes the frame stop and keep this page in view.
HRESULT PropertyPageInterface::Apply() {
  if (m_pPage->GetSafeHwnd() == nullptr) return E_UNEXPECTED;
  return m_pPage->Apply() ? S_OK : E_FAIL;
}

}  // namespace kel
