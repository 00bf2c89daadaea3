/*
 * Creates, describes and deletes pens, brushes, fonts and bitmaps, all kept as GdiObject records
 * in one handle table. The creation calls check and normalise their arguments, then hand a record
 * to AddObject; other calls go back from handle to record through FindObject, which yields null
 * for a stale handle. Stock objects and the default bitmap are made on first request and flagged
 * so that DeleteObject leaves them alone. A font record holds just its LOGFONT until RealiseFont
 * is first called on it.
 */
#include "gdi/Objects.h"

#include <algorithm>
#include <cstring>

#include "gdi/DeviceContext.h"
#include "gdi/FontCache.h"
#include "gdi/HandleTable.h"
#include "gdi/PixelPool.h"
#include "gdi/SysColor.h"

namespace kel {
namespace {

// Allocated once and never destroyed, so handles can still be looked up and deleted from
// destructors that run at exit.
HandleTable<GdiObject>& Table() {
  static auto& table = *new HandleTable<GdiObject>;
  return table;
}

std::uintptr_t Raw(HGDIOBJ handle) { return reinterpret_cast<std::uintptr_t>(handle); }

HGDIOBJ MakeStock(GdiObject object) {
  object.stock = true;
  return AddObject(std::move(object));
}

GdiObject Pen(int style, int width, COLORREF color) { return {OBJ_PEN, false, PenObject{style, width, color}}; }
GdiObject Brush(UINT style, COLORREF color) { return {OBJ_BRUSH, false, BrushObject{style, color}}; }

GdiObject Font(LONG height, LONG weight, const char* face) {
  LOGFONT lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfCharSet = DEFAULT_CHARSET;
  // The structure starts zeroed and the last byte is never written, so a long name is cut but
  // stays terminated.
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return {OBJ_FONT, false, FontObject{lf, nullptr}};
}

// Makes each stock object on first request and returns the same handle from then on. Indexes that
// look alike, such as SYSTEM_FONT and DEVICE_DEFAULT_FONT, are cached separately and so have
// different handles.
HGDIOBJ Stock(int index) {
  static HGDIOBJ objects[DEFAULT_GUI_FONT + 1] = {};
  if (index < 0 || index > DEFAULT_GUI_FONT || index == 9 || index == 15) return nullptr;
  if (objects[index]) return objects[index];
  GdiObject object;
  switch (index) {
    case WHITE_BRUSH:
      object = Brush(BS_SOLID, RGB(255, 255, 255));
      break;
    case LTGRAY_BRUSH:
      object = Brush(BS_SOLID, RGB(192, 192, 192));
      break;
    case GRAY_BRUSH:
      object = Brush(BS_SOLID, RGB(128, 128, 128));
      break;
    case DKGRAY_BRUSH:
      object = Brush(BS_SOLID, RGB(64, 64, 64));
      break;
    case BLACK_BRUSH:
      object = Brush(BS_SOLID, RGB(0, 0, 0));
      break;
    case NULL_BRUSH:
      object = Brush(BS_NULL, 0);
      break;
    case WHITE_PEN:
      object = Pen(PS_SOLID, 0, RGB(255, 255, 255));
      break;
    case BLACK_PEN:
      object = Pen(PS_SOLID, 0, RGB(0, 0, 0));
      break;
    case NULL_PEN:
      object = Pen(PS_NULL, 0, 0);
      break;
    // The system font keeps the original's bold 16-pixel cell; the GUI
    // font is the 8-point dialog face.
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
      object = Font(16, FW_BOLD, "System");
      break;
    case DEFAULT_GUI_FONT:
      // A negative height asks for the character height without internal leading: 8 points at 96
      // dpi is 8 * 96 / 72 = 10.67, rounded to 11 pixels.
      object = Font(-11, FW_NORMAL, "MS Shell Dlg");
      break;
    case ANSI_VAR_FONT:
      object = Font(-11, FW_NORMAL, "MS Sans Serif");
      break;
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT:
      object = Font(-12, FW_NORMAL, "Courier New");
      break;
    default:
      return nullptr;
  }
  objects[index] = MakeStock(std::move(object));
  return objects[index];
}

// Follows the GetObject convention: a null buffer asks for the size needed, and a short one
// receives the leading bytes that fit. A zero or negative size copies nothing and returns 0.
template <class T>
int CopyOut(const T& value, int size, LPVOID buffer) {
  if (!buffer) return static_cast<int>(sizeof(T));
  const int n = std::min<int>(size, sizeof(T));
  if (n <= 0) return 0;
  std::memcpy(buffer, &value, n);
  return n;
}

}  // namespace

GdiObject* FindObject(HGDIOBJ handle) { return Table().Get(Raw(handle)); }

HGDIOBJ AddObject(GdiObject&& object) {
  // The object type doubles as the tag in the handle's low byte.
  const auto tag = static_cast<std::uint8_t>(object.type);
  return reinterpret_cast<HGDIOBJ>(Table().Add(std::move(object), tag));
}

bool ResolveBrush(HBRUSH brush, COLORREF& color, bool& hollow) {
  const auto raw = Raw(brush);
  // Real handles start at 256, so small values can stand for system colours: 6 means colour index
  // 5. No table lookup takes place for them.
  if (raw >= 1 && raw <= 64) {
    color = SysColor(static_cast<int>(raw) - 1);
    hollow = false;
    return true;
  }
  const BrushObject* object = FindObjectAs<BrushObject>(brush);
  // On failure both outputs are left as they were.
  if (!object) return false;
  color = object->color;
  hollow = object->style == BS_NULL;
  return true;
}

RealFont* RealiseFont(HFONT font) {
  FontObject* object = FindObjectAs<FontObject>(font);
  if (!object) return nullptr;
  // The pointer is kept in the record, so the font cache is asked again only if it returned null.
  if (!object->realised) object->realised = FontCache::Instance().Realise(object->logFont);
  return object->realised;
}

HBITMAP DefaultBitmap() {
  // One opaque black pixel, marked as 1 bit per pixel. Being stock, it cannot be deleted by a
  // program that gets hold of the handle.
  static HGDIOBJ bitmap = MakeStock({OBJ_BITMAP, false, BitmapObject{Surface(1, 1, 0xFF000000u), 1}});
  return bitmap;
}

}  // namespace kel

using namespace kel;

HPEN CreatePen(int style, int width, COLORREF color) {
  if (style < PS_SOLID || style > PS_INSIDEFRAME) return nullptr;
  // A negative width becomes 0, and the mask keeps the three colour bytes while dropping the top
  // one.
  return AddObject(Pen(style, std::max(width, 0), color & 0xFFFFFF));
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
  return pen ? CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor) : nullptr;
}

HBRUSH CreateSolidBrush(COLORREF color) { return AddObject(Brush(BS_SOLID, color & 0xFFFFFF)); }

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
  // Solid and null are the styles a brush record can express here; others are refused, not
  // approximated.
  if (!brush || (brush->lbStyle != BS_SOLID && brush->lbStyle != BS_NULL)) return nullptr;
  return AddObject(Brush(brush->lbStyle, brush->lbColor & 0xFFFFFF));
}

HFONT CreateFontIndirect(const LOGFONT* font) {
  if (!font) return nullptr;
  FontObject object{*font, nullptr};
  // The caller's array may be full with no terminator, so one is forced into the copy.
  object.logFont.lfFaceName[LF_FACESIZE - 1] = '\0';
  return AddObject(GdiObject{OBJ_FONT, false, object});
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                 DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                 DWORD pitchAndFamily, LPCSTR faceName) {
  LOGFONT lf{};
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = static_cast<BYTE>(italic != 0);
  lf.lfUnderline = static_cast<BYTE>(underline != 0);
  lf.lfStrikeOut = static_cast<BYTE>(strikeOut != 0);
  lf.lfCharSet = static_cast<BYTE>(charSet);
  lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
  lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
  lf.lfQuality = static_cast<BYTE>(quality);
  lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  // A null name leaves the field empty, which is a valid request for a font by its other
  // properties.
  if (faceName) std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
  return CreateFontIndirect(&lf);
}

HGDIOBJ GetStockObject(int index) { return Stock(index); }

BOOL DeleteObject(HGDIOBJ handle) {
  GdiObject* object = FindObject(handle);
  if (!object) return FALSE;
  if (object->stock) return TRUE;  // stock objects outlive every caller
  // The flag spares the in-use check for objects no DC has ever held. An object still in use is
  // kept and FALSE returned.
  if (object->selected && IsObjectInUse(handle)) return FALSE;
  // The pixels must be taken out before Remove, which overwrites the record with an empty one and
  // would free them.
  if (auto* bitmap = std::get_if<BitmapObject>(&object->data)) PoolPixels(bitmap->surface.TakeStorage());
  return Table().Remove(Raw(handle)) ? TRUE : FALSE;
}

int GetObject(HGDIOBJ handle, int size, LPVOID buffer) {
  GdiObject* object = FindObject(handle);
  if (!object) return 0;
  if (const auto* pen = std::get_if<PenObject>(&object->data))
    return CopyOut(LOGPEN{static_cast<UINT>(pen->style), {pen->width, 0}, pen->color}, size, buffer);
  if (const auto* brush = std::get_if<BrushObject>(&object->data))
    return CopyOut(LOGBRUSH{brush->style, brush->color, 0}, size, buffer);
  if (const auto* font = std::get_if<FontObject>(&object->data)) return CopyOut(font->logFont, size, buffer);
  if (const auto* bitmap = std::get_if<BitmapObject>(&object->data)) {
    const LONG w = bitmap->surface.Width();
    // One-bit rows are padded to 16-bit words, others use 4 bytes a pixel: a width of 17 gives
    // ((17 + 15) / 16) * 2 = 4 bytes or 17 * 4 = 68.
    const LONG bytes = bitmap->bitsPixel == 1 ? ((w + 15) / 16) * 2 : w * 4;
    return CopyOut(BITMAP{0, w, bitmap->surface.Height(), bytes, 1, bitmap->bitsPixel, nullptr}, size, buffer);
  }
  // Regions have no structure to copy, so they end here with 0.
  return 0;
}

DWORD GetObjectType(HGDIOBJ handle) {
  // A handle the object table does not know may still be a DC, so that lookup comes second.
  if (GdiObject* object = FindObject(handle)) return object->type;
  if (DeviceContext* dc = FindDC(static_cast<HDC>(handle))) return dc->memory ? OBJ_MEMDC : OBJ_DC;
  return 0;
}
