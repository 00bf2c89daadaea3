// CGridBufferDC: a bitmap exactly as large as the target's clip box, drawn
// at the target's coordinates and copied back in one piece.
#include "grid/render/GridBufferDC.h"

#include <platform/DC.h>
#include <platform/Gdi.h>

#include <gtest/gtest.h>

namespace {

// Follows one buffered paint on a white target: red fills the buffer, blue marks a single pixel,
// and the probes show where each ends up once the buffer is destroyed. White that survives marks
// the pixels outside the clip box. The fixture keeps its bitmap selected in the target for the
// length of a test.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

class BufferDCTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_target.CreateCompatibleDC(nullptr));
    ASSERT_TRUE(m_targetBitmap.CreateCompatibleBitmap(&m_target, 200, 100));
    m_previous = ::SelectObject(m_target, m_targetBitmap);
    const CRect all(0, 0, 200, 100);
    m_target.FillSolidRect(&all, kWhite);
  }
  // The bitmap has to leave the DC before the members are destroyed, as GDI does not delete a
  // bitmap that is still selected.
  void TearDown() override { ::SelectObject(m_target, m_previous); }

  CDC m_target;
  CBitmap m_targetBitmap;
  HGDIOBJ m_previous = nullptr;
};

// The target's window origin is moved too, so that logical and device
// coordinates differ.
TEST_F(BufferDCTest, CoversExactlyTheClipBoxAtTheTargetsCoordinates) {
  // Logical (30, 20) now lies at device (40, 25).
  m_target.SetWindowOrg(-10, -5);
  m_target.IntersectClipRect(30, 20, 90, 60);
  HGDIOBJ bufferBitmap = nullptr;
  {
    CGridBufferDC buffer(&m_target);
    EXPECT_EQ(buffer.m_rcBuffer, CRect(30, 20, 90, 60));
    EXPECT_EQ(buffer.m_pTargetDC, &m_target);
    BITMAP info{};
    ASSERT_TRUE(buffer.m_bmpBuffer.GetBitmap(&info));
    EXPECT_EQ(info.bmWidth, 60);
    EXPECT_EQ(info.bmHeight, 40);
    bufferBitmap = buffer.m_bmpBuffer.m_hObject;

    const CRect everything(-1000, -1000, 1000, 1000);
    buffer.FillSolidRect(&everything, kRed);
    buffer.SetPixel(31, 21, kBlue);
  }
  // Lifted because GetPixel reads nothing outside the clip region.
  m_target.SelectClipRgn(nullptr);

  struct Probe {
    int x, y;
    COLORREF expected;
  };
  // Right and bottom are exclusive: column 89 and row 59 are painted, column 90 and row 60 are
  // not.
  const Probe probes[] = {
      {31, 21, kBlue},  {30, 20, kRed},   {89, 59, kRed},   {29, 20, kWhite},
      {30, 19, kWhite}, {90, 59, kWhite}, {89, 60, kWhite}, {60, 40, kRed},
  };
  for (const Probe& p : probes)
    EXPECT_EQ(m_target.GetPixel(p.x, p.y), p.expected) << "at (" << p.x << ", " << p.y << ")";
  EXPECT_EQ(GetObjectType(bufferBitmap), 0u) << "the buffer's bitmap outlives the paint";
}

}  // namespace
