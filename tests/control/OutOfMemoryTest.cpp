// The control when memory runs out (allocations made to fail on purpose):
// an automation put that cannot grow the table returns E_OUTOFMEMORY and
// leaves the old table whole; loading and saving the W-2 form, with the
// failure walked over every allocation they make, either succeed completely
// or report E_OUTOFMEMORY, and leak nothing; a paint without memory for its
// buffer draws nothing and says nothing. Also: the persisted members hold
// their reset defaults before any load.
#include "ControlTestSupport.h"

#include "FormFile.h"
#include "support/AllocationFailure.h"

#include <platform/Afx.h>
#include <platform/AfxRes.h>
#include <platform/PropExchange.h>
#include <platform/User.h>

#include <string>

namespace controltest {
namespace {

using kel::test::AllocationFailed;
using kel::test::BytesHeld;
using kel::test::FailAllocationAbove;
using kel::test::FailAllocationAt;
using kel::test::StopFailingAllocations;
using kel::test::StopFailingAtScopeEnd;

// The W-2 form's property bag, as the host gives it to the control.
void FillW2Bag(kel::PropertyBag* bag) {
  kel::host::Form form;
  std::string error;
  ASSERT_TRUE(kel::host::LoadFormFile(std::string(KELGRID_SOURCE_DIR) + "/examples/w2.kgf", &form, &error)) << error;
  ASSERT_FALSE(form.controls.empty());
  for (const kel::host::FormProperty& p : form.controls[0].properties) {
    Variant v;
    switch (p.value.kind) {
      case kel::host::Literal::Kind::String:
        SetText(v, p.value.text.c_str());
        break;
      case kel::host::Literal::Kind::Integer:
        SetI4(v, p.value.number);
        break;
      case kel::host::Literal::Kind::Boolean:
        SetBool(v, p.value.flag);
        break;
    }
    ASSERT_EQ(bag->Write(p.key.c_str(), &v), S_OK);
  }
}

// The bag's entries as one text, to compare whole saves.
std::string BagText(const kel::PropertyBag& bag) {
  std::string text;
  for (int i = 0; i < bag.GetCount(); ++i) {
    Variant v;
    EXPECT_EQ(VariantChangeType(&v, &bag.GetValue(i), 0, VT_BSTR), S_OK);
    text += std::string(bag.GetName(i).GetString()) + "=" + (v.bstrVal ? v.bstrVal : "") + "\n";
  }
  return text;
}

// Reports are answered at once: a modal box would wait for a user.
int AnswerBox(HWND, LPCTSTR, LPCTSTR, UINT nType) { return kel::DefaultMessageBoxAnswer(nType); }

class OutOfMemoryTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    m_previousBox = kel::SetMessageBoxHandler(&AnswerBox);
  }
  void TearDown() override {
    StopFailingAllocations();
    kel::SetMessageBoxHandler(m_previousBox);
    ControlTest::TearDown();
  }
  kel::MessageBoxHandler m_previousBox = nullptr;
};

TEST_F(OutOfMemoryTest, CountPutThatCannotGrowTheTableReturnsOutOfMemoryAndKeepsTheOldOne) {
  for (const char* name : {"NumRows", "NumCols"}) {
    CKelGridCtrl* ctrl = MakeControl();
    ASSERT_EQ(ctrl->InitNew(), S_OK);
    ActivateAndDraw(ctrl);
    SetCellContents(ctrl, 4, 4, "kept");
    HRESULT hr;
    {
      StopFailingAtScopeEnd stop;
      FailAllocationAbove(2 * 1024 * 1024);  // room for some of the new cells only
      Variant big;
      SetI2(big, 32767);
      hr = PutProperty(Dispatch(ctrl), name, big);
    }
    EXPECT_EQ(hr, E_OUTOFMEMORY) << name;
    EXPECT_TRUE(AllocationFailed()) << name;
    EXPECT_EQ(ctrl->m_numRows, 5) << name;
    EXPECT_EQ(ctrl->m_numCols, 5) << name;
    EXPECT_EQ(ctrl->m_grid.GetNumRows(), 5) << name;
    EXPECT_EQ(ctrl->m_grid.GetNumCols(), 5) << name;
    EXPECT_EQ(ctrl->m_grid.GetCellFormat(5, 0), 0u) << name << ": no cell beyond the old table";
    EXPECT_EQ(CellContents(ctrl, 4, 4), "kept") << name;
    // The grid works on at its old size, and grows once memory is there.
    Variant ten;
    SetI2(ten, 10);
    EXPECT_EQ(PutProperty(Dispatch(ctrl), name, ten), S_OK) << name;
    EXPECT_EQ(CellContents(ctrl, 4, 4), "kept") << name;
  }
}

// Every allocation of the load is made to fail in turn: the load either
// reports E_OUTOFMEMORY or gives exactly the configuration of a load that
// had all the memory it wanted. Nothing is left behind either way.
TEST_F(OutOfMemoryTest, W2LoadFailingAtEachAllocationSucceedsWhollyOrReportsOutOfMemory) {
  kel::PropertyBag bag;
  FillW2Bag(&bag);
  auto saved = [](CKelGridCtrl* ctrl) {
    kel::PropertyBag out;
    EXPECT_EQ(ctrl->Save(&out, FALSE), S_OK);
    return BagText(out);
  };
  CKelGridCtrl* reference = MakeControl();
  ASSERT_EQ(reference->Load(&bag), S_OK);
  const std::string expected = saved(reference);

  int failures = 0;
  for (std::size_t n = 1;; ++n) {
    const std::size_t before = BytesHeld();
    auto* ctrl = new CKelGridCtrl;
    ctrl->ExternalAddRef();
    HRESULT hr;
    {
      StopFailingAtScopeEnd stop;
      FailAllocationAt(n);
      hr = ctrl->Load(&bag);
    }
    if (!AllocationFailed()) {
      EXPECT_EQ(hr, S_OK);
      ctrl->ExternalRelease();
      break;
    }
    ++failures;
    if (hr == S_OK) {
      EXPECT_EQ(saved(ctrl), expected) << "allocation " << n << " failed, yet the load said S_OK";
    } else {
      EXPECT_EQ(hr, E_OUTOFMEMORY) << "allocation " << n;
    }
    ctrl->ExternalRelease();
    CWnd::DeleteTempMap();
    EXPECT_LE(BytesHeld(), before) << "allocation " << n << " failed and the control leaked";
  }
  EXPECT_GT(failures, 50);
}

TEST_F(OutOfMemoryTest, W2SaveFailingAtEachAllocationSavesWhollyOrReportsOutOfMemory) {
  kel::PropertyBag bag;
  FillW2Bag(&bag);
  CKelGridCtrl* ctrl = MakeControl();
  ASSERT_EQ(ctrl->Load(&bag), S_OK);
  kel::PropertyBag full;
  ASSERT_EQ(ctrl->Save(&full, FALSE), S_OK);
  const std::string expected = BagText(full);

  for (std::size_t n = 1;; ++n) {
    HRESULT hr;
    std::string text;
    {
      kel::PropertyBag out;
      {
        StopFailingAtScopeEnd stop;
        FailAllocationAt(n);
        hr = ctrl->Save(&out, FALSE);
      }
      if (!AllocationFailed()) break;
      if (hr == S_OK) text = BagText(out);
    }
    if (hr == S_OK) {
      EXPECT_EQ(text, expected) << "allocation " << n << " failed, yet the save said S_OK";
    } else {
      EXPECT_EQ(hr, E_OUTOFMEMORY) << "allocation " << n;
    }
  }
}

TEST_F(OutOfMemoryTest, PaintWithoutMemoryForItsBufferDrawsNothingAndSaysNothing) {
  CKelGridCtrl* ctrl = MakeControl();
  ASSERT_EQ(ctrl->InitNew(), S_OK);
  ActivateAndDraw(ctrl);
  HWND grid = ctrl->m_grid.GetSafeHwnd();
  ASSERT_NE(grid, nullptr);
  const int boxes = kel::MessageBoxCount();
  // Room for the window system's own bookkeeping, not for a 400 x 300 buffer.
  for (std::size_t budget : {16u << 10, 64u << 10, 256u << 10}) {
    InvalidateRect(grid, nullptr, TRUE);
    {
      StopFailingAtScopeEnd stop;
      FailAllocationAbove(budget);
      UpdateWindow(grid);
    }
    EXPECT_EQ(kel::MessageBoxCount(), boxes) << budget;
    EXPECT_FALSE(GetUpdateRect(grid, nullptr, FALSE)) << budget << ": the failed paint does not come back";
  }
  // With memory again the grid paints as before.
  SetCellContents(ctrl, 1, 1, "after");
  UpdateWindow(grid);
  EXPECT_EQ(CellContents(ctrl, 1, 1), "after");
}

// Paste through the edit command, failing at each of its allocations in
// turn: the four cells take all their new values or keep all their old
// ones, every failure is reported, and the grid goes on working.
TEST_F(OutOfMemoryTest, W2PasteFailingAtEachAllocationPastesAllOrNothing) {
  kel::PropertyBag bag;
  FillW2Bag(&bag);
  CKelGridCtrl* ctrl = MakeControl();
  ASSERT_EQ(ctrl->Load(&bag), S_OK);
  ActivateAndDraw(ctrl, 624, 184);
  CGridCtrl& grid = ctrl->m_grid;
  const int cells[][2] = {{1, 1}, {1, 2}, {2, 1}, {2, 2}};
  auto contents = [&] {
    std::string all;
    for (const auto& c : cells) all += CellContents(ctrl, c[0], c[1]) + "|";
    return all;
  };
  ASSERT_TRUE(m_headless->SetClipboardText("Acme\t1000\nBeta\t2000"));

  int failures = 0;
  for (std::size_t n = 1;; ++n) {
    for (const auto& c : cells) SetCellContents(ctrl, c[0], c[1], "old");
    grid.SetCurrentCell(1, 1);
    const int boxes = kel::MessageBoxCount();
    {
      StopFailingAtScopeEnd stop;
      FailAllocationAt(n);
      grid.SendMessage(WM_COMMAND, ID_EDIT_PASTE, 0);
    }
    const std::string after = contents();
    if (!AllocationFailed()) {
      EXPECT_EQ(after, "Acme|1000|Beta|2000|");
      break;
    }
    ++failures;
    EXPECT_TRUE(after == "old|old|old|old|" || after == "Acme|1000|Beta|2000|") << "allocation " << n << ": " << after;
    EXPECT_LE(kel::MessageBoxCount(), boxes + 1) << "allocation " << n;
  }
  EXPECT_GT(failures, 5);
}

// Members nothing initialises would show the scribbled bytes.
TEST_F(OutOfMemoryTest, EmptyOrCutShortStreamLeavesThePropertiesAtTheirResetDefaults) {
  for (std::size_t keep : {std::size_t{0}, std::size_t{3}}) {
    kel::test::ScribbleNewBlocks(0xA5);
    auto* ctrl = new CKelGridCtrl;
    kel::test::ScribbleNewBlocks(0);
    ctrl->ExternalAddRef();
    m_controls.push_back(ctrl);
    kel::MemoryStream stream;
    {
      CKelGridCtrl* source = MakeControl();
      ASSERT_EQ(source->InitNew(), S_OK);
      ASSERT_EQ(source->Save(&stream, FALSE), S_OK);
    }
    stream.Truncate(keep);
    stream.Rewind();
    ctrl->Load(&stream);
    EXPECT_EQ(ctrl->m_numRows, CKelGridCtrl::kDefaultNumRows) << keep;
    EXPECT_EQ(ctrl->m_numCols, CKelGridCtrl::kDefaultNumCols) << keep;
    EXPECT_EQ(ctrl->m_colZeroIsFixed, CKelGridCtrl::kDefaultColZeroIsFixed) << keep;
    EXPECT_EQ(ctrl->m_fixedColHeight, CKelGridCtrl::kDefaultFixedColHeight) << keep;
  }
}

}  // namespace
}  // namespace controltest
