// CGridCtrl: the grid window. It holds a table of cells (rows of
// CGridRowData, each with one CGridCellData per column), the row and column
// counts with their fixed (heading) counts, row heights and column widths,
// the current cell and the selection, and scrolls its non-fixed cells.
//
// Where the members live:
//   GridCtrl.cpp          construction, window class, Create, counts, sizes,
//                         RemoveAllCells, NotifyParent, wheel-lines setting
//   GridMessageMap.cpp    the message map
//   GridCells.cpp         cell accessors, NewCell/EmptyCell, typed values,
//                         ClearCellValues
//   GridCellValues.cpp    a cell's value whatever its type
//   GridSelection.cpp     predicates, current cell, selection, modified marks,
//                         AllowDrawing, BringCellIntoView, InvalidateCellBox
//                         (the selected cells are a CGridSelectedCells)
//   GridGeometry.cpp      first scrolled cell, cell boxes, hit testing, spans
//   GridScroll.cpp        scroll bars, WM_VSCROLL/WM_HSCROLL/WM_MOUSEWHEEL,
//                         RepositionCellControls
//   GridFont.cpp          WM_SETFONT/WM_GETFONT
//   GridAccessible.cpp    the cells as assistive technology reads them
//   render/               painting
//   interaction/          keyboard, mouse, cell controls, editor, clipboard
#pragma once

#include <platform/Array.h>
#include <platform/DC.h>
#include <platform/GdiObject.h>
#include <platform/Messages.h>
#include <platform/Object.h>
#include <platform/Rect.h>
#include <platform/String.h>
#include <platform/Wnd.h>

#include <map>
#include <set>
#include <unordered_map>
#include <vector>
#include <utility>

#include "grid/GridCellData.h"
#include "grid/GridCellRef.h"
#include "grid/GridAccessible.h"
#include "grid/GridNotify.h"
#include "grid/GridRowData.h"
#include "grid/GridSelectedCells.h"
#include "grid/interaction/GridDragReceiver.h"

class CImageList;
class CScrollBar;
class CCmdUI;
class COleDataSource;
class COleDataObject;
class CGridTextEditor;
class CGridCheckEditor;
class CGridDropList;

// The window class every grid window is registered under.
inline constexpr const char* kGridWindowClass = "KelGridWindow";

// Which grid lines m_nGridLineMode draws between body cells.
enum GridLineMode : int { GRIDLINES_NONE = 0, GRIDLINES_HORZ = 1, GRIDLINES_VERT = 2, GRIDLINES_BOTH = 3 };
inline bool DrawsHorzGridLines(int mode) { return mode == GRIDLINES_HORZ || mode == GRIDLINES_BOTH; }
inline bool DrawsVertGridLines(int mode) { return mode == GRIDLINES_VERT || mode == GRIDLINES_BOTH; }

// What a press of the left button has started (m_nMouseState): nothing, a
// block selected from the anchor (ExtendSelectionTo selects it), or an edit
// of the current cell when the button is released.
enum GridMouseState : int { MS_NONE = 0, MS_PICK_BLOCK = 4, MS_EDIT_ON_RELEASE = 10 };

// Sizes and times a new grid starts with.
inline constexpr COLORREF kDefaultGridLineColor = 0x00C0C08E;
inline constexpr int kConstructorRowHeight = 10;
inline constexpr int kConstructorColWidth = 30;
inline constexpr int kScrollTimerMs = 25;

class CGridCtrl : public CWnd {
 public:
  explicit CGridCtrl(int nRows = 0, int nCols = 0, int nFixedRows = 0, int nFixedCols = 0);
  ~CGridCtrl() override;

  CGridCtrl(const CGridCtrl&) = delete;
  CGridCtrl& operator=(const CGridCtrl&) = delete;

  static const CRuntimeClass classCGridCtrl;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCGridCtrl; }

  // ---- Window --------------------------------------------------------------
  BOOL Create(const RECT& rect, CWnd* pParent, UINT nID, DWORD dwStyle);
  void ResizeWindow(int cx, int cy);
  static BOOL EnsureClassRegistered();
  static int QueryWheelScrollLines();

  // ---- Counts and sizes ----------------------------------------------------
  BOOL SetNumRows(int n);
  BOOL SetNumCols(int n);
  BOOL SetNumFixedRows(int n);
  BOOL SetNumFixedCols(int n);
  int GetNumRows() const { return m_nNumRows; }
  int GetNumCols() const { return m_nNumCols; }
  int GetNumFixedRows() const { return m_nNumFixedRows; }
  int GetNumFixedCols() const { return m_nNumFixedCols; }

  int GetHeightOfRow(int row) const;
  int GetWidthOfColumn(int col) const;
  BOOL SetHeightOfRow(int row, int height);
  BOOL SetWidthOfColumn(int col, int width);
  int GetTotalRowsHeight() const;
  int GetTotalColumnsWidth() const;
  int GetFixedRowsHeight() const;
  int GetFixedColumnsWidth() const;

  BOOL RemoveAllCells();

  LRESULT NotifyParent(int row, int col, int code);

  // ---- Cells ---------------------------------------------------------------
  BOOL SetCellInfo(const CGridCellInfo* pInfo);
  BOOL GetCellInfo(CGridCellInfo* pInfo);
  BOOL SetCellText(int row, int col, const char* text);
  int GetCellImage(int row, int col) const;
  BOOL SetCellState(int row, int col, UINT state);
  UINT GetCellState(int row, int col) const;
  UINT GetCellFormat(int row, int col) const;
  void SetCellType(int row, int col, int type);
  int GetCellType(int row, int col) const;
  void SetCellControl(int row, int col, CWnd* pControl);
  CWnd* GetCellControl(int row, int col) const;
  BOOL SetCellBackColor(int row, int col, COLORREF color);
  COLORREF GetCellBackColor(int row, int col) const;
  BOOL SetCellTextColor(int row, int col, COLORREF color);
  BOOL SetCellFont(int row, int col, const LOGFONT* pFont);
  LOGFONT* GetCellFont(int row, int col);

  // Values of check-box and drop-list cells, kept in their controls.
  void SetCheckValue(int row, int col, BYTE check);
  CString GetCheckValue(int row, int col) const;
  void SetListValue(int row, int col, CString text);
  CString GetListValue(int row, int col) const;
  void ClearCellValues();
  // GridCellValues.cpp: a cell's value by its type, as GetCellContents and
  // SetCellContents see it and as the clipboard carries it.
  CString GetCellValue(int row, int col) const;
  void SetCellValue(int row, int col, const CString& value);
  // The same; a text cell takes the text without a copy of it being made.
  void SetCellValue(int row, int col, LPCTSTR value);
  // Unticks a check cell or clears a list cell's selection; FALSE for a
  // cell without such a control.
  BOOL ClearControlValue(int row, int col);

  // ---- Predicates, current cell and selection ------------------------------
  BOOL IsValidCell(int row, int col) const;
  BOOL IsValidCell(const CGridCellRef& cell) const { return IsValidCell(cell.nRow, cell.nCol); }
  BOOL IsValidSpan(const CGridCellSpan& span) const;
  BOOL CanEditCell(int row, int col) const;
  BOOL CanEditCell(const CGridCellRef& cell) const { return CanEditCell(cell.nRow, cell.nCol); }
  BOOL IsCellShown(int row, int col);
  BOOL IsCellShown(const CGridCellRef& cell) { return IsCellShown(cell.nRow, cell.nCol); }

  CGridCellRef SetCurrentCell(int row, int col);
  CGridCellRef GetCurrentCell() const { return m_cellCurrent; }
  void SetSelectionSpan(int minRow, int minCol, int maxRow, int maxCol, BOOL bRepaintNow = FALSE);
  void SelectAllCells();
  void SelectBlockTo(CGridCellRef cell);
  void ExtendSelectionTo(CGridCellRef cell);
  CGridCellSpan GetSelectedSpan() const;
  void ClearSelection();

  void AllowDrawing(BOOL bAllow, BOOL bRecalcScrollBars);
  void MarkModified(BOOL bModified = TRUE, int row = -1, int col = -1);
  void BringCellIntoView(int row, int col);
  BOOL InvalidateCellBox(CGridCellRef cell);

  // ---- Geometry and scrolling ----------------------------------------------
  // While one of these lives, the first scrolled cell is found once (and
  // again only after a scroll or a size change): an operation over many
  // cells then costs the same wherever the view stands.
  class CViewScope {
   public:
    explicit CViewScope(CGridCtrl& grid) : m_grid(grid) { ++m_grid.m_nViewScopes; }
    ~CViewScope() {
      if (--m_grid.m_nViewScopes == 0) m_grid.ForgetFirstScrolledCell();
    }
    CViewScope(const CViewScope&) = delete;
    CViewScope& operator=(const CViewScope&) = delete;

   private:
    CGridCtrl& m_grid;
  };
  CGridCellRef GetFirstScrolledCell();
  void ForgetFirstScrolledCell() { m_bFirstScrolledKnown = false; }
  BOOL GetCellTopLeft(int row, int col, POINT* p);
  BOOL GetCellTopLeft(const CGridCellRef& cell, POINT* p) { return GetCellTopLeft(cell.nRow, cell.nCol, p); }
  BOOL GetCellBox(int row, int col, RECT* r);
  BOOL GetCellBox(const CGridCellRef& cell, RECT* r) { return GetCellBox(cell.nRow, cell.nCol, r); }
  CGridCellRef CellAtPoint(POINT pt, BOOL bAllowFixed);
  CGridCellSpan GetShownSpan(RECT* pRect = nullptr);
  CGridCellSpan GetWhollyShownSpan();
  void RecalcScrollBars();
  int ReadScrollPos(int nBar, BOOL bTrack);
  int WriteScrollPos(int nBar, int nPos, BOOL bRedraw);
  void RepositionCellControls();

  // ---- Virtual operations, in their fixed order ----------------------------
  virtual CString GetCellText(int row, int col) const;
  virtual void ClearSelectedCells();
  virtual COleDataSource* CreateSelectionSource();
  virtual BOOL PasteIntoCells(int row, int col, COleDataObject* pData);
  virtual void CutSelection();
  virtual void CopySelection();
  virtual void PasteClipboard();
  virtual void OnSelectAll();
  virtual void CommitEditedText(int row, int col, CString text);
  virtual void BeginCellEdit(int row, int col, UINT character);
  virtual CGridTextEditor* CreateTextEditor(CRect* rect, DWORD style, UINT id, int row, int col, LPCTSTR text,
                                            UINT firstChar);
  virtual CGridDropList* CreateDropListControl(CRect* rect, DWORD style, UINT id, int row, int col, LPCTSTR text,
                                               UINT firstChar, CStringArray* items);
  virtual CGridCheckEditor* CreateCheckEditor(CRect* rect, DWORD style, UINT id, int row, int col, LPCTSTR text,
                                              UINT firstChar);
  virtual void DrawGrid(CDC* pDC);
  virtual BOOL DrawHeadingCell(CDC* pDC, int nRow, int nCol, CRect rcCell, BOOL bErase);
  virtual BOOL DrawBodyCell(CDC* pDC, int nRow, int nCol, CRect rcCell, BOOL bErase);
  virtual CGridCellData* NewCell(int row, int col);
  virtual void EmptyCell(CGridCellData* pCell, int row, int col);

  // ==== Painting (grid/render/) =============================================
  // DrawGrid, DrawHeadingCell and DrawBodyCell above belong here too; their
  // place among the virtual operations is fixed.
  void DrawGridBackground(CDC* pDC);
  BOOL RepaintCell(int nRow, int nCol, CDC* pDC = nullptr);
  BOOL RepaintCell(const CGridCellRef& cell, CDC* pDC = nullptr) { return RepaintCell(cell.nRow, cell.nCol, pDC); }
  BOOL RepaintRow(int nRow);
  BOOL RepaintColumn(int nCol);
  // Repaints made while one lives share a window DC (GridRepaintBatch.h).
  class CRepaintBatch;
  void OnPaint();
  BOOL OnEraseBkgnd(CDC* pDC);
  // ==== End of painting =====================================================

  // ==== Keyboard and mouse (grid/interaction/) ====
  // GridKeyboard.cpp: keys and characters; GridMouse.cpp: the left button,
  // pointer and capture; GridAutoScroll.cpp: the drag's scroll timer;
  // GridWindowEvents.cpp: size, show and system colours.
  // The auto-scroll timer that runs while a drag selects cells.
  static constexpr UINT_PTR GRID_SCROLL_TIMER_ID = 513;
  BOOL IsHeadingCell(const CGridCellRef& cell) const {
    return cell.nRow < m_nNumFixedRows || cell.nCol < m_nNumFixedCols;
  }
  // BeginCellEdit on the current cell, when there is one.
  void BeginCurrentCellEdit(UINT character);
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  UINT OnGetDlgCode();
  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnLButtonUp(UINT nFlags, CPoint point);
  void OnMouseMove(UINT nFlags, CPoint point);
  void OnLButtonDblClk(UINT nFlags, CPoint point);
  // m_ptPressAt, m_cellPressed and the anchor of a press; FALSE when it
  // is not on a body cell and so changes nothing else.
  BOOL RecordPress(UINT nFlags, CPoint point);
  void MakePressedCellCurrent(UINT nFlags);
  void OnTimer(UINT_PTR nIDEvent);
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  void OnCaptureChanged(CWnd* pWnd);
  void OnSize(UINT nType, int cx, int cy);
  void OnShowWindow(BOOL bShow, UINT nStatus);
  void OnSysColorChange();
  // ==== End of keyboard and mouse ====

  // ==== Cell controls and in-place editing (grid/interaction/) ====
  // GridCellControls.cpp: the check boxes and drop lists of check and list
  // cells; GridEditing.cpp: the in-place text editor and its end.
  void MakeCheckCell(int row, int col);
  void MakeListCell(int row, int col, CStringArray* items);
  void OpenTextEditor(int row, int col, UINT firstChar);
  // Ends an open in-place edit, as a click on the grid would: when its cell
  // stops being current or moves, an editor left open would type into one
  // cell while standing over another.
  void EndTextEdit();
  // GetCellInfo of the text and the format, as editing and control creation
  // read a cell.
  BOOL GetCellTextAndFormat(int row, int col, CGridCellInfo* pInfo);
  // A cell control whose window has gone: the cells that pointed to it get
  // no control, so that nothing reaches the deleted object. hWndGrid may be
  // any window; only a grid's cells are touched.
  static void ForgetCellControl(HWND hWndGrid, CWnd* pControl);
  // The cell (the first, should it be given to several) whose control
  // pControl is; FALSE when it is none of this grid's.
  BOOL FindCellOfControl(const CWnd* pControl, int* pRow, int* pCol) const;
  // Destroys the control of a cell that is about to go, and forgets it.
  void DestroyCellControl(int row, int col);
  void OnEditorFinished(NMHDR* pNMHDR, LRESULT* pResult);
  // ==== End of cell controls and in-place editing ====

  // ==== Clipboard and drop target (grid/interaction/) ====
  // GridClipboard.cpp: the clipboard operations above and the edit commands;
  // GridDragReceiver.h: the drop target, registered by Create, refusing drops.
  void OnEditCopy();
  void OnEditCut();
  void OnEditPaste();
  void OnEditSelectAll();
  void OnUpdateEditCopy(CCmdUI* pCmdUI);
  void OnUpdateEditCut(CCmdUI* pCmdUI);
  void OnUpdateEditPaste(CCmdUI* pCmdUI);
  void OnUpdateEditSelectAll(CCmdUI* pCmdUI);
  CGridDragReceiver m_dropReceiver;
  // ==== End of clipboard and drop target ====

  // ---- Message handlers ----------------------------------------------------
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
  LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
  LRESULT OnGetObject(WPARAM wParam, LPARAM lParam);

 protected:
  const MessageMap* GetMessageMap() const override;
  void PreSubclassWindow() override;

  CGridCellData* LookupCell(int row, int col) const;
  CGridCellSpan MeasureShownSpan(const CRect& client, int* pRight, int* pBottom);

 public:
  // The members, in their declared order; other parts of the grid and its
  // tests read them directly. The system colours are read, and the colours
  // made from them, when the grid is constructed.
  COLORREF m_crCellText = 0;
  COLORREF m_crCellBack = 0;
  COLORREF m_crOutsideBack = 0;
  COLORREF m_crHeadingText = 0;
  COLORREF m_crHeadingBack = 0;
  COLORREF m_crGridLine = kDefaultGridLineColor;
  COLORREF m_crSysWindowText = 0;
  COLORREF m_crSysWindow = 0;
  COLORREF m_crSysBtnFace = 0;
  COLORREF m_crSysBtnShadow = 0;
  int m_nGridLineMode = GRIDLINES_BOTH;  // a GridLineMode
  BOOL m_bCellsEditable = TRUE;
  BOOL m_bAnyModified = FALSE;
  BOOL m_bDrawingEnabled = TRUE;
  BOOL m_bSelectionEnabled = TRUE;
  BOOL m_bTabKeyMoves = TRUE;
  BOOL m_bOffscreenPaint = TRUE;
  int m_nNumRows = 0;
  int m_nNumFixedRows = 1;
  int m_nNumCols = 0;
  int m_nNumFixedCols = 1;
  CUIntArray m_aRowHeight;
  CUIntArray m_aColWidth;
  int m_nTextMargin = 0;
  int m_nInitialColWidth = kConstructorColWidth;
  int m_nInitialRowHeight = kConstructorRowHeight;
  int m_nVertScrollLimit = 0;
  int m_nHorzScrollLimit = 0;
  LOGFONT m_lfGridFont{};
  CFont m_fontCells;
  CImageList* m_pCellImages = nullptr;
  CArray<CGridRowData*, CGridRowData*> m_aRows;
  int m_nMouseState = MS_NONE;  // a GridMouseState
  POINT m_ptPressAt{0, 0};
  POINT m_ptMouseAt{0, 0};
  CGridCellRef m_cellPressed;
  CGridCellRef m_cellAnchor;
  CGridCellRef m_cellCurrent;
  UINT m_nScrollTimer = 0;
  int m_nScrollTimerMs = kScrollTimerMs;
  int m_nWheelLines = QueryWheelScrollLines();
  CGridSelectedCells m_mapSelected;
  CGridSelectedCells m_mapPrevSelected;
  // OLE is initialised by the automation runtime of the module; the grid
  // does not initialise it on its own.
  BOOL m_bOwnsOleInit = FALSE;

 private:
  // The controls of the cells that hold one, keyed (column, row): the order
  // in which RepositionCellControls visits them. Scrolling a large grid then
  // costs the controls, not the cells, and a cell record needs no pointer.
  std::map<std::pair<int, int>, CWnd*> m_mapCellControls;
  // The same, by control: a control whose window goes finds its cells at
  // once, however many controls the grid holds.
  std::unordered_multimap<CWnd*, std::pair<int, int>> m_mapControlCells;
  void UnindexCellControl(int row, int col);
  // The shared image, colours, data word and font of the cells.
  CGridCellStyles m_cellStyles;
  // The style new cells start with, made from the grid font it was made for.
  CGridCellStyles::Index m_nNewCellStyle = CGridCellStyles::kRecordDefaults;
  LOGFONT m_lfNewCellStyleFont{};
  // What GetCellFont hands out: a copy, so that a write through it cannot
  // reach the fonts the cells share.
  LOGFONT m_lfCellFontCopy{};

  // ---- The selection (GridSelection.cpp) ----
  // The cells of m_mapSelected's block exist, lie in the table, have no
  // CST_SELECTED bit of their own and read as selected; a cell deselected
  // leaves a hole in the block, and a state SetCellInfo stores on one of
  // them first splits the block into single entries.
  UINT StateOf(const CGridCellData* pCell, int row, int col) const {
    return pCell->nState | (m_mapSelected.InBlock(row, col) ? CST_SELECTED : 0);
  }
  // Repaints the cell now through pDC, or invalidates it without one.
  void RepaintSelectedCell(int row, int col, CDC* pDC);
  // Gives each cell of the block its bit and an entry of its own.
  void SplitSelectedBlock();
  // Room for the holes that removing the cells past `rows` rows or `cols`
  // columns leaves in the block: taken before they go, so that removing
  // them needs no memory.
  void ReserveSelectedHolesBeyond(int rows, int cols);
  // SetCellInfo's state: stored as given, apart from the selection.
  void StoreCellStateApart(CGridCellData* pCell, int row, int col, UINT state);
  // Cells whose CST_SELECTED bit SetCellInfo may have set or cleared apart
  // from m_mapSelected (a superset): a block is made over none of them.
  std::set<std::pair<int, int>> m_setBitsApart;
  // Selects the cells of `span` (inside the table) as SetCellState does,
  // repainting them; as the block when bAsBlock and no cell of it has a bit
  // apart. bSkipSelected leaves cells that are selected already; with
  // pBlockOf, the span is that set's block and its holes are left out.
  void SelectSpanCells(const CGridCellSpan& span, BOOL bAsBlock, BOOL bSkipSelected, CDC* pDC,
                       const CGridSelectedCells* pBlockOf);
  // Calls visit(row, col) for each shown cell of `span`.
  template <typename Visit>
  void ForEachShownCell(const CGridCellSpan& span, Visit visit);
  // Repaints (through pDC) or invalidates the shown cells of `span`.
  void RepaintShownSpan(const CGridCellSpan& span, CDC* pDC);
  // The same for the cells of `span` outside `kept`.
  void RepaintShownSpanOutside(const CGridCellSpan& span, const CGridCellSpan& kept, CDC* pDC);

  // Moves the cell to the style `change` makes of its current one.
  template <typename Change>
  void ChangeCellStyle(CGridCellData* pCell, Change change) {
    CGridCellStyle style = m_cellStyles.Get(pCell->nStyle);
    change(style);
    pCell->nStyle = m_cellStyles.Replace(pCell->nStyle, style);
  }

  // Which rows and columns IsCellShown accepts, worked out once for one
  // scroll position, client size, set of counts and geometry generation:
  // the fixed ones up to nLastFixed*, and nFirst* to nLast*. While no
  // window's view has changed, the window is not asked again.
  struct ShownCells {
    HWND hWnd = nullptr;
    unsigned long long nViewGeneration = 0;  // kel::ViewGeneration() when last found true
    unsigned nGeneration = 0;
    int nScrollH = 0, nScrollV = 0;
    LONG nClientRight = 0, nClientBottom = 0;
    int nRows = -1, nCols = -1, nFixedRows = -1, nFixedCols = -1;
    int nLastFixedRow = -1, nFirstRow = 0, nLastRow = -1;
    int nLastFixedCol = -1, nFirstCol = 0, nLastCol = -1;
  };
  // Changes whenever a row height, a column width or the size arrays do.
  unsigned m_nGeometryGeneration = 1;
  // The rows' (columns') offsets from the first, for one geometry
  // generation: offsets[i] is the sum of the sizes before i. Made when a
  // cell far from the view is placed, so that placing every cell of a long
  // column costs no walk over the rows before each.
  struct AxisOffsets {
    unsigned nGeneration = 0;
    std::vector<long long> aOffset;
  };
  AxisOffsets m_rowOffsets, m_colOffsets;
  // The sum of the row heights (column widths) from `first` up to `last`,
  // last excluded.
  long long SizeBetween(BOOL bVertical, int first, int last);
  const std::vector<long long>& OffsetsOf(BOOL bVertical);
  int FirstIndexScrolledTo(BOOL bVertical, int position);
  ShownCells m_shownCells;
  const ShownCells& CurrentShownCells();
  BOOL IsCellShownByWalking(int row, int col);

  // While WM_PAINT runs: its update box. The cells it redraws through a
  // window DC are then only those that reach into it.
  const CRect* m_pRepaintLimit = nullptr;
  // While a batch of repaints runs: the window DC they share.
  CRepaintBatch* m_pRepaintBatch = nullptr;
  // Whether a cell box reaches into that box (TRUE outside WM_PAINT).
  BOOL ReachesRepaintLimit(const CRect& rcCell) const {
    const CRect* limit = m_pRepaintLimit;
    return limit == nullptr || !(rcCell.right < limit->left || rcCell.left >= limit->right ||
                                 rcCell.bottom < limit->top || rcCell.top >= limit->bottom);
  }
  // Until WM_PAINT has copied its buffer to the screen: the cells it draws
  // again afterwards (the heading row, the columns of text cells) are then
  // read but not drawn, since the later drawing covers every pixel. The
  // boxes of such body cells (whose drawing fills them whole) are noted,
  // and the copy leaves them out.
  bool m_bRedrawAfterCopy = false;
  std::vector<CRect> m_aRedrawnBoxes;
  BOOL IsColumnRedrawnAfterCopy(int nCol) const { return GetCellType(1, nCol) == CELLTYPE_EDITABLE; }
  BOOL DeferToRedraw(int nRow, int nCol, const CRect& rcCell, UINT nFormat, BOOL bNoteBox);
  void ExcludeRedrawnBoxes(CDC* pDC);

  CGridAccessible m_accessible{*this};

  // The first scrolled cell as a CViewScope keeps it, with the scroll
  // positions it was found at.
  int m_nViewScopes = 0;
  bool m_bFirstScrolledKnown = false;
  CGridCellRef m_cellFirstScrolled;
  POINT m_ptFirstScrolledAt{0, 0};
  // The first scrolled row (column) past the client area, walked from a
  // first scrolled index (cells inside the table answer from m_shownCells).
  int FirstHiddenIndex(BOOL bVertical, int first, int clientExtent);

  void DeleteCell(int row, int col);
  void DeleteRow(int row);
  void GrowRows(int n);
  void GrowCols(int n);
  void InvalidateAfterCountChange();
  // After a size or a count changed where cells lie: the cell controls follow.
  void FollowLayoutChange();
  void ScrollAxis(BOOL bVertical, UINT nSBCode);
};

// Inline: every cell accessor starts here, millions of times in a populate.
inline CGridCellData* CGridCtrl::LookupCell(int row, int col) const {
  if (row < 0 || row >= m_nNumRows || col < 0 || col >= m_nNumCols) return nullptr;
  if (row >= m_aRows.GetSize()) return nullptr;
  // Both indices are checked: no second check in the arrays.
  CGridRowData* pRow = m_aRows.GetData()[row];
  if (pRow == nullptr || col >= pRow->GetSize()) return nullptr;
  return static_cast<CGridCellData*>(pRow->GetData()[col]);
}
