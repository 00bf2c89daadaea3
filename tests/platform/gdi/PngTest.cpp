#include <gtest/gtest.h>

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

}  // namespace
}  // namespace kel
