// The selection as a user makes and uses it (clicks with Shift and Ctrl,
// Ctrl+A, the keyboard, copy, cut and paste, a host writing cell states),
// step by step against the per-cell rules: a CST_SELECTED bit per cell and
// the map of the cells whose bit SetCellState set. After every step each
// cell's bit, the map, the selected span and the screen (against a full
// repaint) must agree with those rules.
#include <platform/Clipboard.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "grid/GridTestSupport.h"

namespace gridtest {
namespace {

using Cell = std::pair<int, int>;

// The per-cell rules, written out plainly.
class PerCellSelection {
 public:
  PerCellSelection(int rows, int cols) : m_rows(rows), m_cols(cols), m_bits(static_cast<size_t>(rows * cols)) {}

  bool Valid(int row, int col) const { return row >= 0 && row < m_rows && col >= 0 && col < m_cols; }
  bool Bit(int row, int col) const { return m_bits[Index(row, col)]; }
  const std::set<Cell>& Map() const { return m_map; }

  // SetCellState: the bit, and the map when the bit changes.
  void SetState(int row, int col, bool selected) {
    if (!Valid(row, col)) return;
    const bool was = Bit(row, col);
    if (was && !selected) m_map.erase({row, col});
    if (!was && selected) m_map.insert({row, col});
    m_bits[Index(row, col)] = selected;
  }
  // SetCellInfo with CIM_STATE: the bit alone.
  void SetBitApart(int row, int col, bool selected) { m_bits[Index(row, col)] = selected; }

  void SetSpan(int minRow, int minCol, int maxRow, int maxCol) {
    for (const Cell& c : std::set<Cell>(m_map))
      if (Valid(c.first, c.second)) SetState(c.first, c.second, false);
    for (const Cell& c : m_prev)
      if (Valid(c.first, c.second)) SetState(c.first, c.second, true);
    if (minRow < 0 || minCol < 0 || maxRow >= m_rows || maxCol >= m_cols || minRow > maxRow || minCol > maxCol) return;
    for (int r = minRow; r <= maxRow; ++r)
      for (int c = minCol; c <= maxCol; ++c)
        if (!Bit(r, c)) SetState(r, c, true);
  }
  void KeepForCtrl() { m_prev = m_map; }
  void ForgetKept() { m_prev.clear(); }

  CGridCellSpan Bounds() const {
    CGridCellSpan span(m_rows, m_cols, -1, -1);
    for (const Cell& c : m_map) {
      span.nMinRow = std::min(span.nMinRow, c.first);
      span.nMinCol = std::min(span.nMinCol, c.second);
      span.nMaxRow = std::max(span.nMaxRow, c.first);
      span.nMaxCol = std::max(span.nMaxCol, c.second);
    }
    return span;
  }

 private:
  size_t Index(int row, int col) const { return static_cast<size_t>(row * m_cols + col); }
  int m_rows, m_cols;
  std::vector<bool> m_bits;
  std::set<Cell> m_map, m_prev;
};

constexpr int kRows = 40;
constexpr int kCols = 5;
constexpr int kRowHeight = 20;
constexpr int kColWidth = 60;

// 40 x 5 cells, one heading row and column, of which 10 rows show beside
// the vertical scroll bar: cell (r, c) holds "r.c".
class GridSelectionPathsTest : public GridWindowTest {
 protected:
  void SetUp() override {
    GridWindowTest::SetUp();
    MakeGrid(kRows, kCols, 1, 1, kCols * kColWidth + GetSystemMetrics(SM_CXVSCROLL), 10 * kRowHeight);
    SetUniformSizes(kRowHeight, kColWidth);
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c) m_grid->SetCellText(r, c, Text(r, c).c_str());
    m_grid->SetFocus();
    m_headless->Pump();
  }
  void TearDown() override {
    for (UINT vk : {VK_SHIFT, VK_CONTROL})
      if (m_headless->Modifiers() != 0) m_headless->KeyUp(vk);
    CloseClipboard();
    GridWindowTest::TearDown();
  }

  static std::string Text(int r, int c) { return std::to_string(r) + "." + std::to_string(c); }

  void Click(int row, int col, std::initializer_list<UINT> modifiers = {}) {
    CRect box;
    CRect client;
    m_grid->GetClientRect(&client);
    ASSERT_TRUE(m_grid->GetCellBox(row, col, &box) && client.PtInRect(box.CenterPoint())) << row << "," << col;
    for (UINT m : modifiers) m_headless->KeyDown(m);
    m_headless->Click(m_grid->GetSafeHwnd(), box.CenterPoint().x, box.CenterPoint().y);
    for (UINT m : modifiers) m_headless->KeyUp(m);
  }
  void Key(UINT vk, std::initializer_list<UINT> modifiers = {}) {
    for (UINT m : modifiers) m_headless->KeyDown(m);
    m_headless->Key(vk);
    for (UINT m : modifiers) m_headless->KeyUp(m);
  }
  void HostState(int row, int col, UINT state) {
    CGridCellInfo info;
    info.iRow = row;
    info.iColumn = col;
    info.nMask = CIM_STATE;
    info.nState = state;
    ASSERT_TRUE(m_grid->SetCellInfo(&info));
    // Repainting is the caller's part.
    m_grid->RepaintCell(row, col);
  }
  std::string Clipboard() {
    std::string text;
    m_headless->GetClipboardText(&text);
    return text;
  }
  // The copy of the selection the per-cell rules give.
  std::string CopyOf(const PerCellSelection& model) {
    const CGridCellSpan span = model.Bounds();
    std::string text;
    for (int r = span.nMinRow; r <= span.nMaxRow; ++r) {
      for (int c = span.nMinCol; c <= span.nMaxCol; ++c) {
        if (model.Bit(r, c)) {
          const std::string value(m_grid->GetCellText(r, c));
          text += value.empty() ? " " : value;
        }
        if (c != span.nMaxCol) text += '\t';
      }
      if (r != span.nMaxRow) text += '\n';
    }
    return text;
  }

  CGridCellRef Current() const { return m_grid->GetCurrentCell(); }

  std::vector<COLORREF> Screen() {
    CRect client;
    m_grid->GetClientRect(&client);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < client.bottom; ++y)
      for (int x = 0; x < client.right; ++x) pixels.push_back(m_headless->ClientPixel(m_grid->GetSafeHwnd(), x, y));
    return pixels;
  }

  void ExpectAsPerCell(const PerCellSelection& model) {
    int differing = 0;
    for (int r = 0; r < kRows; ++r) {
      for (int c = 0; c < kCols; ++c) {
        CGridCellRef ref;
        const bool bit = (m_grid->GetCellState(r, c) & CST_SELECTED) != 0;
        CGridCellInfo info;
        info.iRow = r;
        info.iColumn = c;
        info.nMask = CIM_STATE;
        m_grid->GetCellInfo(&info);
        const bool inMap = m_grid->m_mapSelected.Lookup(GridCellKey(r, c), ref);
        if (bit != model.Bit(r, c) || ((info.nState & CST_SELECTED) != 0) != bit ||
            inMap != (model.Map().count({r, c}) != 0)) {
          if (++differing <= 5) ADD_FAILURE() << "cell " << r << "," << c << ": bit " << bit << ", in map " << inMap;
        }
      }
    }
    EXPECT_EQ(m_grid->m_mapSelected.GetCount(), static_cast<INT_PTR>(model.Map().size()));
    std::set<Cell> walked;
    for (POSITION pos = m_grid->m_mapSelected.GetStartPosition(); pos != nullptr;) {
      DWORD key = 0;
      CGridCellRef cell;
      m_grid->m_mapSelected.GetNextAssoc(pos, key, cell);
      EXPECT_EQ(key, GridCellKey(cell.nRow, cell.nCol));
      EXPECT_TRUE(walked.insert({cell.nRow, cell.nCol}).second) << "visited twice";
    }
    EXPECT_EQ(walked, model.Map());
    EXPECT_EQ(m_grid->GetSelectedSpan(), model.Bounds());

    // What the repaints left on the screen is what a full repaint draws.
    m_headless->Pump();
    const std::vector<COLORREF> shown = Screen();
    m_grid->Invalidate(TRUE);
    m_headless->Pump();
    EXPECT_TRUE(shown == Screen()) << "a cell was left unpainted";
  }
};

struct PathStep {
  const char* what;
  std::function<void()> act;
  std::function<void(PerCellSelection&)> expect;
};

TEST_F(GridSelectionPathsTest, EveryStepSelectsAsThePerCellRulesDo) {
  PerCellSelection model(kRows, kCols);
  const int last = kRows - 1;
  CGridCellRef from, to;
  auto all = [last](PerCellSelection& m) { m.SetSpan(1, 1, last, kCols - 1); };
  const PathStep steps[] = {
      {"click", [&] { Click(2, 2); }, [](auto& m) { m.ForgetKept(), m.SetSpan(2, 2, 2, 2); }},
      {"shift+click", [&] { Click(4, 3, {VK_SHIFT}); }, [](auto& m) { m.ForgetKept(), m.SetSpan(2, 2, 4, 3); }},
      {"ctrl+click", [&] { Click(6, 1, {VK_CONTROL}); }, [](auto& m) { m.KeepForCtrl(), m.SetSpan(6, 1, 6, 1); }},
      {"ctrl+shift+click",
       [&] {
         Click(7, 4, {VK_CONTROL, VK_SHIFT});
       },
       [](auto& m) { m.KeepForCtrl(), m.SetSpan(6, 1, 7, 4); }},
      {"ctrl+A keeps the ctrl cells", [&] { Key('A', {VK_CONTROL}); }, all},
      {"ctrl+click inside everything", [&] { Click(3, 3, {VK_CONTROL}); },
       [](auto& m) { m.KeepForCtrl(), m.SetSpan(3, 3, 3, 3); }},
      {"shift+down", [&] { Key(VK_DOWN, {VK_SHIFT}); }, [](auto& m) { m.ForgetKept(), m.SetSpan(3, 3, 4, 3); }},
      {"ctrl+A", [&] { Key('A', {VK_CONTROL}); }, all},
      {"the host clears a bit inside the block", [&] { HostState(5, 2, 0); },
       [](auto& m) { m.SetBitApart(5, 2, false); }},
      {"copy", [&] { Key('C', {VK_CONTROL}); }, [](auto&) {}},
      {"click leaves the cell without its bit in the map", [&] { Click(2, 2); },
       [](auto& m) { m.ForgetKept(), m.SetSpan(2, 2, 2, 2); }},
      {"ctrl+A takes it in again", [&] { Key('A', {VK_CONTROL}); }, all},
      {"click", [&] { Click(3, 3); }, [](auto& m) { m.ForgetKept(), m.SetSpan(3, 3, 3, 3); }},
      {"the host sets a bit outside", [&] { HostState(6, 2, CST_SELECTED); },
       [](auto& m) { m.SetBitApart(6, 2, true); }},
      {"ctrl+A leaves that cell out of the map", [&] { Key('A', {VK_CONTROL}); }, all},
      {"ctrl+click", [&] { Click(7, 1, {VK_CONTROL}); }, [](auto& m) { m.KeepForCtrl(), m.SetSpan(7, 1, 7, 1); }},
      {"click", [&] { Click(2, 1); }, [](auto& m) { m.ForgetKept(), m.SetSpan(2, 1, 2, 1); }},
      {"the host sets a bit inside the block", [&] { HostState(2, 1, CST_SELECTED | CST_FOCUSED); }, [](auto&) {}},
      // Where the view stands after a scroll is the scrolling's business:
      // these steps take their cells from the view.
      {"page down", [&] { Key(VK_NEXT); },
       [&](auto& m) { m.ForgetKept(), m.SetSpan(Current().nRow, 1, Current().nRow, 1); }},
      {"shift+click at the foot of the view",
       [&] {
         from = Current();
         to = CGridCellRef(m_grid->GetWhollyShownSpan().nMaxRow, 3);
         Click(to.nRow, to.nCol, {VK_SHIFT});
       },
       [&](auto& m) { m.ForgetKept(), m.SetSpan(from.nRow, from.nCol, to.nRow, to.nCol); }},
      {"the wheel scrolls part of the block away",
       [&] {
         m_headless->Wheel(m_grid->GetSafeHwnd(), 10, 30, -120);
         m_headless->Pump();
       },
       [](auto&) {}},
      {"click deselects it",
       [&] {
         to = CGridCellRef(m_grid->GetWhollyShownSpan().nMaxRow, 2);
         Click(to.nRow, to.nCol);
       },
       [&](auto& m) { m.ForgetKept(), m.SetSpan(to.nRow, to.nCol, to.nRow, to.nCol); }},
      {"shift+end reaches the last row", [&] { Key(VK_END, {VK_SHIFT}); },
       [&](auto& m) { m.ForgetKept(), m.SetSpan(to.nRow, to.nCol, last, to.nCol); }},
      {"ctrl+A at the bottom", [&] { Key('A', {VK_CONTROL}); }, all},
      {"home", [&] { Key(VK_HOME); }, [&](auto& m) { m.ForgetKept(), m.SetSpan(1, to.nCol, 1, to.nCol); }},
  };
  for (const PathStep& step : steps) {
    SCOPED_TRACE(step.what);
    const std::string before = Clipboard();
    step.act();
    step.expect(model);
    ExpectAsPerCell(model);
    if (std::string(step.what) == "copy") {
      EXPECT_NE(Clipboard(), before);
      EXPECT_EQ(Clipboard(), CopyOf(model));
    }
  }
}

// Cut after Ctrl+A empties every cell of the map once, each announced
// before and after, and leaves nothing selected; paste into the selection
// deselects the cells it writes.
TEST_F(GridSelectionPathsTest, CutAndPasteOverTheWholeSelection) {
  PerCellSelection model(kRows, kCols);
  Click(3, 2);
  Key('A', {VK_CONTROL});
  model.SetSpan(1, 1, kRows - 1, kCols - 1);
  HostState(8, 3, 0);  // stays in the map, is not copied, but is cut
  model.SetBitApart(8, 3, false);
  const std::string copy = CopyOf(model);
  Notifications().clear();

  Key('X', {VK_CONTROL});
  EXPECT_EQ(Clipboard(), copy);
  std::set<Cell> begun, ended;
  for (const Notification& n : Notifications()) {
    if (n.code == static_cast<UINT>(LVN_BEGINLABELEDIT)) {
      EXPECT_TRUE(begun.insert({n.row, n.col}).second);
    }
    if (n.code == static_cast<UINT>(LVN_ENDLABELEDIT)) {
      EXPECT_TRUE(ended.insert({n.row, n.col}).second);
    }
  }
  EXPECT_EQ(begun, model.Map());
  EXPECT_EQ(ended, model.Map());
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kCols; ++c) {
      const bool cut = model.Map().count({r, c}) != 0;
      EXPECT_EQ(std::string(m_grid->GetCellText(r, c)), cut ? "" : Text(r, c)) << r << "," << c;
    }
  }
  for (const Cell& c : std::set<Cell>(model.Map())) model.SetState(c.first, c.second, false);
  ExpectAsPerCell(model);

  Key('A', {VK_CONTROL});
  model.SetSpan(1, 1, kRows - 1, kCols - 1);
  ASSERT_TRUE(m_headless->SetClipboardText("x\ty\nz"));
  Key('V', {VK_CONTROL});
  for (const Cell& c : {Cell{3, 2}, Cell{3, 3}, Cell{4, 2}}) model.SetState(c.first, c.second, false);
  EXPECT_EQ(std::string(m_grid->GetCellText(3, 3)), "y");
  EXPECT_EQ(std::string(m_grid->GetCellText(4, 2)), "z");
  ExpectAsPerCell(model);
}

// Pasting into a selected block deselects the cells written, a whole row of
// it included; the rest stays selected through copy, Ctrl-clicks that keep
// it and a cut.
TEST_F(GridSelectionPathsTest, PastedCellsLeaveTheBlockAndTheRestStaysSelected) {
  PerCellSelection model(kRows, kCols);
  auto paste = [&](const char* text, std::vector<Cell> written) {
    ASSERT_TRUE(m_headless->SetClipboardText(text));
    Key('V', {VK_CONTROL});
    for (const Cell& c : written) model.SetState(c.first, c.second, false);
  };
  const PathStep steps[] = {
      {"click", [&] { Click(3, 3); }, [](auto& m) { m.ForgetKept(), m.SetSpan(3, 3, 3, 3); }},
      {"shift+click up", [&] { Click(2, 1, {VK_SHIFT}); }, [](auto& m) { m.ForgetKept(), m.SetSpan(2, 1, 3, 3); }},
      {"paste over its first row and more",
       [&] {
         paste("a,b,c\ne", {{2, 1}, {2, 2}, {2, 3}, {3, 1}});
       },
       [](auto&) {}},
      {"copy", [&] { Key('C', {VK_CONTROL}); }, [](auto&) {}},
      {"ctrl+click keeps it", [&] { Click(7, 2, {VK_CONTROL}); },
       [](auto& m) { m.KeepForCtrl(), m.SetSpan(7, 2, 7, 2); }},
      {"ctrl+shift+click, a span larger than it",
       [&] {
         Click(9, 4, {VK_CONTROL, VK_SHIFT});
       },
       [](auto& m) { m.KeepForCtrl(), m.SetSpan(7, 2, 9, 4); }},
      {"copy", [&] { Key('C', {VK_CONTROL}); }, [](auto&) {}},
      {"paste into it",
       [&] {
         paste("x", {{9, 4}});
       },
       [](auto&) {}},
      {"ctrl+click inside", [&] { Click(4, 4, {VK_CONTROL}); },
       [](auto& m) { m.KeepForCtrl(), m.SetSpan(4, 4, 4, 4); }},
      {"click", [&] { Click(9, 1); }, [](auto& m) { m.ForgetKept(), m.SetSpan(9, 1, 9, 1); }},
  };
  for (const PathStep& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    step.expect(model);
    ExpectAsPerCell(model);
    if (std::string(step.what) == "copy") {
      EXPECT_EQ(Clipboard(), CopyOf(model));
    }
  }
  EXPECT_EQ(std::string(m_grid->GetCellText(3, 1)), "e");
}

// The cells kept by a Ctrl-click stay selected when the host clears the
// selection, also when the rows left of their block are all holes.
TEST_F(GridSelectionPathsTest, KeptBlockWhoseRemainingRowsAreHoles) {
  PerCellSelection model(kRows, kCols);
  Click(4, 3);
  Click(2, 1, {VK_SHIFT});
  ASSERT_TRUE(m_headless->SetClipboardText("a,b,c\nd,e,f"));
  Key('V', {VK_CONTROL});
  Click(6, 1, {VK_CONTROL});
  ASSERT_TRUE(m_grid->SetNumRows(4));  // the block's only selected row goes
  m_grid->ClearSelection();
  EXPECT_TRUE(m_grid->m_mapSelected.IsEmpty());
  EXPECT_EQ(m_grid->GetSelectedSpan(), CGridCellSpan(4, kCols, -1, -1));
  EXPECT_EQ(m_grid->m_mapSelected.GetStartPosition(), nullptr);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < kCols; ++c) EXPECT_FALSE(m_grid->GetCellState(r, c) & CST_SELECTED) << r << "," << c;
}

// Rows and columns removed after Ctrl+A leave the selection with their
// cells; cells that grow back in their place are not selected.
TEST_F(GridSelectionPathsTest, RemovedCellsLeaveTheSelectionAndComeBackUnselected) {
  PerCellSelection model(kRows, kCols);
  Click(2, 2);
  Key('A', {VK_CONTROL});
  model.SetSpan(1, 1, kRows - 1, kCols - 1);
  ASSERT_TRUE(m_grid->SetNumRows(20));
  ASSERT_TRUE(m_grid->SetNumCols(3));
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c)
      if (r >= 20 || c >= 3) model.SetState(r, c, false);
  EXPECT_EQ(m_grid->GetSelectedSpan(), CGridCellSpan(1, 1, 19, 2));
  ASSERT_TRUE(m_grid->SetNumRows(kRows));
  ASSERT_TRUE(m_grid->SetNumCols(kCols));
  SetUniformSizes(kRowHeight, kColWidth);
  ExpectAsPerCell(model);
}

// Scrolled down, with spans reaching into the heading row and column and
// off the screen: a change repaints the shown cells that left the selection
// and those of the new span, and nothing else.
TEST_F(GridSelectionPathsTest, RepaintsTheShownCellsOfTheOldAndNewSpans) {
  for (int k = 0; k < 10; ++k) m_grid->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  ASSERT_EQ(m_grid->GetFirstScrolledCell().nRow, 11);
  struct Case {
    CGridCellSpan before, after;
  } cases[] = {
      {{1, 1, 39, 4}, {12, 2, 13, 3}},   {{5, 1, 15, 2}, {-1, -1, -1, -1}}, {{0, 0, 14, 1}, {13, 1, 20, 4}},
      {{-1, -1, -1, -1}, {2, 2, 12, 3}}, {{2, 1, 30, 4}, {1, 2, 35, 3}},
  };
  auto inside = [](const CGridCellSpan& s, int r, int c) {
    return r >= s.nMinRow && r <= s.nMaxRow && c >= s.nMinCol && c <= s.nMaxCol;
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(testing::Message() << "from " << t.before.nMinRow << "," << t.before.nMinCol << " to "
                                    << t.after.nMinRow << "," << t.after.nMinCol);
    for (int r = 0; r < kRows; ++r) {
      for (int c = 0; c < kCols; ++c) {
        CRect box;
        if (!m_grid->IsCellShown(r, c) || !m_grid->GetCellBox(r, c, &box)) continue;
        m_grid->SetSelectionSpan(-1, -1, -1, -1);
        m_grid->SetSelectionSpan(t.before.nMinRow, t.before.nMinCol, t.before.nMaxRow, t.before.nMaxCol);
        ValidateRect(m_grid->GetSafeHwnd(), nullptr);
        m_grid->SetSelectionSpan(t.after.nMinRow, t.after.nMinCol, t.after.nMaxRow, t.after.nMaxCol);
        const bool expected = inside(t.after, r, c) || (inside(t.before, r, c) && !inside(t.after, r, c));
        EXPECT_EQ(IsAreaInvalid(CRect(box.left + 1, box.top + 1, box.right, box.bottom)) != 0, expected)
            << "cell " << r << "," << c;
      }
    }
  }
}

// Rows past 65535 share their 16-bit keys with rows below: the selection
// holds each cell by its own row, so Ctrl+A selects every body cell and
// clearing the selection clears every bit.
TEST(GridSelectionRowsPast65535Test, SelectAndClearEveryCell) {
  CGridCtrl grid(70000, 3, 1, 1);
  grid.SelectAllCells();
  EXPECT_EQ(grid.m_mapSelected.GetCount(), 69999 * 2);
  EXPECT_EQ(grid.GetSelectedSpan(), CGridCellSpan(1, 1, 69999, 2));
  grid.ClearSelection();
  EXPECT_TRUE(grid.m_mapSelected.IsEmpty());

  ASSERT_TRUE(grid.SetCellState(1, 1, CST_SELECTED));
  ASSERT_TRUE(grid.SetCellState(65537, 1, CST_SELECTED));
  EXPECT_EQ(grid.m_mapSelected.GetCount(), 2);
  EXPECT_EQ(grid.GetSelectedSpan(), CGridCellSpan(1, 1, 65537, 1));
  grid.ClearSelection();
  EXPECT_EQ(grid.GetCellState(1, 1), 0u) << "no highlight is left behind";
  EXPECT_EQ(grid.GetCellState(65537, 1), 0u);
}

}  // namespace
}  // namespace gridtest
