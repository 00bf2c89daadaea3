// The property frame: a modal dialog holding an object's property pages in
// a titled frame, a row of page buttons when there are several, and OK,
// Cancel and Apply.
//
// Layout (dialog units of the frame's font), made once the pages are active
// and their sizes known:
//   [page buttons, 14 high]            only with two or more pages
//   group box titled with the page     the largest page inside it
//   OK  Cancel  Apply                  50 x 14, right-aligned under it
#include <platform/Controls.h>
#include <platform/Dlg.h>
#include <platform/PropertyFrame.h>

#include <algorithm>
#include <vector>

namespace kel {

namespace {

constexpr int kMargin = 7;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 4;
constexpr int kTabWidth = 70;
constexpr int kBoxSide = 6;
constexpr int kBoxTop = 11;
constexpr int kBoxBottom = 6;
constexpr int kFrameItemId = 0xFFFF;

class CPropertyFrameDlg : public CDialog {
 public:
  CPropertyFrameDlg(CWnd* pOwner, CString strCaption, std::vector<IUnknown*> objects, std::vector<IPropertyPage*> pages)
      : m_strCaption(std::move(strCaption)), m_objects(std::move(objects)), m_pages(std::move(pages)) {
    m_template.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    m_template.cx = 100;
    m_template.cy = 50;
    m_template.typeface = "MS Sans Serif";
    m_template.pointsize = 8;
    InitModalIndirect(&m_template, pOwner);
  }

  const MessageMap* GetMessageMap() const override {
    static const MessageMap map = MessageMap::Of<CPropertyFrameDlg, CDialog>(
        OnCommandId(ID_APPLY_NOW, &CPropertyFrameDlg::OnApplyNow),
        OnCommandRange(ID_FIRST_PAGE_TAB, ID_FIRST_PAGE_TAB + 0xFF, &CPropertyFrameDlg::OnPageTab));
    return &map;
  }

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    ULONG cObjects = static_cast<ULONG>(m_objects.size());
    for (IPropertyPage* page : m_pages) page->SetObjects(cObjects, m_objects.data());
    if (!Layout()) {
      EndDialog(-1);
      return FALSE;
    }
    return TRUE;
  }

  void OnOK() override {
    if (ApplyAll()) Close(IDOK);
  }
  void OnCancel() override { Close(IDCANCEL); }
  void OnApplyNow() { ApplyAll(); }
  void OnPageTab(UINT nID) { ShowPage(static_cast<size_t>(nID - ID_FIRST_PAGE_TAB)); }

 private:
  RECT Pixels(RECT du) const {
    MapDialogRect(&du);
    return du;
  }

  // A child in pixels of the client area, in the frame's font.
  HWND Item(LPCTSTR cls, LPCTSTR text, DWORD style, int id, const RECT& rc) {
    HWND hWnd = ::CreateWindowEx(0, cls, text, WS_CHILD | WS_VISIBLE | style, rc.left, rc.top, rc.right - rc.left,
                                 rc.bottom - rc.top, m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr,
                                 nullptr);
    ::SendMessage(hWnd, WM_SETFONT, static_cast<WPARAM>(SendMessage(WM_GETFONT)), FALSE);
    return hWnd;
  }

  // Page buttons first, then the pages, then OK, Cancel, Apply: the order
  // that Tab follows.
  bool Layout() {
    RECT unit{0, 0, 4, 8};  // one character: 4 by 8 dialog units
    MapDialogRect(&unit);
    const auto px = [&](int du) { return du * unit.right / 4; };
    const auto py = [&](int du) { return du * unit.bottom / 8; };

    int top = kMargin;
    if (m_pages.size() > 1) {
      for (size_t i = 0; i < m_pages.size(); ++i) {
        RECT du{kMargin + static_cast<int>(i) * (kTabWidth + 2), top, 0, top + kButtonHeight};
        du.right = du.left + kTabWidth;
        Item(WC_BUTTON, Title(m_pages[i]), WS_TABSTOP | BS_PUSHBUTTON, ID_FIRST_PAGE_TAB + static_cast<int>(i),
             Pixels(du));
      }
      top += kButtonHeight + kButtonGap;
    }
    m_hWndBox = Item(WC_BUTTON, "", BS_GROUPBOX, kFrameItemId, Pixels(RECT{kMargin, top, kMargin + 1, top + 1}));

    SIZE largest{0, 0};
    const POINT origin{px(kMargin + kBoxSide), py(top + kBoxTop)};
    for (IPropertyPage* page : m_pages) {
      RECT at{origin.x, origin.y, origin.x, origin.y};
      if (FAILED(page->Activate(m_hWnd, nullptr, TRUE))) return false;
      SIZE size = PageSize(page);
      at.right += size.cx;
      at.bottom += size.cy;
      page->Move(&at);
      page->Show(SW_HIDE);
      largest.cx = std::max(largest.cx, size.cx);
      largest.cy = std::max(largest.cy, size.cy);
    }
    const int tabsWidth = m_pages.size() > 1 ? px(static_cast<int>(m_pages.size()) * (kTabWidth + 2) - 2) : 0;
    const int buttonsWidth = px(3 * kButtonWidth + 2 * kButtonGap);
    const int boxWidth = std::max({largest.cx + 2 * px(kBoxSide), buttonsWidth, tabsWidth});
    const int boxBottom = origin.y + largest.cy + py(kBoxBottom);
    ::MoveWindow(m_hWndBox, px(kMargin), py(top), boxWidth, boxBottom - py(top), FALSE);

    const int buttonsTop = boxBottom + py(kMargin);
    const int right = px(kMargin) + boxWidth;
    const struct {
      LPCTSTR text;
      int id;
      DWORD style;
    } buttons[] = {
        {"OK", IDOK, BS_DEFPUSHBUTTON}, {"Cancel", IDCANCEL, BS_PUSHBUTTON}, {"Apply", ID_APPLY_NOW, BS_PUSHBUTTON}};
    for (int i = 0; i < 3; ++i) {
      const int left = right - (3 - i) * px(kButtonWidth) - (2 - i) * px(kButtonGap);
      Item(WC_BUTTON, buttons[i].text, WS_TABSTOP | buttons[i].style, buttons[i].id,
           RECT{left, buttonsTop, left + px(kButtonWidth), buttonsTop + py(kButtonHeight)});
    }
    SetDefID(IDOK);

    if (m_strCaption.IsEmpty() && !m_pages.empty()) m_strCaption = Title(m_pages.front());
    SetWindowText(m_strCaption);
    SizeAndCentre(right + px(kMargin), buttonsTop + py(kButtonHeight) + py(kMargin));
    ShowPage(0);
    return true;
  }

  void SizeAndCentre(int clientWidth, int clientHeight) {
    RECT window{}, client{};
    GetWindowRect(&window);
    GetClientRect(&client);
    const int cx = clientWidth + (window.right - window.left) - client.right;
    const int cy = clientHeight + (window.bottom - window.top) - client.bottom;
    RECT around{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (HWND owner = ::GetWindow(m_hWnd, GW_OWNER)) ::GetWindowRect(owner, &around);
    const int x = std::max(0, (around.left + around.right - cx) / 2);
    const int y = std::max(0, (around.top + around.bottom - cy) / 2);
    MoveWindow(x, y, cx, cy, FALSE);
  }

  static SIZE PageSize(IPropertyPage* page) {
    PROPPAGEINFO info;
    if (FAILED(page->GetPageInfo(&info))) return SIZE{0, 0};
    CoTaskMemFree(info.pszTitle);
    return info.size;
  }

  static CString Title(IPropertyPage* page) {
    PROPPAGEINFO info;
    if (FAILED(page->GetPageInfo(&info))) return CString();
    CString title(info.pszTitle != nullptr ? info.pszTitle : "");
    CoTaskMemFree(info.pszTitle);
    return title;
  }

  void ShowPage(size_t index) {
    if (index >= m_pages.size()) return;
    m_nCurrent = index;
    for (size_t i = 0; i < m_pages.size(); ++i) m_pages[i]->Show(i == index ? SW_SHOW : SW_HIDE);
    ::SetWindowText(m_hWndBox, Title(m_pages[index]));
  }

  // Every page; at the first that refuses a field the frame shows it and
  // stops (the user has been told why, the focus is in the field).
  bool ApplyAll() {
    for (size_t i = 0; i < m_pages.size(); ++i) {
      if (m_pages[i]->Apply() != S_OK) {
        if (i != m_nCurrent) ShowPage(i);
        return false;
      }
    }
    return true;
  }

  void Close(int nResult) {
    for (IPropertyPage* page : m_pages) {
      page->Deactivate();
      page->SetObjects(0, nullptr);
    }
    EndDialog(nResult);
  }

  DLGTEMPLATE m_template;
  CString m_strCaption;
  std::vector<IUnknown*> m_objects;
  std::vector<IPropertyPage*> m_pages;
  HWND m_hWndBox = nullptr;
  size_t m_nCurrent = 0;
};

}  // namespace

INT_PTR RunPropertyFrame(HWND hWndOwner, LPCTSTR lpszCaption, ULONG cObjects, IUnknown** ppObjects, ULONG cPages,
                         IPropertyPage** ppPages) {
  if (cPages == 0 || ppPages == nullptr || (cObjects != 0 && ppObjects == nullptr)) return -1;
  std::vector<IPropertyPage*> pages(ppPages, ppPages + cPages);
  if (std::find(pages.begin(), pages.end(), nullptr) != pages.end()) return -1;
  std::vector<IUnknown*> objects(ppObjects, ppObjects + cObjects);
  CPropertyFrameDlg frame(CWnd::FromHandle(hWndOwner), CString(lpszCaption != nullptr ? lpszCaption : ""),
                          std::move(objects), std::move(pages));
  const INT_PTR result = frame.DoModal();
  // A frame that could not be made, or a loop ended from outside, leaves
  // the pages as they were handed over: no window, no objects.
  for (ULONG i = 0; i < cPages; ++i) {
    ppPages[i]->Deactivate();
    ppPages[i]->SetObjects(0, nullptr);
  }
  return result;
}

}  // namespace kel
