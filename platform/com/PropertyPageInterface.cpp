// IPropertyPage for a COlePropertyPage: what the property frame asks of a
// page, answered by the page's own members.
#include <platform/PropertyPage.h>

#include <cstring>

const IID IID_IPropertyPage = {0xB196B28D, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};

// IPropertyPage is implemented by a member object, so its pointer is not the page's own address.
// Other interfaces are left to the base class.
void* COlePropertyPage::GetInterface(REFIID riid) {
  if (riid == IID_IPropertyPage) return static_cast<IPropertyPage*>(&m_xPropertyPage);
  return DispatchObject::GetInterface(riid);
}

HRESULT COlePropertyPage::XPropertyPage::SetObjects(ULONG cObjects, IUnknown** ppUnk) {
  // Zero objects with a null array is valid: it is how a caller takes the objects away from the
  // page.
  if (cObjects != 0 && ppUnk == nullptr) return E_POINTER;
  m_pPage->SetObjects(cObjects, ppUnk);
  return S_OK;
}

HRESULT COlePropertyPage::XPropertyPage::Activate(HWND hWndParent, LPCRECT pRect, BOOL) {
  // Tested first so that a dead parent is reported as a bad argument and not as a page that failed
  // to activate.
  if (!::IsWindow(hWndParent)) return E_INVALIDARG;
  if (!m_pPage->Activate(hWndParent, pRect)) return E_FAIL;
  // The page's fields join the frame's Tab order and dialog keys.
  HWND hWnd = m_pPage->GetSafeHwnd();
  ::SetWindowLongPtr(hWnd, GWL_EXSTYLE, ::GetWindowLongPtr(hWnd, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
  return S_OK;
}

HRESULT COlePropertyPage::XPropertyPage::Deactivate() {
  m_pPage->Deactivate();
  return S_OK;
}

HRESULT COlePropertyPage::XPropertyPage::GetPageInfo(PROPPAGEINFO* pPageInfo) {
  if (pPageInfo == nullptr) return E_POINTER;
  // The title is copied into task memory because the caller frees it with CoTaskMemFree. The extra
  // byte is the terminator: "Font" takes 5. If allocation fails, pPageInfo is left unwritten.
  const CString& title = m_pPage->GetCaption();
  auto* text = static_cast<LPOLESTR>(CoTaskMemAlloc(static_cast<std::size_t>(title.GetLength()) + 1));
  if (text == nullptr) return E_OUTOFMEMORY;
  std::memcpy(text, static_cast<LPCTSTR>(title), static_cast<std::size_t>(title.GetLength()) + 1);
  pPageInfo->cb = sizeof(PROPPAGEINFO);
  pPageInfo->pszTitle = text;
  pPageInfo->size = SIZE{0, 0};
  // Without a window the size stays 0 by 0. Otherwise it is the whole window's: edges at 10 and
  // 210 give a width of 200.
  if (HWND hWnd = m_pPage->GetSafeHwnd()) {
    RECT rc{};
    ::GetWindowRect(hWnd, &rc);
    pPageInfo->size = SIZE{rc.right - rc.left, rc.bottom - rc.top};
  }
  return S_OK;
}

HRESULT COlePropertyPage::XPropertyPage::Show(UINT nCmdShow) {
  // Show, Move and Apply need the page's window, so calling them before Activate gives
  // E_UNEXPECTED.
  if (m_pPage->GetSafeHwnd() == nullptr) return E_UNEXPECTED;
  m_pPage->ShowWindow(static_cast<int>(nCmdShow));
  return S_OK;
}

HRESULT COlePropertyPage::XPropertyPage::Move(LPCRECT pRect) {
  if (pRect == nullptr) return E_POINTER;
  if (m_pPage->GetSafeHwnd() == nullptr) return E_UNEXPECTED;
  m_pPage->MoveWindow(pRect);
  return S_OK;
}

// S_FALSE is a success code, so a caller must compare with S_OK; SUCCEEDED would take every page
// for dirty.
HRESULT COlePropertyPage::XPropertyPage::IsPageDirty() { return m_pPage->IsPageDirty() ? S_OK : S_FALSE; }

HRESULT COlePropertyPage::XPropertyPage::Apply() {
  if (m_pPage->GetSafeHwnd() == nullptr) return E_UNEXPECTED;
  return m_pPage->Apply() ? S_OK : E_FAIL;
}
