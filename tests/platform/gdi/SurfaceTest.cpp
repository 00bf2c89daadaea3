// Moving blocks of pixels inside a surface, whether the move shifts pixels
// or hands whole rows over, against a plain picture that copies the block
// out and back in.
#include <platform/Surface.h>

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace kel {
namespace {

struct Picture {
  int width, height;
  std::vector<Pixel> pixels;
  Pixel& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  void Move(const RECT& r, int dx, int dy) {
    std::vector<Pixel> block;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) block.push_back(At(x - dx, y - dy));
    std::size_t i = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) At(x, y) = block[i++];
  }
};

void ExpectSame(const Surface& s, Picture& p, int step) {
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) ASSERT_EQ(s.At(x, y), p.At(x, y)) << "step " << step << " at " << x << "," << y;
}

TEST(Surface, MovedBlocksLandAsIfCopiedOutAndBackWhateverTheRowsOrder) {
  std::mt19937 random(2026);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  for (const SIZE size : {SIZE{64, 48}, SIZE{100, 80}, SIZE{7, 30}}) {
    const int w = size.cx, h = size.cy;
    Surface surface(w, h);
    Picture picture{w, h, std::vector<Pixel>(static_cast<std::size_t>(w) * h)};
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) surface.Set(x, y, picture.At(x, y) = 0xFF000000u | (y << 12) | x);
    for (int step = 0; step < 400; ++step) {
      // Mostly wide vertical moves (rows handed over), some narrow or sideways.
      const bool wide = pick(0, 3) != 0;
      const int left = wide ? pick(0, w / 8) : pick(0, w - 1);
      const int right = wide ? w - pick(0, w / 8) : pick(left + 1, w);
      const int top = pick(0, h - 2), bottom = pick(top + 1, h);
      const int dx = pick(0, 4) == 0 ? pick(-5, 5) : 0, dy = pick(-(bottom - top), bottom - top);
      const RECT r{left, top, right, bottom};
      const bool fits = left - dx >= 0 && right - dx <= w && top - dy >= 0 && bottom - dy <= h;
      ASSERT_EQ(surface.MoveRect(r, dx, dy), fits);
      if (fits) picture.Move(r, dx, dy);
      if (pick(0, 9) == 0) {
        // Drawing through rows as they now lie reaches the right pixels.
        const int x = pick(0, w - 1), y = pick(0, h - 1);
        surface.Row(y)[x] = picture.At(x, y) = 0xFF123456u + step;
      }
      ExpectSame(surface, picture, step);
      if (HasFatalFailure()) return;
    }
    // A copy holds the same pixels; a resize starts afresh in order.
    const Surface copy = surface;
    EXPECT_TRUE(SamePixels(copy, surface));
    surface.Resize(w, h, 0xFF00FF00u);
    for (int y = 0; y < h; ++y) EXPECT_EQ(surface.Row(y) + w, y + 1 < h ? surface.Row(y + 1) : surface.Row(y) + w);
  }
}

}  // namespace
}  // namespace kel
