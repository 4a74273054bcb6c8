// SPDX-License-Identifier: Apache-2.0
// CDC: a drawing surface with the window system's pixel rules.
//
// Coordinates are logical units (pixels on screen); rectangles are left, top,
// right, bottom with right and bottom exclusive. A new surface has the state of
// a window's paint context: black 1-pixel pen, white brush, the system font
// (the application font), black text on an opaque white background, no clipping.
//
// Implementations: CImageDC (QPainter on a QImage, pixel-exact, can flood fill),
// CPainterDC (vector drawing on a printer or PDF file, with the same pixel
// rules) and CRecordingDC (records each call, for tests and layout dumps).
#pragma once
#include <memory>

#include "framework/Geometry.h"
#include "framework/String.h"
#include "framework/WinTypes.h"

class CWnd;
class CFont;

constexpr int PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_NULL = 5;
// Results of the clipping calls (0 is the window system's ERROR).
constexpr int NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3;
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

class CPen {
public:
    CPen() = default;
    CPen(int nStyle, int nWidth, COLORREF cr) : m_nStyle(nStyle), m_nWidth(nWidth), m_crColor(cr) {}
    int m_nStyle = PS_SOLID;
    int m_nWidth = 1;
    COLORREF m_crColor = RGB(0, 0, 0);
};

class CBrush {
public:
    enum Kind { Solid, Null, Halftone };
    CBrush() = default;
    explicit CBrush(COLORREF cr) : m_kind(Solid), m_crColor(cr) {}
    static CBrush* GetNullBrush();
    // The 8x8 checker of black and white pixels used for drag lines.
    static CBrush* GetHalftoneBrush();
    Kind m_kind = Solid;
    COLORREF m_crColor = RGB(255, 255, 255);
};

// The system colour of the desktop theme (COLOR_ values of WinTypes.h).
COLORREF GetSysColor(int nIndex);
CBrush* GetSysColorBrush(int nIndex);

class CDC {
public:
    CDC();
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // Current objects. Each returns the object it replaced. The surface does not
    // own them; null selects the default again.
    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);
    CFont* SelectObject(CFont* pFont);
    CPen* GetCurrentPen() const { return m_pPen; }
    CBrush* GetCurrentBrush() const { return m_pBrush; }
    CFont* GetCurrentFont() const { return m_pFont; }
    COLORREF SetTextColor(COLORREF cr);
    COLORREF SetBkColor(COLORREF cr);
    int SetBkMode(int nMode);
    COLORREF GetTextColor() const { return m_crText; }
    COLORREF GetBkColor() const { return m_crBk; }
    int GetBkMode() const { return m_nBkMode; }

    // Fills outward from (x, y) with the current brush up to pixels of crBorder;
    // does nothing when (x, y) already has that colour.
    virtual BOOL FloodFill(int x, int y, COLORREF crBorder) = 0;
    // Text is UTF-8; nCount bytes, or up to the zero when -1. DT_CALCRECT only
    // measures: it sets pRect's right and bottom to left + width and top + height.
    // Without DT_SINGLELINE the text breaks at '\n' and DT_BOTTOM has no effect;
    // '&' is a mnemonic prefix (hidden, next character underlined, "&&" shows one
    // '&') unless DT_NOPREFIX. Returns the height of the text.
    virtual int DrawText(const char* pszText, int nCount, CRect* pRect, UINT nFormat) = 0;
    int DrawText(const CString& str, CRect* pRect, UINT nFormat)
    {
        return DrawText(str.GetString(), str.GetLength(), pRect, nFormat);
    }
    // Outline with the current pen, inside filled with the current brush; covers
    // the pixels left..right-1, top..bottom-1.
    virtual BOOL Rectangle(int l, int t, int r, int b) = 0;
    BOOL Rectangle(const CRect* p) { return Rectangle(p->left, p->top, p->right, p->bottom); }
    // One-pixel frame: top and left in the first colour, bottom and right in the second.
    virtual void Draw3dRect(const CRect* p, COLORREF crTopLeft, COLORREF crBottomRight) = 0;
    virtual BOOL DrawEdge(CRect* p, UINT nEdge, UINT nFlags) = 0;
    // DFC_CAPTION with DFCS_CAPTIONCLOSE / DFCS_CAPTIONMAX (DFCS_PUSHED for the pressed look).
    virtual BOOL DrawFrameControl(CRect* p, UINT nType, UINT nState) = 0;
    virtual void FillRect(const CRect* p, CBrush* pBrush) = 0;
    void FillSolidRect(const CRect* p, COLORREF cr)
    {
        CBrush br(cr);
        FillRect(p, &br);
    }
    // PATINVERT combines the current brush by exclusive or (a second call erases);
    // PATCOPY paints it.
    virtual BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) = 0;
    // Clip rectangles are given in logical units and kept in device units, so a
    // later SetViewportOrg does not move them. Results: NULLREGION, SIMPLEREGION,
    // COMPLEXREGION.
    virtual int ExcludeClipRect(const CRect* p) = 0;
    virtual int IntersectClipRect(const CRect* p) = 0;

    // Width and height of one line of text in the current font, '&' shown as is.
    virtual CSize GetTextExtent(const char* pszText, int nCount);
    CSize GetTextExtent(const CString& str) { return GetTextExtent(str.GetString(), str.GetLength()); }
    // Bounding box of what drawing can reach, in logical units, and the region
    // kind. A surface without clipping answers a box larger than any drawing.
    virtual int GetClipBox(CRect* p) const;

    // Logical (0, 0) is drawn at device point pt (a window's client area inside
    // a larger image). Returns the previous origin.
    CPoint SetViewportOrg(CPoint pt);
    CPoint SetViewportOrg(int x, int y) { return SetViewportOrg(CPoint(x, y)); }
    CPoint GetViewportOrg() const { return m_ptViewportOrg; }

    // Shrinks *p by the borders that DrawEdge draws for nEdge on the sides in nFlags.
    static void AdjustRectForEdge(CRect* p, UINT nEdge, UINT nFlags);

    // The window whose surface this is, or null (printer, image of a tool).
    CWnd* GetWindow() const { return m_pWnd; }
    void SetWindow(CWnd* pWnd) { m_pWnd = pWnd; }
    // The whole drawable area: the image, or the printable page.
    CRect GetSurfaceRect() const { return m_rcSurface; }
    void SetSurfaceRect(const CRect& rc) { m_rcSurface = rc; }
    bool IsPrinting() const { return m_bPrinting; }
    void SetPrinting(bool b) { m_bPrinting = b; }

protected:
    CPen* m_pPen;
    CBrush* m_pBrush;
    CFont* m_pFont;
    COLORREF m_crText = RGB(0, 0, 0);
    COLORREF m_crBk = RGB(255, 255, 255);
    int m_nBkMode = OPAQUE;
    CPoint m_ptViewportOrg;
    CWnd* m_pWnd = nullptr;
    CRect m_rcSurface;
    bool m_bPrinting = false;
};

// What Rectangle paints, by the window system's rules: the fill (inside the
// outline; with a null pen one pixel less at right and bottom) and the pen's
// rings, nRings of them from nFirstRing pixels outside the rectangle inwards
// (a wider pen is centred on the outermost ring). No rings with a null pen.
struct RECTANGLE_PARTS {
    CRect rcNormal;   // the rectangle, right and bottom exclusive
    CRect rcFill;
    int nFirstRing;
    int nRings;
};
RECTANGLE_PARTS RectangleParts(int l, int t, int r, int b, const CPen& pen);
