// Measuring text and drawing it at a reference point.
#include <algorithm>
#include <cstring>
#include <vector>

#include "gdi/DeviceContext.h"
#include "gdi/FontCache.h"
#include "gdi/TextEngine.h"
#include "gdi/Utf8.h"

using namespace kel;

namespace {

// The DC and its font, or nothing for a bad handle or an unusable font.
bool Prepare(HDC dc, DeviceContext*& record, TextFont& font) {
  record = FindDC(dc);
  // The short-circuit keeps a null record from being dereferenced; after false, neither record nor
  // font may be used.
  return record && CurrentFont(*record, font);
}

}  // namespace

BOOL GetTextMetrics(HDC dc, LPTEXTMETRIC metrics) {
  DeviceContext* record;
  TextFont font;
  if (!metrics || !Prepare(dc, record, font)) return FALSE;
  *metrics = font.font->Metrics();
  // These three come from the DC's font and overwrite what the copied metrics held, so they must
  // follow the copy.
  metrics->tmWeight = font.weight;
  metrics->tmUnderlined = font.underline ? 1 : 0;
  metrics->tmStruckOut = font.strikeOut ? 1 : 0;
  return TRUE;
}

// With no fit or extents pointer, the maxExtent of 0 limits nothing: size still gets the full
// width.
BOOL GetTextExtentPoint32(HDC dc, LPCSTR text, int length, LPSIZE size) {
  return GetTextExtentExPoint(dc, text, length, 0, nullptr, nullptr, size);
}

// Adds up advances by character but reports them by byte: every byte of a character gets the
// running width that includes it, so extents needs length entries. For a two-byte character 8
// wide, then a one-byte character 7 wide, extents is 8, 8, 15, and a maxExtent of 10 gives a fit
// of 2.
BOOL GetTextExtentExPoint(HDC dc, LPCSTR text, int length, int maxExtent, int* fit, int* extents, LPSIZE size) {
  DeviceContext* record;
  TextFont font;
  // Null text passes only with length 0, when decoding reads no byte.
  if (!size || length < 0 || (!text && length > 0) || !Prepare(dc, record, font)) return FALSE;
  const DecodedText decoded = DecodeUtf8(text, static_cast<std::size_t>(length));
  int width = 0;
  int fitted = 0;
  for (std::size_t i = 0; i < decoded.chars.size(); ++i) {
    width += CharAdvance(*font.font, decoded.chars[i]);
    const std::size_t end = i + 1 < decoded.starts.size() ? decoded.starts[i + 1] : length;
    if (extents)
      for (std::size_t b = decoded.starts[i]; b < end; ++b) extents[b] = width;
    if (width <= maxExtent) fitted = static_cast<int>(end);
  }
  if (fit) *fit = fitted;
  size->cx = width;
  size->cy = font.font->Metrics().tmHeight;
  return TRUE;
}

BOOL GetCharWidth32(HDC dc, UINT first, UINT last, int* widths) {
  DeviceContext* record;
  TextFont font;
  // The upper bound also keeps c from wrapping to 0 after the largest UINT, which would make the
  // loop endless.
  if (!widths || first > last || last > 0x10FFFF || !Prepare(dc, record, font)) return FALSE;
  for (UINT c = first; c <= last; ++c) widths[c - first] = CharAdvance(*font.font, c);
  return TRUE;
}

int GetTextFace(HDC dc, int size, LPSTR face) {
  DeviceContext* record;
  TextFont font;
  if (!Prepare(dc, record, font)) return 0;
  const std::string& name = font.font->FaceName();
  // A null buffer asks for the size needed, NUL included, while a copy returns its bytes without
  // the NUL: a 9-byte name gives 10 here, but 4 when size is 5.
  if (!face) return static_cast<int>(name.size()) + 1;
  if (size <= 0) return 0;
  const std::size_t n = std::min(name.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(face, name.data(), n);
  face[n] = '\0';
  return static_cast<int>(n);
}

BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int length) {
  // Must come before the cast, which would turn a negative length into a huge count.
  if (length < 0) return FALSE;
  return ExtTextOut(dc, x, y, 0, nullptr, text, static_cast<UINT>(length), nullptr);
}

BOOL ExtTextOut(HDC dc, int x, int y, UINT options, LPCRECT rect, LPCSTR text, UINT length, const int* dx) {
  DeviceContext* record = FindDC(dc);
  if (!record || (!text && length > 0)) return FALSE;
  if ((options & (ETO_OPAQUE | ETO_CLIPPED)) && !rect) options &= ~(ETO_OPAQUE | ETO_CLIPPED);
  // Filling before the empty-text return lets a call without text still paint the rectangle.
  if (options & ETO_OPAQUE) FillRect(CanvasOf(*record), record->ToSurface(*rect), record->state.bkColor);
  if (length == 0) return TRUE;
  TextFont font;
  if (!CurrentFont(*record, font)) return FALSE;

  Canvas canvas = CanvasOf(*record);
  if (options & ETO_CLIPPED) canvas.limit = record->ToSurface(*rect);

  const DecodedText decoded = DecodeUtf8(text, length);
  // A caller's spacing array has one entry per byte; a character advances
  // by the entries of all its bytes.
  std::vector<int> advances;
  if (dx) {
    advances.resize(decoded.chars.size());
    for (std::size_t i = 0; i < decoded.chars.size(); ++i) {
      const std::size_t end = i + 1 < decoded.starts.size() ? decoded.starts[i + 1] : length;
      // Entries 5 and 3 for a two-byte character give one advance of 8.
      for (std::size_t b = decoded.starts[i]; b < end; ++b) advances[i] += dx[b];
    }
  }
  int width = 0;
  for (std::size_t i = 0; i < decoded.chars.size(); ++i)
    width += dx ? advances[i] : CharAdvance(*font.font, decoded.chars[i]);

  const TEXTMETRIC& tm = font.font->Metrics();
  const UINT align = record->state.textAlign;
  POINT origin = (align & TA_UPDATECP) ? record->state.position : POINT{x, y};
  int left = origin.x;
  // TA_CENTER includes the TA_RIGHT bit, so it is compared whole and tested first; TA_BASELINE and
  // TA_BOTTOM overlap likewise. With x 100 and width 40, left becomes 80 centred or 60
  // right-aligned.
  if ((align & TA_CENTER) == TA_CENTER)
    left -= width / 2;
  else if (align & TA_RIGHT)
    left -= width;
  int top = origin.y;
  if ((align & TA_BASELINE) == TA_BASELINE)
    top -= tm.tmAscent;
  else if (align & TA_BOTTOM)
    top -= tm.tmHeight;
  // The current position moves past the text (it stays put when centred).
  if ((align & TA_UPDATECP) && (align & TA_CENTER) != TA_CENTER)
    record->state.position.x = (align & TA_RIGHT) ? left : left + width;

  const POINT s = record->ToSurface(left, top);
  if (record->state.bkMode == OPAQUE)
    FillRect(canvas, {s.x, s.y, s.x + width, s.y + tm.tmHeight}, record->state.bkColor);
  const int baseline = s.y + tm.tmAscent;
  DrawChars(canvas, *font.font, s.x, baseline, decoded.chars.data(), decoded.chars.size(), record->state.textColor,
            dx ? advances.data() : nullptr);
  DrawDecorations(canvas, font, s.x, baseline, width, record->state.textColor);
  return TRUE;
}
