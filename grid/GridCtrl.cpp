// Construction, the window class, creation, the row and column counts, the
// size arrays and the notification to the owner.
#include "grid/GridCtrl.h"

#include <platform/Afx.h>
#include <platform/Exceptions.h>
#include <platform/Registry.h>
#include <platform/WinApp.h>
#include <platform/User.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <limits>

namespace {

constexpr int kDefaultWheelLines = 3;

// The text as a 32-bit unsigned decimal, read as strtoul reads it where long
// is 32 bits wide: a leading minus negates modulo 2^32 ("-1" and
// "4294967295" are the same value) and a magnitude that does not fit gives
// the largest value.
UINT ParseUnsigned32(const char* text) {
  while (std::isspace(static_cast<unsigned char>(*text))) ++text;
  const bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  if (!std::isdigit(static_cast<unsigned char>(*text))) return 0;
  errno = 0;
  const unsigned long long magnitude = std::strtoull(text, nullptr, 10);
  if (errno == ERANGE || magnitude > std::numeric_limits<UINT>::max()) return std::numeric_limits<UINT>::max();
  const UINT value = static_cast<UINT>(magnitude);
  return negative ? 0U - value : value;
}

}  // namespace

// Dynamic creation makes an empty grid: no rows, no columns, no fixed ones.
const CRuntimeClass CGridCtrl::classCGridCtrl = kel::DynCreateClass<CGridCtrl>("CGridCtrl", &CWnd::classCWnd);

CGridCtrl::CGridCtrl(int nRows, int nCols, int nFixedRows, int nFixedCols) {
  EnsureClassRegistered();

  m_crSysWindowText = GetSysColor(COLOR_WINDOWTEXT);
  m_crSysWindow = GetSysColor(COLOR_WINDOW);
  m_crSysBtnFace = GetSysColor(COLOR_BTNFACE);
  m_crSysBtnShadow = GetSysColor(COLOR_BTNSHADOW);

  NONCLIENTMETRICS metrics{};
  metrics.cbSize = sizeof(metrics);
  if (SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) m_lfGridFont = metrics.lfMessageFont;

  SetNumRows(nRows);
  SetNumCols(nCols);
  SetNumFixedRows(nFixedRows);
  SetNumFixedCols(nFixedCols);

  m_crCellText = m_crSysWindowText;
  m_crHeadingText = m_crSysWindowText;
  m_crCellBack = m_crSysWindow;
  m_crOutsideBack = m_crSysBtnShadow;
  m_crHeadingBack = m_crSysBtnFace;
}

CGridCtrl::~CGridCtrl() {
  // Clearing the selection and the current cell on the way may want memory;
  // a destructor must not throw, so without it the cells still go below.
  try {
    kel::GuardAllocation([&] { RemoveAllCells(); });
  } catch (CMemoryException* e) {
    e->Delete();
    for (int i = 0; i < m_aRows.GetSize(); ++i) DeleteRow(i);
  }
  DestroyWindow();
  m_fontCells.DeleteObject();
}

BOOL CGridCtrl::EnsureClassRegistered() {
  HINSTANCE instance = AfxGetInstanceHandle();
  WNDCLASS wc{};
  if (GetClassInfo(instance, kGridWindowClass, &wc)) return TRUE;

  wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = ::DefWindowProc;
  wc.cbClsExtra = 0;
  wc.cbWndExtra = 0;
  wc.hInstance = instance;
  wc.hIcon = nullptr;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  wc.lpszMenuName = nullptr;
  wc.lpszClassName = kGridWindowClass;
  if (!AfxRegisterClass(&wc)) AfxThrowResourceException();
  return TRUE;
}

int CGridCtrl::QueryWheelScrollLines() {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
    return kDefaultWheelLines;
  char buffer[128 + 1] = {};  // one spare byte keeps the text terminated
  DWORD size = 128;
  DWORD type = 0;
  LONG status = RegQueryValueEx(key, "WheelScrollLines", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS) return kDefaultWheelLines;
  return static_cast<int>(ParseUnsigned32(buffer));
}

BOOL CGridCtrl::Create(const RECT& rect, CWnd* pParent, UINT nID, DWORD dwStyle) {
  if (!CWnd::Create(kGridWindowClass, nullptr, dwStyle, rect, pParent, nID)) return FALSE;
  // Drops on the grid are refused; a failed registration changes nothing.
  m_dropReceiver.RegisterGrid(this);

  try {
    m_aRowHeight.SetSize(m_nNumRows);
    m_aColWidth.SetSize(m_nNumCols);
  } catch (CMemoryException* e) {
    e->ReportError();
    e->Delete();
    return FALSE;
  }
  for (int i = 0; i < m_nNumRows; ++i) m_aRowHeight[i] = static_cast<UINT>(m_nInitialRowHeight);
  for (int j = 0; j < m_nNumCols; ++j) m_aColWidth[j] = static_cast<UINT>(m_nInitialColWidth);
  ++m_nGeometryGeneration;

  RecalcScrollBars();
  return TRUE;
}

void CGridCtrl::PreSubclassWindow() {
  CWnd::PreSubclassWindow();
  HFONT font = CreateFontIndirect(&m_lfGridFont);
  OnSetFont(reinterpret_cast<WPARAM>(font), FALSE);
  DeleteObject(font);
  RecalcScrollBars();
}

void CGridCtrl::ResizeWindow(int cx, int cy) {
  if (GetSafeHwnd() == nullptr) return;
  SetWindowPos(&CWnd::wndTop, 0, 0, cx, cy, SWP_SHOWWINDOW);
}

// ---- Counts ----------------------------------------------------------------

void CGridCtrl::DeleteCell(int row, int col) {
  CGridRowData* pRow = m_aRows[row];
  if (pRow == nullptr) return;
  CGridCellData* pCell = pRow->GetCell(col);
  if (pCell == nullptr) return;
  EmptyCell(pCell, row, col);
  // A derived EmptyCell may leave the cell selected: the block then keeps
  // no cell that is gone.
  if (m_mapSelected.InBlock(row, col)) SplitSelectedBlock();
  DestroyCellControl(row, col);
  m_cellStyles.Release(pCell->nStyle);
  if (!pRow->DeleteCellInBlock(pCell)) delete pCell;
  pRow->SetAt(col, nullptr);
}

void CGridCtrl::DeleteRow(int row) {
  CGridRowData* pRow = m_aRows[row];
  if (pRow == nullptr) return;
  for (int j = 0; j < pRow->GetSize(); ++j) DeleteCell(row, j);
  delete pRow;
  m_aRows[row] = nullptr;
}

void CGridCtrl::InvalidateAfterCountChange() {
  if (GetSafeHwnd() != nullptr && m_bDrawingEnabled) {
    RecalcScrollBars();
    InvalidateRect(nullptr, TRUE);
  }
  // After the scroll bars, which may have clamped the position.
  FollowLayoutChange();
}

BOOL CGridCtrl::SetNumRows(int n) {
  if (n < 0) return FALSE;
  if (n == m_nNumRows) return TRUE;
  if (n < m_nNumFixedRows) m_nNumFixedRows = n;
  if (m_cellCurrent.nRow >= n) SetCurrentCell(-1, -1);

  const int old = m_nNumRows;
  if (n < old) {
    ReserveSelectedHolesBeyond(n, m_nNumCols);
    for (int i = n; i < old; ++i) DeleteRow(i);
    m_nNumRows = n;
    m_mapSelected.ClipBlock(n, m_nNumCols);
    m_aRows.SetSize(n);
    m_aRowHeight.SetSize(n);
  } else {
    GrowRows(n);
  }
  ++m_nGeometryGeneration;

  InvalidateAfterCountChange();
  return TRUE;
}

// All or nothing: when memory runs out part way, the rows made so far go
// again and the table keeps its old count before the exception goes on.
void CGridCtrl::GrowRows(int n) {
  const int old = m_nNumRows;
  m_nNumRows = n;  // new cells look up the format of the cell above
  try {
    kel::GuardAllocation([&] {
      m_aRows.SetSize(n);
      m_aRowHeight.SetSize(n);
      CGridCellBlocks blocks(n - old, m_nNumCols);
      for (int i = old; i < n; ++i) {
        m_aRowHeight[i] = static_cast<UINT>(m_nInitialRowHeight);
        auto* pRow = new CGridRowData;
        m_aRows[i] = pRow;
        pRow->SetSize(m_nNumCols);
        pRow->ReserveCellBlock(blocks, 0);
        for (int j = 0; j < m_nNumCols; ++j) pRow->SetAt(j, NewCell(i, j));
      }
    });
  } catch (...) {
    for (int i = old; i < m_aRows.GetSize(); ++i) DeleteRow(i);
    m_aRows.SetSize(old);
    m_aRowHeight.SetSize(old);
    m_nNumRows = old;
    throw;
  }
}

BOOL CGridCtrl::SetNumCols(int n) {
  if (n < 0) return FALSE;
  if (n == m_nNumCols) return TRUE;
  if (n < m_nNumFixedCols) m_nNumFixedCols = n;
  if (m_cellCurrent.nCol >= n) SetCurrentCell(-1, -1);

  const int old = m_nNumCols;
  if (n < old) {
    ReserveSelectedHolesBeyond(m_nNumRows, n);
    for (int i = 0; i < m_nNumRows; ++i)
      for (int j = n; j < old; ++j) DeleteCell(i, j);
    m_nNumCols = n;
    m_mapSelected.ClipBlock(m_nNumRows, n);
    m_aColWidth.SetSize(n);
    for (int i = 0; i < m_nNumRows; ++i)
      if (m_aRows[i] != nullptr) m_aRows[i]->SetSize(n);
  } else {
    GrowCols(n);
  }
  ++m_nGeometryGeneration;

  InvalidateAfterCountChange();
  return TRUE;
}

// All or nothing, as GrowRows.
void CGridCtrl::GrowCols(int n) {
  const int old = m_nNumCols;
  m_nNumCols = n;
  try {
    kel::GuardAllocation([&] {
      m_aColWidth.SetSize(n);
      for (int j = old; j < n; ++j) m_aColWidth[j] = static_cast<UINT>(m_nInitialColWidth);
      CGridCellBlocks blocks(m_nNumRows, n - old);
      for (int i = 0; i < m_nNumRows; ++i) {
        CGridRowData* pRow = m_aRows[i];
        if (pRow == nullptr) continue;
        pRow->SetSize(n);
        pRow->ReserveCellBlock(blocks, old);
        for (int j = old; j < n; ++j) pRow->SetAt(j, NewCell(i, j));
      }
    });
  } catch (...) {
    for (int i = 0; i < m_nNumRows; ++i) {
      CGridRowData* pRow = m_aRows[i];
      if (pRow == nullptr) continue;
      for (int j = old; j < pRow->GetSize(); ++j) DeleteCell(i, j);
      if (pRow->GetSize() > old) pRow->SetSize(old);
    }
    m_aColWidth.SetSize(old);
    m_nNumCols = old;
    throw;
  }
}

BOOL CGridCtrl::SetNumFixedRows(int n) {
  if (n > m_nNumRows && !SetNumRows(n)) return FALSE;
  // The current cell may not lie in a fixed row.
  if (m_cellCurrent.nRow < n) SetCurrentCell(-1, -1);
  m_nNumFixedRows = n;
  FollowLayoutChange();
  if (GetSafeHwnd() != nullptr && m_bDrawingEnabled) InvalidateRect(nullptr, TRUE);
  return TRUE;
}

BOOL CGridCtrl::SetNumFixedCols(int n) {
  if (n > m_nNumCols && !SetNumCols(n)) return FALSE;
  if (m_cellCurrent.nCol < n) SetCurrentCell(-1, -1);
  m_nNumFixedCols = n;
  FollowLayoutChange();
  if (GetSafeHwnd() != nullptr && m_bDrawingEnabled) InvalidateRect(nullptr, TRUE);
  return TRUE;
}

// ---- Sizes -----------------------------------------------------------------

int CGridCtrl::GetHeightOfRow(int row) const {
  if (row < 0 || row >= m_aRowHeight.GetSize()) return -1;
  return static_cast<int>(m_aRowHeight[row]);
}

int CGridCtrl::GetWidthOfColumn(int col) const {
  if (col < 0 || col >= m_aColWidth.GetSize()) return -1;
  return static_cast<int>(m_aColWidth[col]);
}

// A size that changes moves the cells after it, so the cell controls move
// with them: a control left where it was would sit over another cell.
BOOL CGridCtrl::SetHeightOfRow(int row, int height) {
  if (row < 0 || row >= m_aRowHeight.GetSize() || height < 0) return FALSE;
  if (m_aRowHeight[row] == static_cast<UINT>(height)) return TRUE;
  m_aRowHeight[row] = static_cast<UINT>(height);
  FollowLayoutChange();
  return TRUE;
}

BOOL CGridCtrl::SetWidthOfColumn(int col, int width) {
  if (col < 0 || col >= m_aColWidth.GetSize() || width < 0) return FALSE;
  if (m_aColWidth[col] == static_cast<UINT>(width)) return TRUE;
  m_aColWidth[col] = static_cast<UINT>(width);
  FollowLayoutChange();
  return TRUE;
}

void CGridCtrl::FollowLayoutChange() {
  ForgetFirstScrolledCell();
  ++m_nGeometryGeneration;
  if (GetSafeHwnd() == nullptr) return;
  EndTextEdit();
  if (!m_mapCellControls.empty()) RepositionCellControls();
}

int CGridCtrl::GetTotalRowsHeight() const {
  int total = 0;
  for (int i = 0; i < m_aRowHeight.GetSize(); ++i) total += GetHeightOfRow(i);
  return total;
}

int CGridCtrl::GetTotalColumnsWidth() const {
  int total = 0;
  for (int j = 0; j < m_aColWidth.GetSize(); ++j) total += GetWidthOfColumn(j);
  return total;
}

int CGridCtrl::GetFixedRowsHeight() const {
  int total = 0;
  for (int i = 0; i < m_nNumFixedRows; ++i) total += GetHeightOfRow(i);
  return total;
}

int CGridCtrl::GetFixedColumnsWidth() const {
  int total = 0;
  for (int j = 0; j < m_nNumFixedCols; ++j) total += GetWidthOfColumn(j);
  return total;
}

BOOL CGridCtrl::RemoveAllCells() {
  ClearSelection();
  ForgetFirstScrolledCell();
  m_aColWidth.SetSize(0);
  m_aRowHeight.SetSize(0);
  ++m_nGeometryGeneration;
  for (int i = 0; i < m_aRows.GetSize(); ++i) DeleteRow(i);
  m_aRows.SetSize(0);
  m_cellCurrent = CGridCellRef();
  m_nNumRows = 0;
  m_nNumFixedRows = 0;
  m_nNumCols = 0;
  m_nNumFixedCols = 0;
  RecalcScrollBars();
  return TRUE;
}

// ---- Notification ----------------------------------------------------------

LRESULT CGridCtrl::NotifyParent(int row, int col, int code) {
  HWND hwnd = GetSafeHwnd();
  if (hwnd == nullptr) return 0;

  NMGRIDCELL record{};
  record.hdr.hwndFrom = hwnd;
  record.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
  record.hdr.code = static_cast<UINT>(code);
  record.iRow = row;
  record.iColumn = col;

  CWnd* pReceiver = GetOwner();
  HWND receiver = pReceiver != nullptr ? pReceiver->GetSafeHwnd() : nullptr;
  if (receiver == nullptr || !::IsWindow(receiver)) return 0;
  return ::SendMessage(receiver, WM_NOTIFY, record.hdr.idFrom, reinterpret_cast<LPARAM>(&record));
}
