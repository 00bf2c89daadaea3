// Pixel storage of deleted bitmaps, kept for the next bitmap of the same
// size: a program that makes and deletes a window-sized buffer bitmap on
// every paint then neither allocates nor page-faults its pixels each time.
#pragma once

#include <cstddef>
#include <vector>

#include <platform/Surface.h>

namespace kel {

// Storage holding exactly `count` pixels (contents undefined), or an empty
// vector when none is pooled.
std::vector<Pixel> TakePooledPixels(std::size_t count);
// Keeps `pixels` for reuse, dropping the oldest when the pool is full.
void PoolPixels(std::vector<Pixel>&& pixels);

}  // namespace kel
