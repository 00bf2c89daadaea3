// Implemented in platform/base/.
// Points, sizes and rectangles: the Win32 rectangle functions and the
// CPoint/CSize/CRect classes over the plain records. A rectangle holds the
// points with left <= x < right and top <= y < bottom.
#pragma once

#include <platform/Types.h>

// Gives plain coordinate records value semantics: build, compare, shift, grow, combine. The
// classes derive from SIZE, POINT and RECT and add no data, so their objects pass wherever the
// plain records are expected. CRect forwards much of its work to the free functions with itself as
// destination and does the remaining edge arithmetic inline. Constructors and edge setters store
// coordinates as given, so a rectangle may have crossed edges until NormalizeRect is called.
BOOL SetRect(LPRECT lprc, int xLeft, int yTop, int xRight, int yBottom);
BOOL SetRectEmpty(LPRECT lprc);
BOOL CopyRect(LPRECT lprcDst, const RECT* lprcSrc);
BOOL IsRectEmpty(const RECT* lprc);
BOOL EqualRect(const RECT* lprc1, const RECT* lprc2);
BOOL PtInRect(const RECT* lprc, POINT pt);
BOOL InflateRect(LPRECT lprc, int dx, int dy);
BOOL OffsetRect(LPRECT lprc, int dx, int dy);
// The overlap of the two, or an empty rectangle and FALSE when they do not overlap.
BOOL IntersectRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);
// The bounding rectangle of the non-empty ones; FALSE when both are empty.
BOOL UnionRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);
// lprcSrc1 less lprcSrc2 when the rest is a rectangle (lprcSrc2 spans a whole
// side), else lprcSrc1 itself; FALSE when the result is empty.
BOOL SubtractRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);

class CSize : public SIZE {
 public:
  constexpr CSize() : SIZE{0, 0} {}
  constexpr CSize(int initCX, int initCY) : SIZE{initCX, initCY} {}
  constexpr CSize(SIZE initSize) : SIZE(initSize) {}
  // Explicit, so a point never turns into a CSize argument by accident; the caller has to write
  // the conversion.
  constexpr explicit CSize(POINT initPt) : SIZE{initPt.x, initPt.y} {}

  // As a friend defined inside the class, it is found only when at least one operand is a CSize
  // (or derives from it); two plain SIZE values do not reach it.
  friend constexpr bool operator==(const SIZE& a, const SIZE& b) { return a.cx == b.cx && a.cy == b.cy; }
  CSize& operator+=(SIZE s) {
    cx += s.cx;
    cy += s.cy;
    return *this;
  }
  CSize& operator-=(SIZE s) {
    cx -= s.cx;
    cy -= s.cy;
    return *this;
  }
  constexpr CSize operator+(SIZE s) const { return CSize(cx + s.cx, cy + s.cy); }
  constexpr CSize operator-(SIZE s) const { return CSize(cx - s.cx, cy - s.cy); }
  constexpr CSize operator-() const { return CSize(-cx, -cy); }
};

class CPoint : public POINT {
 public:
  constexpr CPoint() : POINT{0, 0} {}
  constexpr CPoint(int initX, int initY) : POINT{initX, initY} {}
  constexpr CPoint(POINT initPt) : POINT(initPt) {}
  constexpr explicit CPoint(SIZE initSize) : POINT{initSize.cx, initSize.cy} {}
  // From a packed mouse-message coordinate: signed x low, y high.
  constexpr explicit CPoint(LPARAM dwPoint) : POINT{GET_X_LPARAM(dwPoint), GET_Y_LPARAM(dwPoint)} {}

  void Offset(int xOffset, int yOffset) {
    x += xOffset;
    y += yOffset;
  }
  void Offset(POINT pt) { Offset(pt.x, pt.y); }
  void Offset(SIZE s) { Offset(s.cx, s.cy); }
  void SetPoint(int X, int Y) {
    x = X;
    y = Y;
  }

  friend constexpr bool operator==(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }
  CPoint& operator+=(SIZE s) {
    Offset(s);
    return *this;
  }
  CPoint& operator-=(SIZE s) {
    Offset(-s.cx, -s.cy);
    return *this;
  }
  CPoint& operator+=(POINT pt) {
    Offset(pt);
    return *this;
  }
  CPoint& operator-=(POINT pt) {
    Offset(-pt.x, -pt.y);
    return *this;
  }
  constexpr CPoint operator+(SIZE s) const { return CPoint(x + s.cx, y + s.cy); }
  constexpr CPoint operator-(SIZE s) const { return CPoint(x - s.cx, y - s.cy); }
  constexpr CPoint operator+(POINT pt) const { return CPoint(x + pt.x, y + pt.y); }
  // The difference of two points is a distance, hence CSize: (10,20) - (4,5) gives cx 6, cy 15.
  // Subtracting a SIZE gives a point instead.
  constexpr CSize operator-(POINT pt) const { return CSize(x - pt.x, y - pt.y); }
  constexpr CPoint operator-() const { return CPoint(-x, -y); }
};

class CRect : public RECT {
 public:
  constexpr CRect() : RECT{0, 0, 0, 0} {}
  constexpr CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
  constexpr CRect(const RECT& src) : RECT(src) {}
  // A null pointer gives the all-zero rectangle. The members taking LPCRECT that read through it
  // directly, such as InflateRect, have no such check.
  constexpr CRect(LPCRECT lpSrc) : RECT(lpSrc != nullptr ? *lpSrc : RECT{0, 0, 0, 0}) {}
  // The size is added to the corner: point (10,20) with size (30,40) gives right 40 and bottom 60,
  // both just outside the rectangle.
  constexpr CRect(POINT pt, SIZE sz) : RECT{pt.x, pt.y, pt.x + sz.cx, pt.y + sz.cy} {}
  constexpr CRect(POINT topLeft, POINT bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

  // Negative when the edges are crossed: left 30, right 10 gives -20.
  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  constexpr CSize Size() const { return CSize(Width(), Height()); }
  constexpr CPoint TopLeft() const { return CPoint(left, top); }
  constexpr CPoint BottomRight() const { return CPoint(right, bottom); }
  // Integer division drops the fraction toward zero: edges 0 and 5 give 2, edges -5 and 0 give -2.
  // The edges are added first, so their sum must fit the coordinate type.
  constexpr CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

  // Lets a CRect be passed directly to functions taking a rectangle pointer. The pointer refers to
  // this object, so writes through it change the rectangle and it must not outlive it.
  operator LPRECT() { return this; }
  operator LPCRECT() const { return this; }

  // The :: is required: inside the class the member name hides the free function of the same name.
  BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
  // Stricter than IsRectEmpty: (5,5,5,5) has no area but is not null.
  BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  BOOL PtInRect(POINT pt) const { return ::PtInRect(this, pt); }
  BOOL EqualRect(LPCRECT lpRect) const { return ::EqualRect(this, lpRect); }

  void SetRect(int x1, int y1, int x2, int y2) { ::SetRect(this, x1, y1, x2, y2); }
  void SetRect(POINT topLeft, POINT bottomRight) {
    ::SetRect(this, topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
  }
  void SetRectEmpty() { ::SetRectEmpty(this); }
  void CopyRect(LPCRECT lpSrc) { ::CopyRect(this, lpSrc); }

  void InflateRect(int x, int y) { ::InflateRect(this, x, y); }
  void InflateRect(SIZE s) { ::InflateRect(this, s.cx, s.cy); }
  // lpRect holds four margins, not a position, and must not be null. They are copied into int
  // parameters before an edge moves, so passing this same rectangle works.
  void InflateRect(LPCRECT lpRect) { InflateRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
  void InflateRect(int l, int t, int r, int b) {
    left -= l;
    top -= t;
    right += r;
    bottom += b;
  }
  void DeflateRect(int x, int y) { ::InflateRect(this, -x, -y); }
  void DeflateRect(SIZE s) { ::InflateRect(this, -s.cx, -s.cy); }
  void DeflateRect(LPCRECT lpRect) { DeflateRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
  // Positive margins move each edge inward: (0,0,100,100) deflated by 1, 2, 3, 4 becomes
  // (1,2,97,96). Margins larger than the rectangle cross its edges.
  void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
  void OffsetRect(int x, int y) { ::OffsetRect(this, x, y); }
  void OffsetRect(POINT pt) { ::OffsetRect(this, pt.x, pt.y); }
  void OffsetRect(SIZE s) { ::OffsetRect(this, s.cx, s.cy); }
  void MoveToX(int x) {
    // right must be set first, because Width() still needs the old left. Moving 10..30 to 50 gives
    // right 50 + 20 = 70, then left 50; the other order would measure 30 - 50 and leave right at
    // 30.
    right = x + Width();
    left = x;
  }
  void MoveToY(int y) {
    // Same order as in MoveToX: Height() reads the old top.
    bottom = y + Height();
    top = y;
  }
  void MoveToXY(int x, int y) {
    MoveToX(x);
    MoveToY(y);
  }
  void MoveToXY(POINT pt) { MoveToXY(pt.x, pt.y); }
  void NormalizeRect();

  // Replaces this rectangle with the overlap of the two arguments; its previous contents count
  // only if it is also passed as one of them.
  BOOL IntersectRect(LPCRECT lpRect1, LPCRECT lpRect2) { return ::IntersectRect(this, lpRect1, lpRect2); }
  BOOL UnionRect(LPCRECT lpRect1, LPCRECT lpRect2) { return ::UnionRect(this, lpRect1, lpRect2); }
  BOOL SubtractRect(LPCRECT lpRectSrc1, LPCRECT lpRectSrc2) { return ::SubtractRect(this, lpRectSrc1, lpRectSrc2); }

  friend constexpr bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  }
  CRect& operator+=(POINT pt) {
    OffsetRect(pt);
    return *this;
  }
  CRect& operator+=(SIZE s) {
    OffsetRect(s);
    return *this;
  }
  // The operand type selects the operation: a point or size shifts the rectangle, while a
  // rectangle pointer, or a CRect through its conversion, grows each side by the matching margin.
  CRect& operator+=(LPCRECT lpRect) {
    InflateRect(lpRect);
    return *this;
  }
  CRect& operator-=(POINT pt) {
    OffsetRect(-pt.x, -pt.y);
    return *this;
  }
  CRect& operator-=(SIZE s) {
    OffsetRect(-s.cx, -s.cy);
    return *this;
  }
  CRect& operator-=(LPCRECT lpRect) {
    DeflateRect(lpRect);
    return *this;
  }
  // This rectangle is both first source and destination, so ::IntersectRect has to read its
  // sources before storing the result. The BOOL is dropped; test IsRectEmpty afterwards.
  CRect& operator&=(const RECT& r) {
    ::IntersectRect(this, this, &r);
    return *this;
  }
  CRect& operator|=(const RECT& r) {
    ::UnionRect(this, this, &r);
    return *this;
  }
  CRect operator+(POINT pt) const {
    CRect r(*this);
    r.OffsetRect(pt);
    return r;
  }
  CRect operator+(SIZE s) const {
    CRect r(*this);
    r.OffsetRect(s);
    return r;
  }
  CRect operator-(POINT pt) const {
    CRect r(*this);
    r.OffsetRect(-pt.x, -pt.y);
    return r;
  }
  CRect operator-(SIZE s) const {
    CRect r(*this);
    r.OffsetRect(-s.cx, -s.cy);
    return r;
  }
  // The result goes into a separate rectangle, leaving both operands unchanged.
  CRect operator&(const RECT& r2) const {
    CRect r;
    ::IntersectRect(&r, this, &r2);
    return r;
  }
  CRect operator|(const RECT& r2) const {
    CRect r;
    ::UnionRect(&r, this, &r2);
    return r;
  }
};
