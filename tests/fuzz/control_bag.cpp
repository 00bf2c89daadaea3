// A control loaded from a form through the property bag: it loads any form's
// keys, draws, and what it saves becomes form lines that load into a new
// control which saves the same bag.
#include "support/FuzzCheck.h"
#include "support/HeadlessForm.h"

#include "FormFile.h"
#include "PropertyBag.h"
#include "control/KelGridCtrl.h"

#include <platform/PropExchange.h>
#include <platform/User.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Larger grids cost the window layer time per run (a child window per
// check-box or drop-list cell) without reaching other code; the benchmarks
// cover their size. Forms asking for more are not loaded.
constexpr int kMaxRowsOrCols = 200;
// Drawing is cheaper still below this.
constexpr int kMaxDrawnRowsOrCols = 60;

bool AsksForAHugeGrid(const kel::host::FormControl& control) {
  for (const auto& p : control.properties)
    if (p.key == "NumRows" || p.key == "NumCols") {
      // A text value is coerced to a number on loading.
      const long n = p.value.kind == kel::host::Literal::Kind::String ? std::strtol(p.value.text.c_str(), nullptr, 0)
                                                                      : p.value.number;
      if (n > kMaxRowsOrCols || n < -kMaxRowsOrCols) return true;
    }
  return false;
}

struct Control {
  Control() : ctrl(new CKelGridCtrl) { ctrl->ExternalAddRef(); }
  ~Control() {
    ctrl->DoVerb(OLEIVERB_HIDE, nullptr, nullptr);
    ctrl->ExternalRelease();
  }
  CKelGridCtrl* operator->() const { return ctrl; }
  CKelGridCtrl* ctrl;
};

void ActivateAndDraw(Control& control) {
  static HWND form = kel::test::MakeHeadlessTopLevel(240, 160);
  const RECT pos{0, 0, 240, 160};
  if (control->DoVerb(OLEIVERB_INPLACEACTIVATE, form, &pos) != S_OK) return;
  HDC dc = GetDC(form);
  control->Draw(dc, &pos, nullptr);
  ReleaseDC(form, dc);
  kel::test::PrivateHeadless().Pump();
}

std::string Describe(const kel::PropertyBag& bag) {
  std::vector<kel::host::FormProperty> lines;
  std::string error;
  FUZZ_CHECK(kel::host::PropertiesFromBag(bag, &lines, &error));
  std::string text;
  for (const auto& line : lines) text += line.key + " = " + kel::host::FormatLiteral(line.value) + "\n";
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kel::test::PrivateHeadless();
  kel::host::Form form;
  std::string error;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!kel::host::ParseForm(text, "fuzz.kgf", &form, &error) || form.controls.empty()) return 0;
  kel::host::FormControl& source = form.controls.front();
  if (AsksForAHugeGrid(source)) return 0;

  Control loaded;
  kel::PropertyBag bag;
  kel::host::FillPropertyBag(source, &bag);
  if (FAILED(loaded->Load(&bag))) return 0;
  if (loaded->m_numRows <= kMaxDrawnRowsOrCols && loaded->m_numCols <= kMaxDrawnRowsOrCols) ActivateAndDraw(loaded);
  kel::PropertyBag saved;
  FUZZ_CHECK(SUCCEEDED(loaded->Save(&saved, TRUE)));

  // The saved bag as a form control, written and read as the host does.
  kel::host::Form written = form;
  written.controls.resize(1);
  FUZZ_CHECK(kel::host::PropertiesFromBag(saved, &written.controls[0].properties, &error));
  std::string formText;
  FUZZ_CHECK(kel::host::WriteForm(written, &formText, &error));
  kel::host::Form reread;
  FUZZ_CHECK(kel::host::ParseForm(formText, "saved.kgf", &reread, &error));

  Control reloaded;
  kel::PropertyBag again;
  kel::host::FillPropertyBag(reread.controls.front(), &again);
  FUZZ_CHECK(SUCCEEDED(reloaded->Load(&again)));
  kel::PropertyBag resaved;
  FUZZ_CHECK(SUCCEEDED(reloaded->Save(&resaved, TRUE)));
  FUZZ_CHECK(Describe(resaved) == Describe(saved));
  return 0;
}
