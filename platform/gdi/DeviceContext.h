// The record behind an HDC: the surface it draws on, where logical (0,0)
// lands, the clip that bounds it, and the state SaveDC/RestoreDC stack.
#pragma once

#include <platform/Gdi.h>
#include <platform/Surface.h>

#include <optional>
#include <vector>

#include "gdi/DrawnArea.h"
#include "gdi/Region.h"

namespace kel {

struct DCState {
  HGDIOBJ pen = nullptr;
  HGDIOBJ brush = nullptr;
  HGDIOBJ font = nullptr;
  HGDIOBJ bitmap = nullptr;  // memory DCs only
  POINT windowOrg{0, 0};
  POINT viewportOrg{0, 0};
  std::optional<Region> clipRegion;  // selected clip, surface coordinates
  int bkMode = OPAQUE;
  COLORREF bkColor = RGB(255, 255, 255);
  COLORREF textColor = RGB(0, 0, 0);
  UINT textAlign = TA_LEFT | TA_TOP;
  int rop2 = R2_COPYPEN;
  POINT position{0, 0};  // logical
};

struct DeviceContext {
  bool memory = false;
  Surface* surface = nullptr;
  POINT deviceOrigin{0, 0};
  Region bounds;  // surface coordinates: the window's visible part, or the bitmap
  DCState state;
  std::vector<DCState> saved;
  Region clip;      // bounds ∩ state.clipRegion, kept up to date by UpdateClip
  DrawnArea drawn;  // surface coordinates: what drawing has written since the DC was made

  void UpdateClip();
  POINT ToSurface(int x, int y) const {
    return {x - state.windowOrg.x + state.viewportOrg.x + deviceOrigin.x,
            y - state.windowOrg.y + state.viewportOrg.y + deviceOrigin.y};
  }
  RECT ToSurface(const RECT& r) const {
    const POINT a = ToSurface(r.left, r.top);
    return {a.x, a.y, a.x + (r.right - r.left), a.y + (r.bottom - r.top)};
  }
  POINT ToLogical(int x, int y) const {
    return {x + state.windowOrg.x - state.viewportOrg.x - deviceOrigin.x,
            y + state.windowOrg.y - state.viewportOrg.y - deviceOrigin.y};
  }
};

DeviceContext* FindDC(HDC dc);

// True while some DC other than `except` holds `object` (selected now or in a
// saved state).
bool IsObjectInUse(HGDIOBJ object, const DeviceContext* except = nullptr);

}  // namespace kel
