// Clip regions of DCs and the HRGN objects they can be built from. A DC's
// clip region is kept in surface coordinates; HRGNs are in device
// coordinates (relative to the DC's drawing area).
#include <algorithm>

#include "gdi/DeviceContext.h"
#include "gdi/Objects.h"
#include "gdi/SurfaceDC.h"

namespace kel {
namespace {

long Area(const RECT& r) { return static_cast<long>(r.right - r.left) * (r.bottom - r.top); }

// Compares the summed area of the rectangles with that of the bounding box, which relies on the
// rectangles not overlapping. For (0,0,10,10) and (10,0,20,5) the sum is 150 against a box of 200,
// so the region is complex.
int Complexity(const Region& region) {
  if (region.IsEmpty()) return NULLREGION;
  long area = 0;
  for (const RECT& r : region.Rects()) area += Area(r);
  return area == Area(region.Bounds()) ? SIMPLEREGION : COMPLEXREGION;
}

// Corners may come in any order: (10, 5, 2, 1) becomes (2, 1, 10, 5).
RECT Normalised(int left, int top, int right, int bottom) {
  return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

// The clip region to narrow: the selected one, or everything the DC can reach.
Region& ClipToEdit(DeviceContext& dc) {
  // Starting from the bounds gives the first exclusion something to cut from. The edit changes
  // only the DC's state, so callers must run UpdateClip afterwards before dc.clip reflects it.
  if (!dc.state.clipRegion) dc.state.clipRegion = dc.bounds;
  return *dc.state.clipRegion;
}

HRGN NewRegion(Region region) { return AddObject(GdiObject{OBJ_REGION, false, RegionObject{std::move(region)}}); }

}  // namespace

// The result points at the stored region, so SetRectRgn, CombineRgn and OffsetRgn edit it in place
// and the handle stays the same.
Region* GetRegion(HRGN region) {
  RegionObject* object = FindObjectAs<RegionObject>(region);
  return object ? &object->region : nullptr;
}

}  // namespace kel

using namespace kel;

int GetClipBox(HDC dc, LPRECT box) {
  DeviceContext* record = FindDC(dc);
  if (!record || !box) return ERROR;
  // An empty clip gets a zero box rather than a converted one, which would carry the DC's origins.
  if (record->clip.IsEmpty()) {
    *box = {0, 0, 0, 0};
    return NULLREGION;
  }
  const RECT bounds = record->clip.Bounds();
  // Only the corner needs converting: the mapping is a pure shift, so width and height are the
  // same in logical units.
  const POINT topLeft = record->ToLogical(bounds.left, bounds.top);
  *box = {topLeft.x, topLeft.y, topLeft.x + (bounds.right - bounds.left), topLeft.y + (bounds.bottom - bounds.top)};
  return Complexity(record->clip);
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
  DeviceContext* record = FindDC(dc);
  if (!record) return ERROR;
  // The rectangle is logical while the clip is in surface coordinates, so it is converted before
  // the intersection. Repeated calls can only narrow the clip.
  ClipToEdit(*record).Intersect(record->ToSurface(Normalised(left, top, right, bottom)));
  record->UpdateClip();
  return Complexity(record->clip);
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
  DeviceContext* record = FindDC(dc);
  if (!record) return ERROR;
  // The excluded part stays excluded until the clip region is replaced, reset or restored by
  // RestoreDC.
  ClipToEdit(*record).Subtract(record->ToSurface(Normalised(left, top, right, bottom)));
  record->UpdateClip();
  return Complexity(record->clip);
}

int SelectClipRgn(HDC dc, HRGN region) {
  DeviceContext* record = FindDC(dc);
  if (!record) return ERROR;
  if (!region) {
    // A null region removes the selected clip, leaving the DC limited by its bounds alone.
    record->state.clipRegion.reset();
  } else {
    Region* source = GetRegion(region);
    // An unknown region leaves the current clip untouched.
    if (!source) return ERROR;
    // The DC keeps its own copy, so later changes to the HRGN do not reach it.
    Region copy = *source;
    // Device coordinates differ from surface ones by deviceOrigin only; window and viewport
    // origins play no part. With deviceOrigin (30, 40), the region (0,0,10,10) becomes
    // (30,40,40,50).
    copy.Offset(record->deviceOrigin.x, record->deviceOrigin.y);
    record->state.clipRegion = std::move(copy);
  }
  record->UpdateClip();
  return Complexity(record->clip);
}

// Tests the effective clip, so a point outside the bounds is invisible even when no clip region is
// selected.
BOOL PtVisible(HDC dc, int x, int y) {
  DeviceContext* record = FindDC(dc);
  if (!record) return FALSE;
  const POINT p = record->ToSurface(x, y);
  return record->clip.Contains(p.x, p.y) ? TRUE : FALSE;
}

BOOL RectVisible(HDC dc, LPCRECT rect) {
  DeviceContext* record = FindDC(dc);
  if (!record || !rect) return FALSE;
  return record->clip.Intersects(record->ToSurface(*rect)) ? TRUE : FALSE;
}

// ---- Regions ------------------------------------------------------------------

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  return NewRegion(Region(Normalised(left, top, right, bottom)));
}

HRGN CreateRectRgnIndirect(LPCRECT rect) {
  return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
  Region* target = GetRegion(region);
  if (!target) return FALSE;
  *target = Region(Normalised(left, top, right, bottom));
  return TRUE;
}

int CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode) {
  Region* target = GetRegion(destination);
  Region* a = GetRegion(source1);
  // RGN_COPY ignores source2, so it may be null; pointing b at a lets the shared check below pass.
  Region* b = mode == RGN_COPY ? a : GetRegion(source2);
  if (!target || !a || !b) return ERROR;
  // The result is built apart from the inputs, so the destination may also be one of the sources.
  Region result = *a;
  switch (mode) {
    case RGN_AND:
      result.Intersect(*b);
      break;
    case RGN_OR:
      result.Union(*b);
      break;
    case RGN_DIFF:
      result.Subtract(*b);
      break;
    // XOR is the union less the overlap: spans 0-10 and 5-15 join to 0-15, then lose 5-10.
    case RGN_XOR: {
      Region overlap = *a;
      overlap.Intersect(*b);
      result.Union(*b);
      result.Subtract(overlap);
      break;
    }
    case RGN_COPY:
      break;
    default:
      // An unknown mode returns before the destination is written.
      return ERROR;
  }
  *target = std::move(result);
  return Complexity(*target);
}

int OffsetRgn(HRGN region, int dx, int dy) {
  Region* target = GetRegion(region);
  if (!target) return ERROR;
  target->Offset(dx, dy);
  return Complexity(*target);
}

int GetRgnBox(HRGN region, LPRECT box) {
  Region* target = GetRegion(region);
  if (!target || !box) return ERROR;
  *box = target->Bounds();
  return Complexity(*target);
}

BOOL PtInRegion(HRGN region, int x, int y) {
  Region* target = GetRegion(region);
  return target && target->Contains(x, y) ? TRUE : FALSE;
}

// The rectangle's corners may be swapped, as in CreateRectRgn. A null rectangle or unknown region
// gives FALSE.
BOOL RectInRegion(HRGN region, LPCRECT rect) {
  Region* target = GetRegion(region);
  return target && rect && target->Intersects(Normalised(rect->left, rect->top, rect->right, rect->bottom)) ? TRUE
                                                                                                            : FALSE;
}
