/*
 * Computes with rectangles whose right and bottom edges lie just outside them, so a rectangle
 * without positive width and height is empty. The functions taking pointers check them before use
 * and return FALSE for a null destination. The combining functions test for emptiness with
 * IsRectEmpty and build their result before storing it, so the destination may also be one of the
 * sources.
 */
#include <platform/Rect.h>

#include <algorithm>
#include <utility>

BOOL SetRect(LPRECT lprc, int xLeft, int yTop, int xRight, int yBottom) {
  if (lprc == nullptr) return FALSE;
  *lprc = RECT{xLeft, yTop, xRight, yBottom};
  return TRUE;
}

BOOL SetRectEmpty(LPRECT lprc) { return SetRect(lprc, 0, 0, 0, 0); }

BOOL CopyRect(LPRECT lprcDst, const RECT* lprcSrc) {
  if (lprcDst == nullptr || lprcSrc == nullptr) return FALSE;
  *lprcDst = *lprcSrc;
  return TRUE;
}

// Null counts as empty, which lets the combining functions below pass their sources here
// unchecked.
BOOL IsRectEmpty(const RECT* lprc) { return lprc == nullptr || lprc->right <= lprc->left || lprc->bottom <= lprc->top; }

BOOL EqualRect(const RECT* lprc1, const RECT* lprc2) {
  // Two null pointers are not equal either.
  if (lprc1 == nullptr || lprc2 == nullptr) return FALSE;
  return lprc1->left == lprc2->left && lprc1->top == lprc2->top && lprc1->right == lprc2->right &&
         lprc1->bottom == lprc2->bottom;
}

BOOL PtInRect(const RECT* lprc, POINT pt) {
  if (lprc == nullptr) return FALSE;
  return pt.x >= lprc->left && pt.x < lprc->right && pt.y >= lprc->top && pt.y < lprc->bottom;
}

// Each edge moves, so the width changes by twice dx: with dx = -2 a width of 10 becomes 6. Nothing
// stops a rectangle from shrinking past empty.
BOOL InflateRect(LPRECT lprc, int dx, int dy) {
  if (lprc == nullptr) return FALSE;
  lprc->left -= dx;
  lprc->top -= dy;
  lprc->right += dx;
  lprc->bottom += dy;
  return TRUE;
}

BOOL OffsetRect(LPRECT lprc, int dx, int dy) {
  if (lprc == nullptr) return FALSE;
  lprc->left += dx;
  lprc->top += dy;
  lprc->right += dx;
  lprc->bottom += dy;
  return TRUE;
}

BOOL IntersectRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2) {
  if (lprcDst == nullptr) return FALSE;
  if (IsRectEmpty(lprcSrc1) || IsRectEmpty(lprcSrc2)) return SetRectEmpty(lprcDst), FALSE;
  RECT r{std::max(lprcSrc1->left, lprcSrc2->left), std::max(lprcSrc1->top, lprcSrc2->top),
         std::min(lprcSrc1->right, lprcSrc2->right), std::min(lprcSrc1->bottom, lprcSrc2->bottom)};
  // Rectangles that merely touch end here: {0, 0, 10, 10} and {10, 0, 20, 10} give left 10 and
  // right 10. The destination is zeroed rather than left with such edges.
  if (IsRectEmpty(&r)) return SetRectEmpty(lprcDst), FALSE;
  *lprcDst = r;
  return TRUE;
}

BOOL UnionRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2) {
  if (lprcDst == nullptr) return FALSE;
  bool empty1 = IsRectEmpty(lprcSrc1), empty2 = IsRectEmpty(lprcSrc2);
  if (empty1 && empty2) return SetRectEmpty(lprcDst), FALSE;
  // An empty source is left out, because its coordinates would otherwise stretch the result, for
  // example to the origin for {0, 0, 0, 0}.
  if (empty1) return CopyRect(lprcDst, lprcSrc2);
  if (empty2) return CopyRect(lprcDst, lprcSrc1);
  *lprcDst = RECT{std::min(lprcSrc1->left, lprcSrc2->left), std::min(lprcSrc1->top, lprcSrc2->top),
                  std::max(lprcSrc1->right, lprcSrc2->right), std::max(lprcSrc1->bottom, lprcSrc2->bottom)};
  return TRUE;
}

BOOL SubtractRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2) {
  if (lprcDst == nullptr || lprcSrc1 == nullptr) return FALSE;
  if (IsRectEmpty(lprcSrc1)) return SetRectEmpty(lprcDst), FALSE;
  RECT r = *lprcSrc1;
  RECT cut;
  // A null or empty second rectangle has no intersection, so the first is copied unchanged.
  if (IntersectRect(&cut, lprcSrc1, lprcSrc2)) {
    bool fullWidth = cut.left == r.left && cut.right == r.right;
    bool fullHeight = cut.top == r.top && cut.bottom == r.bottom;
    if (fullWidth && fullHeight) {
      r = RECT{0, 0, 0, 0};
    } else if (fullWidth) {
      // The result must stay one rectangle, so a cut counts only if it spans a whole side. {0, 0,
      // 10, 10} less {0, 0, 10, 4} gives {0, 4, 10, 10}; a band from 4 to 6 touches neither edge
      // and removes nothing.
      if (cut.top == r.top)
        r.top = cut.bottom;
      else if (cut.bottom == r.bottom)
        r.bottom = cut.top;
    } else if (fullHeight) {
      if (cut.left == r.left)
        r.left = cut.right;
      else if (cut.right == r.right)
        r.right = cut.left;
    }
  }
  *lprcDst = r;
  return !IsRectEmpty(lprcDst);
}

void CRect::NormalizeRect() {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
}
