/*
 * Writes and reads PNG files in a temporary directory to check exact round trips, replacement of
 * an existing file, error texts and the refusal of oversized images. Each test gets its own
 * directory, made in SetUp and removed with its contents in TearDown. Valid files come from
 * WritePng itself, while the oversized ones are put together byte by byte, since only their
 * headers need to claim the size.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <platform/Png.h>

namespace kel {
namespace {

namespace fs = std::filesystem;

class PngTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/kelgrid-png-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(PngTest, RoundTripKeepsEveryPixel) {
  Surface image(7, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 7; ++x) image.Set(x, y, 0xFF000000u | (x * 37) << 16 | (y * 90) << 8 | (x * y * 11));
  const std::string path = (dir / "a.png").string();
  std::string error;
  ASSERT_TRUE(WritePng(image, path, &error)) << error;
  Surface back;
  ASSERT_TRUE(ReadPng(path, back, &error)) << error;
  ASSERT_EQ(back.Width(), 7);
  ASSERT_EQ(back.Height(), 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 7; ++x) EXPECT_EQ(back.At(x, y), image.At(x, y));
}

TEST_F(PngTest, ReplacesAtomicallyAndLeavesNothingBehind) {
  const std::string path = (dir / "shot.png").string();
  ASSERT_TRUE(WritePng(Surface(2, 2, 0xFFFF0000u), path));
  ASSERT_TRUE(WritePng(Surface(3, 1, 0xFF00FF00u), path));
  Surface back;
  ASSERT_TRUE(ReadPng(path, back));
  EXPECT_EQ(back.Width(), 3);
  EXPECT_EQ(back.At(0, 0), 0xFF00FF00u);
  int files = 0;
  // The bool adds 0 or 1, so a temporary file left next to the image would raise the count to 2.
  for (const auto& entry : fs::directory_iterator(dir)) files += entry.is_regular_file();
  EXPECT_EQ(files, 1) << "no temporary file left";
}

TEST_F(PngTest, FailuresSayWhatWentWrong) {
  std::string error;
  EXPECT_FALSE(WritePng(Surface(1, 1), (dir / "missing" / "x.png").string(), &error));
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
  EXPECT_FALSE(WritePng(Surface(), (dir / "empty.png").string(), &error));
  EXPECT_NE(error.find("empty"), std::string::npos) << error;

  Surface back(5, 5);
  EXPECT_FALSE(ReadPng((dir / "none.png").string(), back, &error));
  const std::string text = (dir / "text.png").string();
  std::ofstream(text) << "not an image";
  EXPECT_FALSE(ReadPng(text, back, &error));
  EXPECT_NE(error.find("not a PNG"), std::string::npos) << error;

  // A real file cut short: the header reads, the pixel data does not.
  const std::string good = (dir / "good.png").string();
  ASSERT_TRUE(WritePng(Surface(64, 64, 0xFF123456u), good));
  const auto size = fs::file_size(good);
  fs::resize_file(good, size / 2);
  EXPECT_FALSE(ReadPng(good, back, &error));
  EXPECT_NE(error.find("damaged"), std::string::npos) << error;
}

// A PNG of a few dozen bytes whose header claims width x height (8-bit RGB)
// and whose one IDAT chunk holds a couple of bytes.
std::string TinyPngClaiming(std::uint32_t width, std::uint32_t height) {
  // Bitwise CRC-32 as PNG uses it. Negating the low bit gives a mask of all ones or all zeros, so
  // the polynomial is applied only when that bit is set.
  auto crc32 = [](const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : bytes) {
      crc ^= c;
      for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
  };
  // PNG stores numbers with the high byte first, and each cast keeps the low eight bits: 32768
  // becomes 00 00 80 00.
  auto be32 = [](std::uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
  };
  // The length counts the data alone, while the checksum covers type and data. Correct checksums
  // leave the claimed size as the reason to refuse the file.
  auto chunk = [&](const std::string& type, const std::string& data) {
    return be32(static_cast<std::uint32_t>(data.size())) + type + data + be32(crc32(type + data));
  };
  // The braces make five separate bytes: bit depth 8, colour type 2 for RGB, then zero for
  // compression, filter and interlace.
  const std::string ihdr = be32(width) + be32(height) + std::string{8, 2, 0, 0, 0};
  return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", std::string("\x78\x9c", 2)) +
         chunk("IEND", "");
}

TEST_F(PngTest, HugeClaimedSizesAreRefusedBeforeAnythingIsAllocated) {
  // Two cases have one very long side and few pixels. The other two keep both sides within 32767
  // but claim too many pixels, 20000 x 20000 being 400 million.
  struct Case {
    std::uint32_t width, height;
  } cases[] = {{32767, 32767}, {32768, 1}, {1, 40000}, {20000, 20000}};
  for (const Case& c : cases) {
    const std::string path = (dir / "huge.png").string();
    std::ofstream(path, std::ios::binary) << TinyPngClaiming(c.width, c.height);
    Surface back(5, 5);
    std::string error;
    EXPECT_FALSE(ReadPng(path, back, &error)) << c.width << " x " << c.height;
    EXPECT_NE(error.find("unsupported image size"), std::string::npos) << error;
    // A refused read leaves the caller's surface as it was.
    EXPECT_EQ(back.Width(), 5);
  }
  // A real image that compresses well is still read.
  const std::string plain = (dir / "plain.png").string();
  ASSERT_TRUE(WritePng(Surface(2000, 1000, 0xFF808080u), plain));
  Surface back;
  std::string error;
  ASSERT_TRUE(ReadPng(plain, back, &error)) << error;
  EXPECT_EQ(back.Width(), 2000);
  EXPECT_EQ(back.At(1999, 999), 0xFF808080u);
}

}  // namespace
}  // namespace kel
