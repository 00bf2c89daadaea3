// The property frame over in-process pages, driven through the real input
// path inside its modal loop: OK, Apply and Cancel, a refused field keeping
// the frame open, Tab across page and frame, and the page buttons of a
// frame with two pages.
#include <platform/PropertyFrame.h>
#include <platform/PropertyPage.h>

#include "platform/dialog/DialogFixture.h"

namespace kel::test {
namespace {

// Stands for the object whose properties the pages edit. Writes that come through the dispatch map
// land in the two fields, so a test can read the result straight from the members after the frame
// has closed.
class CEdited : public CCmdTarget, public DispatchObject {
 public:
  SHORT m_numRows = 6;
  BOOL m_bFixed = TRUE;
  // Goes up on a put of NumRows through the dispatch map, not on a direct assignment. It lets a
  // test tell one write from none or from a repeated one, which the value alone would not show.
  int m_nRowPuts = 0;
  void OnNumRowsChanged() { ++m_nRowPuts; }

  const DispatchMap* GetDispatchMap() const override {
    static const DispatchMap map = DispatchMap::Of<CEdited, DispatchObject>(
        DispPropertyNotify<VT_I2>("NumRows", 1, &CEdited::m_numRows, &CEdited::OnNumRowsChanged),
        DispProperty<VT_BOOL>("ColZeroIsFixed", 2, &CEdited::m_bFixed));
    return &map;
  }
};

// Each template id serves as the page's title string id too, since CFramedPage passes it twice;
// PageTitles must therefore know every id a page is constructed with.
constexpr UINT kRowsTemplate = 7300;
constexpr UINT kFixedTemplate = 7301;
constexpr int kRowsField = 204;
constexpr int kFixedBox = 208;
constexpr int kOtherField = 205;

// A page as the frame sees it, through its IPropertyPage.
template <class Derived>
class CFramedPage : public COlePropertyPage {
 public:
  // The title is string idDlg.
  explicit CFramedPage(UINT idDlg) : COlePropertyPage(idDlg, idDlg) {}
  // The query adds a reference that the caller owes back. Run pays it off once the frame has
  // returned, so call this afresh for each run.
  IPropertyPage* Interface() {
    void* p = nullptr;
    ExternalQueryInterface(IID_IPropertyPage, &p);
    return static_cast<IPropertyPage*>(p);
  }

 protected:
  // Pages here are fixture members or locals, so a final release that deleted the object would
  // free memory that never came from new.
  void OnFinalRelease() override {}  // the test owns its pages
};

class CRowsPage : public CFramedPage<CRowsPage> {
 public:
  CRowsPage() : CFramedPage(kRowsTemplate) {}
  int m_nRows = 0;
  // The order matters in both directions. On loading, DDP_Text must fill m_nRows before DDX_Text
  // shows it. On saving, DDP_Text only queues the write and DDP_PostProcessing carries it out
  // after DDX_Text has read the field, so text that is not an integer stops the exchange before
  // the object is touched.
  void DoDataExchange(CDataExchange* pDX) override {
    DDP_Text(pDX, kRowsField, m_nRows, "NumRows");
    DDX_Text(pDX, kRowsField, m_nRows);
    DDP_PostProcessing(pDX);
  }
};

class CFixedPage : public CFramedPage<CFixedPage> {
 public:
  CFixedPage() : CFramedPage(kFixedTemplate) {}
  BOOL m_bFixed = FALSE;
  // Follows the same order as CRowsPage: property call first, control call next, queued writes
  // last.
  void DoDataExchange(CDataExchange* pDX) override {
    DDP_Check(pDX, kFixedBox, m_bFixed, "ColZeroIsFixed");
    DDX_Check(pDX, kFixedBox, m_bFixed);
    DDP_PostProcessing(pDX);
  }
};

CString PageTitles(UINT nID) { return nID == kRowsTemplate ? "Rows" : nID == kFixedTemplate ? "Fixed" : ""; }

class PropertyFrameTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // Item order is the tab order, so kRowsField gets the first focus and kOtherField the next
    // Tab; the Tab test depends on it. Static storage keeps the template's address good after
    // SetUp returns.
    static const DLGTEMPLATE rows{
        .style = WS_CHILD,
        .cx = 150,
        .cy = 40,
        .typeface = "MS Sans Serif",
        .pointsize = 8,
        .items = {{WC_EDIT, "", kRowsField, 40, 7, 40, 14, kEdit}, {WC_EDIT, "", kOtherField, 40, 24, 40, 14, kEdit}}};
    static const DLGTEMPLATE fixed{
        .style = WS_CHILD,
        .cx = 100,
        .cy = 60,
        .typeface = "MS Sans Serif",
        .pointsize = 8,
        .items = {{WC_BUTTON, "Fixed", kFixedBox, 7, 7, 60, 10, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX}}};
    RegisterDialogTemplate(AfxGetResourceHandle(), kRowsTemplate, &rows);
    RegisterDialogTemplate(AfxGetResourceHandle(), kFixedTemplate, &fixed);
    m_object.GetIDispatch(TRUE);  // the fixture's own reference
  }
  void TearDown() override {
    UnregisterDialogTemplates(AfxGetResourceHandle());
    DialogTest::TearDown();
  }

  // Blocks until the frame's modal loop ends, so the test must queue its Script steps beforehand.
  // Uses up one reference on each page passed in. The result is IDOK, IDCANCEL, or -1 when the
  // frame could not be made.
  INT_PTR Run(std::vector<IPropertyPage*> pages, LPCTSTR caption = "Grid Properties") {
    // FALSE asks for the pointer without a new reference, so unlike the pages it is not released
    // here.
    IUnknown* objects[] = {m_object.GetIDispatch(FALSE)};
    INT_PTR result = RunPropertyFrame(m_parent, caption, 1, objects, static_cast<ULONG>(pages.size()), pages.data());
    for (IPropertyPage* p : pages) p->Release();
    return result;
  }

  // Looked up again at each call, so it gives the frame only while the frame is the active window,
  // not after Run has returned.
  static HWND Frame() { return ::GetActiveWindow(); }
  // Searches depth first, because a page's controls are grandchildren of the frame and GetDlgItem
  // would see direct children only. Returns null when the id is nowhere below parent; hidden pages
  // are searched too, so ids should be unique across pages.
  static HWND Find(HWND parent, int id) {
    for (HWND h = ::GetWindow(parent, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
      if (::GetDlgCtrlID(h) == id && ::GetParent(h) == parent) return h;
      if (HWND inner = Find(h, id)) return inner;
    }
    return nullptr;
  }
  void Click(int id) { ClickCentre(Find(Frame(), id)); }
  // Selects the whole text after the click, so that typing replaces it: "12" over "6" gives "12"
  // and not a mix of both.
  void TypeInto(int id, const char* text) {
    Click(id);
    ::SendMessage(Find(Frame(), id), EM_SETSEL, 0, -1);
    m_headless->Type(text);
  }

  // Before the pages, which load their titles when they are made.
  struct TitlesLoaded {
    // Members are destroyed in reverse order, so the loader is also removed only after both pages
    // are gone.
    TitlesLoaded() { SetStringLoader(&PageTitles); }
    ~TitlesLoaded() { SetStringLoader(nullptr); }
  } m_titles;
  CEdited m_object;
  CRowsPage m_rows;
  CFixedPage m_fixed;
};

TEST_F(PropertyFrameTest, OkWritesTheChangedFieldAndCloses) {
  std::string caption;
  // What concerns the open frame has to be captured inside the steps; by the time Run returns the
  // window no longer exists.
  Script({[&] {
            caption = Text(Frame());
            EXPECT_EQ(Text(Find(Frame(), kRowsField)), "6");
            TypeInto(kRowsField, "12");
          },
          [&] { Press("Return"); }});
  EXPECT_EQ(Run({m_rows.Interface()}), IDOK);
  EXPECT_TRUE(ScriptDone());
  EXPECT_EQ(caption, "Grid Properties");
  EXPECT_EQ(m_object.m_numRows, 12);
  EXPECT_EQ(m_object.m_nRowPuts, 1);
  EXPECT_EQ(m_rows.GetSafeHwnd(), nullptr);
  // Starts at 1 so that the 0 expected below must have been written by GetObjectArray.
  ULONG n = 1;
  m_rows.GetObjectArray(&n);
  EXPECT_EQ(n, 0u) << "the frame leaves its pages without objects";
  EXPECT_TRUE(::IsWindowEnabled(m_parent));
}

// "many" fails in DDX_Text, before the queued write of NumRows is carried out, so the object keeps
// 6 and its put count stays 0.
TEST_F(PropertyFrameTest, RefusedFieldKeepsTheFrameOpenAndWritesNothing) {
  bool openAfterOk = false;
  Script({[&] { TypeInto(kRowsField, "many"); }, [&] { Click(IDOK); },
          [&] {
            ASSERT_EQ(s_boxes.size(), 1u);
            EXPECT_EQ(s_boxes[0].text, "Please enter an integer.");
            Press("Return");  // answers the message box
          },
          [&] {
            // With the box answered, the frame is active again and focus must be back on the
            // refused field, ready for a correction.
            openAfterOk = ::IsWindowVisible(Find(Frame(), IDOK)) && ::GetFocus() == Find(Frame(), kRowsField);
            Click(IDCANCEL);
          }});
  EXPECT_EQ(Run({m_rows.Interface()}), IDCANCEL);
  EXPECT_TRUE(ScriptDone());
  EXPECT_TRUE(openAfterOk);
  EXPECT_EQ(m_object.m_numRows, 6);
  EXPECT_EQ(m_object.m_nRowPuts, 0);
}

// The value goes from 6 to 3 by Apply, then 4 is typed and dropped by Escape. One put in total
// shows that closing neither wrote the 4 nor repeated the 3.
TEST_F(PropertyFrameTest, ApplyWritesAndStaysOpenThenCancelKeepsWhatWasApplied) {
  short afterApply = 0;
  Script({[&] { TypeInto(kRowsField, "3"); }, [&] { Click(ID_APPLY_NOW); },
          [&] {
            // Read while the frame is still open, which proves that Apply itself wrote the value
            // and not the closing.
            afterApply = m_object.m_numRows;
            TypeInto(kRowsField, "4");
          },
          [&] { Press("Escape"); }});
  EXPECT_EQ(Run({m_rows.Interface()}), IDCANCEL);
  EXPECT_TRUE(ScriptDone());
  EXPECT_EQ(afterApply, 3);
  EXPECT_EQ(m_object.m_numRows, 3);
  EXPECT_EQ(m_object.m_nRowPuts, 1);
}

TEST_F(PropertyFrameTest, TabRunsThroughThePageThenTheFrameButtons) {
  std::vector<int> order;
  Script({[&] {
    order.push_back(FocusId());
    // Five presses cover the second field, the three frame buttons and the wrap back to the first
    // field; with the starting focus that makes six entries.
    for (int i = 0; i < 5; ++i) {
      Press("Tab");
      order.push_back(FocusId());
    }
    Press("Escape");
  }});
  EXPECT_EQ(Run({m_rows.Interface()}), IDCANCEL);
  EXPECT_EQ(order, (std::vector<int>{kRowsField, kOtherField, IDOK, IDCANCEL, ID_APPLY_NOW, kRowsField}));
}

// Page buttons take consecutive ids in page order, so ID_FIRST_PAGE_TAB + 1 brings up m_fixed. The
// edit on the rows page must survive being hidden, since OK is pressed while the other page shows.
TEST_F(PropertyFrameTest, PageButtonsSwitchPagesAndOkAppliesEveryPage) {
  std::string caption, boxTitle;
  bool rowsShownFirst = false, fixedShownAfter = false;
  Script({[&] {
            caption = Text(Frame());
            // A page whose window has not been created yet counts as hidden too, because
            // IsWindowVisible is false for a null handle.
            rowsShownFirst = ::IsWindowVisible(m_rows.GetSafeHwnd()) && !::IsWindowVisible(m_fixed.GetSafeHwnd());
            TypeInto(kRowsField, "8");
          },
          [&] { Click(ID_FIRST_PAGE_TAB + 1); },
          [&] {
            fixedShownAfter = ::IsWindowVisible(m_fixed.GetSafeHwnd()) && !::IsWindowVisible(m_rows.GetSafeHwnd());
            // The box starts ticked from the object's TRUE, so one click clears it and OK must
            // write FALSE.
            Click(kFixedBox);
          },
          [&] { Click(IDOK); }});
  EXPECT_EQ(Run({m_rows.Interface(), m_fixed.Interface()}, nullptr), IDOK);
  EXPECT_TRUE(ScriptDone());
  EXPECT_EQ(caption, "Rows") << "without a caption the frame takes the first page's title";
  EXPECT_TRUE(rowsShownFirst);
  EXPECT_TRUE(fixedShownAfter);
  EXPECT_EQ(m_object.m_numRows, 8);
  EXPECT_FALSE(m_object.m_bFixed);
}

TEST_F(PropertyFrameTest, APageThatCannotBeMadeLeavesNoFrame) {
  CRowsPage broken;
  // Changed after construction, so the title was still looked up under a known id and only the
  // making of the page's window fails.
  broken.m_nIDTemplate = 7399;  // no such template
  Script({});
  EXPECT_EQ(Run({broken.Interface()}), -1);
  // A failed start must undo whatever it did to the parent, or the application would be left with
  // a disabled window.
  EXPECT_TRUE(::IsWindowEnabled(m_parent));
  EXPECT_EQ(::GetActiveWindow(), m_parent);
}

}  // namespace
}  // namespace kel::test
