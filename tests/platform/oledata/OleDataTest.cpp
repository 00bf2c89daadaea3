/*
 * Exercises COleDataSource and COleDataObject against a headless clipboard whose text the tests
 * set and read directly. Text travels in global memory blocks: one helper builds a block for a
 * source to own, the other reads and frees a block obtained from a data object. The fixture's
 * spare window exists to hold the clipboard open, so that the calls under test are refused.
 */
#include <gtest/gtest.h>
#include <platform/HeadlessBackend.h>
#include <platform/OleData.h>
#include <platform/User.h>

#include <cstring>
#include <string>

namespace {

// Copies the bytes as they are and adds no terminator, so a caller that wants a NUL must put it
// into the string.
HGLOBAL Block(const std::string& bytes) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, bytes.size());
  std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
  GlobalUnlock(block);
  return block;
}

// Consumes the block, so it can be called once per handle. The length comes from GlobalSize, which
// keeps a trailing NUL in the result.
std::string TakeText(HGLOBAL block) {
  std::string text(static_cast<const char*>(GlobalLock(block)), GlobalSize(block));
  GlobalUnlock(block);
  GlobalFree(block);
  return text;
}

// Tells when the clipboard has deleted it.
class CountedSource : public COleDataSource {
 public:
  // The counter must outlive the source, because the destructor writes through this pointer.
  explicit CountedSource(int* pDeleted) : m_pDeleted(pDeleted) {}
  ~CountedSource() override { ++*m_pDeleted; }

 private:
  int* m_pDeleted;
};

class OleDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_backend = kel::HeadlessBackend::Install();
    m_other = CreateWindowEx(0, "STATIC", "other", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    // A test that stops at a failed ASSERT may leave the clipboard open, so it is closed before
    // the window that may hold it goes.
    CloseClipboard();
    DestroyWindow(m_other);
  }
  std::string ClipboardText() {
    std::string text;
    m_backend->GetClipboardText(&text);
    return text;
  }
  void PutOnClipboard(const std::string& text) { ASSERT_TRUE(m_backend->SetClipboardText(text)); }

  kel::HeadlessBackend* m_backend = nullptr;
  HWND m_other = nullptr;
};

TEST_F(OleDataTest, SourcePutsItsTextOnTheClipboardAndIsDeleted) {
  PutOnClipboard("old");
  int deleted = 0;
  auto* source = new CountedSource(&deleted);
  // Six bytes: five of text and the NUL, which ends the text and does not show up on the
  // clipboard.
  source->CacheGlobalData(CF_TEXT, Block(std::string("a\tb\nc\0", 6)));
  EXPECT_TRUE(source->IsCached(CF_TEXT));
  // The source is deleted during this call and must not be touched afterwards.
  EXPECT_TRUE(source->SetClipboard());
  EXPECT_EQ(ClipboardText(), "a\tb\nc");
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(GetOpenClipboardWindow(), nullptr) << "the clipboard is closed again";
}

TEST_F(OleDataTest, SourceThatCannotReachTheClipboardLeavesItUnchanged) {
  PutOnClipboard("kept");
  int deleted = 0;

  // Another window holds the clipboard open.
  ASSERT_TRUE(OpenClipboard(m_other));
  auto* blocked = new CountedSource(&deleted);
  blocked->CacheGlobalData(CF_TEXT, Block("new"));
  EXPECT_FALSE(blocked->SetClipboard());
  ASSERT_TRUE(CloseClipboard());
  EXPECT_EQ(ClipboardText(), "kept");

  // Nothing the clipboard carries.
  auto* noText = new CountedSource(&deleted);
  noText->CacheGlobalData(2, Block("bitmap"));
  EXPECT_FALSE(noText->SetClipboard());
  EXPECT_EQ(ClipboardText(), "kept");
  EXPECT_EQ(deleted, 2) << "the clipboard takes the source over either way";
}

TEST_F(OleDataTest, CachingAgainFreesTheBlockReplaced) {
  COleDataSource source;
  HGLOBAL first = Block("first");
  // The source now owns the block, so the test never frees it.
  source.CacheGlobalData(CF_TEXT, first);
  source.CacheGlobalData(CF_TEXT, Block("second"));
  EXPECT_EQ(GlobalSize(first), 0u) << "freed";
  source.Empty();
  EXPECT_FALSE(source.IsCached(CF_TEXT));
}

TEST_F(OleDataTest, ObjectAttachedToTheClipboardKeepsTheTextOfThatMoment) {
  PutOnClipboard("1,000\tx");
  COleDataObject data;
  ASSERT_TRUE(data.AttachClipboard());
  PutOnClipboard("changed");
  ASSERT_TRUE(data.IsDataAvailable(CF_TEXT));
  EXPECT_FALSE(data.IsDataAvailable(2));
  EXPECT_EQ(data.GetGlobalData(2), nullptr);

  // Each call gives a block of its own, with the NUL.
  HGLOBAL a = data.GetGlobalData(CF_TEXT);
  HGLOBAL b = data.GetGlobalData(CF_TEXT);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(a, b);
  EXPECT_EQ(TakeText(a), std::string("1,000\tx\0", 8));
  EXPECT_EQ(TakeText(b), std::string("1,000\tx\0", 8));

  data.Release();
  EXPECT_FALSE(data.IsDataAvailable(CF_TEXT));
  EXPECT_EQ(data.GetGlobalData(CF_TEXT), nullptr);
}

TEST_F(OleDataTest, ClipboardWithoutTextOrOpenElsewhere) {
  PutOnClipboard("");
  COleDataObject data;
  // Attaching to an empty clipboard succeeds; there is just no text to offer.
  EXPECT_TRUE(data.AttachClipboard());
  EXPECT_FALSE(data.IsDataAvailable(CF_TEXT));

  PutOnClipboard("text");
  ASSERT_TRUE(OpenClipboard(m_other));
  EXPECT_FALSE(data.AttachClipboard());
  EXPECT_FALSE(data.IsDataAvailable(CF_TEXT));
  ASSERT_TRUE(CloseClipboard());
  // The same object can attach again after a refusal.
  EXPECT_TRUE(data.AttachClipboard());
  EXPECT_TRUE(data.IsDataAvailable(CF_TEXT));
}

}  // namespace
