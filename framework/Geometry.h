// SPDX-License-Identifier: Apache-2.0
// Points, sizes and rectangles of the window system: left, top, right,
// bottom with right and bottom exclusive. Qt's QRect is converted only at the
// drawing boundary (see QtConvert.h), since its right() is inclusive.
#pragma once

// Integer value types for window coordinates: a point, a size and a rectangle held as four edges.
// Width, height and size are worked out from the edges on each call, so there is no second copy to
// keep in step. The mutators work in place and leave edges in the order they fall, so a rectangle
// can become inverted with a negative width; IsRectEmpty counts that as empty, and NormalizeRect
// swaps the edges back.
struct CPoint {
    int x = 0;
    int y = 0;
    CPoint() = default;
    CPoint(int nX, int nY) : x(nX), y(nY) {}
    void Offset(int dx, int dy) { x += dx; y += dy; }
    CPoint operator+(const CPoint& o) const { return CPoint(x + o.x, y + o.y); }
    CPoint operator-(const CPoint& o) const { return CPoint(x - o.x, y - o.y); }
    bool operator==(const CPoint& o) const { return x == o.x && y == o.y; }
    bool operator!=(const CPoint& o) const { return !(*this == o); }
};

struct CSize {
    int cx = 0;
    int cy = 0;
    CSize() = default;
    CSize(int nX, int nY) : cx(nX), cy(nY) {}
    CSize operator+(const CSize& o) const { return CSize(cx + o.cx, cy + o.cy); }
    CSize operator-(const CSize& o) const { return CSize(cx - o.cx, cy - o.cy); }
    bool operator==(const CSize& o) const { return cx == o.cx && cy == o.cy; }
    bool operator!=(const CSize& o) const { return !(*this == o); }
};

struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    CRect() = default;
    CRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
    CRect(CPoint pt, CSize sz) : left(pt.x), top(pt.y), right(pt.x + sz.cx), bottom(pt.y + sz.cy) {}

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    // Integer division rounds toward zero: edges 0 and 5 give 2, edges -5 and 0 give -2.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    // Edges 0 and 10 take in 9 but not 10, and an empty or inverted rectangle contains no point.
    bool PtInRect(CPoint pt) const { return pt.x >= left && pt.x < right && pt.y >= top && pt.y < bottom; }

    void SetRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    void SetRectEmpty() { left = top = right = bottom = 0; }
    void OffsetRect(int dx, int dy) { left += dx; right += dx; top += dy; bottom += dy; }
    void OffsetRect(CPoint pt) { OffsetRect(pt.x, pt.y); }
    void InflateRect(int dx, int dy) { left -= dx; right += dx; top -= dy; bottom += dy; }
    void InflateRect(int l, int t, int r, int b) { left -= l; top -= t; right += r; bottom += b; }
    // Both sides move, so the width drops by twice dx: a width of 4 deflated by 3 becomes -2,
    // which is not clamped.
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
    void NormalizeRect()
    {
        if (left > right) { int t = left; left = right; right = t; }
        if (top > bottom) { int t = top; top = bottom; bottom = t; }
    }
    // Intersection; an empty result is set to all zeros, as the window system does.
    bool IntersectRect(const CRect& a, const CRect& b)
    {
        // Each edge is computed from the same edge of a and b alone, so this object may itself be
        // a or b.
        left = a.left > b.left ? a.left : b.left;
        top = a.top > b.top ? a.top : b.top;
        right = a.right < b.right ? a.right : b.right;
        bottom = a.bottom < b.bottom ? a.bottom : b.bottom;
        // Rectangles that merely touch do not intersect: 0 to 10 and 10 to 20 give left 10 and
        // right 10.
        if (IsRectEmpty()) { SetRectEmpty(); return false; }
        return true;
    }
    bool operator==(const CRect& o) const
    {
        // Compares edges, so two empty rectangles at different places are unequal.
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const CRect& o) const { return !(*this == o); }
};
