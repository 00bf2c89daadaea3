// Set-up and typing costs that once grew with the square of the input, at
// sizes 1,000 / 10,000 / 32,767 (or as noted), so that growth is visible:
//
//   OpenListColumnForm     a form whose grid has one drop-list column of N rows
//   OpenItemColumnsForm    a form with N columns, each a drop list with items
//   OpenLargestGrid        N rows by 21 columns (32767 x 21 is the largest)
//   TypeIntoEdit           N characters typed one by one into an edit control
//   DrawTextEndEllipsis    one line of N characters cut with DT_END_ELLIPSIS
//
// Each opening loads the control from its property bag as the host does,
// activates it in a window and draws it once (the first draw sets the grid
// up). Figures come from a Release build (see CMakeLists.txt).
#include "PropertyBag.h"
#include "control/KelGridCtrl.h"
#include "support/HeadlessForm.h"

#include <platform/Controls.h>
#include <platform/Gdi.h>
#include <platform/HeadlessBackend.h>
#include <platform/PropExchange.h>
#include <platform/User.h>

#include <benchmark/benchmark.h>
#include <string>

namespace {

using kel::host::FormControl;
using kel::host::Literal;

kel::HeadlessBackend& Headless() { return kel::test::PrivateHeadless(); }
HWND Form() { return kel::test::HeadlessFormWindow(); }

void Add(FormControl& control, const std::string& key, Literal value) {
  control.properties.push_back({key, std::move(value)});
}

void AddDropListColumn(FormControl& control, int col, int items) {
  const std::string prefix = "Column" + std::to_string(col);
  Add(control, prefix + "CellType", Literal::Integer(2));
  Add(control, prefix + "Width", Literal::Integer(60));
  Add(control, prefix + "Desc", Literal::String("List " + std::to_string(col)));
  Add(control, prefix + "NumDropListItems", Literal::Integer(items));
  for (int j = 0; j < items; ++j) Add(control, prefix + "DropListItem" + std::to_string(j), Literal::String("Item"));
}

// Loads, activates and draws the control described by the form lines.
void Open(benchmark::State& state, const FormControl& control) {
  Form();
  for (auto _ : state) {
    auto* ctrl = new CKelGridCtrl;
    ctrl->ExternalAddRef();
    kel::PropertyBag bag;
    kel::host::FillPropertyBag(control, &bag);
    ctrl->Load(&bag);
    const RECT pos{0, 0, 640, 480};
    ctrl->DoVerb(OLEIVERB_INPLACEACTIVATE, Form(), &pos);
    HDC dc = GetDC(Form());
    ctrl->Draw(dc, &pos, nullptr);
    ReleaseDC(Form(), dc);
    Headless().Pump();
    state.PauseTiming();
    ctrl->DoVerb(OLEIVERB_HIDE, nullptr, nullptr);
    ctrl->ExternalRelease();
    Headless().Pump();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}

void OpenListColumnForm(benchmark::State& state) {
  FormControl control;
  Add(control, "NumRows", Literal::Integer(static_cast<int>(state.range(0))));
  Add(control, "NumCols", Literal::Integer(2));
  AddDropListColumn(control, 1, 3);
  Open(state, control);
}

void OpenItemColumnsForm(benchmark::State& state) {
  FormControl control;
  const int cols = static_cast<int>(state.range(0));
  Add(control, "NumRows", Literal::Integer(2));
  Add(control, "NumCols", Literal::Integer(cols));
  for (int col = 1; col < cols; ++col) AddDropListColumn(control, col, 2);
  Open(state, control);
}

void OpenLargestGrid(benchmark::State& state) {
  FormControl control;
  Add(control, "NumRows", Literal::Integer(static_cast<int>(state.range(0))));
  Add(control, "NumCols", Literal::Integer(21));
  Open(state, control);
}

void TypeIntoEdit(benchmark::State& state) {
  Form();
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    HWND edit = CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 300, 24, Form(), nullptr,
                               nullptr, nullptr);
    SendMessage(edit, EM_LIMITTEXT, 0, 0);
    SetFocus(edit);
    state.ResumeTiming();
    for (int i = 0; i < count; ++i) {
      SendMessage(edit, WM_CHAR, 'a' + i % 26, 0);
      if (i % 64 == 0) UpdateWindow(edit);
    }
    UpdateWindow(edit);
    state.PauseTiming();
    DestroyWindow(edit);
    state.ResumeTiming();
  }
  state.SetComplexityN(count);
}

void DrawTextEndEllipsis(benchmark::State& state) {
  Form();
  const std::string text(static_cast<std::size_t>(state.range(0)), 'x');
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 200, 40);
  HGDIOBJ old = SelectObject(dc, bitmap);
  for (auto _ : state) {
    RECT rect{0, 0, 200, 40};
    benchmark::DoNotOptimize(DrawText(dc, text.c_str(), static_cast<int>(text.size()), &rect,
                                      DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX));
  }
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  state.SetComplexityN(state.range(0));
}

// Each set-up case at three sizes, once each, with its growth fitted.
void ThreeSizesOnce(benchmark::internal::Benchmark* b) {
  b->Arg(1000)->Arg(10000)->Arg(32767)->Unit(benchmark::kMillisecond)->Iterations(1)->Complexity();
}

}  // namespace

BENCHMARK(OpenListColumnForm)->Apply(ThreeSizesOnce);
BENCHMARK(OpenItemColumnsForm)->Apply(ThreeSizesOnce);
BENCHMARK(OpenLargestGrid)->Apply(ThreeSizesOnce);
BENCHMARK(TypeIntoEdit)->Apply(ThreeSizesOnce);
BENCHMARK(DrawTextEndEllipsis)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMicrosecond)->Complexity();

BENCHMARK_MAIN();
