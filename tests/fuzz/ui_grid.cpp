// Random input to the W-2 form's grid (text, check-box and drop-list cells)
// on the headless backend: clicks, drags, keys, typing, the wheel and time.
// After every event the grid is alive, its current cell and selection lie in
// the grid, and the focus is on a window that exists.
#include "support/FuzzBytes.h"
#include "support/FuzzCheck.h"
#include "support/HeadlessForm.h"

#include "FormFile.h"
#include "PropertyBag.h"
#include "control/KelGridCtrl.h"

#include <platform/Keys.h>
#include <platform/PropExchange.h>
#include <platform/User.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// The top-level window and the in-place rectangle both have this size, and the random points reach
// 4 pixels beyond it on each side, so edges and near misses get hit too.
constexpr int kWidth = 624, kHeight = 184;

// The form file is read on the first call and kept until the process ends, so the returned
// reference stays good across runs. front() needs the form to hold at least one control.
const kel::host::FormControl& W2Grid() {
  static const kel::host::Form form = [] {
    kel::host::Form f;
    std::string error;
    FUZZ_CHECK(kel::host::LoadFormFile(std::string(KELGRID_SOURCE_DIR) + "/examples/w2.kgf", &f, &error));
    return f;
  }();
  return form.controls.front();
}

// Pick takes a byte modulo the table size: with 21 entries, byte 25 gives index 4, VK_LEFT. Adding
// or reordering entries changes what stored inputs replay.
const UINT kKeys[] = {VK_TAB,  VK_RETURN, VK_ESCAPE, VK_SPACE, VK_LEFT, VK_RIGHT, VK_UP,
                      VK_DOWN, VK_PRIOR,  VK_NEXT,   VK_HOME,  VK_END,  VK_F2,    VK_F4,
                      VK_BACK, VK_DELETE, 'A',       'C',      'V',     'X',      '1'};
// The index here is also the bit number in held, so the literal bounds 2 and 3 below must follow
// the length of this table.
const UINT kModifiers[] = {VK_SHIFT, VK_CONTROL, VK_MENU};
const char* const kTexts[] = {"a", "12", "Spouse", "T", " ", "\xc3\xa9", "\xff", "\t", "\r", "x\ny"};

void CheckInvariants(CKelGridCtrl* ctrl) {
  CGridCtrl& grid = ctrl->m_grid;
  HWND hwnd = grid.GetSafeHwnd();
  FUZZ_CHECK(hwnd != nullptr && IsWindow(hwnd));
  const CGridCellRef current = grid.GetCurrentCell();
  FUZZ_CHECK(current.nRow >= -1 && current.nRow < grid.GetNumRows());
  FUZZ_CHECK(current.nCol >= -1 && current.nCol < grid.GetNumCols());
  const CGridCellSpan span = grid.GetSelectedSpan();
  if (grid.IsValidSpan(span)) {
    FUZZ_CHECK(span.nMinRow <= span.nMaxRow && span.nMaxRow < grid.GetNumRows());
    FUZZ_CHECK(span.nMinCol <= span.nMaxCol && span.nMaxCol < grid.GetNumCols());
  }
  HWND focus = GetFocus();
  FUZZ_CHECK(focus == nullptr || IsWindow(focus));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kel::HeadlessBackend& headless = kel::test::PrivateHeadless();
  // Just the grid's size: painting pixels nobody looks at only slows the runs.
  static HWND form = kel::test::MakeHeadlessTopLevel(kWidth, kHeight);
  auto* ctrl = new CKelGridCtrl;
  ctrl->ExternalAddRef();
  kel::PropertyBag bag;
  kel::host::FillPropertyBag(W2Grid(), &bag);
  FUZZ_CHECK(SUCCEEDED(ctrl->Load(&bag)));
  const RECT pos{0, 0, kWidth, kHeight};
  FUZZ_CHECK(ctrl->DoVerb(OLEIVERB_INPLACEACTIVATE, form, &pos) == S_OK);
  HDC dc = GetDC(form);
  ctrl->Draw(dc, &pos, nullptr);
  ReleaseDC(form, dc);
  HWND grid = ctrl->m_grid.GetSafeHwnd();
  // Key and Type are called without a window, unlike the mouse events, so the grid is given the
  // focus first.
  SetFocus(grid);

  fuzz::FuzzBytes in(data, size);
  int held = 0;  // modifiers pressed and not yet released, as a bit set
  // Input is tested for its end between events, not within one: an event that runs out of bytes is
  // finished with zeros.
  for (int step = 0; step < 48 && !in.Empty(); ++step) {
    // x spans 633 values and takes four bytes, y spans 193 and takes one. Both are read even for
    // events that have no position.
    const int x = in.Range(-4, kWidth + 4), y = in.Range(-4, kHeight + 4);
    switch (in.Range(0, 9)) {
      case 0:
        headless.Click(grid, x, y);
        break;
      case 1:
        headless.DoubleClick(grid, x, y);
        break;
      case 2:
        headless.MouseDown(grid, x, y);
        headless.MouseMove(grid, in.Range(-4, kWidth + 4), in.Range(-4, kHeight + 4));
        headless.MouseUp(grid, in.Range(-4, kWidth + 4), in.Range(-4, kHeight + 4));
        break;
      case 3:
      case 4:
        headless.Key(in.Pick(kKeys));
        break;
      case 5: {
        const int k = in.Range(0, 2);
        if (held & (1 << k))
          headless.KeyUp(kModifiers[k]);
        else
          headless.KeyDown(kModifiers[k]);
        // Picking the same modifier again releases it, so the events in between happen with it
        // held down.
        held ^= 1 << k;
        break;
      }
      case 6:
        headless.Type(in.Flag() ? std::string(in.Pick(kTexts)) : in.String(6));
        break;
      case 7:
        // 120 is one wheel notch and 30 a part of one: the values run from -360 to 390.
        headless.Wheel(grid, x, y, in.Range(-3, 3) * 120 + (in.Flag() ? 30 : 0));
        break;
      case 8:
        headless.Advance(static_cast<DWORD>(in.Range(1, 600)));
        break;
      case 9:
        headless.Click(grid, x, y, in.Flag() ? kel::MouseButton::Right : kel::MouseButton::Left);
        break;
    }
    CheckInvariants(ctrl);
  }
  for (int k = 0; k < 3; ++k)
    if (held & (1 << k)) headless.KeyUp(kModifiers[k]);
  headless.Pump();
  ctrl->DoVerb(OLEIVERB_HIDE, nullptr, nullptr);
  ctrl->ExternalRelease();
  headless.Pump();
  return 0;
}
