// Bitmaps and the block transfer between DCs.
#include <algorithm>
#include <cstring>

#include "gdi/DeviceContext.h"
#include "gdi/Objects.h"
#include "gdi/PixelPool.h"
#include "gdi/Raster.h"
#include "gdi/SurfaceDC.h"

namespace kel {
namespace {

constexpr long long kMaxPixels = 1LL << 28;  // 1 GiB of pixels: refuse anything larger

// The product is taken in long long, so two large int dimensions cannot wrap round and slip under
// kMaxPixels. A negative dimension is refused before any storage is taken.
HBITMAP NewBitmap(int width, int height, WORD bitsPixel) {
  if (width < 0 || height < 0 || static_cast<long long>(width) * height > kMaxPixels) return nullptr;
  if (width == 0 || height == 0) {
    // A zero dimension still gives a real bitmap: 0 x 50 at 32 bits becomes 1 x 1 with bitsPixel
    // 1. The caller's own width and height stay as passed, so they no longer describe the surface.
    width = height = 1;
    bitsPixel = 1;
  }
  // A new bitmap is black, whether its storage is fresh or pooled. Without
  // the memory for it there is no bitmap, as with any other failure.
  try {
    std::vector<Pixel> storage = TakePooledPixels(static_cast<std::size_t>(width) * height);
    return AddObject(
        GdiObject{OBJ_BITMAP, false, BitmapObject{Surface(width, height, 0xFF000000u, std::move(storage)), bitsPixel}});
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace

// The pointer leads into the bitmap object itself, not to a copy, so writing through it changes
// the bitmap.
Surface* GetBitmapSurface(HBITMAP bitmap) {
  BitmapObject* object = FindObjectAs<BitmapObject>(bitmap);
  return object ? &object->surface : nullptr;
}

}  // namespace kel

using namespace kel;

// The DC is only validated: null is accepted, an unknown handle is not, and the bitmap is 32-bit
// whichever DC is given.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  if (dc && !FindDC(dc)) return nullptr;
  return NewBitmap(width, height, 32);
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  if (planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32)) return nullptr;
  HBITMAP bitmap = NewBitmap(width, height, static_cast<WORD>(bitsPerPixel));
  Surface* surface = GetBitmapSurface(bitmap);
  // Without bits the bitmap stays black. A zero dimension must also stop here, because the 1 x 1
  // surface has no matching source data.
  if (!surface || !bits || width == 0 || height == 0) return bitmap;
  const auto* bytes = static_cast<const std::uint8_t*>(bits);
  if (bitsPerPixel == 32) {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        std::uint32_t word;
        // Copying bytes avoids assuming that the caller's buffer is aligned. Rows have no padding:
        // with width 3, pixel (1, 2) starts at byte (2 * 3 + 1) * 4 = 28.
        std::memcpy(&word, bytes + (static_cast<std::size_t>(y) * width + x) * 4, 4);
        // The top byte of the source word is dropped and the pixel made opaque.
        surface->Set(x, y, 0xFF000000u | (word & 0xFFFFFFu));
      }
    }
  } else {
    // Monochrome rows are padded to 16 bits: width 16 takes 2 bytes, width 17 takes 4.
    const int stride = ((width + 15) / 16) * 2;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        // The leftmost pixel is the highest bit of its byte: x = 10 reads byte 1 shifted right by
        // 5.
        const bool set = (bytes[static_cast<std::size_t>(y) * stride + x / 8] >> (7 - x % 8)) & 1;
        surface->Set(x, y, set ? 0xFFFFFFFFu : 0xFF000000u);
      }
  }
  return bitmap;
}

namespace {

BOOL Blit(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop) {
  DeviceContext* dst = FindDC(destination);
  if (!dst) return FALSE;
  // These operations use no source, so they are passed on before the source handle is looked up
  // and it may be null.
  if (rop == PATCOPY || rop == PATINVERT || rop == DSTINVERT || rop == BLACKNESS || rop == WHITENESS)
    return PatBlt(destination, x, y, width, height, rop);
  if (rop != SRCCOPY && rop != SRCINVERT && rop != NOTSRCCOPY) return FALSE;
  DeviceContext* src = FindDC(source);
  if (!src || width < 0 || height < 0) return FALSE;
  // Having no surface or an empty block counts as success with nothing drawn.
  if (!dst->surface || !src->surface || width == 0 || height == 0) return TRUE;

  // Read the source block first (it may overlap the destination); pixels
  // outside the source's drawing area are not transferred.
  const POINT s0 = src->ToSurface(sourceX, sourceY);
  const POINT d0 = dst->ToSurface(x, y);
  // Reading is limited by the source's bounds, not by its clip, so a clip selected into the source
  // DC does not hide pixels.
  Region readable = src->bounds;
  readable.Intersect(RECT{s0.x, s0.y, s0.x + width, s0.y + height});
  // The target is the readable area shifted to the destination: with s0 (10, 10) and d0 (50, 20)
  // it moves by (40, 10). Clipping comes after the shift because dst->clip is in destination
  // coordinates.
  Region target = readable;
  target.Offset(d0.x - s0.x, d0.y - s0.y);
  target.Intersect(dst->clip);
  if (target.IsEmpty()) return TRUE;
  for (const RECT& r : target.Rects()) dst->drawn.Add(r);
  if (rop == SRCCOPY && src->surface != dst->surface) {
    // Distinct surfaces cannot overlap: copy row by row, straight across.
    for (const RECT& r : target.Rects())
      for (LONG dy = r.top; dy < r.bottom; ++dy)
        std::memcpy(dst->surface->Row(dy) + r.left, src->surface->Row(dy - d0.y + s0.y) + (r.left - d0.x + s0.x),
                    static_cast<std::size_t>(r.right - r.left) * sizeof(Pixel));
    return TRUE;
  }
  // The block covers the full requested size, indexed from s0. Cells outside the readable area are
  // left unfilled but never used, since the target lies within the shifted readable area.
  std::vector<Pixel> block(static_cast<std::size_t>(width) * height);
  for (const RECT& r : readable.Rects())
    for (LONG sy = r.top; sy < r.bottom; ++sy)
      std::copy(src->surface->Row(sy) + r.left, src->surface->Row(sy) + r.right,
                block.begin() + static_cast<std::ptrdiff_t>(sy - s0.y) * width + (r.left - s0.x));
  for (const RECT& r : target.Rects()) {
    for (LONG dy = r.top; dy < r.bottom; ++dy) {
      Pixel* row = dst->surface->Row(dy);
      const Pixel* from = block.data() + static_cast<std::size_t>(dy - d0.y) * width;
      for (LONG dx = r.left; dx < r.right; ++dx) {
        const Pixel p = from[dx - d0.x];
        // XOR or inversion of opaque pixels clears the alpha byte (0xFF ^ 0xFF = 0), so the other
        // two branches set it again.
        if (rop == SRCCOPY)
          row[dx] = p;
        else if (rop == SRCINVERT)
          row[dx] = (row[dx] ^ p) | 0xFF000000u;
        else
          row[dx] = ~p | 0xFF000000u;
      }
    }
  }
  return TRUE;
}

}  // namespace

// Called from destructors (a buffer copied to the screen): without memory
// for the copy it fails like any other GDI call.
BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop) {
  try {
    return Blit(destination, x, y, width, height, source, sourceX, sourceY, rop);
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
}
