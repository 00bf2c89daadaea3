// Property streams: the control loads any bytes (a damaged stream keeps what
// it could read), and what it saves loads into a new control that saves the
// same bytes.
#include "support/FuzzCheck.h"
#include "support/HeadlessForm.h"

#include "control/KelGridCtrl.h"

#include <platform/PropExchange.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// A control held for one run, released at its end.
struct Control {
  Control() : ctrl(new CKelGridCtrl) { ctrl->ExternalAddRef(); }
  ~Control() { ctrl->ExternalRelease(); }
  CKelGridCtrl* operator->() const { return ctrl; }
  CKelGridCtrl* ctrl;
};

std::vector<BYTE> Saved(Control& control) {
  kel::MemoryStream stream;
  FUZZ_CHECK(SUCCEEDED(control->Save(&stream, TRUE)));
  return stream.GetBytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kel::test::PrivateHeadless();
  Control loaded;
  kel::MemoryStream input(std::vector<BYTE>(data, data + size));
  if (FAILED(loaded->Load(&input))) return 0;
  const std::vector<BYTE> first = Saved(loaded);

  Control reloaded;
  kel::MemoryStream again(first);
  FUZZ_CHECK(SUCCEEDED(reloaded->Load(&again)));
  FUZZ_CHECK(reloaded->m_numRows == loaded->m_numRows && reloaded->m_numCols == loaded->m_numCols);
  FUZZ_CHECK(Saved(reloaded) == first);
  return 0;
}
