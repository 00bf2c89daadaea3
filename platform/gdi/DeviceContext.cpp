// DC records: creation, state, SaveDC/RestoreDC, origins and object selection.
#include "gdi/DeviceContext.h"

#include "gdi/HandleTable.h"
#include "gdi/Objects.h"
#include "gdi/SurfaceDC.h"

namespace kel {
namespace {

// The tag is stored with each handle, which lets FindDC turn away handles of other kinds before it
// looks in the table.
constexpr std::uint8_t kTagDC = OBJ_DC;
constexpr std::uint8_t kTagMemDC = OBJ_MEMDC;

// The table is allocated once and never destroyed, so DC calls made from destructors at program
// exit still find it.
HandleTable<DeviceContext>& Table() {
  static auto& table = *new HandleTable<DeviceContext>;
  return table;
}

// Pen, brush and font start as stock objects, so the first SelectObject of each kind has a
// previous object to return. The bitmap stays null; CreateCompatibleDC fills it in for memory DCs.
DCState DefaultState() {
  DCState state;
  state.pen = GetStockObject(BLACK_PEN);
  state.brush = GetStockObject(WHITE_BRUSH);
  state.font = GetStockObject(SYSTEM_FONT);
  return state;
}

// Clip regions are not checked: a DC keeps a copy of the region, not its handle.
bool Holds(const DCState& state, HGDIOBJ object) {
  return state.pen == object || state.brush == object || state.font == object || state.bitmap == object;
}

// A memory DC draws on the bitmap selected into it, all of which is visible.
void AttachBitmap(DeviceContext& dc, HBITMAP bitmap) {
  BitmapObject* object = FindObjectAs<BitmapObject>(bitmap);
  // The surface is borrowed from the bitmap object, so the DC depends on that object staying in
  // place while it is selected.
  dc.surface = object ? &object->surface : nullptr;
  // Also called from destructors (a buffer DC putting its old bitmap back):
  // without memory for the bounds the DC draws nowhere rather than throwing.
  try {
    // Without a bitmap the bounds are empty, which makes the clip empty too. The clip must be
    // rebuilt after the bounds, since it is derived from them.
    dc.bounds = object ? Region(RECT{0, 0, object->surface.Width(), object->surface.Height()}) : Region();
    dc.UpdateClip();
  } catch (const std::bad_alloc&) {
    // Both are cleared, because either may still describe the previous bitmap and allow writes
    // outside the new one.
    dc.bounds.Clear();
    dc.clip.Clear();
  }
}

HDC Add(DeviceContext&& dc) {
  const std::uint8_t tag = dc.memory ? kTagMemDC : kTagDC;
  return reinterpret_cast<HDC>(Table().Add(std::move(dc), tag));
}

}  // namespace

// The clip is rebuilt from the bounds every time, so it can grow again when a clip region is
// removed. This must run after any change to bounds or state.clipRegion. Copying regions may need
// memory, which is why some callers catch bad_alloc.
void DeviceContext::UpdateClip() {
  clip = bounds;
  if (state.clipRegion) clip.Intersect(*state.clipRegion);
}

DeviceContext* FindDC(HDC dc) {
  const auto raw = reinterpret_cast<std::uintptr_t>(dc);
  const auto tag = HandleTable<DeviceContext>::Tag(raw);
  return tag == kTagDC || tag == kTagMemDC ? Table().Get(raw) : nullptr;
}

// Walks every DC, including the states stacked by SaveDC, because RestoreDC can make a saved
// object current again. The excepted DC is skipped entirely, with its saved states.
bool IsObjectInUse(HGDIOBJ object, const DeviceContext* except) {
  bool used = false;
  Table().ForEach([&](const DeviceContext& dc) {
    if (&dc == except) return;
    if (Holds(dc.state, object)) used = true;
    for (const DCState& saved : dc.saved)
      if (Holds(saved, object)) used = true;
  });
  return used;
}

// The caller supplies the surface and the DC stores only the pointer, so the surface must outlive
// the DC. The clip passed in becomes the permanent bounds, which SelectClipRgn cannot widen.
HDC CreateSurfaceDC(Surface* surface, POINT deviceOrigin, const Region& clip) {
  DeviceContext dc;
  dc.surface = surface;
  dc.deviceOrigin = deviceOrigin;
  dc.bounds = clip;
  // Cutting the bounds to the surface keeps drawing that obeys the clip inside the pixel rows,
  // even if the given clip reaches beyond them.
  if (surface) dc.bounds.Intersect(RECT{0, 0, surface->Width(), surface->Height()});
  dc.state = DefaultState();
  dc.UpdateClip();
  return Add(std::move(dc));
}

void DestroySurfaceDC(HDC dc) {
  DeviceContext* record = FindDC(dc);
  // Memory DCs are ignored here; DeleteDC removes those.
  if (record && !record->memory) Table().Remove(reinterpret_cast<std::uintptr_t>(dc));
}

Surface* GetDCSurface(HDC dc) {
  DeviceContext* record = FindDC(dc);
  return record ? record->surface : nullptr;
}

// Returns a copy, or an empty default when the DC is unknown, so the result stays usable after the
// DC is destroyed.
DrawnArea GetDrawnArea(HDC dc) {
  DeviceContext* record = FindDC(dc);
  return record ? record->drawn : DrawnArea();
}

}  // namespace kel

using namespace kel;

HDC CreateCompatibleDC(HDC dc) {
  // The reference DC is only validated; none of its state is passed on to the new one.
  if (dc && !FindDC(dc)) return nullptr;
  DeviceContext record;
  record.memory = true;
  record.state = DefaultState();
  // A new memory DC starts on the default bitmap, which gives SelectObject something to return and
  // callers something to put back.
  record.state.bitmap = DefaultBitmap();
  AttachBitmap(record, record.state.bitmap);
  return Add(std::move(record));
}

BOOL DeleteDC(HDC dc) {
  DeviceContext* record = FindDC(dc);
  if (!record) return FALSE;
  // A window DC belongs to the window layer, which releases it.
  if (!record->memory) return FALSE;
  // Only the DC record goes: objects selected into it are not deleted here.
  return Table().Remove(reinterpret_cast<std::uintptr_t>(dc)) ? TRUE : FALSE;
}

int SaveDC(HDC dc) {
  DeviceContext* record = FindDC(dc);
  if (!record) return 0;
  record->saved.push_back(record->state);
  // The returned number is the stack depth after the push, so the first save is 1 and 0 is free to
  // mean failure.
  return static_cast<int>(record->saved.size());
}

BOOL RestoreDC(HDC dc, int saved) {
  DeviceContext* record = FindDC(dc);
  if (!record) return FALSE;
  const int depth = static_cast<int>(record->saved.size());
  // Positive values name a level, negative ones count back from the top. With three saves, -1
  // gives 3 + 1 - 1 = 3, -3 gives 1, and 2 stays 2.
  const int level = saved < 0 ? depth + 1 + saved : saved;
  // A level outside the stack fails before anything has changed.
  if (saved == 0 || level < 1 || level > depth) return FALSE;
  // Taken before the state is overwritten, to tell below whether the surface has to change.
  const HGDIOBJ previousBitmap = record->state.bitmap;
  // Without a clip region before or after, the clip stays what it is.
  const bool clipChanges = record->state.clipRegion || record->saved[level - 1].clipRegion;
  record->state = std::move(record->saved[level - 1]);
  // Drops the restored level and those above it: restoring level 1 of 3 empties the stack, so each
  // save can be restored once.
  record->saved.resize(level - 1);
  // A different bitmap means another surface and other bounds. AttachBitmap also rebuilds the
  // clip, so the other branch is not needed then.
  if (record->memory && record->state.bitmap != previousBitmap) {
    AttachBitmap(*record, record->state.bitmap);
  } else if (clipChanges) {
    // Called from scoped guards' destructors: without memory for the clip
    // the DC draws nowhere rather than outside it.
    try {
      record->UpdateClip();
    } catch (const std::bad_alloc&) {
      record->clip.Clear();
    }
  }
  return TRUE;
}

int GetDeviceCaps(HDC dc, int index) {
  DeviceContext* record = FindDC(dc);
  if (!record) return 0;
  switch (index) {
    case HORZRES:
      // This is the size of the whole surface, not of the DC's visible bounds.
      return record->surface ? record->surface->Width() : 0;
    case VERTRES:
      return record->surface ? record->surface->Height() : 0;
    case BITSPIXEL:
      return 32;
    case PLANES:
      return 1;
    case LOGPIXELSX:
    case LOGPIXELSY:
      return 96;
    default:
      return 0;
  }
}

// ---- Origins ------------------------------------------------------------------

namespace {

// Both origins share this code through the member pointer. The clip needs no update, because it is
// kept in surface coordinates and moving an origin only changes how later logical points are
// mapped.
BOOL SetOrigin(HDC dc, POINT DCState::*member, int x, int y, bool relative, LPPOINT previous) {
  DeviceContext* record = FindDC(dc);
  if (!record) return FALSE;
  POINT& origin = record->state.*member;
  // The old value must be handed out before the next line replaces it.
  if (previous) *previous = origin;
  origin = relative ? POINT{origin.x + x, origin.y + y} : POINT{x, y};
  return TRUE;
}

BOOL GetOrigin(HDC dc, POINT DCState::*member, LPPOINT origin) {
  DeviceContext* record = FindDC(dc);
  if (!record || !origin) return FALSE;
  *origin = record->state.*member;
  return TRUE;
}

}  // namespace

BOOL SetWindowOrgEx(HDC dc, int x, int y, LPPOINT previous) {
  return SetOrigin(dc, &DCState::windowOrg, x, y, false, previous);
}
BOOL OffsetWindowOrgEx(HDC dc, int dx, int dy, LPPOINT previous) {
  return SetOrigin(dc, &DCState::windowOrg, dx, dy, true, previous);
}
BOOL GetWindowOrgEx(HDC dc, LPPOINT origin) { return GetOrigin(dc, &DCState::windowOrg, origin); }
BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous) {
  return SetOrigin(dc, &DCState::viewportOrg, x, y, false, previous);
}
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, LPPOINT previous) {
  return SetOrigin(dc, &DCState::viewportOrg, dx, dy, true, previous);
}
BOOL GetViewportOrgEx(HDC dc, LPPOINT origin) { return GetOrigin(dc, &DCState::viewportOrg, origin); }

// Device coordinates are those of the DC's own drawing area (the window's
// client area, the bitmap), not of the whole surface.
BOOL LPtoDP(HDC dc, LPPOINT points, int count) {
  DeviceContext* record = FindDC(dc);
  if (!record || (!points && count > 0)) return FALSE;
  // A count of zero or less converts nothing and still succeeds, even with null points.
  for (int i = 0; i < count; ++i) {
    // ToSurface adds deviceOrigin, which the next line takes off again. With windowOrg.x 5 and
    // viewportOrg.x 20, logical x 10 becomes device x 25.
    const POINT s = record->ToSurface(points[i].x, points[i].y);
    points[i] = {s.x - record->deviceOrigin.x, s.y - record->deviceOrigin.y};
  }
  return TRUE;
}

// Reverses LPtoDP by adding deviceOrigin before ToLogical removes it: with the same origins,
// device x 25 gives logical x 10.
BOOL DPtoLP(HDC dc, LPPOINT points, int count) {
  DeviceContext* record = FindDC(dc);
  if (!record || (!points && count > 0)) return FALSE;
  for (int i = 0; i < count; ++i)
    points[i] = record->ToLogical(points[i].x + record->deviceOrigin.x, points[i].y + record->deviceOrigin.y);
  return TRUE;
}

// ---- Simple attributes ------------------------------------------------------------

namespace {

// Stores the value only if the DC exists and the check accepts it; otherwise the state is
// unchanged and the attribute's own failure value is returned.
template <class T, class Check>
T Exchange(HDC dc, T DCState::*member, T value, T failure, Check valid) {
  DeviceContext* record = FindDC(dc);
  if (!record || !valid(value)) return failure;
  T previous = record->state.*member;
  record->state.*member = value;
  return previous;
}

template <class T>
T Read(HDC dc, T DCState::*member, T failure) {
  DeviceContext* record = FindDC(dc);
  return record ? record->state.*member : failure;
}

// For attributes where no value is refused.
auto Any = [](auto) { return true; };

}  // namespace

int SetBkMode(HDC dc, int mode) {
  return Exchange(dc, &DCState::bkMode, mode, 0, [](int m) { return m == TRANSPARENT || m == OPAQUE; });
}
int GetBkMode(HDC dc) { return Read(dc, &DCState::bkMode, 0); }
COLORREF SetBkColor(HDC dc, COLORREF color) {
  // Masking off the top byte keeps CLR_INVALID from ever being stored, so a returned previous
  // colour cannot be mistaken for a failure.
  return Exchange(dc, &DCState::bkColor, color & 0xFFFFFF, CLR_INVALID, Any);
}
COLORREF GetBkColor(HDC dc) { return Read(dc, &DCState::bkColor, CLR_INVALID); }
COLORREF SetTextColor(HDC dc, COLORREF color) {
  return Exchange(dc, &DCState::textColor, color & 0xFFFFFF, CLR_INVALID, Any);
}
COLORREF GetTextColor(HDC dc) { return Read(dc, &DCState::textColor, CLR_INVALID); }
UINT SetTextAlign(HDC dc, UINT align) { return Exchange(dc, &DCState::textAlign, align, GDI_ERROR, Any); }
UINT GetTextAlign(HDC dc) { return Read(dc, &DCState::textAlign, GDI_ERROR); }
int SetROP2(HDC dc, int mode) {
  // Accepts the whole range from R2_BLACK to R2_WHITE; 0 lies outside it and so can signal
  // failure.
  return Exchange(dc, &DCState::rop2, mode, 0, [](int m) { return m >= R2_BLACK && m <= R2_WHITE; });
}
int GetROP2(HDC dc) { return Read(dc, &DCState::rop2, 0); }

// ---- Selection ----------------------------------------------------------------

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  DeviceContext* record = FindDC(dc);
  GdiObject* target = FindObject(object);
  // Both handles are checked before any state changes.
  if (!record || !target) return nullptr;
  HGDIOBJ previous = nullptr;
  switch (target->type) {
    case OBJ_PEN:
      previous = record->state.pen;
      record->state.pen = object;
      break;
    case OBJ_BRUSH:
      previous = record->state.brush;
      record->state.brush = object;
      break;
    case OBJ_FONT:
      previous = record->state.font;
      record->state.font = object;
      break;
    case OBJ_BITMAP: {
      // Only memory DCs take bitmaps, and a bitmap lives in one DC at a time.
      if (!record->memory) return nullptr;
      // The default bitmap is exempt because every new memory DC holds it at once. Reselecting the
      // current bitmap is also allowed, and this DC's own saved states do not count as use
      // elsewhere.
      if (object != DefaultBitmap() && object != record->state.bitmap && IsObjectInUse(object, record)) return nullptr;
      previous = record->state.bitmap;
      record->state.bitmap = object;
      // Surface, bounds and clip must follow the new bitmap, or drawing would still go to the old
      // one.
      AttachBitmap(*record, object);
      break;
    }
    case OBJ_REGION: {
      // A region is copied into the clip rather than held, so there is no previous object to
      // return. The result is the clip's complexity cast to a handle, and the selected flag is
      // left alone.
      const int kind = SelectClipRgn(dc, object);
      return kind == ERROR ? HGDI_ERROR : reinterpret_cast<HGDIOBJ>(static_cast<LONG_PTR>(kind));
    }
    default:
      return nullptr;
  }
  // Reached only when a pen, brush, font or bitmap was actually selected.
  target->selected = true;
  return previous;
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type) {
  DeviceContext* record = FindDC(dc);
  if (!record) return nullptr;
  switch (type) {
    case OBJ_PEN:
      return record->state.pen;
    case OBJ_BRUSH:
      return record->state.brush;
    case OBJ_FONT:
      return record->state.font;
    case OBJ_BITMAP:
      // Null for a window DC, which never has a bitmap selected.
      return record->state.bitmap;
    default:
      return nullptr;
  }
}
