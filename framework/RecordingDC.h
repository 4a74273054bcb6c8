// SPDX-License-Identifier: Apache-2.0
// CRecordingDC: a CDC that draws nothing and records each drawing call, with
// the objects and colours current at the time, for tests and layout dumps.
//
// Text is measured by CTextLayout in the current font, exactly as CImageDC
// measures it, unless a measure function is set: then DrawText's rectangle size
// (with or without DT_CALCRECT) is what that function answers for the text as
// passed, prefixes included; layout tests use it for fixed label sizes.
// It keeps no clip region: the clipping calls are recorded and answer
// SIMPLEREGION; its clip box follows the rectangles intersected.
#pragma once
#include <functional>
#include <vector>

#include "framework/DC.h"

enum class DCOp {
    FloodFill,
    DrawText,
    Rectangle,
    Draw3dRect,
    DrawEdge,
    DrawFrameControl,
    FillRect,
    PatBlt,
    ExcludeClipRect,
    IntersectClipRect,
};

struct CDCCall {
    DCOp m_op = DCOp::Rectangle;
    // The call's rectangle in logical units: DrawText's rectangle (the measured
    // one with DT_CALCRECT), PatBlt's x, y, x + width, y + height, FloodFill's
    // point as a one-pixel rectangle. DrawEdge and DrawFrameControl record the
    // rectangle before BF_ADJUST.
    CRect m_rc;
    CString m_strText;     // DrawText
    UINT m_nFormat = 0;    // DrawText format; DrawEdge edge; DrawFrameControl type
    UINT m_nFlags = 0;     // DrawEdge flags; DrawFrameControl state
    DWORD m_dwRop = 0;     // PatBlt
    COLORREF m_crFirst = 0;   // FloodFill border; Draw3dRect top-left
    COLORREF m_crSecond = 0;  // Draw3dRect bottom-right
    CBrush m_brushArg;        // FillRect's brush
    // The surface's state at the call.
    CPen m_pen;
    CBrush m_brush;
    CFont* m_pFont = nullptr;
    COLORREF m_crText = 0;
    COLORREF m_crBk = 0;
    int m_nBkMode = 0;
    CPoint m_ptViewportOrg;
};

class CRecordingDC : public CDC {
public:
    using MeasureFn = std::function<CSize(const CString&)>;

    CRecordingDC() = default;
    explicit CRecordingDC(MeasureFn fnMeasure) : m_fnMeasure(std::move(fnMeasure)) {}

    const std::vector<CDCCall>& GetCalls() const { return m_vecCalls; }
    // The recorded calls of one kind, in order.
    std::vector<CDCCall> GetCalls(DCOp op) const;
    // Streams the calls instead of keeping them all: each finished call is handed
    // to fnSink (when the next call starts, or at FlushCalls) and then dropped,
    // so a picture of a million boxes costs no memory per call.
    using SinkFn = std::function<void(const CDCCall&)>;
    void SetCallSink(SinkFn fnSink) { m_fnSink = std::move(fnSink); }
    void FlushCalls();

    BOOL FloodFill(int x, int y, COLORREF crBorder) override;
    int DrawText(const char* pszText, int nCount, CRect* pRect, UINT nFormat) override;
    using CDC::DrawText;
    BOOL Rectangle(int l, int t, int r, int b) override;
    using CDC::Rectangle;
    void Draw3dRect(const CRect* p, COLORREF crTopLeft, COLORREF crBottomRight) override;
    BOOL DrawEdge(CRect* p, UINT nEdge, UINT nFlags) override;
    BOOL DrawFrameControl(CRect* p, UINT nType, UINT nState) override;
    void FillRect(const CRect* p, CBrush* pBrush) override;
    BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) override;
    int ExcludeClipRect(const CRect* p) override;
    int IntersectClipRect(const CRect* p) override;
    // Unclipped, the base's clip box; after IntersectClipRect, the rectangles
    // intersected (excluded ones leave it as it is).
    int GetClipBox(CRect* p) const override;
    CSize GetTextExtent(const char* pszText, int nCount) override;
    using CDC::GetTextExtent;

private:
    CDCCall& Record(DCOp op, const CRect& rc);

    MeasureFn m_fnMeasure;
    SinkFn m_fnSink;
    bool m_bClipped = false;
    CRect m_rcClip;
    std::vector<CDCCall> m_vecCalls;
};
