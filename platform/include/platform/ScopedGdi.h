// Implemented in platform/window/.
// Scoped helpers over the handle-level drawing API: an object selected into
// a DC for a scope, and a DC with a font selected for measuring text.
//
//   kel::ScopedSelectObject pen(dc, hPen);     // selects, then puts the old pen back
//   kel::FontMeasureDC measure(hwnd, hFont);   // GetDC + font .. font back + ReleaseDC
//   const SIZE size = measure.Extent("text", 4);
#pragma once

#include <platform/Gdi.h>
#include <platform/Types.h>

namespace kel {

// Selects an object now and the previous one back at the end of the scope.
// A NULL object, or one the DC refuses, selects nothing and restores nothing.
class ScopedSelectObject {
 public:
  ScopedSelectObject(HDC dc, HGDIOBJ object) : m_dc(dc) {
    if (dc == nullptr || object == nullptr) return;
    const HGDIOBJ previous = ::SelectObject(dc, object);
    m_previous = previous == HGDI_ERROR ? nullptr : previous;
  }
  ~ScopedSelectObject() {
    if (m_previous != nullptr) ::SelectObject(m_dc, m_previous);
  }
  ScopedSelectObject(const ScopedSelectObject&) = delete;
  ScopedSelectObject& operator=(const ScopedSelectObject&) = delete;

  // The object that was selected before; NULL when nothing was selected.
  HGDIOBJ Previous() const { return m_previous; }

 private:
  HDC m_dc;
  HGDIOBJ m_previous = nullptr;
};

// A DC to measure text in a font: the client DC of a window, or (without a
// window) a memory DC compatible with the screen. The font (NULL: the DC's
// own) stays selected while the object lives; Dc() is NULL when no DC could
// be had, and then every measure is zero.
class FontMeasureDC {
 public:
  FontMeasureDC(HWND hwnd, HFONT font);
  explicit FontMeasureDC(HFONT font);
  FontMeasureDC(const FontMeasureDC&) = delete;
  FontMeasureDC& operator=(const FontMeasureDC&) = delete;

  HDC Dc() const { return m_owner.dc; }
  TEXTMETRIC Metrics() const;
  // The extent of length bytes of text (-1: up to the NUL).
  SIZE Extent(const char* text, int length = -1) const;

 private:
  // Releases or deletes the DC, after the font is put back.
  struct Owner {
    HWND hwnd;
    HDC dc;
    bool memory;
    ~Owner();
  };
  Owner m_owner;
  ScopedSelectObject m_font;
};

}  // namespace kel
