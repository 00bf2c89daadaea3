/*
 * Checks that a CSharedFile grows its global memory block in fixed steps, hands it over on Detach
 * and is then empty, and that a failed allocation leaves it empty too.
 */
#include <gtest/gtest.h>
#include <platform/Exceptions.h>
#include <platform/SharedFile.h>

#include <string>

namespace {

// The length must not exceed the size of the block, as it is not checked here.
std::string BlockBytes(HGLOBAL block, SIZE_T length) {
  const char* bytes = static_cast<const char*>(GlobalLock(block));
  std::string out(bytes, length);
  GlobalUnlock(block);
  return out;
}

TEST(SharedFileTest, GrowsInStepsAndKeepsWhatWasWritten) {
  CSharedFile file(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, 8);
  EXPECT_EQ(file.GetLength(), 0u);
  file.Write("abc", 3);
  file.Write("", 0);
  // The total becomes 3 + 0 + 7 = 10 bytes, more than one step of 8 holds.
  file.Write("defghij", 7);  // crosses the first step
  EXPECT_EQ(file.GetLength(), 10u);

  HGLOBAL block = file.Detach();
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(GlobalSize(block), 16u) << "two steps of 8";
  EXPECT_EQ(BlockBytes(block, 16), std::string("abcdefghij\0\0\0\0\0\0", 16)) << "the growth is zeroed";
  EXPECT_EQ(file.GetLength(), 0u);
  EXPECT_EQ(file.Detach(), nullptr) << "the file starts again with no block";
  GlobalFree(block);
}

TEST(SharedFileTest, BlockThatCannotBeHadThrowsAndLeavesTheFileEmpty) {
  CSharedFile file(0x4000 /* flags no allocator knows */, 4);
  // The exception is thrown as a pointer, so the pointer type has to be named.
  EXPECT_THROW(file.Write("x", 1), CMemoryException*);
  EXPECT_EQ(file.GetLength(), 0u);
  EXPECT_EQ(file.Detach(), nullptr);
}

}  // namespace
