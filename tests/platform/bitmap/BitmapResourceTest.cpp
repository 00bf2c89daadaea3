// Modules' bitmap resources: names by ID and "#ID", a new bitmap per load,
// which module's bitmap a load finds, and CBitmap::LoadBitmap.
#include "TestBitmaps.h"

#include <platform/GdiObject.h>
#include <platform/User.h>
#include <platform/WinApp.h>

#include <gtest/gtest.h>

#include <string>

namespace kel::test {
namespace {

// Both modules register ID 7 with different pictures, so the size of a loaded bitmap tells whose
// it is: 24 by 17 from module A, 8 by 5 from module B. ID 300 belongs to module A alone.
// Registrations outlive a test, so TearDown removes them, including those under a null instance.
class BitmapResourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterBitmapResource(kModuleA, 7, &MakeGradient);
    RegisterBitmapResource(kModuleA, 300, &MakeBlue);
    RegisterBitmapResource(kModuleB, 7, &MakeBlue);
  }
  void TearDown() override {
    UnregisterBitmapResources(kModuleA);
    UnregisterBitmapResources(kModuleB);
    UnregisterBitmapResources(nullptr);
  }
};

TEST_F(BitmapResourceTest, EveryLoadMakesANewBitmapOfTheResource) {
  HBITMAP first = ::LoadBitmap(kModuleA, MAKEINTRESOURCE(7));
  HBITMAP second = ::LoadBitmap(kModuleA, "#7");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Separate handles are needed because each caller deletes its own bitmap.
  EXPECT_NE(first, second);
  EXPECT_EQ(::GetObjectType(first), OBJ_BITMAP);
  EXPECT_EQ(BitmapSize(first).cx, 24);
  EXPECT_EQ(BitmapSize(first).cy, 17);
  // Three corners and an inner point are compared. The largest products, 23 * 10 = 230 and 16 * 12
  // = 192, fit in a byte, so no two pixels of the gradient share a colour.
  for (POINT p : {POINT{0, 0}, POINT{23, 0}, POINT{5, 9}, POINT{23, 16}})
    EXPECT_EQ(BitmapPixel(first, p.x, p.y), GradientPixel(p.x, p.y)) << p.x << "," << p.y;
  // Deleting one leaves the other whole.
  ASSERT_TRUE(::DeleteObject(first));
  EXPECT_EQ(BitmapPixel(second, 5, 9), GradientPixel(5, 9));
  ::DeleteObject(second);
}

TEST_F(BitmapResourceTest, NamesThatAreNoRegisteredBitmapFail) {
  struct Case {
    LPCTSTR name;
    const char* what;
  };
  // "#65543" is 65536 + 7: cut to 16 bits it would be 7, which module A has, so the range must be
  // checked before narrowing.
  const Case cases[] = {
      {MAKEINTRESOURCE(8), "an ID nobody registered"},      {"#8", "the same as text"},
      {"#300x", "a number with a letter after it"},         {"#", "a sign without a number"},
      {"#65543", "an ID past 65535 that wraps to 7"},       {"7", "a number without the sign"},
      {"TOOLBOX", "a name (bitmaps are registered by ID)"}, {nullptr, "no name"},
  };
  for (const Case& c : cases) {
    ::SetLastError(0);
    // The last error is cleared before each load, so a code left by the previous row can't satisfy
    // the next check.
    EXPECT_EQ(::LoadBitmap(kModuleA, c.name), nullptr) << c.what;
    EXPECT_EQ(::GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND) << c.what;
  }
  // Leading zeros don't make the number octal, and 65535 is the largest ID accepted.
  EXPECT_EQ(ResourceIdFromName("#0300"), 300u);
  EXPECT_EQ(ResourceIdFromName("#65535"), 65535u);
}

TEST_F(BitmapResourceTest, AMakerThatFailsIsReported) {
  RegisterBitmapResource(kModuleA, 9, &MakeNothing);
  ::SetLastError(0);
  // The ID is registered here but its maker returns null, so the error differs from that of an
  // unknown name.
  EXPECT_EQ(::LoadBitmap(kModuleA, MAKEINTRESOURCE(9)), nullptr);
  EXPECT_EQ(::GetLastError(), ERROR_RESOURCE_DATA_NOT_FOUND);
}

// Each module finds its own bitmap under an ID that both use; a module that
// has bitmaps never gets another module's; a NULL or unknown instance gets
// whichever module's bitmap has the ID.
TEST_F(BitmapResourceTest, ALoadFindsTheModulesOwnBitmap) {
  // Loads, measures and deletes in one step. A failed load gives a null handle, for which
  // BitmapSize returns -1 by -1, so failure reads "-1x-1".
  auto sizeOf = [](HINSTANCE module, LPCTSTR name) {
    HBITMAP bitmap = ::LoadBitmap(module, name);
    const SIZE size = BitmapSize(bitmap);
    if (bitmap != nullptr) ::DeleteObject(bitmap);
    return std::to_string(size.cx) + "x" + std::to_string(size.cy);
  };
  EXPECT_EQ(sizeOf(kModuleA, "#7"), "24x17");
  EXPECT_EQ(sizeOf(kModuleB, "#7"), "8x5");
  EXPECT_EQ(sizeOf(kModuleB, "#300"), "-1x-1") << "module A's bitmap 300";
  EXPECT_EQ(sizeOf(nullptr, "#300"), "8x5");
  EXPECT_EQ(sizeOf(reinterpret_cast<HINSTANCE>(0x3000), "#300"), "8x5");

  RegisterBitmapResource(kModuleB, 7, &MakeGradient);  // a second registration replaces the first
  EXPECT_EQ(sizeOf(kModuleB, "#7"), "24x17");
  UnregisterBitmapResources(kModuleA);
  // Only module A had a bitmap 300, so no other module can supply one now.
  EXPECT_EQ(sizeOf(kModuleA, "#300"), "-1x-1");
  EXPECT_EQ(sizeOf(kModuleB, "#7"), "24x17") << "only module A's bitmaps went";
}

TEST_F(BitmapResourceTest, CBitmapLoadsFromTheResourceModule) {
  const HINSTANCE previous = AfxGetResourceHandle();
  // CBitmap::LoadBitmap takes no module and uses the current resource handle. That setting is
  // shared beyond this test, so the old value is put back at the end.
  AfxSetResourceHandle(kModuleB);
  // Declared outside the block so that the handle can still be examined after the CBitmap is
  // destroyed.
  HBITMAP loaded = nullptr;
  {
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadBitmap(7));
    loaded = bitmap;
    BITMAP info{};
    ASSERT_NE(bitmap.GetBitmap(&info), 0);
    EXPECT_EQ(info.bmWidth, 8) << "module B's bitmap 7";
    // Accepting a second load would lose the first handle without deleting it.
    EXPECT_FALSE(bitmap.LoadBitmap("#7")) << "the object already holds a bitmap";
    EXPECT_EQ(static_cast<HBITMAP>(bitmap), loaded);

    CBitmap byName, missing, outOfRange;
    EXPECT_TRUE(byName.LoadBitmap("#7"));
    // ID 300 exists in module A, but module B has bitmaps of its own and so gets no other
    // module's.
    EXPECT_FALSE(missing.LoadBitmap(300));
    EXPECT_EQ(missing.m_hObject, nullptr);
    // Narrowed to 16 bits this would be 7, which module B has; it must fail instead.
    EXPECT_FALSE(outOfRange.LoadBitmap(65536 + 7));
  }
  // GetObjectType returns 0 for a handle that no longer names an object.
  EXPECT_EQ(::GetObjectType(loaded), 0u) << "the object deletes the bitmap it loaded";
  AfxSetResourceHandle(previous);
}

}  // namespace
}  // namespace kel::test
