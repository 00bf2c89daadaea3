// Pasting text into the grid: any clipboard text pastes without harm at any
// cell, and copying the grid, pasting that copy back and copying again gives
// the same text (a copy is a paste's fixed point).
#include "support/FuzzBytes.h"
#include "support/FuzzCheck.h"
#include "support/HeadlessForm.h"

#include "grid/GridCtrl.h"

#include <platform/Clipboard.h>
#include <platform/User.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

constexpr UINT kGridId = 3424;

std::string ClipboardText() {
  std::string text;
  if (!kel::test::PrivateHeadless().GetClipboardText(&text)) return {};
  return text;
}

void CopyAll(CGridCtrl& grid) {
  grid.SelectAllCells();
  grid.CopySelection();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kel::test::HeadlessFormWindow();
  fuzz::FuzzBytes in(data, size);
  const int rows = in.Range(1, 12), cols = in.Range(1, 8);
  auto grid = std::make_unique<CGridCtrl>(rows, cols, in.Range(0, 1), in.Range(0, 1));
  FUZZ_CHECK(grid->Create(CRect(0, 0, 240, 120), CWnd::FromHandle(kel::test::HeadlessFormWindow()), kGridId,
                          WS_CHILD | WS_VISIBLE));
  const int pasteRow = in.Range(-1, rows), pasteCol = in.Range(-1, cols);
  kel::test::PrivateHeadless().SetClipboardText(std::string(in.Rest()));
  grid->PasteClipboard();
  grid->SetCurrentCell(pasteRow, pasteCol);
  grid->PasteClipboard();

  CopyAll(*grid);
  const std::string copied = ClipboardText();
  grid->SetCurrentCell(grid->GetNumFixedRows(), grid->GetNumFixedCols());
  grid->PasteClipboard();
  CopyAll(*grid);
  FUZZ_CHECK(ClipboardText() == copied);
  grid->DestroyWindow();
  return 0;
}
