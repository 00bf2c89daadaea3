// What the paint of a grid shows, pixel by pixel, and the order in which
// WM_PAINT draws its cells.
#include "grid/render/GridBufferDC.h"
#include "grid/render/RenderTestSupport.h"

#include <platform/Gdi.h>
#include <platform/User.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using gridtest::GridPaintTest;
using gridtest::kGridId;

constexpr COLORREF kOwnBack = RGB(255, 255, 200);

class GridPixelTest : public GridPaintTest {
 protected:
  // The width of the ink in a cell's interior: from the first to the last
  // pixel column holding anything but the cell background.
  int Ink(int row, int col) {
    const CRect box = Box(row, col);
    int first = -1, last = -1;
    for (int x = box.left + 1; x < box.right; ++x)
      for (int y = box.top + 1; y < box.bottom; ++y)
        if (Pixel(x, y) != m_grid->m_crCellBack) {
          if (first < 0) first = x;
          last = x;
          break;
        }
    return first < 0 ? 0 : last - first + 1;
  }
};

TEST_F(GridPixelTest, AmpersandInCellTextIsShown) {
  CGridCtrl& grid = MakeGrid(3, 3, 1, 1, 300, 100);
  SetText(1, 1, "R&D");
  SetText(1, 2, "RD");
  Paint();
  CClientDC dc(&grid);
  CFont font;
  ASSERT_TRUE(font.CreateFontIndirect(&grid.m_lfGridFont));
  CFont* previous = dc.SelectObject(&font);
  const int ampersand = dc.GetTextExtent("&", 1).cx;
  dc.SelectObject(previous);

  ASSERT_GT(Ink(1, 2), 0);
  EXPECT_GE(Ink(1, 1) - Ink(1, 2), ampersand - 1);
}

struct CellStateCase {
  const char* name;
  bool selected;
  bool current;
  int interiorSysColor;  // -1: the cell's own background
  bool framed;
};

class CellStatePixelTest : public GridPaintTest, public ::testing::WithParamInterface<CellStateCase> {};

TEST_P(CellStatePixelTest, FillsAndFramesByState) {
  const CellStateCase& c = GetParam();
  CGridCtrl& grid = MakeGrid(4, 4, 1, 1, 300, 100);
  ASSERT_TRUE(grid.SetCellBackColor(2, 2, kOwnBack));
  if (c.selected) grid.SetSelectionSpan(1, 1, 3, 3);
  if (c.current) grid.SetCurrentCell(2, 2);
  grid.InvalidateRect(nullptr, TRUE);
  Paint();

  const CRect box = Box(2, 2);
  const COLORREF interior = c.interiorSysColor >= 0 ? GetSysColor(c.interiorSysColor) : kOwnBack;
  EXPECT_EQ(Pixel(box.left + 2, box.top + 2), interior);
  EXPECT_EQ(Pixel(box.right - 2, box.bottom - 2), interior);
  const COLORREF black = RGB(0, 0, 0);
  for (const POINT frame : {POINT{box.left, box.top + 3}, POINT{box.left + 3, box.top},
                            POINT{box.right - 1, box.top + 3}, POINT{box.left + 3, box.bottom - 1}})
    EXPECT_EQ(Pixel(frame.x, frame.y) == black, c.framed) << "frame pixel (" << frame.x << ", " << frame.y << ")";
  // The grid lines stay on the cell's last pixel column and row.
  EXPECT_EQ(Pixel(box.right, box.top + 3), grid.m_crGridLine);
  EXPECT_EQ(Pixel(box.left + 3, box.bottom), grid.m_crGridLine);
}

INSTANTIATE_TEST_SUITE_P(States, CellStatePixelTest,
                         ::testing::Values(CellStateCase{"Plain", false, false, -1, false},
                                           CellStateCase{"Selected", true, false, COLOR_HIGHLIGHT, false},
                                           CellStateCase{"Current", false, true, -1, true},
                                           CellStateCase{"CurrentInsideSelection", true, true, -1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Raised headings have a highlight top edge and a dark right edge; sunken
// ones the other way round.
TEST_F(GridPixelTest, HeadingsOfTheCurrentRowAndColumnAreSunken) {
  CGridCtrl& grid = MakeGrid(4, 4, 1, 1, 300, 100);
  SetUniformSizes(20, 60);
  auto isSunken = [&](int row, int col) {
    const CRect box = Box(row, col);
    const COLORREF top = Pixel(box.left + 3, box.top);
    const COLORREF right = Pixel(box.right, box.top + 3);
    if (top == GetSysColor(COLOR_3DDKSHADOW) && right == GetSysColor(COLOR_3DLIGHT)) return true;
    EXPECT_EQ(top, GetSysColor(COLOR_BTNHIGHLIGHT)) << "heading (" << row << ", " << col << ")";
    EXPECT_EQ(right, GetSysColor(COLOR_3DDKSHADOW)) << "heading (" << row << ", " << col << ")";
    return false;
  };
  Paint();
  for (int j = 0; j < 4; ++j) EXPECT_FALSE(isSunken(0, j)) << "column heading " << j << " without a current cell";
  for (int i = 1; i < 4; ++i) EXPECT_FALSE(isSunken(i, 0)) << "row heading " << i << " without a current cell";

  grid.SetCurrentCell(2, 3);
  grid.InvalidateRect(nullptr, TRUE);
  Paint();
  const std::vector<std::pair<int, int>> sunken = {{0, 3}, {2, 0}};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      if (i != 0 && j != 0) continue;
      const bool expected = std::find(sunken.begin(), sunken.end(), std::make_pair(i, j)) != sunken.end();
      EXPECT_EQ(isSunken(i, j), expected) << "heading (" << i << ", " << j << ")";
    }
}

struct LineModeCase {
  int mode;
  bool horizontal;
  bool vertical;
};

class GridLineModeTest : public GridPaintTest, public ::testing::WithParamInterface<LineModeCase> {};

// Checked after a WM_PAINT and again after RepaintCell, which follows the
// same mode.
TEST_P(GridLineModeTest, DrawsTheLinesOfItsMode) {
  CGridCtrl& grid = MakeGrid(4, 4, 1, 1, 300, 100);
  grid.m_nGridLineMode = GetParam().mode;
  grid.InvalidateRect(nullptr, TRUE);
  Paint();
  for (const char* when : {"paint", "repaint"}) {
    if (std::string(when) == "repaint") {
      grid.m_crGridLine = RGB(0, 128, 0);
      ASSERT_TRUE(grid.RepaintCell(2, 2));
    }
    const CRect box = Box(2, 2);
    EXPECT_EQ(Pixel(box.left + 3, box.bottom) == grid.m_crGridLine, GetParam().horizontal) << when;
    EXPECT_EQ(Pixel(box.right, box.top + 3) == grid.m_crGridLine, GetParam().vertical) << when;
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, GridLineModeTest,
                         ::testing::Values(LineModeCase{0, false, false}, LineModeCase{1, true, false},
                                           LineModeCase{2, false, true}, LineModeCase{3, true, true}));

TEST_F(GridPixelTest, WithDrawingOffOnlyBackgroundsAndGridLinesArePainted) {
  CGridCtrl& grid = MakeGrid(4, 4, 1, 1, 300, 100);
  FillTexts();
  ASSERT_TRUE(grid.SetCellBackColor(2, 2, kOwnBack));
  grid.AllowDrawing(FALSE, FALSE);
  grid.InvalidateRect(nullptr, TRUE);
  Paint();

  const CRect box = Box(2, 2);
  EXPECT_EQ(Ink(2, 2), 0);
  EXPECT_EQ(Pixel(box.left + 2, box.top + 2), grid.m_crCellBack);
  EXPECT_EQ(Pixel(box.right, box.top + 3), grid.m_crGridLine);
  const CRect heading = Box(0, 2);
  EXPECT_EQ(Pixel(heading.left + 3, heading.top), grid.m_crHeadingBack) << "heading cells are not drawn";
  EXPECT_FALSE(grid.RepaintCell(2, 2));
}

TEST_F(GridPixelTest, GridWithoutCellsShowsOnlyTheOutsideColour) {
  CGridCtrl& grid = MakeGrid(0, 0, 0, 0, 120, 60);
  Paint();
  for (int y = 0; y < 60; y += 7)
    for (int x = 0; x < 120; x += 7) ASSERT_EQ(Pixel(x, y), grid.m_crOutsideBack) << "at (" << x << ", " << y << ")";
}

TEST_F(GridPixelTest, OutsideTheCellsAndTheHeadingStripsGetTheirColours) {
  CGridCtrl& grid = MakeGrid(3, 3, 1, 1, 300, 120);
  SetUniformSizes(20, 50);
  Paint();
  EXPECT_EQ(Pixel(200, 10), grid.m_crOutsideBack) << "right of the last column";
  EXPECT_EQ(Pixel(20, 100), grid.m_crOutsideBack) << "below the last row";
  EXPECT_EQ(Pixel(75, 30), grid.m_crCellBack);
}

TEST_F(GridPixelTest, EraseBackgroundDrawsNothing) {
  CGridCtrl& grid = MakeGrid(3, 3, 1, 1, 200, 80);
  Paint();
  const COLORREF before = Pixel(5, 5);
  CClientDC dc(&grid);
  EXPECT_NE(grid.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0), 0);
  EXPECT_EQ(Pixel(5, 5), before);
}

// ---- Repainting now ----------------------------------------------------------

using GridRepaintTest = GridPaintTest;

TEST_F(GridRepaintTest, RepaintCellDrawsAtOnceWithoutWaitingForPaint) {
  CGridCtrl& grid = MakeGrid(4, 4, 1, 1, 300, 100);
  Paint();
  ASSERT_TRUE(grid.SetCellBackColor(2, 2, kOwnBack));
  ValidateRect(grid.GetSafeHwnd(), nullptr);
  const CRect box = Box(2, 2);
  EXPECT_EQ(Pixel(box.left + 2, box.top + 2), grid.m_crCellBack);
  EXPECT_TRUE(grid.RepaintCell(2, 2));
  EXPECT_EQ(Pixel(box.left + 2, box.top + 2), kOwnBack);
}

struct RepaintCase {
  const char* name;
  BOOL (*repaint)(CGridCtrl&);
  BOOL expected;
};

class RepaintResultTest : public GridPaintTest, public ::testing::WithParamInterface<RepaintCase> {};

// Ten rows of 20 pixels in a client area 150 high: rows 7 to 9 are not
// shown; the five columns of 60 pixels all are.
TEST_P(RepaintResultTest, ReportsWhetherEveryCellWasShown) {
  CGridCtrl& grid = MakeGrid(10, 5, 1, 1, 400, 150);
  SetUniformSizes(20, 60);
  EXPECT_EQ(GetParam().repaint(grid), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RepaintResultTest,
    ::testing::Values(RepaintCase{"ShownCell", [](CGridCtrl& g) { return g.RepaintCell(1, 1); }, TRUE},
                      RepaintCase{"HeadingCell", [](CGridCtrl& g) { return g.RepaintCell(0, 3); }, TRUE},
                      RepaintCase{"CellBelowTheClientArea", [](CGridCtrl& g) { return g.RepaintCell(9, 1); }, FALSE},
                      RepaintCase{"CellOutsideTheTable", [](CGridCtrl& g) { return g.RepaintCell(10, 1); }, FALSE},
                      RepaintCase{"CellScrolledOff",
                                  [](CGridCtrl& g) {
                                    g.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
                                    return g.RepaintCell(1, 1);
                                  },
                                  FALSE},
                      RepaintCase{"RowOfShownCells", [](CGridCtrl& g) { return g.RepaintRow(3); }, TRUE},
                      RepaintCase{"ColumnWithHiddenCells", [](CGridCtrl& g) { return g.RepaintColumn(2); }, FALSE},
                      RepaintCase{"ColumnOfAShortGrid",
                                  [](CGridCtrl& g) {
                                    g.SetNumRows(5);
                                    return g.RepaintColumn(2);
                                  },
                                  TRUE},
                      RepaintCase{"EmptyRow",
                                  [](CGridCtrl& g) {
                                    g.SetNumCols(0);
                                    return g.RepaintRow(0);
                                  },
                                  TRUE},
                      RepaintCase{"RowWithDrawingOff",
                                  [](CGridCtrl& g) {
                                    g.AllowDrawing(FALSE, FALSE);
                                    return g.RepaintRow(1);
                                  },
                                  FALSE}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The order of a WM_PAINT -------------------------------------------------

struct DrawCall {
  bool heading;
  int row;
  int col;
  bool buffered;
};

class RecordingGrid : public CGridCtrl {
 public:
  using CGridCtrl::CGridCtrl;

  BOOL DrawHeadingCell(CDC* pDC, int nRow, int nCol, CRect rc, BOOL bErase) override {
    m_calls.push_back({true, nRow, nCol, dynamic_cast<CGridBufferDC*>(pDC) != nullptr});
    return CGridCtrl::DrawHeadingCell(pDC, nRow, nCol, rc, bErase);
  }
  BOOL DrawBodyCell(CDC* pDC, int nRow, int nCol, CRect rc, BOOL bErase) override {
    m_calls.push_back({false, nRow, nCol, dynamic_cast<CGridBufferDC*>(pDC) != nullptr});
    return CGridCtrl::DrawBodyCell(pDC, nRow, nCol, rc, bErase);
  }

  std::vector<DrawCall> m_calls;
};

// Body cells go into the buffer; then the columns of text cells are drawn
// again on the screen, while a column whose row 1 is a check-box cell is
// left as the buffer drew it. Headings are drawn on the screen only, the
// heading row last of all.
TEST_F(GridPaintTest, PaintDrawsTextColumnsAgainAfterTheBufferedCopy) {
  auto grid = std::make_unique<RecordingGrid>(3, 3, 1, 1);
  ASSERT_TRUE(grid->Create(CRect(0, 0, 300, 100), CWnd::FromHandle(m_parent), kGridId, WS_CHILD | WS_VISIBLE));
  grid->SetCellType(1, 2, CELLTYPE_CHECKBOX);
  grid->InvalidateRect(nullptr, TRUE);
  RecordingGrid& recording = *grid;
  m_grid = std::move(grid);
  recording.m_calls.clear();
  Paint();

  const std::vector<DrawCall>& calls = recording.m_calls;
  auto lastBuffered = std::find_if(calls.rbegin(), calls.rend(), [](const DrawCall& c) { return c.buffered; });
  ASSERT_NE(lastBuffered, calls.rend());
  const std::vector<DrawCall> beforeCopy(calls.begin(), lastBuffered.base());
  const std::vector<DrawCall> afterCopy(lastBuffered.base(), calls.end());
  auto bodyCalls = [](const std::vector<DrawCall>& in, int row, int col) {
    return std::count_if(in.begin(), in.end(),
                         [&](const DrawCall& c) { return !c.heading && c.row == row && c.col == col; });
  };

  for (const DrawCall& c : beforeCopy)
    EXPECT_EQ(c.buffered, !c.heading) << "cell (" << c.row << ", " << c.col << ") before the copy";
  for (const DrawCall& c : afterCopy) EXPECT_FALSE(c.buffered);
  for (int row = 1; row < 3; ++row)
    for (int col = 1; col < 3; ++col) {
      EXPECT_EQ(bodyCalls(beforeCopy, row, col), 1) << "body cell (" << row << ", " << col << ")";
      EXPECT_EQ(bodyCalls(afterCopy, row, col), col == 2 ? 0 : 1) << "body cell (" << row << ", " << col << ")";
    }
  ASSERT_GE(afterCopy.size(), 3u);
  for (int col = 0; col < 3; ++col) {
    const DrawCall& c = afterCopy[afterCopy.size() - 3 + col];
    EXPECT_TRUE(c.heading && c.row == 0 && c.col == col) << "the heading row is drawn last";
  }
}

// ---- One window DC for the repaints of a paint -----------------------------

// What a cell's drawing finds in the DC it is given.
struct DCStateSeen {
  COLORREF text;
  int bkMode;
  LONG x, y;  // the current position
  HGDIOBJ pen;
  bool operator==(const DCStateSeen&) const = default;
};

DCStateSeen DCStateOf(CDC* pDC) {
  POINT position{};
  ::GetCurrentPositionEx(pDC->m_hDC, &position);
  return {pDC->GetTextColor(), pDC->GetBkMode(), position.x, position.y, ::GetCurrentObject(pDC->m_hDC, OBJ_PEN)};
}

// Every cell drawn through a window DC notes the state it finds; a cell of
// the last row, the last one a column's repaint draws, then leaves the DC
// changed, as a grid's own drawing may.
class StateLeavingGrid : public CGridCtrl {
 public:
  using CGridCtrl::CGridCtrl;

  BOOL DrawHeadingCell(CDC* pDC, int nRow, int nCol, CRect rc, BOOL bErase) override {
    Note(pDC, nRow);
    const BOOL result = CGridCtrl::DrawHeadingCell(pDC, nRow, nCol, rc, bErase);
    if (nRow == GetNumRows() - 1) Spoil(pDC);
    return result;
  }
  BOOL DrawBodyCell(CDC* pDC, int nRow, int nCol, CRect rc, BOOL bErase) override {
    Note(pDC, nRow);
    const BOOL result = CGridCtrl::DrawBodyCell(pDC, nRow, nCol, rc, bErase);
    if (m_nestedRow == nRow && m_nestedCol == nCol && dynamic_cast<CGridBufferDC*>(pDC) == nullptr) {
      // A repaint from inside this one must leave this one's DC alone.
      m_nestedRow = -1;
      pDC->SetTextColor(kMark);
      RepaintRow(2);
      m_markKept = pDC->GetTextColor() == kMark;
    }
    if (nRow == GetNumRows() - 1) Spoil(pDC);
    return result;
  }

  static constexpr COLORREF kMark = RGB(1, 2, 3);
  struct Seen {
    int row;
    DCStateSeen state;
  };
  std::vector<Seen> m_seen;  // window-DC drawing only
  int m_nestedRow = -1, m_nestedCol = -1;
  bool m_markKept = false;

 private:
  void Note(CDC* pDC, int row) {
    if (dynamic_cast<CGridBufferDC*>(pDC) == nullptr) m_seen.push_back({row, DCStateOf(pDC)});
  }
  static void Spoil(CDC* pDC) {
    pDC->SetTextColor(kMark);
    pDC->SetBkMode(OPAQUE);
    pDC->MoveTo(77, 77);
    pDC->SelectStockObject(WHITE_PEN);
  }
};

class RepaintBatchTest : public GridPaintTest {
 protected:
  StateLeavingGrid& MakeStateGrid() {
    auto grid = std::make_unique<StateLeavingGrid>(4, 4, 1, 1);
    EXPECT_TRUE(grid->Create(CRect(0, 0, 300, 100), CWnd::FromHandle(m_parent), kGridId, WS_CHILD | WS_VISIBLE));
    StateLeavingGrid& result = *grid;
    m_grid = std::move(grid);
    HDC hdc = ::GetDC(result.GetSafeHwnd());
    m_fresh = DCStateOf(CDC::FromHandle(hdc));
    ::ReleaseDC(result.GetSafeHwnd(), hdc);
    return result;
  }
  DCStateSeen m_fresh{};
};

// The repaints of one paint (the headings, then each column of text cells
// and the heading row after the copy) share one window DC, yet each starts
// as on a DC of its own: what one leaves in the DC never reaches the next.
TEST_F(RepaintBatchTest, EachRepaintOfAPaintStartsFromAFreshDC) {
  StateLeavingGrid& grid = MakeStateGrid();
  grid.InvalidateRect(nullptr, TRUE);
  grid.m_seen.clear();
  Paint();

  const std::vector<StateLeavingGrid::Seen>& seen = grid.m_seen;
  int checked = 0;
  for (std::size_t i = 1; i < seen.size(); ++i)
    if (seen[i - 1].row == grid.GetNumRows() - 1) {
      EXPECT_EQ(seen[i].state, m_fresh) << "call " << i;
      ++checked;
    }
  // Column 0 before the copy, columns 0 to 2 after it (3 is the last).
  EXPECT_GE(checked, 4);
}

// A cell's drawing that repaints other cells at once does not disturb the
// DC it is drawing on.
TEST_F(RepaintBatchTest, RepaintFromInsideADrawingGetsADCOfItsOwn) {
  StateLeavingGrid& grid = MakeStateGrid();
  grid.m_nestedRow = 1;
  grid.m_nestedCol = 1;
  grid.InvalidateRect(nullptr, TRUE);
  Paint();
  EXPECT_EQ(grid.m_nestedRow, -1) << "the nested repaint ran";
  EXPECT_TRUE(grid.m_markKept);
}

}  // namespace
