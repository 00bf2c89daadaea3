// DrawText with any UTF-8 (malformed too) and every combination of the
// formats it supports, into a small bitmap: nothing is read or written out
// of bounds, the height returned is sane and only DT_CALCRECT changes the
// rectangle.
#include "support/FuzzBytes.h"
#include "support/FuzzCheck.h"

#include <platform/Gdi.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr UINT kFormats[] = {DT_CENTER,      DT_RIGHT,        DT_VCENTER,    DT_BOTTOM,          DT_WORDBREAK,
                             DT_SINGLELINE,  DT_EXPANDTABS,   DT_NOCLIP,     DT_EXTERNALLEADING, DT_NOPREFIX,
                             DT_EDITCONTROL, DT_END_ELLIPSIS, DT_HIDEPREFIX, DT_PREFIXONLY};

struct Canvas {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 160, 90);
  HGDIOBJ old = SelectObject(dc, bitmap);
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Canvas canvas;
  fuzz::FuzzBytes in(data, size);
  UINT format = 0;
  for (UINT f : kFormats)
    if (in.Flag()) format |= f;
  const bool calc = in.Range(0, 3) == 0;
  if (calc) format |= DT_CALCRECT;
  RECT rect{in.Range(-20, 150), in.Range(-20, 80), 0, 0};
  rect.right = rect.left + in.Range(-10, 200);
  rect.bottom = rect.top + in.Range(-10, 120);
  const RECT before = rect;
  const std::string text(in.Rest());
  const int length = text.empty() || in.Flag() ? static_cast<int>(text.size()) : -1;
  const int height = DrawText(canvas.dc, text.c_str(), length, &rect, format);
  // With DT_VCENTER or DT_BOTTOM the result is the offset from the top to the
  // text's bottom, which an upside-down rectangle makes negative.
  FUZZ_CHECK(height >= 0 || before.bottom < before.top);
  if (!calc)
    FUZZ_CHECK(rect.left == before.left && rect.top == before.top && rect.right == before.right &&
               rect.bottom == before.bottom);
  return 0;
}
