// Frames and the window's scroll bars: sizes, hit-testing and drawing in
// the classic 3-D look.
#include "window/NonClient.h"

#include <platform/Gdi.h>

#include "gdi/Raster.h"
#include "window/ScrollBar.h"

#include <algorithm>

namespace kel {
namespace {

// Works out where a window's frame, scroll bars and size box lie, draws them and tells which part
// a point hits. RecalcClient must have stored the client rectangle first, since the bars and the
// size box are placed against its edges. LayoutScrollBar splits a bar into arrows, track and
// thumb; DrawScrollBar paints from those parts and HitScrollPart tests against the same structure,
// so a change to the layout affects both. Geometry is in window coordinates, and DefNcHitTest
// converts its screen point to them.
constexpr int kBar = 16;  // SM_CXVSCROLL / SM_CYHSCROLL
constexpr int kMinThumb = 8;

bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// Never yields an inverted rectangle: insetting one that is 4 wide by 3 leaves it empty at its new
// left edge.
RECT Inset(RECT r, int d) {
  r.left += d;
  r.top += d;
  r.right = std::max(r.left, r.right - d);
  r.bottom = std::max(r.top, r.bottom - d);
  return r;
}

void FillColor(HDC dc, const RECT& r, int color) {
  // A system colour index plus one, cast to a brush handle, is the Win32 way to name a system
  // brush; the one keeps index 0 from being a null handle.
  FillRect(dc, &r, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(color + 1)));
}

// The arrow glyph: a small filled triangle centred in the button.
void DrawArrow(HDC dc, const RECT& r, bool vertical, bool towardsStart, bool enabled) {
  int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  COLORREF color = GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
  // With cy at 8, an up arrow has its one-pixel tip at y 6 and its seven-pixel base at y 9; a down
  // arrow has the tip at 9 and the base at 6.
  for (int i = 0; i < 4; ++i) {
    // Row i of the triangle has 2*i+1 pixels; the tip points along the bar.
    int along = towardsStart ? -2 + i : 1 - i;
    for (int j = -i; j <= i; ++j) {
      if (vertical)
        SetPixelV(dc, cx + j, cy + along, color);
      else
        SetPixelV(dc, cx + along, cy + j, color);
    }
  }
}

void DrawScrollBar(HDC dc, Window* w, int bar) {
  ScrollBarState& s = BarState(w, bar);
  // During a drag the thumb is drawn at nTrackPos, so it follows the pointer even if the program
  // has not updated nPos.
  ScrollBarParts p = LayoutScrollBar(w, bar, s.tracking ? s.nTrackPos : s.nPos);
  const ScrollPart pressed = PressedScrollPart(w, bar);
  bool vertical = bar == SB_VERT;
  bool upEnabled = !(s.disabledArrows & ESB_DISABLE_LTUP) && !(w->style & WS_DISABLED);
  bool downEnabled = !(s.disabledArrows & ESB_DISABLE_RTDN) && !(w->style & WS_DISABLED);
  for (int i = 0; i < 2; ++i) {
    RECT r = i == 0 ? p.arrowUp : p.arrowDown;
    if (r.right <= r.left || r.bottom <= r.top) continue;
    FillColor(dc, r, COLOR_BTNFACE);
    RECT glyph = r;
    if (pressed == (i == 0 ? ScrollPart::kArrowUp : ScrollPart::kArrowDown)) {
      // Held down: a flat shadow frame, the glyph one pixel down and right.
      FrameRect(dc, &r, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNSHADOW + 1)));
      glyph = RECT{r.left + 1, r.top + 1, r.right + 1, r.bottom + 1};
    } else {
      RECT e = r;
      DrawEdge(dc, &e, EDGE_RAISED, BF_RECT);
    }
    DrawArrow(dc, glyph, vertical, i == 0, i == 0 ? upEnabled : downEnabled);
  }
  // The track: a checkerboard of highlight and face, as classic bars show.
  COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), face = GetSysColor(COLOR_SCROLLBAR);
  if (p.track.right > p.track.left && p.track.bottom > p.track.top) FillCheckerboard(dc, p.track, light, face);
  const bool hasThumb = p.thumb.right > p.thumb.left && p.thumb.bottom > p.thumb.top;
  if (hasThumb && (pressed == ScrollPart::kPageUp || pressed == ScrollPart::kPageDown)) {
    // The page part held down turns dark between the thumb and the arrow.
    RECT page = p.track;
    // For a vertical track from 16 to 84 with the thumb at 40 to 60, holding page up darkens 16 to
    // 40 and holding page down darkens 60 to 84.
    if (pressed == ScrollPart::kPageUp)
      (vertical ? page.bottom : page.right) = vertical ? p.thumb.top : p.thumb.left;
    else
      (vertical ? page.top : page.left) = vertical ? p.thumb.bottom : p.thumb.right;
    FillColor(dc, page, COLOR_3DDKSHADOW);
  }
  if (hasThumb) {
    FillColor(dc, p.thumb, COLOR_BTNFACE);
    RECT e = p.thumb;
    DrawEdge(dc, &e, EDGE_RAISED, BF_RECT);
  }
}

}  // namespace

int FrameThickness(const Window* w) {
  DWORD st = w->style, ex = w->exStyle;
  // WS_CAPTION consists of two bits, WS_BORDER and WS_DLGFRAME, so the test needs both set; either
  // one alone is just a frame style.
  if (!w->IsChild() && (st & WS_CAPTION) == WS_CAPTION) return 0;
  int t = 0;
  // The first matching style decides the base thickness. A captioned child without WS_THICKFRAME
  // therefore gets the dialog frame, not the thin border. The edge styles below add to whatever
  // was chosen.
  if (st & WS_THICKFRAME)
    t = GetSystemMetrics(SM_CXFRAME);
  else if ((st & WS_DLGFRAME) || (ex & WS_EX_DLGMODALFRAME))
    t = GetSystemMetrics(SM_CXDLGFRAME);
  else if (st & WS_BORDER)
    t = GetSystemMetrics(SM_CXBORDER);
  if (ex & WS_EX_CLIENTEDGE) t += GetSystemMetrics(SM_CXEDGE);
  if (ex & WS_EX_STATICEDGE) t += GetSystemMetrics(SM_CXBORDER);
  return t;
}

// A 200 by 100 window at the origin with a frame of 2 and both bars gets the client rectangle 2,
// 2, 182, 82.
RECT DefaultClientRect(const Window* w, const RECT& windowRect) {
  RECT r = Inset(windowRect, FrameThickness(w));
  if (w->style & WS_VSCROLL) r.right = std::max(r.left, r.right - kBar);
  if (w->style & WS_HSCROLL) r.bottom = std::max(r.top, r.bottom - kBar);
  return r;
}

void RecalcClient(Window* w) {
  HWND h = w->handle;
  RECT r = w->rect;
  SendMessage(h, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&r));
  // The window procedure has just run and may have destroyed the window, so the old pointer must
  // not be used; the record is looked up again by handle.
  if (!(w = FindWindowRecord(h))) return;
  RECT c{r.left - w->rect.left, r.top - w->rect.top, r.right - w->rect.left, r.bottom - w->rect.top};
  // The procedure can answer with any rectangle. Left and top are clamped first because they serve
  // as the lower bounds for right and bottom, which keeps the client area inside the window and
  // never inverted.
  c.left = std::clamp<LONG>(c.left, 0, w->Width());
  c.top = std::clamp<LONG>(c.top, 0, w->Height());
  c.right = std::clamp<LONG>(c.right, c.left, w->Width());
  c.bottom = std::clamp<LONG>(c.bottom, c.top, w->Height());
  w->client = c;
  ++detail::g_viewGeneration;
}

RECT ScrollBarRect(const Window* w, int bar) {
  const RECT& c = w->client;
  // The bar is attached to the client edge rather than the window edge, so it follows a client
  // rectangle that the window procedure chose itself.
  if (bar == SB_VERT && (w->style & WS_VSCROLL)) return RECT{c.right, c.top, c.right + kBar, c.bottom};
  if (bar == SB_HORZ && (w->style & WS_HSCROLL)) return RECT{c.left, c.bottom, c.right, c.bottom + kBar};
  return RECT{0, 0, 0, 0};
}

RECT SizeBoxRect(const Window* w) {
  if ((w->style & (WS_VSCROLL | WS_HSCROLL)) != (WS_VSCROLL | WS_HSCROLL)) return RECT{0, 0, 0, 0};
  return RECT{w->client.right, w->client.bottom, w->client.right + kBar, w->client.bottom + kBar};
}

ScrollBarParts LayoutScrollBar(const Window* w, int bar, int pos) {
  ScrollBarParts p;
  p.bar = ScrollBarRect(w, bar);
  bool vertical = bar == SB_VERT;
  int start = vertical ? p.bar.top : p.bar.left;
  int end = vertical ? p.bar.bottom : p.bar.right;
  int length = std::max(0, end - start);
  // A bar 100 long gets arrows of 16 and a track of 68; one only 20 long gets two arrows of 10 and
  // no track.
  int arrow = std::min(kBar, length / 2);
  auto span = [&](int a, int b) {
    return vertical ? RECT{p.bar.left, a, p.bar.right, b} : RECT{a, p.bar.top, b, p.bar.bottom};
  };
  p.arrowUp = span(start, start + arrow);
  p.arrowDown = span(end - arrow, end);
  p.track = span(start + arrow, end - arrow);
  const ScrollBarState& s = vertical ? w->vscroll : w->hscroll;
  int trackLen = std::max(0, length - 2 * arrow);
  // Both ends count, so 0 to 99 is a range of 100. The 64-bit type keeps extreme limits from
  // overflowing.
  std::int64_t range = static_cast<std::int64_t>(s.nMax) - s.nMin + 1;
  if (range <= 1 || s.disabledArrows == ESB_DISABLE_BOTH || (w->style & WS_DISABLED)) return p;
  // With a track of 68 and a range of 100, a page of 25 gives a thumb of 17, while a page of 5
  // would give 3 and is raised to kMinThumb. A page of 0 means a fixed-size thumb.
  int thumb =
      s.nPage == 0
          ? GetSystemMetrics(SM_CYVTHUMB)
          : static_cast<int>(std::max<std::int64_t>(kMinThumb, trackLen * static_cast<std::int64_t>(s.nPage) / range));
  if (thumb >= trackLen || trackLen < kMinThumb) return p;
  // Maps the position onto the room the thumb has to move. With nMin 0, a largest position of 75,
  // a thumb of 17 and a track of 68, position 30 gives 30 * 51 / 75 = 20, and position 75 gives
  // 51, which puts the thumb's end exactly at the track's end.
  std::int64_t spanPos = static_cast<std::int64_t>(MaxScrollPos(s)) - s.nMin;
  int offset = spanPos > 0
                   ? static_cast<int>((static_cast<std::int64_t>(std::clamp(pos, s.nMin, MaxScrollPos(s))) - s.nMin) *
                                      (trackLen - thumb) / spanPos)
                   : 0;
  int a = start + arrow + offset;
  p.thumb = span(a, a + thumb);
  return p;
}

ScrollPart HitScrollPart(const ScrollBarParts& p, bool vertical, POINT pt) {
  if (!Inside(p.bar, pt)) return ScrollPart::kNone;
  if (Inside(p.arrowUp, pt)) return ScrollPart::kArrowUp;
  if (Inside(p.arrowDown, pt)) return ScrollPart::kArrowDown;
  // Without a thumb there is nothing to page, so the track does not respond; the arrows were
  // tested before this and still do.
  if (p.thumb.right <= p.thumb.left || p.thumb.bottom <= p.thumb.top) return ScrollPart::kNone;
  if (Inside(p.thumb, pt)) return ScrollPart::kThumb;
  int at = vertical ? pt.y : pt.x;
  int thumbStart = vertical ? p.thumb.top : p.thumb.left;
  return at < thumbStart ? ScrollPart::kPageUp : ScrollPart::kPageDown;
}

LRESULT DefNcHitTest(Window* w, POINT screen) {
  RECT wr;
  GetWindowRect(w->handle, &wr);
  POINT p{screen.x - wr.left, screen.y - wr.top};
  // Checked first because a bar hangs off the client edge and can reach past the window when the
  // client area fills it.
  if (!Inside(RECT{0, 0, w->Width(), w->Height()}, p)) return HTNOWHERE;
  if (Inside(w->client, p)) return HTCLIENT;
  if (Inside(ScrollBarRect(w, SB_VERT), p)) return HTVSCROLL;
  if (Inside(ScrollBarRect(w, SB_HORZ), p)) return HTHSCROLL;
  if (Inside(SizeBoxRect(w), p)) return HTNOWHERE;
  return HTBORDER;
}

void DefNcPaint(Window* w) {
  HWND h = w->handle;
  int frame = FrameThickness(w);
  if (frame == 0 && !(w->style & (WS_VSCROLL | WS_HSCROLL))) return;
  HDC dc = GetWindowDC(h);
  if (!dc) return;
  // Keeps the frame drawing off the client area, whose content is painted separately.
  ExcludeClipRect(dc, w->client.left, w->client.top, w->client.right, w->client.bottom);
  RECT r{0, 0, w->Width(), w->Height()};
  DWORD st = w->style, ex = w->exStyle;
  // A captioned top-level window skips the frame but still gets its scroll bars and size box
  // below.
  if (!(!w->IsChild() && (st & WS_CAPTION) == WS_CAPTION)) {
    if (st & (WS_THICKFRAME | WS_DLGFRAME) || (ex & WS_EX_DLGMODALFRAME)) {
      DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
      // What remains after the 2-pixel raised edge and the sunken edges drawn further down is
      // filled with face-coloured rings: a total of 6 with a client edge leaves 2. The 2 and 1
      // subtracted here have to match what FrameThickness adds for those styles.
      int rest = FrameThickness(w) - 2 - ((ex & WS_EX_CLIENTEDGE) ? 2 : 0) - ((ex & WS_EX_STATICEDGE) ? 1 : 0);
      for (int i = 0; i < rest; ++i) {
        HBRUSH face = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
        FrameRect(dc, &r, face);
        r = Inset(r, 1);
      }
    } else if (st & WS_BORDER) {
      FrameRect(dc, &r, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOWFRAME + 1)));
      r = Inset(r, 1);
    }
    // BF_ADJUST shrinks `r` past each edge drawn, so the next one nests inside it; the order here
    // runs from the outside in.
    if (ex & WS_EX_CLIENTEDGE) DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    if (ex & WS_EX_STATICEDGE) DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  }
  if (st & WS_VSCROLL) DrawScrollBar(dc, w, SB_VERT);
  if (st & WS_HSCROLL) DrawScrollBar(dc, w, SB_HORZ);
  RECT box = SizeBoxRect(w);
  if (box.right > box.left) FillColor(dc, box, COLOR_BTNFACE);
  // Must be reached once the DC is open: releasing it marks the drawn area dirty for the next
  // present and destroys the DC.
  ReleaseDC(h, dc);
}

}  // namespace kel
