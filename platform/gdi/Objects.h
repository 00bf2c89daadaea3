// The GDI object records behind HPEN, HBRUSH, HFONT, HBITMAP and HRGN, and
// the one table that hands out their handles.
#pragma once

#include <platform/Gdi.h>
#include <platform/Surface.h>

#include <memory>
#include <variant>

#include "gdi/Region.h"

namespace kel {

class RealFont;

struct PenObject {
  int style = PS_SOLID;
  int width = 0;
  COLORREF color = 0;
};
struct BrushObject {
  UINT style = BS_SOLID;
  COLORREF color = 0;
};
struct FontObject {
  LOGFONT logFont{};
  RealFont* realised = nullptr;  // owned by the font cache, made on first use
};
struct BitmapObject {
  Surface surface;
  WORD bitsPixel = 32;
};
struct RegionObject {
  Region region;
};

struct GdiObject {
  DWORD type = 0;  // OBJ_PEN ...
  bool stock = false;
  std::variant<PenObject, BrushObject, FontObject, BitmapObject, RegionObject> data;
  // Set once a DC has held it: only then can one hold it still.
  bool selected = false;
};

// NULL unless `handle` is a live object (of `type`, when given).
GdiObject* FindObject(HGDIOBJ handle);
template <class T>
T* FindObjectAs(HGDIOBJ handle) {
  GdiObject* object = FindObject(handle);
  return object ? std::get_if<T>(&object->data) : nullptr;
}
HGDIOBJ AddObject(GdiObject&& object);

// A brush's fill colour. Accepts the (HBRUSH)(COLOR_x + 1) convention.
// False for a bad handle; `hollow` is set for a null brush.
bool ResolveBrush(HBRUSH brush, COLORREF& color, bool& hollow);

// The realised font behind a font handle (never NULL for a live font).
RealFont* RealiseFont(HFONT font);

// The 1x1 bitmap every memory DC starts with.
HBITMAP DefaultBitmap();

}  // namespace kel
