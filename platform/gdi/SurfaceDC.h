// How the window layer and tests reach the drawing layer below the handles:
// DCs over a surface it owns, and the surface behind a bitmap or a DC.
#pragma once

#include <platform/Gdi.h>
#include <platform/Surface.h>

#include "gdi/DrawnArea.h"
#include "gdi/Region.h"

namespace kel {

// A DC drawing on `surface` (which must outlive the DC). deviceOrigin is
// where logical (0,0) lands on the surface before any SetWindowOrg; clip is
// in surface coordinates and bounds everything the DC draws, whatever clip
// region is selected later.
HDC CreateSurfaceDC(Surface* surface, POINT deviceOrigin, const Region& clip);
void DestroySurfaceDC(HDC dc);

// NULL for a handle that is not a live bitmap / DC.
Surface* GetBitmapSurface(HBITMAP bitmap);
Surface* GetDCSurface(HDC dc);
// Rectangles (surface coordinates) covering every pixel the DC has drawn
// since it was made; empty for a bad handle or a DC that drew nothing.
DrawnArea GetDrawnArea(HDC dc);

// The region behind an HRGN (NULL if not a live region), in its own coordinates.
Region* GetRegion(HRGN region);

}  // namespace kel
