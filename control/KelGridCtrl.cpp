// CKelGridCtrl: construction, the message and dispatch maps, drawing and
// sizing, the automation methods and the small COleControl overrides.
#include "control/KelGridCtrl.h"

#include "resources/KelGridIds.h"
#include "resources/ResourceIds.h"

#include <platform/Dlg.h>
#include <platform/MessageMap.h>

namespace {

// The grid member needs some size at construction; InitGrid replaces this one with m_numRows by
// m_numCols at the first draw.
constexpr int kInitialRows = 5;
constexpr int kInitialCols = 5;

}  // namespace

const CRuntimeClass CKelGridCtrl::classCKelGridCtrl =
    kel::DynCreateClass<CKelGridCtrl>("CKelGridCtrl", &COleControl::classCOleControl);

CKelGridCtrl::CKelGridCtrl()
    : m_numRows(kDefaultNumRows),
      m_numCols(kDefaultNumCols),
      m_colZeroIsFixed(kDefaultColZeroIsFixed),
      m_fixedColHeight(kDefaultFixedColHeight),
      m_grid(kInitialRows, kInitialCols, 1, 1) {
  InitializeIIDs(&kel::grid::IID_DKelGrid, &kel::grid::IID_DKelGridEvents);
  EnableSimpleFrame();
  m_lReadyState = READYSTATE_LOADING;
  // While this is FALSE, OnDraw runs the set-up instead of painting; InitGrid sets it before doing
  // anything else.
  m_bGridCreated = FALSE;
}

// The body runs before any member is destroyed and leaves both lists empty, so their own
// destructors find nothing left to free.
CKelGridCtrl::~CKelGridCtrl() {
  ClearColumnList();
  ClearRowList();
}

// ---- Maps ----------------------------------------------------------------------

const MessageMap* CKelGridCtrl::GetMessageMap() const {
  // Built at the first call and shared by every instance, which works because the entries hold
  // member pointers and no object.
  static const MessageMap map = MessageMap::Of<CKelGridCtrl, COleControl>(
      On<WM_SIZE>(&CKelGridCtrl::OnSize), OnMessage(OCM_COMMAND, &CKelGridCtrl::OnOcmCommand));
  return &map;
}

const kel::DispatchMap* CKelGridCtrl::GetDispatchMap() const {
  using enum kel::grid::KelGridDispId;
  // A property entry pairs a member with the handler to call once automation has changed it. VT_I2
  // limits NumRows and NumCols to 32,767. The VT_ lists of the functions have to agree with the
  // C++ signatures, in the order of the parameter names.
  static const kel::DispatchMap map = kel::DispatchMap::Of<CKelGridCtrl, COleControl>(
      DispPropertyNotify<VT_I2>("NumRows", dispidNumRows, &CKelGridCtrl::m_numRows, &CKelGridCtrl::OnNumRowsChanged),
      DispPropertyNotify<VT_I2>("NumCols", dispidNumCols, &CKelGridCtrl::m_numCols, &CKelGridCtrl::OnNumColsChanged),
      DispPropertyNotify<VT_BOOL>("ColZeroIsFixed", dispidColZeroIsFixed, &CKelGridCtrl::m_colZeroIsFixed,
                                  &CKelGridCtrl::OnColZeroIsFixedChanged),
      DispPropertyNotify<VT_I2>("FixedColHeight", dispidFixedColHeight, &CKelGridCtrl::m_fixedColHeight,
                                &CKelGridCtrl::OnFixedColHeightChanged),
      DispFunction<VT_I2, VT_I2, VT_I2>("GetCellType", dispidGetCellType, &CKelGridCtrl::GetCellType, {"nRow", "nCol"}),
      DispFunction<VT_BSTR, VT_I2, VT_I2>("GetCellContents", dispidGetCellContents, &CKelGridCtrl::GetCellContents,
                                          {"Row", "Col"}),
      DispFunction<VT_EMPTY, VT_I2, VT_I2, VT_BSTR>("SetCellContents", dispidSetCellContents,
                                                    &CKelGridCtrl::SetCellContents, {"Row", "Col", "Contents"}),
      DispFunction<VT_I4>("GetAddress", dispidGetAddress, &CKelGridCtrl::GetAddress),
      DispFunction<VT_EMPTY>("ClearGrid", dispidClearGrid, &CKelGridCtrl::ClearGrid), DispStockPropReadyState(),
      DispFunction<VT_EMPTY>("AboutBox", DISPID_ABOUTBOX, &CKelGridCtrl::AboutBox));
  return &map;
}

const kel::EventMap* CKelGridCtrl::GetEventMap() const {
  static const kel::EventMap map = kel::EventMap::Of(EventStockReadyStateChange());
  return &map;
}

// ---- Identity and registration values ---------------------------------------------------

HRESULT CKelGridCtrl::GetClassID(LPCLSID pclsid) {
  if (pclsid == nullptr) return E_POINTER;
  *pclsid = kel::grid::CLSID_KelGrid;
  return S_OK;
}

// noFlickerActivate declares that the control looks the same active and inactive, so no redraw is
// needed between the two states.
DWORD CKelGridCtrl::GetControlFlags() { return COleControl::GetControlFlags() | noFlickerActivate; }

LPCLSID CKelGridCtrl::GetPropPageIDs(ULONG& cPropPages) {
  // Static because the caller reads the array through the returned pointer after this function has
  // ended.
  static CLSID pages[] = {kel::grid::CLSID_KelGridPropPage};
  cPropPages = 1;
  return pages;
}

UINT CKelGridCtrl::GetUserTypeNameID() { return IDS_KELGRID; }

DWORD CKelGridCtrl::GetMiscStatus() { return kel::grid::kMiscStatus; }

HRESULT CKelGridCtrl::GetTypeLib(LCID lcid, ITypeLib** ppTypeLib) {
  // The library is found through the registry by id and version, so this fails until the module
  // has been registered.
  return LoadRegTypeLib(kel::grid::LIBID_KELGRIDLib, kel::grid::kVerMajor, kel::grid::kVerMinor, lcid, ppTypeLib);
}

// ---- Window, drawing and sizing ------------------------------------------------------

BOOL CKelGridCtrl::PreCreateWindow(CREATESTRUCT& cs) {
  // The window class must be chosen before the base call. That call names CWnd, so COleControl's
  // own handling is passed over.
  cs.lpszClass = "STATIC";
  return CWnd::PreCreateWindow(cs);
}

void CKelGridCtrl::OnResetState() { COleControl::OnResetState(); }

// The first call only sets up the grid, whose own window does the painting. The flag is tested
// before the window handle, so a control without a window is still set up, at InitGrid's fallback
// size of 250 by 250.
void CKelGridCtrl::OnDraw(CDC* /*pdc*/, const CRect& /*rcBounds*/, const CRect& /*rcInvalid*/) {
  if (!m_bGridCreated) {
    InitGrid();
    return;
  }
  if (GetSafeHwnd() == nullptr) return;
  m_grid.SendMessage(WM_PAINT, 0, 0);
  m_grid.SendMessage(WM_ERASEBKGND, 0, 0);
  m_grid.AllowDrawing(TRUE, TRUE);
  SendMessage(WM_ERASEBKGND, 0, 0);
}

// A size can arrive before the first draw has made the grid's window; InitGrid then takes the
// client rectangle itself.
void CKelGridCtrl::OnSize(UINT nType, int cx, int cy) {
  COleControl::OnSize(nType, cx, cy);
  m_grid.ResizeWindow(cx, cy);
}

// Being in the message map, this ends reflected WM_COMMAND notifications here instead of letting
// them go on to COleControl.
LRESULT CKelGridCtrl::OnOcmCommand(WPARAM /*wParam*/, LPARAM /*lParam*/) { return 0; }

// ---- Automation ----------------------------------------------------------------------

short CKelGridCtrl::GetCellType(short nRow, short nCol) { return static_cast<short>(m_grid.GetCellType(nRow, nCol)); }

// The string is newly allocated, and whoever receives the result has to free it.
BSTR CKelGridCtrl::GetCellContents(short Row, short Col) { return kel::AllocSysString(m_grid.GetCellValue(Row, Col)); }

// With a fixed column 0, a write to row 3, column 0 is dropped without an error if that cell is of
// the editable type. Row 0 has no such guard: row 0, column 2 reaches SetCellValue and replaces
// the heading.
void CKelGridCtrl::SetCellContents(short Row, short Col, LPCTSTR Contents) {
  // A fixed column 0 holds the row headings, which this does not write.
  if (Col == 0 && m_colZeroIsFixed && m_grid.GetCellType(Row, Col) == CELLTYPE_EDITABLE) return;
  // A null Contents is written as empty text.
  m_grid.SetCellValue(Row, Col, Contents != nullptr ? Contents : "");
}

long CKelGridCtrl::GetAddress() { return static_cast<long>(GetControlHandle()); }

// The column and row records are not touched, so the headings stored there stay.
void CKelGridCtrl::ClearGrid() { m_grid.ClearCellValues(); }

void CKelGridCtrl::AboutBox() {
  CDialog dlgAbout(IDD_ABOUTBOX_KELGRID);
  // Returns only once the dialog is closed, so the local object outlives its window.
  dlgAbout.DoModal();
}
