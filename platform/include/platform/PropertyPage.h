// Implemented in platform/com/.
// COlePropertyPage: a child dialog that edits properties of the objects a
// property frame gives it, by name, through their IDispatch.
//
//   void CKelGridPropPage::DoDataExchange(CDataExchange* pDX) {
//     DDP_Text(pDX, 204, m_nPageRows, "NumRows");
//     DDX_Text(pDX, 204, m_nPageRows);
//     DDP_Check(pDX, 208, m_bColZeroIsFixed, "ColZeroIsFixed");
//     DDX_Check(pDX, 208, m_bColZeroIsFixed);
//     DDP_PostProcessing(pDX);
//   }
//
// Opening the page (Activate: WM_INITDIALOG, UpdateData(FALSE)): each DDP_
// reads its property from the first object (a property get by name; a
// method without parameters reads the same way) into the member, and the
// DDX_ puts it into the field. The user's changes (EN_CHANGE, BN_CLICKED,
// CBN_SELCHANGE of a bound field) mark that field dirty; filling the fields
// does not. Apply (UpdateData(TRUE)): the DDX_ read the fields (a refusal
// stops the apply), then DDP_PostProcessing writes the dirty fields'
// properties to every object by name, which runs their change handlers.
//
// Every page answers IPropertyPage (the property frame's view of it) with
// the same identity and reference count as its IDispatch.
#pragma once

#include <platform/Automation.h>
#include <platform/DispatchMap.h>
#include <platform/Dlg.h>
#include <platform/OleObject.h>

#include <map>
#include <vector>

class COlePropertyPage : public CDialog, public kel::DispatchObject {
 public:
  static const CRuntimeClass classCOlePropertyPage;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCOlePropertyPage; }
  const MessageMap* GetMessageMap() const override;

  // Dialog template idDlg, caption string idCaption (of the module's strings).
  COlePropertyPage(UINT idDlg, UINT idCaption);
  ~COlePropertyPage() override;

  // ---- The objects edited --------------------------------------------------------------
  // Holds a reference to each object's IDispatch; NULL or 0 releases them.
  void SetObjects(ULONG cObjects, IUnknown** ppUnk);
  LPDISPATCH* GetObjectArray(ULONG* pnObjects);
  const CString& GetCaption() const { return m_strCaption; }

  // ---- The page's life in the frame ------------------------------------------------------
  // Creates the page as a child of hWndParent at rect and fills its fields.
  BOOL Activate(HWND hWndParent, LPCRECT lpRect);
  // Reads the fields and writes the changed properties; FALSE when a field
  // was refused (the page stays open, nothing more is written).
  BOOL Apply();
  void Deactivate();
  // TRUE when a field changed since it was filled or applied.
  BOOL IsPageDirty() const;

  // ---- Property plumbing (the DDP_ functions call these) ---------------------------------------
  // The property of the first object into *pv (BOOL, SHORT, LONG, int, long
  // or CString for VT_BOOL, VT_I2, VT_I4, VT_INT, VT_I8 or VT_BSTR); FALSE
  // when there is no object or the get fails.
  BOOL GetPropertyByName(LPCTSTR pszName, VARTYPE vt, void* pv);
  // The value to every object; FALSE when a put fails (the others are still
  // written), with the reason in *pstrError when asked.
  BOOL SetPropertyByName(LPCTSTR pszName, VARTYPE vt, const void* pv, CString* pstrError = nullptr);
  void SetControlStatus(UINT nID, BOOL bDirty);
  BOOL GetControlStatus(UINT nID) const;
  // Remembers a property to write when its field is dirty (save pass).
  void QueuePropertyWrite(UINT nID, LPCTSTR pszName, VARTYPE vt, const void* pMember);
  // Writes the queued properties of dirty fields, then forgets them. At the
  // first write an object refuses it stops, tells the user why and fails
  // the exchange in that field (the field keeps its text and the focus).
  BOOL FlushPropertyWrites(CDataExchange* pDX = nullptr);

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 protected:
  void* GetInterface(REFIID riid) override;

 private:
  // IPropertyPage over this page's own members.
  class XPropertyPage final : public IPropertyPage {
   public:
    explicit XPropertyPage(COlePropertyPage* pPage) : m_pPage(pPage) {}
    HRESULT QueryInterface(REFIID riid, void** ppv) override { return m_pPage->ExternalQueryInterface(riid, ppv); }
    ULONG AddRef() override { return m_pPage->ExternalAddRef(); }
    ULONG Release() override { return m_pPage->ExternalRelease(); }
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

  struct PendingWrite {
    UINT nID;
    CString strName;
    VARTYPE vt;
    const void* pMember;
  };

  CString m_strCaption;
  std::vector<LPDISPATCH> m_objects;
  std::map<UINT, BOOL> m_status;
  std::vector<PendingWrite> m_pending;
  BOOL m_bFillingFields = FALSE;
  XPropertyPage m_xPropertyPage{this};
};

// Member kinds of the page beyond the automation types: a C++ int and a C++
// long (64-bit here); the control sees them as VT_I4.
constexpr VARTYPE VT_I8 = 20;
constexpr VARTYPE VT_INT = 22;

void DDP_Text(CDataExchange* pDX, int id, int& member, LPCTSTR pszPropName);
void DDP_Text(CDataExchange* pDX, int id, short& member, LPCTSTR pszPropName);
void DDP_Text(CDataExchange* pDX, int id, long& member, LPCTSTR pszPropName);
void DDP_Text(CDataExchange* pDX, int id, CString& member, LPCTSTR pszPropName);
void DDP_Check(CDataExchange* pDX, int id, int& member, LPCTSTR pszPropName);
// Ends the page's exchange: on a save pass, writes the dirty properties.
void DDP_PostProcessing(CDataExchange* pDX);
