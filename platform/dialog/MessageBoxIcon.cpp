/*
 * Draws a message box's icon from pens, brushes and font glyphs, with no bitmap or icon resource.
 * DrawMessageBoxIcon picks the shape by its MB_ICON value and lays a cross or a character over it,
 * so the background shape has to come first. Offsets are fixed pixel counts suited to a 32 by 32
 * square and do not scale. Each helper selects its objects for a scope and deletes them only once
 * they are out of the DC.
 */
#include "dialog/MessageBoxIcon.h"

#include <platform/Afx.h>
#include <platform/Gdi.h>
#include <platform/ScopedGdi.h>

namespace kel {
namespace {

// Selects a pen and a brush for the scope.
class ShapeColours {
 public:
  ShapeColours(HDC dc, COLORREF outline, COLORREF fill)
      : m_objects{::CreatePen(PS_SOLID, 1, outline), ::CreateSolidBrush(fill)},
        m_pen(dc, m_objects.pen),
        m_brush(dc, m_objects.brush) {}

 private:
  // Deleted after the selections below have put the old objects back.
  struct Objects {
    HGDIOBJ pen, brush;
    ~Objects() {
      ::DeleteObject(pen);
      ::DeleteObject(brush);
    }
  };
  // Must stay the first member: the two selections are built from its handles, and members are
  // destroyed in reverse order.
  Objects m_objects;
  ScopedSelectObject m_pen, m_brush;
};

// A bold glyph centred in r.
void Glyph(HDC dc, RECT r, const char* glyph, COLORREF colour, int height, const char* face) {
  // A negative height asks for character height rather than cell height.
  HFONT font = ::CreateFont(-height, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, face);
  {
    const ScopedSelectObject select(dc, font);
    const int mode = ::SetBkMode(dc, TRANSPARENT);
    const COLORREF previous = ::SetTextColor(dc, colour);
    ::DrawText(dc, glyph, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    ::SetTextColor(dc, previous);
    ::SetBkMode(dc, mode);
  }
  ::DeleteObject(font);
}

// A white X of strokes three pixels wide across the middle of r.
void Cross(HDC dc, const RECT& r) {
  HPEN pen = ::CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
  {
    const ScopedSelectObject select(dc, pen);
    // For a 32 by 32 square at the origin the strokes run from 10 to 22 both ways. LineTo leaves
    // out its end point, hence the extra pixel below.
    const int l = r.left + 10, t = r.top + 10, rt = r.right - 10, b = r.bottom - 10;
    for (int d = -1; d <= 1; ++d) {
      ::MoveToEx(dc, l + d, t, nullptr);
      ::LineTo(dc, rt + d + 1, b + 1);
      ::MoveToEx(dc, rt + d, t, nullptr);
      ::LineTo(dc, l + d - 1, b + 1);
    }
  }
  ::DeleteObject(pen);
}

// A round speech balloon: the circle and its small tail at the lower left.
void Balloon(HDC dc, const RECT& r) {
  ShapeColours colours(dc, RGB(0, 0, 0), RGB(255, 255, 255));
  // The tail is drawn first so that the filled ellipse covers its upper corners and only the tip
  // shows.
  const POINT tail[] = {{r.left + 6, r.bottom - 1}, {r.left + 9, r.bottom - 9}, {r.left + 15, r.bottom - 5}};
  ::Polygon(dc, tail, 3);
  ::Ellipse(dc, r.left + 1, r.top, r.right, r.bottom - 3);
}

}  // namespace

void DrawMessageBoxIcon(HDC dc, const RECT& r, UINT icon) {
  switch (icon) {
    case MB_ICONHAND: {
      {
        ShapeColours colours(dc, RGB(128, 0, 0), RGB(255, 0, 0));
        ::Ellipse(dc, r.left, r.top, r.right, r.bottom);
      }
      Cross(dc, r);
      break;
    }
    case MB_ICONQUESTION:
      Balloon(dc, r);
      // The same rectangle as the balloon's ellipse, so the glyph is centred on the circle and not
      // on the whole icon.
      Glyph(dc, RECT{r.left + 1, r.top, r.right, r.bottom - 3}, "?", RGB(0, 0, 255), 22, "Arial");
      break;
    case MB_ICONEXCLAMATION: {
      {
        ShapeColours colours(dc, RGB(0, 0, 0), RGB(255, 255, 0));
        const POINT triangle[] = {
            {(r.left + r.right) / 2, r.top + 1}, {r.right - 1, r.bottom - 2}, {r.left, r.bottom - 2}};
        ::Polygon(dc, triangle, 3);
      }
      // Starting 8 pixels down moves the mark into the wide part of the triangle.
      Glyph(dc, RECT{r.left, r.top + 8, r.right, r.bottom - 2}, "!", RGB(0, 0, 0), 20, "Arial");
      break;
    }
    case MB_ICONASTERISK:
      Balloon(dc, r);
      Glyph(dc, RECT{r.left + 1, r.top, r.right, r.bottom - 3}, "i", RGB(0, 0, 255), 22, "Times New Roman");
      break;
    default:
      break;
  }
}

}  // namespace kel
