/*
 * Checks the rules of global memory blocks: how handles relate to addresses, how locks are
 * counted, and when a resize may move a block. Two helpers fill a block and read it back through a
 * balanced lock and unlock, so they leave the lock count as they found it. The tests then go
 * through moveable, fixed, freed, resized and empty blocks.
 */
#include <gtest/gtest.h>
#include <platform/GlobalMemory.h>

#include <cstring>
#include <string>

namespace {

// The length comes from GlobalSize, so embedded NULs are kept. A block that locks to null reads as
// an empty string.
std::string Contents(HGLOBAL h) {
  const char* p = static_cast<const char*>(GlobalLock(h));
  std::string s = p ? std::string(p, GlobalSize(h)) : std::string();
  GlobalUnlock(h);
  return s;
}

HGLOBAL BlockWith(UINT flags, const std::string& text) {
  HGLOBAL h = GlobalAlloc(flags, text.size());
  std::memcpy(GlobalLock(h), text.data(), text.size());
  GlobalUnlock(h);
  return h;
}

TEST(GlobalMemory, MoveableBlockIsReachedOnlyThroughLocks) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, 4096);
  ASSERT_NE(h, nullptr);
  char* first = static_cast<char*>(GlobalLock(h));
  ASSERT_NE(first, nullptr);
  // A moveable handle is not the address of its data, unlike the fixed block in the next test.
  EXPECT_NE(static_cast<void*>(first), h);
  EXPECT_EQ(std::string(first, 4096), std::string(4096, '\0'));
  EXPECT_EQ(GlobalLock(h), first);
  // Two locks are held, so the first unlock leaves one and returns TRUE; the second brings the
  // count to zero and returns FALSE.
  EXPECT_TRUE(GlobalUnlock(h)) << "one lock is still held";
  EXPECT_FALSE(GlobalUnlock(h));
  EXPECT_FALSE(GlobalUnlock(h)) << "unlocking an unlocked block";
  EXPECT_EQ(GlobalSize(h), 4096u);
  EXPECT_EQ(GlobalFree(h), nullptr);
}

TEST(GlobalMemory, FixedBlockIsItsOwnAddress) {
  HGLOBAL h = GlobalAlloc(GPTR, 16);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(GlobalLock(h), h);
  EXPECT_EQ(std::string(static_cast<char*>(h), 16), std::string(16, '\0'));
  EXPECT_EQ(GlobalFree(h), nullptr);
}

TEST(GlobalMemory, FreedAndForeignHandlesAreRefused) {
  HGLOBAL h = GlobalAlloc(GHND, 8);
  ASSERT_EQ(GlobalFree(h), nullptr);
  int local = 0;
  for (HGLOBAL bad : {h, static_cast<HGLOBAL>(&local), static_cast<HGLOBAL>(nullptr)}) {
    EXPECT_EQ(GlobalLock(bad), nullptr);
    EXPECT_EQ(GlobalSize(bad), 0u);
    EXPECT_FALSE(GlobalUnlock(bad));
    EXPECT_EQ(GlobalReAlloc(bad, 16, GMEM_MOVEABLE), nullptr);
    // GlobalFree returns null on success and hands the handle back on failure.
    EXPECT_EQ(GlobalFree(bad), bad);
  }
  EXPECT_EQ(GlobalAlloc(0x10000, 8), nullptr) << "unknown flag";
}

TEST(GlobalMemory, GrowingKeepsContentsAndClearsTheGrowthWhenAsked) {
  HGLOBAL h = BlockWith(GMEM_MOVEABLE, "abc");
  HGLOBAL grown = GlobalReAlloc(h, 6, GMEM_MOVEABLE | GMEM_ZEROINIT);
  ASSERT_EQ(grown, h) << "a moveable block keeps its handle";
  EXPECT_EQ(Contents(h), std::string("abc\0\0\0", 6));
  ASSERT_EQ(GlobalReAlloc(h, 2, GMEM_MOVEABLE), h);
  EXPECT_EQ(Contents(h), "ab");
  GlobalFree(h);
}

TEST(GlobalMemory, BlockThatMustNotMoveIsLeftUntouched) {
  HGLOBAL locked = BlockWith(GMEM_MOVEABLE, "held");
  char* address = static_cast<char*>(GlobalLock(locked));
  // Without GMEM_MOVEABLE the block must stay at its address, so growing from 4 bytes to 1 MiB
  // fails and the old size holds.
  EXPECT_EQ(GlobalReAlloc(locked, 1 << 20, 0), nullptr);
  EXPECT_EQ(GlobalSize(locked), 4u);
  EXPECT_EQ(GlobalReAlloc(locked, 2, 0), locked) << "shrinking in place is allowed";
  EXPECT_EQ(GlobalLock(locked), address);
  GlobalFree(locked);

  HGLOBAL fixed = BlockWith(GMEM_FIXED, "fix");
  EXPECT_EQ(GlobalReAlloc(fixed, 1 << 20, 0), nullptr);
  EXPECT_EQ(Contents(fixed), "fix");
  // The flag permits a move here. A fixed block's handle is its address, so the caller must go on
  // with the returned handle.
  HGLOBAL moved = GlobalReAlloc(fixed, 1 << 20, GMEM_MOVEABLE);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(std::string(static_cast<char*>(moved), 3), "fix");
  EXPECT_EQ(GlobalSize(moved), size_t{1} << 20);
  // The block may also have grown in place; the old handle is dead only if the address changed.
  if (moved != fixed) {
    EXPECT_EQ(GlobalSize(fixed), 0u) << "the old handle died with the move";
  }
  GlobalFree(moved);
}

TEST(GlobalMemory, EmptyMoveableBlockHasNoMemoryUntilGrown) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 0);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(GlobalLock(h), nullptr);
  ASSERT_EQ(GlobalReAlloc(h, 3, GMEM_MOVEABLE | GMEM_ZEROINIT), h);
  EXPECT_EQ(Contents(h), std::string(3, '\0'));
  GlobalFree(h);
}

}  // namespace
