// Removing rows or columns of a table whose body is selected as one block,
// with each allocation failing in turn: the table is never left half
// removed, and what remains is selected.
#include <platform/Exceptions.h>

#include <new>
#include <string>

#include "grid/GridTestSupport.h"
#include "support/AllocationFailure.h"

namespace gridtest {
namespace {

using kel::test::AllocationFailed;
using kel::test::FailAllocationAt;
using kel::test::StopFailingAtScopeEnd;

class GridSelectionOutOfMemoryTest : public GridWindowTest {
 protected:
  // 30 x 4 cells, every body cell selected.
  void MakeSelectedGrid() {
    MakeGrid(30, 4, 1, 1, 300, 200);
    for (int r = 1; r < 30; ++r)
      for (int c = 1; c < 4; ++c) m_grid->SetCellText(r, c, std::to_string(r * 10 + c).c_str());
    m_grid->SelectAllCells();
  }
  // Every cell of the table there with its text, and the body selected.
  void ExpectWholeAndSelected() {
    const int rows = m_grid->GetNumRows();
    const int cols = m_grid->GetNumCols();
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < cols; ++c) {
        CGridCellInfo info;
        info.iRow = r;
        info.iColumn = c;
        info.nMask = CIM_TEXT | CIM_STATE;
        ASSERT_TRUE(m_grid->GetCellInfo(&info)) << r << "," << c << " is gone";
        if (r == 0 || c == 0) continue;
        EXPECT_EQ(std::string(info.strText), std::to_string(r * 10 + c));
        EXPECT_TRUE(info.nState & CST_SELECTED) << r << "," << c;
      }
    }
    EXPECT_EQ(m_grid->m_mapSelected.GetCount(), (rows - 1) * (cols - 1));
  }
};

TEST_F(GridSelectionOutOfMemoryTest, RemovingRowsOrColumnsNeverStopsHalfWay) {
  for (bool rows : {true, false}) {
    int failures = 0;
    for (std::size_t n = 1;; ++n) {
      MakeSelectedGrid();
      {
        StopFailingAtScopeEnd stop;
        FailAllocationAt(n);
        try {
          if (rows)
            m_grid->SetNumRows(10);
          else
            m_grid->SetNumCols(2);
        } catch (CMemoryException* e) {
          e->Delete();
        } catch (const std::bad_alloc&) {
          // Repainting after the change may run out too: the table is whole.
        }
      }
      if (!AllocationFailed()) break;
      ++failures;
      SCOPED_TRACE(testing::Message() << (rows ? "rows" : "columns") << ", allocation " << n);
      const int count = rows ? m_grid->GetNumRows() : m_grid->GetNumCols();
      EXPECT_TRUE(count == (rows ? 30 : 4) || count == (rows ? 10 : 2)) << count;
      ExpectWholeAndSelected();
    }
    EXPECT_GT(failures, 0) << "splitting the block takes memory";
  }
}

}  // namespace
}  // namespace gridtest
