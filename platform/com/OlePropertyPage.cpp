// COlePropertyPage: named properties between a page's fields and the
// objects it edits.
#include <platform/Controls.h>
#include <platform/OleModule.h>
#include <platform/PropertyPage.h>

#include <climits>

// Moves named properties between a dialog page's members and the automation objects the page
// edits. On loading, a DDP_ call reads the property from the first object at once. On saving it
// only queues a write, and DDP_PostProcessing sends the queue to every object after the fields
// have reached their members. Dirty marks per control, set from notifications in OnCommand, decide
// which queued writes are sent. Apply drives the saving pass; Activate and Deactivate create and
// destroy the window.
const CRuntimeClass COlePropertyPage::classCOlePropertyPage =
    kel::DynamicClass<COlePropertyPage>("COlePropertyPage", &CDialog::classCDialog);

COlePropertyPage::COlePropertyPage(UINT idDlg, UINT idCaption) : CDialog(idDlg) {
  // The caption comes from the module that is current during construction, so a page has to be
  // built under its own module's state.
  AFX_MODULE_STATE* state = AfxGetModuleState();
  m_strCaption =
      state->m_pModule != nullptr ? state->m_pModule->LoadString(idCaption) : kel::LoadResourceString(idCaption);
}

COlePropertyPage::~COlePropertyPage() {
  if (m_hWnd != nullptr) DestroyWindow();
  // Releases the references to the edited objects; a null array makes SetObjects only empty the
  // list.
  SetObjects(0, nullptr);
}

const MessageMap* COlePropertyPage::GetMessageMap() const {
  static const MessageMap map = MessageMap::Of<COlePropertyPage, CDialog>();
  return &map;
}

// Replaces the whole list. Null entries and objects without IDispatch are left out, so three
// pointers may leave two objects. The reference from QueryInterface is kept until the next call or
// the destructor.
void COlePropertyPage::SetObjects(ULONG cObjects, IUnknown** ppUnk) {
  for (LPDISPATCH p : m_objects) p->Release();
  m_objects.clear();
  for (ULONG i = 0; ppUnk != nullptr && i < cObjects; ++i) {
    void* disp = nullptr;
    if (ppUnk[i] != nullptr && SUCCEEDED(ppUnk[i]->QueryInterface(IID_IDispatch, &disp))) {
      m_objects.push_back(static_cast<LPDISPATCH>(disp));
    }
  }
}

// The array is the page's own storage and carries no extra references. It is valid until the next
// SetObjects, and null when there are no objects.
LPDISPATCH* COlePropertyPage::GetObjectArray(ULONG* pnObjects) {
  if (pnObjects != nullptr) *pnObjects = static_cast<ULONG>(m_objects.size());
  return m_objects.empty() ? nullptr : m_objects.data();
}

// ---- Life in the frame ---------------------------------------------------------------------

BOOL COlePropertyPage::Activate(HWND hWndParent, LPCRECT lpRect) {
  // The dialog is created on the first activation only; a later one just moves and shows it.
  if (m_hWnd == nullptr && !Create(m_nIDTemplate, CWnd::FromHandle(hWndParent))) return FALSE;
  if (lpRect != nullptr) MoveWindow(lpRect);
  ShowWindow(SW_SHOW);
  return TRUE;
}

BOOL COlePropertyPage::Apply() {
  // Queued writes hold pointers to members, so leftovers from an earlier pass must not run. The
  // second clear drops what is queued when the exchange stops before DDP_PostProcessing.
  m_pending.clear();
  BOOL ok = UpdateData(TRUE);
  m_pending.clear();
  return ok;
}

void COlePropertyPage::Deactivate() {
  if (m_hWnd != nullptr) DestroyWindow();
  // Dirty marks belong to the window's fields and do not outlast them: changes not applied by now
  // are forgotten.
  m_status.clear();
}

BOOL COlePropertyPage::IsPageDirty() const {
  // An entry stays in the map with FALSE after a successful write, so the values have to be
  // checked; a map that is not empty proves nothing.
  for (const auto& [id, dirty] : m_status) {
    if (dirty) return TRUE;
  }
  return FALSE;
}

BOOL COlePropertyPage::OnInitDialog() {
  // Filling the fields sends the same change notifications as typing does. The flag stops
  // OnCommand from marking them, and the map is then cleared so the page starts unchanged.
  m_bFillingFields = TRUE;
  BOOL result = CDialog::OnInitDialog();
  m_bFillingFields = FALSE;
  m_status.clear();
  return result;
}

BOOL COlePropertyPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  UINT code = HIWORD(wParam);
  bool edits = code == EN_CHANGE || code == BN_CLICKED || code == CBN_SELCHANGE || code == CBN_EDITCHANGE;
  // BN_CLICKED is 0, the same code a menu command carries, so a nonzero lParam is needed to show
  // that a control sent this. A wParam of 0x030003E9 splits into code 0x0300 (EN_CHANGE) and
  // control 1001.
  if (lParam != 0 && edits && !m_bFillingFields) SetControlStatus(LOWORD(wParam), TRUE);
  return CDialog::OnCommand(wParam, lParam);
}

void COlePropertyPage::SetControlStatus(UINT nID, BOOL bDirty) { m_status[nID] = bDirty; }

// A control that has sent no change has no entry and counts as unchanged.
BOOL COlePropertyPage::GetControlStatus(UINT nID) const {
  auto found = m_status.find(nID);
  return found != m_status.end() && found->second;
}

// ---- Properties by name ----------------------------------------------------------------------

namespace {

// Integers travel as VT_I4 whatever the member's width; FromVariant relies on this when it reads
// VT_INT and VT_I8 through the VT_I4 traits.
VARTYPE AutomationType(VARTYPE vt) { return vt == VT_INT || vt == VT_I8 ? VT_I4 : vt; }

HRESULT IdOf(LPDISPATCH object, LPCTSTR pszName, DISPID& id) {
  // GetIDsOfNames wants a non-const pointer, hence the cast.
  LPOLESTR names[] = {const_cast<LPOLESTR>(pszName)};
  return object->GetIDsOfNames(GUID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
}

// vt describes what pv points to: BOOL, SHORT, int, long or CString. A wrong pairing would read
// the wrong bytes, as nothing checks it. After FALSE the variant is still empty.
BOOL ToVariant(VARTYPE vt, const void* pv, VARIANT& v) {
  VariantInit(&v);
  switch (vt) {
    case VT_BOOL:
      kel::VtTraits<VT_BOOL>::To(v, *static_cast<const BOOL*>(pv));
      return TRUE;
    case VT_I2:
      kel::VtTraits<VT_I2>::To(v, *static_cast<const SHORT*>(pv));
      return TRUE;
    case VT_I4:
    case VT_INT:
      kel::VtTraits<VT_I4>::To(v, *static_cast<const int*>(pv));
      return TRUE;
    case VT_I8: {
      long value = *static_cast<const long*>(pv);
      // A long can exceed the 32 bits sent: 3000000000 is above 2147483647, so it is refused here
      // instead of being cut off, and the user reads "Out of present range."
      if (value < INT32_MIN || value > INT32_MAX) return FALSE;
      kel::VtTraits<VT_I4>::To(v, static_cast<LONG>(value));
      return TRUE;
    }
    case VT_BSTR:
      kel::VtTraits<VT_BSTR>::To(v, *static_cast<const CString*>(pv));
      return TRUE;
    default:
      return FALSE;
  }
}

// What the user reads when an object refuses a value: the object's own
// description when it raised one, else the meaning of the failure.
CString PutErrorText(HRESULT hr, const EXCEPINFO* info) {
  // An empty description counts as none, so the user does not get a blank message.
  if (info != nullptr && info->bstrDescription != nullptr && info->bstrDescription[0] != '\0')
    return CString(info->bstrDescription);
  switch (hr) {
    case DISP_E_OVERFLOW:
      return "Out of present range.";
    case DISP_E_TYPEMISMATCH:
      return "Type mismatch.";
    case CTL_E_SETNOTSUPPORTED:
      return "Property is read-only.";
    default:
      return "Invalid property value.";
  }
}

// Expects v to be converted to AutomationType(vt) already, and pv to point to the same member type
// as in ToVariant.
void FromVariant(VARTYPE vt, const VARIANT& v, void* pv) {
  switch (vt) {
    case VT_BOOL:
      *static_cast<BOOL*>(pv) = kel::VtTraits<VT_BOOL>::From(v);
      break;
    case VT_I2:
      *static_cast<SHORT*>(pv) = kel::VtTraits<VT_I2>::From(v);
      break;
    case VT_I4:
    case VT_INT:
      *static_cast<int*>(pv) = kel::VtTraits<VT_I4>::From(v);
      break;
    case VT_I8:
      *static_cast<long*>(pv) = kel::VtTraits<VT_I4>::From(v);
      break;
    case VT_BSTR:
      *static_cast<CString*>(pv) = kel::VtTraits<VT_BSTR>::From(v);
      break;
    default:
      break;
  }
}

}  // namespace

BOOL COlePropertyPage::GetPropertyByName(LPCTSTR pszName, VARTYPE vt, void* pv) {
  if (m_objects.empty() || pszName == nullptr || pv == nullptr) return FALSE;
  // Only the first object is read. When several are edited, the field shows its value even if the
  // others differ.
  LPDISPATCH object = m_objects.front();
  DISPID id = DISPID_UNKNOWN;
  if (FAILED(IdOf(object, pszName, id))) return FALSE;
  DISPPARAMS none{};
  VARIANT result;
  VariantInit(&result);
  HRESULT hr =
      object->Invoke(id, GUID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr);
  // Converted in place, so the VariantClear below frees whichever form is left. On failure pv is
  // not written and the member keeps its value.
  if (SUCCEEDED(hr)) hr = VariantChangeType(&result, &result, 0, AutomationType(vt));
  if (SUCCEEDED(hr)) FromVariant(vt, result, pv);
  VariantClear(&result);
  return SUCCEEDED(hr);
}

BOOL COlePropertyPage::SetPropertyByName(LPCTSTR pszName, VARTYPE vt, const void* pv, CString* pstrError) {
  if (m_objects.empty() || pszName == nullptr || pv == nullptr) return FALSE;
  VARIANT value;
  if (!ToVariant(vt, pv, value)) {
    if (pstrError != nullptr) *pstrError = PutErrorText(DISP_E_OVERFLOW, nullptr);
    return FALSE;
  }
  BOOL ok = TRUE;
  bool outOfMemory = false;
  // A refusal does not stop the loop: the other objects still get the value, and the result is
  // FALSE if even one of them failed.
  for (LPDISPATCH object : m_objects) {
    DISPID id = DISPID_UNKNOWN;
    // A property put has to name its single argument DISPID_PROPERTYPUT, which is why the named
    // argument count is 1 as well.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS dp{&value, &named, 1, 1};
    EXCEPINFO info{};
    HRESULT hr = IdOf(object, pszName, id);
    if (SUCCEEDED(hr))
      hr = object->Invoke(id, GUID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &dp, nullptr, &info, nullptr);
    if (FAILED(hr)) {
      // Only the first failure supplies the text. The object's own description is used just for
      // DISP_E_EXCEPTION, the one result for which info is filled.
      if (ok && pstrError != nullptr) *pstrError = PutErrorText(hr, hr == DISP_E_EXCEPTION ? &info : nullptr);
      ok = FALSE;
    }
    outOfMemory = outOfMemory || hr == E_OUTOFMEMORY;
    // The strings in EXCEPINFO belong to the caller and are freed for each object; SysFreeString
    // accepts null.
    SysFreeString(info.bstrSource);
    SysFreeString(info.bstrDescription);
    SysFreeString(info.bstrHelpFile);
  }
  VariantClear(&value);
  // An object that could not take the value for want of memory is the
  // framework's memory exception: the page's command reports it, and the
  // field stays changed for another try.
  if (outOfMemory) AfxThrowMemoryException();
  return ok;
}

void COlePropertyPage::QueuePropertyWrite(UINT nID, LPCTSTR pszName, VARTYPE vt, const void* pMember) {
  // Keeps the member's address and not its value, so the write sends what the member holds at the
  // flush. The member has to exist until then.
  m_pending.push_back({nID, CString(pszName), vt, pMember});
}

BOOL COlePropertyPage::FlushPropertyWrites(CDataExchange* pDX) {
  const std::vector<PendingWrite> pending = std::move(m_pending);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly. The queue is then
  // already clean if a write below throws.
  m_pending.clear();
  BOOL ok = TRUE;
  for (const PendingWrite& w : pending) {
    // An untouched field is skipped. With three objects it shows the first one's value, and
    // writing it back would overwrite the other two.
    if (!GetControlStatus(w.nID)) continue;
    CString error;
    if (SetPropertyByName(w.strName, w.vt, w.pMember, &error)) {
      // Cleared only after every object took the value, so a refused field stays changed and is
      // tried again by the next Apply.
      SetControlStatus(w.nID, FALSE);
      continue;
    }
    ok = FALSE;
    // Without an exchange there is no one to tell: the remaining writes are still tried and the
    // caller gets FALSE.
    if (pDX == nullptr) continue;
    // Records the control that Fail returns the focus to; an edit control is also set up for
    // selecting its text.
    if (w.vt == VT_BOOL)
      pDX->PrepareCtrl(static_cast<int>(w.nID));
    else
      pDX->PrepareEditCtrl(static_cast<int>(w.nID));
    AfxMessageBox(error, MB_ICONEXCLAMATION);
    // Fail throws, so the message has to come before it and the rest of the queue is not sent.
    // Writes already made stay in the objects.
    pDX->Fail();
  }
  return ok;
}

// ---- DDP_ ---------------------------------------------------------------------------------------

namespace {

// Reading happens at once, so that a following DDX_ call can show the value. Writing waits,
// because the member may not hold the field's new text yet. In a dialog that is not a
// COlePropertyPage nothing happens.
void ExchangeByName(CDataExchange* pDX, int id, VARTYPE vt, void* member, LPCTSTR pszPropName) {
  auto* page = dynamic_cast<COlePropertyPage*>(pDX->m_pDlgWnd);
  if (page == nullptr) return;
  if (pDX->m_bSaveAndValidate) {
    page->QueuePropertyWrite(static_cast<UINT>(id), pszPropName, vt, member);
  } else {
    page->GetPropertyByName(pszPropName, vt, member);
  }
}

}  // namespace

void DDP_Text(CDataExchange* pDX, int id, int& member, LPCTSTR pszPropName) {
  // Each overload passes the type tag that matches its member, which ToVariant and FromVariant
  // rely on when they cast the pointer.
  ExchangeByName(pDX, id, VT_INT, &member, pszPropName);
}
void DDP_Text(CDataExchange* pDX, int id, short& member, LPCTSTR pszPropName) {
  ExchangeByName(pDX, id, VT_I2, &member, pszPropName);
}
void DDP_Text(CDataExchange* pDX, int id, long& member, LPCTSTR pszPropName) {
  // VT_I8 stands for the member's width only; the value is range-checked and sent as VT_I4.
  ExchangeByName(pDX, id, VT_I8, &member, pszPropName);
}
void DDP_Text(CDataExchange* pDX, int id, CString& member, LPCTSTR pszPropName) {
  ExchangeByName(pDX, id, VT_BSTR, &member, pszPropName);
}
void DDP_Check(CDataExchange* pDX, int id, int& member, LPCTSTR pszPropName) {
  // BOOL is an int, so a check box member can be handled as VT_BOOL without a conversion.
  ExchangeByName(pDX, id, VT_BOOL, &member, pszPropName);
}

// Belongs at the end of DoDataExchange, after the DDX_ calls have filled the members that the
// queued writes point to. Without it, Apply discards the queue and the objects stay unchanged. It
// does nothing while loading.
void DDP_PostProcessing(CDataExchange* pDX) {
  auto* page = dynamic_cast<COlePropertyPage*>(pDX->m_pDlgWnd);
  if (page != nullptr && pDX->m_bSaveAndValidate) page->FlushPropertyWrites(pDX);
}
