/*
 * Checks the clipboard functions on a headless backend, which plays the part of the system
 * clipboard. Text that SetClipboardData accepts goes to the backend, and GetClipboardData builds a
 * block from the backend's text, so tests can look at or change either side alone. Two windows
 * compete for the clipboard. A call is accepted or refused by whether the clipboard is open and
 * for which window.
 */
#include <gtest/gtest.h>
#include <platform/Clipboard.h>
#include <platform/HeadlessBackend.h>
#include <platform/User.h>

#include <cstring>
#include <string>

namespace {

// The block has exactly the given bytes, with no NUL added and embedded NULs kept. It belongs to
// the caller until SetClipboardData accepts it.
HGLOBAL TextBlock(const std::string& bytes) {
  HGLOBAL mem = GlobalAlloc(GHND | GMEM_DDESHARE, bytes.size());
  std::memcpy(GlobalLock(mem), bytes.data(), bytes.size());
  GlobalUnlock(mem);
  return mem;
}

class ClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_backend = kel::HeadlessBackend::Install();
    m_a = CreateWindowEx(0, "STATIC", "a", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    m_b = CreateWindowEx(0, "STATIC", "b", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    // Some tests end with the clipboard open, and a failed assertion can leave it so; closing it
    // here keeps that from reaching the next test.
    CloseClipboard();
    DestroyWindow(m_a);
    DestroyWindow(m_b);
  }
  // Reads the backend directly, so it works whether or not the clipboard is open.
  std::string BackendText() {
    std::string text;
    m_backend->GetClipboardText(&text);
    return text;
  }

  kel::HeadlessBackend* m_backend = nullptr;
  HWND m_a = nullptr;
  HWND m_b = nullptr;
};

TEST_F(ClipboardTest, TextGoesThroughTheBackendUpToItsFirstNul) {
  ASSERT_TRUE(OpenClipboard(m_a));
  EXPECT_EQ(GetOpenClipboardWindow(), m_a);
  ASSERT_TRUE(EmptyClipboard());
  EXPECT_EQ(GetClipboardOwner(), m_a);
  // The length 10 carries the NUL and "junk" into the block; a plain literal would end at the NUL
  // and leave the cut untested.
  ASSERT_NE(SetClipboardData(CF_TEXT, TextBlock(std::string("1\t2\n3\0junk", 10))), nullptr);
  EXPECT_EQ(BackendText(), "1\t2\n3");
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));

  // The block stays the clipboard's: the caller may lock and read it, but must neither free it nor
  // use it after CloseClipboard.
  HANDLE data = GetClipboardData(CF_TEXT);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(GlobalSize(data), 6u) << "the text and one NUL";
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(data)), "1\t2\n3");
  GlobalUnlock(data);
  ASSERT_TRUE(CloseClipboard());
  EXPECT_EQ(GlobalSize(data), 0u) << "the clipboard's block ends with CloseClipboard";

  // A block without a NUL is taken whole.
  ASSERT_TRUE(OpenClipboard(nullptr));
  ASSERT_NE(SetClipboardData(CF_TEXT, TextBlock("abc")), nullptr);
  EXPECT_EQ(BackendText(), "abc");
}

TEST_F(ClipboardTest, TextSetByAnotherProgramIsRead) {
  // Setting the text at the backend skips SetClipboardData, as a copy made in another program
  // would.
  m_backend->SetClipboardText("x,y\r\nz");
  ASSERT_TRUE(OpenClipboard(m_a));
  HANDLE data = GetClipboardData(CF_TEXT);
  ASSERT_NE(data, nullptr);
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(data)), "x,y\r\nz");
  GlobalUnlock(data);
}

TEST_F(ClipboardTest, RefusesWhatWouldCorruptOrLeak) {
  // One block serves each refused call, and its size of 4 afterwards shows that none of them took
  // or freed it.
  HGLOBAL mem = TextBlock("kept");
  EXPECT_EQ(SetClipboardData(CF_TEXT, mem), nullptr) << "not open";
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr) << "not open";
  EXPECT_FALSE(EmptyClipboard());
  EXPECT_FALSE(CloseClipboard());

  ASSERT_TRUE(OpenClipboard(m_a));
  EXPECT_FALSE(OpenClipboard(m_b)) << "open by another window";
  EXPECT_TRUE(OpenClipboard(m_a)) << "the same window may open it again";
  EXPECT_EQ(SetClipboardData(13, mem), nullptr) << "only CF_TEXT";
  EXPECT_EQ(SetClipboardData(CF_TEXT, nullptr), nullptr) << "no delayed rendering";
  EXPECT_EQ(GetClipboardData(2), nullptr);
  EXPECT_FALSE(IsClipboardFormatAvailable(2));
  EXPECT_EQ(GlobalSize(mem), 4u) << "a refused block stays the caller's";
  GlobalFree(mem);

  m_backend->SetClipboardText("old");
  // Emptying also clears text that came from outside through the backend.
  ASSERT_TRUE(EmptyClipboard());
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
  // One close ends both opens by m_a, since opens aren't counted, and m_b can then open the
  // clipboard.
  ASSERT_TRUE(CloseClipboard());
  EXPECT_TRUE(OpenClipboard(m_b));
}

}  // namespace
