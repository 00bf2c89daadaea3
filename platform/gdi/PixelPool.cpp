/*
 * Keeps up to four large pixel buffers, oldest first: a request removes and returns the first
 * whose size matches exactly, and a buffer under 4096 pixels is not taken in but left for its
 * owner to free.
 */
#include "gdi/PixelPool.h"

#include <deque>

namespace kel {
namespace {

constexpr std::size_t kMaxBuffers = 4;
constexpr std::size_t kMinPixels = 64 * 64;  // small bitmaps are cheap to allocate

std::deque<std::vector<Pixel>>& Pool() {
  static auto& pool = *new std::deque<std::vector<Pixel>>;
  return pool;
}

}  // namespace

std::vector<Pixel> TakePooledPixels(std::size_t count) {
  auto& pool = Pool();
  for (auto it = pool.begin(); it != pool.end(); ++it) {
    if (it->size() != count) continue;
    std::vector<Pixel> found = std::move(*it);
    pool.erase(it);
    return found;
  }
  return {};
}

void PoolPixels(std::vector<Pixel>&& pixels) {
  if (pixels.size() < kMinPixels) return;
  auto& pool = Pool();
  if (pool.size() == kMaxBuffers) pool.pop_front();
  pool.push_back(std::move(pixels));
}

}  // namespace kel
