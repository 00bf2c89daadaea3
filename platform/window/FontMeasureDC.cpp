/*
 * Measures text in a given font on a device context obtained for that purpose, a window's or a
 * memory one, and gives it back in the way that matches how it was obtained.
 */
#include <platform/ScopedGdi.h>
#include <platform/User.h>

#include <cstring>

namespace kel {

FontMeasureDC::FontMeasureDC(HWND hwnd, HFONT font) : m_owner{hwnd, ::GetDC(hwnd), false}, m_font(m_owner.dc, font) {}

FontMeasureDC::FontMeasureDC(HFONT font)
    : m_owner{nullptr, ::CreateCompatibleDC(nullptr), true}, m_font(m_owner.dc, font) {}

FontMeasureDC::Owner::~Owner() {
  if (dc == nullptr) return;
  if (memory)
    ::DeleteDC(dc);
  else
    ::ReleaseDC(hwnd, dc);
}

TEXTMETRIC FontMeasureDC::Metrics() const {
  TEXTMETRIC metrics{};
  if (Dc() != nullptr) ::GetTextMetrics(Dc(), &metrics);
  return metrics;
}

SIZE FontMeasureDC::Extent(const char* text, int length) const {
  SIZE extent{0, 0};
  // A negative length means the text is null-terminated and gets counted here.
  if (length < 0) length = static_cast<int>(std::strlen(text));
  if (Dc() != nullptr) ::GetTextExtentPoint32(Dc(), text, length, &extent);
  return extent;
}

}  // namespace kel
