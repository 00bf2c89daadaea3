// The property frame: the modal dialog that shows an object's property
// pages, with OK, Cancel and Apply under them.
//
//   OK      applies every page, then closes; a page that refuses a field
//           keeps the frame open (that page is shown)
//   Apply   applies every page and stays open
//   Cancel  closes; nothing more is written (what a page already applied
//           stays)
//
// The frame finds its pages through IPropertyPage. A COlePropertyPage
// answers it through a kel::PropertyPageInterface member:
//
//   void* CKelGridPropPage::GetInterface(REFIID riid) {
//     if (riid == IID_IPropertyPage) return &m_xPropertyPage;   // PropertyPageInterface m_xPropertyPage{this};
//     return COlePropertyPage::GetInterface(riid);
//   }
//
// The platform installs kel::ShowPropertyFrame as the property-frame handler
// (kel::SetPropertyFrameHandler), so a control's properties verb opens it.
#pragma once

#include <platform/Com.h>
#include <platform/PropertyPage.h>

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

inline const IID IID_IPropertyPage = {0xB196B28D, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};

namespace kel {

// IPropertyPage over a COlePropertyPage, which it lives in: its references
// are the page's own.
class PropertyPageInterface final : public IPropertyPage {
 public:
  explicit PropertyPageInterface(COlePropertyPage* pPage) : m_pPage(pPage) {}

  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  ULONG AddRef() override;
  ULONG Release() override;

  HRESULT SetObjects(ULONG cObjects, IUnknown** ppUnk) override;
  HRESULT Activate(HWND hWndParent, LPCRECT pRect, BOOL bModal) override;
  HRESULT Deactivate() override;
  HRESULT GetPageInfo(PROPPAGEINFO* pPageInfo) override;
  HRESULT Show(UINT nCmdShow) override;
  HRESULT Move(LPCRECT pRect) override;
  HRESULT IsPageDirty() override;
  HRESULT Apply() override;

 private:
  COlePropertyPage* m_pPage;
};

// The frame over pages already made: each page gets the objects, is shown
// in turn (a row of page buttons when there are several) and is deactivated
// and given no objects when the frame closes. The frame is captioned
// lpszCaption, or the first page's title when that is NULL or empty.
// Returns IDOK or IDCANCEL, -1 when the frame could not be made.
INT_PTR RunPropertyFrame(HWND hWndOwner, LPCTSTR lpszCaption, ULONG cObjects, IUnknown** ppObjects, ULONG cPages,
                         IPropertyPage** ppPages);

// The property-frame handler: creates the pages by class ID (in process),
// then runs the frame for pObject. S_OK once it was shown; the creation's
// failure (kel::ComLastError says which page), or E_INVALIDARG without pages.
HRESULT ShowPropertyFrame(HWND hWndOwner, LPCTSTR lpszCaption, IUnknown* pObject, const CLSID* pPageClsids,
                          ULONG cPages);

// Control IDs in the frame.
constexpr int ID_APPLY_NOW = 0x3021;
constexpr int ID_FIRST_PAGE_TAB = 0x3100;  // one per page, when there are several

}  // namespace kel
