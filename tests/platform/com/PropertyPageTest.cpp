// COlePropertyPage: fields filled from named properties (a method read as
// a property too), only changed fields written back on apply, refusals
// writing nothing.
#include <platform/Controls.h>
#include <platform/HeadlessBackend.h>
#include <platform/PropertyPage.h>

#include <gtest/gtest.h>

namespace {

// Runs a three-field property page against an automation object that counts the writes it
// receives. Opening the page reads the named properties into page members and on into the dialog
// controls. Applying goes the other way: all controls are read first, and only then are changed
// fields put to the object. The fixture owns both page and object, so their reference counts must
// never delete them. The object has to be set before activation, because that is when the fields
// are filled.
class CEdited : public CCmdTarget, public kel::DispatchObject {
 public:
  SHORT m_numRows = 6;
  BOOL m_bFixed = TRUE;
  // The value alone cannot tell an untouched property from one rewritten with the same number; the
  // two counters can.
  int m_nRowPuts = 0;
  int m_nFixedPuts = 0;
  void OnNumRowsChanged() { ++m_nRowPuts; }
  void OnFixedChanged() { ++m_nFixedPuts; }
  LONG GetAddress() { return 4242; }

  const kel::DispatchMap* GetDispatchMap() const override {
    // The page finds these by name, so the names must match those in DoDataExchange; the DISPIDs
    // may have gaps.
    static const kel::DispatchMap map = kel::DispatchMap::Of<CEdited, kel::DispatchObject>(
        DispPropertyNotify<VT_I2>("NumRows", 1, &CEdited::m_numRows, &CEdited::OnNumRowsChanged),
        DispPropertyNotify<VT_BOOL>("ColZeroIsFixed", 3, &CEdited::m_bFixed, &CEdited::OnFixedChanged),
        DispFunction<VT_I4>("GetAddress", 8, &CEdited::GetAddress));
    return &map;
  }
};

// The key that joins the page to its template: the constructor and SetUp must use the same one.
constexpr UINT kPageTemplate = 7200;

class CTestPage : public COlePropertyPage {
 public:
  CTestPage() : COlePropertyPage(kPageTemplate, 0) {}
  int m_nRows = 0;
  BOOL m_bFixed = FALSE;
  long m_lAddress = 0;

  // Each DDP line comes before its DDX line. On opening, DDP fetches the property into the member,
  // which DDX then shows. On apply, DDP only notes the pending write and DDX fills the member from
  // the control.
  void DoDataExchange(CDataExchange* pDX) override {
    DDP_Text(pDX, 204, m_nRows, "NumRows");
    DDX_Text(pDX, 204, m_nRows);
    DDP_Check(pDX, 208, m_bFixed, "ColZeroIsFixed");
    DDX_Check(pDX, 208, m_bFixed);
    DDP_Text(pDX, 218, m_lAddress, "GetAddress");
    DDX_Text(pDX, 218, m_lAddress);
    // Must stay last: it carries out the noted writes, so a field that fails to parse ends the
    // exchange before anything is written.
    DDP_PostProcessing(pDX);
  }

 protected:
  // The interface test takes the count down to 0, where the usual final release would delete an
  // object that is not on the heap.
  void OnFinalRelease() override {}  // the fixture owns its page
};

// Never reset between tests, so a test compares it with a value it took beforehand.
int g_messageBoxes = 0;
// Answers at once with the default button, so a refused field cannot block the run.
int CountingMessageBox(HWND, LPCTSTR, LPCTSTR, UINT nType) {
  ++g_messageBoxes;
  return kel::DefaultMessageBoxAnswer(nType);
}

class PropertyPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kel::HeadlessBackend::Install();
    kel::RegisterControlClasses();
    // Static, so the registered pointer stays valid for later tests. The ids 204, 208 and 218 must
    // agree with DoDataExchange.
    static const DLGTEMPLATE page{
        .style = WS_CHILD,
        .cx = 250,
        .cy = 62,
        .items = {
            {"EDIT", "", 204, 120, 7, 27, 14, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP},
            {"BUTTON", "Fixed Column 0", 208, 93, 44, 64, 10, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX},
            {"EDIT", "", 218, 49, 15, 6, 12, WS_CHILD | ES_READONLY}}};
    kel::RegisterDialogTemplate(AfxGetResourceHandle(), kPageTemplate, &page);
    m_previousBox = kel::SetMessageBoxHandler(&CountingMessageBox);
    m_hWndFrame = ::CreateWindowEx(0, AfxRegisterWndClass(0), "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 200,
                                   nullptr, nullptr, nullptr, nullptr);
    // The fixture owns the object: its own reference keeps the page's last
    // Release from deleting it.
    IUnknown* objects[] = {m_edited.GetIDispatch(TRUE)};
    m_page.SetObjects(1, objects);
    ASSERT_TRUE(m_page.Activate(m_hWndFrame, nullptr));
  }
  void TearDown() override {
    // The page goes before its parent frame, and then lets go of the object it was given.
    m_page.Deactivate();
    m_page.SetObjects(0, nullptr);
    ::DestroyWindow(m_hWndFrame);
    kel::SetMessageBoxHandler(m_previousBox);
  }
  // Reads the text in the dialog control, so it checks what is displayed and not the page's
  // member.
  CString Field(int id) {
    CString text;
    m_page.GetDlgItemText(id, text);
    return text;
  }

  CEdited m_edited;
  CTestPage m_page;
  HWND m_hWndFrame = nullptr;
  kel::MessageBoxHandler m_previousBox = nullptr;
};

TEST_F(PropertyPageTest, OpeningFillsFieldsFromNamedProperties) {
  EXPECT_EQ(6, m_page.m_nRows);
  EXPECT_EQ(CString("6"), Field(204));
  EXPECT_EQ(BST_CHECKED, m_page.IsDlgButtonChecked(208));
  EXPECT_EQ(4242, m_page.m_lAddress);  // a method, read like a property
  EXPECT_EQ(CString("4242"), Field(218));
  EXPECT_FALSE(m_page.IsPageDirty());

  // Nothing changed: applying writes nothing.
  ASSERT_TRUE(m_page.Apply());
  EXPECT_EQ(0, m_edited.m_nRowPuts);
  EXPECT_EQ(0, m_edited.m_nFixedPuts);
}

TEST_F(PropertyPageTest, ApplyWritesOnlyChangedFields) {
  m_page.SetDlgItemText(204, "9");
  // Changing the text marks just that control, and this per-control status decides what Apply
  // writes.
  EXPECT_TRUE(m_page.GetControlStatus(204));
  EXPECT_FALSE(m_page.GetControlStatus(208));
  ASSERT_TRUE(m_page.Apply());
  EXPECT_EQ(9, m_edited.m_numRows);
  EXPECT_EQ(1, m_edited.m_nRowPuts);
  EXPECT_EQ(0, m_edited.m_nFixedPuts);
  EXPECT_FALSE(m_page.IsPageDirty());

  // A click on the check box writes the boolean.
  ::SendMessage(::GetDlgItem(m_page.m_hWnd, 208), BM_CLICK, 0, 0);
  ASSERT_TRUE(m_page.Apply());
  EXPECT_EQ(FALSE, m_edited.m_bFixed);
  EXPECT_EQ(1, m_edited.m_nFixedPuts);
  // Still 1 after the second apply: the first one cleared the status of the row field.
  EXPECT_EQ(1, m_edited.m_nRowPuts);
}

TEST_F(PropertyPageTest, RefusedFieldStopsTheApply) {
  m_page.SetDlgItemText(204, "abc");
  ::SendMessage(::GetDlgItem(m_page.m_hWnd, 208), BM_CLICK, 0, 0);
  int boxes = g_messageBoxes;
  // Field 204 cannot be read as a number, while the clicked check box is valid. Neither is
  // written, because writes wait until every field has been read.
  EXPECT_FALSE(m_page.Apply());
  EXPECT_EQ(boxes + 1, g_messageBoxes);
  EXPECT_EQ(6, m_edited.m_numRows);
  EXPECT_EQ(TRUE, m_edited.m_bFixed);
  EXPECT_EQ(0, m_edited.m_nRowPuts + m_edited.m_nFixedPuts);
  EXPECT_TRUE(m_page.IsPageDirty());
}

TEST_F(PropertyPageTest, AnswersIPropertyPageAsOneObjectWithItsIDispatch) {
  void* p = nullptr;
  ASSERT_EQ(S_OK, m_page.ExternalQueryInterface(IID_IPropertyPage, &p));
  auto* page = static_cast<IPropertyPage*>(p);
  void* unknown = nullptr;
  void* again = nullptr;
  // COM identity: asking for IUnknown through any interface of the page must give the same
  // pointer.
  ASSERT_EQ(S_OK, page->QueryInterface(IID_IUnknown, &unknown));
  ASSERT_EQ(S_OK, page->QueryInterface(IID_IPropertyPage, &again));
  EXPECT_EQ(static_cast<IUnknown*>(m_page.GetIDispatch(FALSE)), unknown);
  EXPECT_EQ(p, again);
  // One each for p, unknown and again; GetIDispatch(FALSE) adds none.
  EXPECT_EQ(3U, m_page.GetRefCount());

  PROPPAGEINFO info;
  ASSERT_EQ(S_OK, page->GetPageInfo(&info));
  RECT rc{};
  ::GetWindowRect(m_page.m_hWnd, &rc);
  // The size is that of the live window in pixels, not the 250 by 62 dialog units of the template.
  EXPECT_EQ(rc.right - rc.left, info.size.cx);
  EXPECT_EQ(rc.bottom - rc.top, info.size.cy);
  EXPECT_GT(info.size.cx, 0);
  ASSERT_NE(nullptr, info.pszTitle);
  EXPECT_EQ(m_page.GetCaption(), CString(info.pszTitle));
  // The title is a task-memory copy that the caller must free.
  CoTaskMemFree(info.pszTitle);

  EXPECT_EQ(S_FALSE, page->IsPageDirty());
  m_page.SetDlgItemText(204, "9");
  EXPECT_EQ(S_OK, page->IsPageDirty());
  EXPECT_EQ(S_OK, page->Apply());
  EXPECT_EQ(9, m_edited.m_numRows);
  EXPECT_EQ(S_FALSE, page->IsPageDirty());

  // Three releases through one pointer balance the three queries, because the interfaces share a
  // single count.
  page->Release();
  page->Release();
  page->Release();
  EXPECT_EQ(0U, m_page.GetRefCount());
}

}  // namespace
