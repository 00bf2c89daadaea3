// The grid's figures for comparison with other grids, on one geometry: a
// 1280x800 grid window with one fixed row 32 px high and one fixed column
// 80 px wide, body rows of 24 px and columns of 100 px, cell texts like
// "r123c4", N rows by 20 columns for N = 1,000, 100,000 and 1,000,000.
//
//   Populate   size the table, SetCellText into every cell, read every cell
//              back; time per cell and resident bytes per cell
//   Paint      one full WM_PAINT (off-screen buffer, text rasterised, copied
//              to the window's surface and presented)
//   LineDown   one SB_LINEDOWN from the top with the repaint it causes
//   OpenListColumn  a grid of N rows whose column 1 is a drop-list column
//              (every body cell holds a drop list, a child window of its
//              own), made and drawn as the control's set-up does, for N up
//              to 32,767: the window layer's cost must follow what is on
//              screen, not the number of windows
//   SelectAll  Ctrl+A at the top and at the bottom of 1,000,000 rows by 4
//   SelectAllTop/Bottom  the same on the N x 20 grids, the current cell in the
//              first row (top) or
//              the last row scrolled into view (bottom), with its repaint
//   Automation SetCellContents into every body cell through the control's
//              IDispatch::Invoke, as a host writes them; the interface's
//              rows are 16-bit, so a control has at most 32,767 rows
//
// The populated grids stay alive for the later benchmarks, so that the
// memory figure is not flattered by pages freed from an earlier grid.
#include "control/KelGridCtrl.h"
#include "grid/GridCtrl.h"

#include <platform/Automation.h>
#include <platform/Backend.h>
#include <platform/HeadlessBackend.h>
#include <platform/Keys.h>
#include <platform/User.h>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 800;
constexpr int kColumns = 20;
constexpr int kFixedRowHeight = 32;
constexpr int kFixedColWidth = 80;
constexpr int kRowHeight = 24;
constexpr int kColWidth = 100;
constexpr const char* kParentClass = "GridBenchParent";

// "r<row>c<col>" into `text`, without the cost of printf in the figures.
void CellText(char* text, int row, int col) {
  auto digits = [](char* out, int n) {
    char reversed[12];
    int k = 0;
    do reversed[k++] = static_cast<char>('0' + n % 10);
    while ((n /= 10) != 0);
    while (k > 0) *out++ = reversed[--k];
    return out;
  };
  char* out = text;
  *out++ = 'r';
  out = digits(out, row);
  *out++ = 'c';
  out = digits(out, col);
  *out = '\0';
}

long ResidentBytes() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * sysconf(_SC_PAGESIZE);
}

// Each grid has a top-level window of its own, so that no grid hides
// another one.
kel::HeadlessBackend* g_backend = nullptr;

HWND NewParent() {
  static const bool registered = [] {
    g_backend = kel::HeadlessBackend::Install();
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = kParentClass;
    return RegisterClass(&wc) != 0;
  }();
  if (!registered) return nullptr;
  return CreateWindowEx(0, kParentClass, "grid bench", WS_POPUP | WS_VISIBLE, 0, 0, kWindowWidth, kWindowHeight,
                        nullptr, nullptr, nullptr, nullptr);
}

struct PopulatedGrid {
  HWND parent = nullptr;
  std::unique_ptr<CGridCtrl> grid;
  double populateSeconds = 0;
  double readSeconds = 0;
  long residentBytes = 0;
};

std::map<int, PopulatedGrid>& Grids() {
  static std::map<int, PopulatedGrid> grids;
  return grids;
}

void Paint(CGridCtrl& grid) {
  UpdateWindow(grid.GetSafeHwnd());
  kel::PresentDirtyWindows();
}

PopulatedGrid BuildGrid(int rows) {
  PopulatedGrid result;
  result.parent = NewParent();
  using Clock = std::chrono::steady_clock;
  const long residentBefore = ResidentBytes();
  const auto start = Clock::now();

  result.grid = std::make_unique<CGridCtrl>(rows, kColumns, 1, 1);
  CGridCtrl& grid = *result.grid;
  grid.Create(CRect(0, 0, kWindowWidth, kWindowHeight), CWnd::FromHandle(result.parent), 3424, WS_CHILD | WS_VISIBLE);
  grid.SetHeightOfRow(0, kFixedRowHeight);
  for (int i = 1; i < rows; ++i) grid.SetHeightOfRow(i, kRowHeight);
  grid.SetWidthOfColumn(0, kFixedColWidth);
  for (int j = 1; j < kColumns; ++j) grid.SetWidthOfColumn(j, kColWidth);
  grid.RecalcScrollBars();

  char text[32];
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < kColumns; ++j) {
      CellText(text, i, j);
      grid.SetCellText(i, j, text);
    }
  const auto populated = Clock::now();

  long length = 0;
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < kColumns; ++j) length += grid.GetCellText(i, j).GetLength();
  benchmark::DoNotOptimize(length);
  const auto read = Clock::now();

  result.residentBytes = ResidentBytes() - residentBefore;
  result.populateSeconds = std::chrono::duration<double>(populated - start).count();
  result.readSeconds = std::chrono::duration<double>(read - populated).count();
  Paint(grid);
  return result;
}

void DropGrid(int rows) {
  auto found = Grids().find(rows);
  if (found == Grids().end()) return;
  found->second.grid.reset();
  DestroyWindow(found->second.parent);
  Grids().erase(found);
}

CGridCtrl& GridOf(int rows) {
  auto& grids = Grids();
  auto found = grids.find(rows);
  if (found == grids.end()) found = grids.emplace(rows, BuildGrid(rows)).first;
  return *found->second.grid;
}

void BM_Populate(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const double cells = static_cast<double>(rows) * kColumns;
  for (auto _ : state) {
    DropGrid(rows);
    PopulatedGrid built = BuildGrid(rows);
    state.SetIterationTime(built.populateSeconds + built.readSeconds);
    state.counters["populate_ns_per_cell"] = built.populateSeconds * 1e9 / cells;
    state.counters["read_ns_per_cell"] = built.readSeconds * 1e9 / cells;
    state.counters["bytes_per_cell"] = static_cast<double>(built.residentBytes) / cells;
    Grids().emplace(rows, std::move(built));
  }
  state.counters["cells"] = cells;
}

int ShownBodyCells(CGridCtrl& grid) {
  const CGridCellSpan shown = grid.GetShownSpan();
  return shown.GetCellCount();
}

void BM_Paint(benchmark::State& state) {
  CGridCtrl& grid = GridOf(static_cast<int>(state.range(0)));
  grid.WriteScrollPos(SB_VERT, 0, TRUE);
  Paint(grid);
  for (auto _ : state) {
    grid.InvalidateRect(nullptr, TRUE);
    Paint(grid);
  }
  const int cells = ShownBodyCells(grid);
  state.counters["shown_cells"] = cells;
  state.counters["time_per_shown_cell"] =
      benchmark::Counter(cells, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_LineDown(benchmark::State& state) {
  CGridCtrl& grid = GridOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    grid.WriteScrollPos(SB_VERT, 0, TRUE);
    grid.InvalidateRect(nullptr, TRUE);
    Paint(grid);
    state.ResumeTiming();

    grid.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    Paint(grid);
  }
}

// A drop-list column of `rows` cells, created and drawn once.
void BM_OpenListColumn(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  CStringArray items;
  for (const char* item : {"Taxpayer", "Spouse  ", "Both"}) items.Add(item);
  for (auto _ : state) {
    HWND parent = NewParent();
    const auto start = std::chrono::steady_clock::now();
    {
      CGridCtrl grid(rows, 3, 1, 1);
      grid.Create(CRect(0, 0, kWindowWidth, kWindowHeight), CWnd::FromHandle(parent), 3424, WS_CHILD | WS_VISIBLE);
      for (int j = 0; j < 3; ++j) grid.SetWidthOfColumn(j, kColWidth);
      grid.RecalcScrollBars();
      for (int i = 1; i < rows; ++i) grid.MakeListCell(i, 1, &items);
      Paint(grid);
      state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
      grid.DestroyWindow();
    }
    DestroyWindow(parent);
  }
  state.counters["windows"] = rows - 1;
}

// Ctrl+A on a 1,000,000 by 4 grid scrolled to the top (0) or the bottom
// (1): every body cell is selected and its box invalidated where shown, so
// the time is the same wherever the view stands.
void BM_SelectAll(benchmark::State& state) {
  constexpr int kSelectAllRows = 1000000;
  constexpr int kSelectAllCols = 4;
  static PopulatedGrid tall;
  if (tall.grid == nullptr) {
    tall.parent = NewParent();
    tall.grid = std::make_unique<CGridCtrl>(kSelectAllRows, kSelectAllCols, 1, 1);
    tall.grid->Create(CRect(0, 0, kWindowWidth, kWindowHeight), CWnd::FromHandle(tall.parent), 3424,
                      WS_CHILD | WS_VISIBLE);
  }
  CGridCtrl& grid = *tall.grid;
  auto* headless = static_cast<kel::HeadlessBackend*>(kel::CurrentBackend());
  for (auto _ : state) {
    state.PauseTiming();
    grid.ClearSelection();
    const bool bottom = state.range(0) == 1;
    grid.SendMessage(WM_VSCROLL, bottom ? SB_BOTTOM : SB_TOP, 0);
    // Keys act from the current cell.
    grid.SetCurrentCell(bottom ? kSelectAllRows - 1 : 1, 1);
    grid.SetFocus();
    Paint(grid);
    state.ResumeTiming();

    headless->KeyDown(VK_CONTROL);
    headless->Key('A');
    headless->KeyUp(VK_CONTROL);
    Paint(grid);
  }
  state.counters["first_shown_row"] = grid.GetFirstScrolledCell().nRow;
  state.counters["selected"] = static_cast<double>(grid.m_mapSelected.GetCount());
  if (state.range(0) == 1) {  // the last case
    tall.grid.reset();
    DestroyWindow(tall.parent);
  }
}

// Ctrl+A from the current cell, typed through the backend's input, and the
// repaint it causes; the selection is cleared again untimed.
void SelectAll(benchmark::State& state, bool atBottom) {
  CGridCtrl& grid = GridOf(static_cast<int>(state.range(0)));
  kel::HeadlessBackend* backend = g_backend;
  grid.SetFocus();
  if (atBottom) {
    grid.SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
    grid.SetCurrentCell(grid.GetNumRows() - 1, 1);
  } else {
    grid.SendMessage(WM_VSCROLL, SB_TOP, 0);
    grid.SetCurrentCell(1, 1);
  }
  Paint(grid);
  for (auto _ : state) {
    backend->KeyDown(VK_CONTROL);
    backend->Key('A');
    Paint(grid);
    state.PauseTiming();
    backend->KeyUp(VK_CONTROL);
    grid.ClearSelection();
    Paint(grid);
    state.ResumeTiming();
  }
  grid.SetCurrentCell(-1, -1);
  grid.SendMessage(WM_VSCROLL, SB_TOP, 0);
  Paint(grid);
}

void BM_SelectAllTop(benchmark::State& state) { SelectAll(state, false); }
void BM_SelectAllBottom(benchmark::State& state) { SelectAll(state, true); }

// Writes under the test programs' own registry folder, not the user's.
void IsolateRegistry() {
  static const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("kelgrid-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  setenv("KELGRID_REGISTRY", dir.c_str(), 1);
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  });
}

HRESULT Invoke(IDispatch* disp, DISPID id, WORD flags, VARIANT* args, UINT count) {
  DISPID putId = DISPID_PROPERTYPUT;
  DISPPARAMS params{args, nullptr, count, 0};
  if (flags == DISPATCH_PROPERTYPUT) {
    params.rgdispidNamedArgs = &putId;
    params.cNamedArgs = 1;
  }
  UINT argErr = 0;
  return disp->Invoke(id, GUID_NULL, LOCALE_USER_DEFAULT, flags, &params, nullptr, nullptr, &argErr);
}

DISPID IdOf(IDispatch* disp, const char* name) {
  DISPID id = DISPID_UNKNOWN;
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  disp->GetIDsOfNames(GUID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  return id;
}

HRESULT PutShort(IDispatch* disp, const char* name, int value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I2;
  v.iVal = static_cast<SHORT>(value);
  return Invoke(disp, IdOf(disp, name), DISPATCH_PROPERTYPUT, &v, 1);
}

void BM_AutomationPopulate(benchmark::State& state) {
  const int rows = static_cast<int>(std::min<int64_t>(state.range(0), 32767));
  const double cells = static_cast<double>(rows - 1) * (kColumns - 1);
  HWND form = NewParent();
  for (auto _ : state) {
    auto* ctrl = new CKelGridCtrl;
    ctrl->ExternalAddRef();
    IDispatch* disp = ctrl->GetIDispatch(FALSE);
    PutShort(disp, "NumRows", rows);
    PutShort(disp, "NumCols", kColumns);
    const RECT pos{0, 0, kWindowWidth, kWindowHeight};
    ctrl->DoVerb(OLEIVERB_INPLACEACTIVATE, form, &pos);
    HDC dc = GetDC(form);
    ctrl->Draw(dc, &pos, nullptr);
    ReleaseDC(form, dc);
    const DISPID setCellContents = IdOf(disp, "SetCellContents");

    // Arguments in DISPPARAMS order: contents, column, row.
    VARIANT args[3];
    for (VARIANT& v : args) VariantInit(&v);
    args[1].vt = VT_I2;
    args[2].vt = VT_I2;
    char text[32];
    const auto start = std::chrono::steady_clock::now();
    for (int i = 1; i < rows; ++i)
      for (int j = 1; j < kColumns; ++j) {
        CellText(text, i, j);
        args[0].vt = VT_BSTR;
        args[0].bstrVal = SysAllocString(text);
        args[1].iVal = static_cast<SHORT>(j);
        args[2].iVal = static_cast<SHORT>(i);
        Invoke(disp, setCellContents, DISPATCH_METHOD, args, 3);
        VariantClear(&args[0]);
      }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    state.counters["automation_ns_per_cell"] = seconds * 1e9 / cells;
    ctrl->ExternalRelease();
  }
  DestroyWindow(form);
  state.counters["rows"] = rows;
}

void Sizes(benchmark::internal::Benchmark* b) { b->Arg(1000)->Arg(100000)->Arg(1000000); }

}  // namespace

BENCHMARK(BM_Populate)->Apply(Sizes)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paint)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineDown)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenListColumn)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(8000)
    ->Arg(32767)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectAll)->Arg(0)->Arg(1)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectAllTop)->Apply(Sizes)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectAllBottom)->Apply(Sizes)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutomationPopulate)->Arg(1000)->Arg(32767)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The grids and their parent windows go before the window layer's own
// statics do.
int main(int argc, char** argv) {
  IsolateRegistry();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (auto& [rows, built] : Grids()) {
    built.grid.reset();
    DestroyWindow(built.parent);
  }
  Grids().clear();
  return 0;
}
