// The property-frame handler: the pages made by class ID through
// activation, then shown in the property frame.
#include <platform/PropertyFrame.h>

#include <vector>

namespace kel {

HRESULT ShowPropertyFrame(HWND hWndOwner, LPCTSTR lpszCaption, IUnknown* pObject, const CLSID* pPageClsids,
                          ULONG cPages) {
  if (pObject == nullptr) return E_POINTER;
  // Zero pages is an error with a message of its own, so no empty frame is shown.
  if (cPages == 0 || pPageClsids == nullptr) {
    SetComLastError("property frame: the object has no property pages");
    return E_INVALIDARG;
  }
  std::vector<IPropertyPage*> pages;
  HRESULT hr = S_OK;
  // The first page that fails ends the loop, and the frame is then not shown at all, not even with
  // the pages already made.
  for (ULONG i = 0; i < cPages && SUCCEEDED(hr); ++i) {
    IPropertyPage* page = nullptr;
    hr = CoCreateInstance(pPageClsids[i], nullptr, CLSCTX_INPROC_SERVER, IID_IPropertyPage,
                          reinterpret_cast<void**>(&page));
    if (SUCCEEDED(hr)) {
      pages.push_back(page);
    } else if (hr == E_NOINTERFACE) {
      SetComLastError("property frame: page " + GuidToString(pPageClsids[i]) + " is not a property page");
    }
  }
  if (SUCCEEDED(hr)) {
    IUnknown* objects[] = {pObject};
    // Only -1 means failure; any other result of the frame returns S_OK.
    if (RunPropertyFrame(hWndOwner, lpszCaption, 1, objects, static_cast<ULONG>(pages.size()), pages.data()) == -1) {
      SetComLastError("property frame: the frame could not be made");
      hr = E_FAIL;
    }
  }
  // Reached on success and failure alike, so pages made before a failing one are released too.
  for (IPropertyPage* page : pages) page->Release();
  return hr;
}

}  // namespace kel
