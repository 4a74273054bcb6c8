// SPDX-License-Identifier: Apache-2.0
#include "document/ByteMap.h"

#include <vector>

#include "boxmodel/Box.h"
#include "document/ByteMapLayout.h"

namespace {

// Paints the byte map straight from the layout's reports, so later shapes cover earlier ones.
// DrawByteMap sets the visible area and runs the layout into a painter; for each box OnBox draws
// the outline and label strip and records a fill by depth, which OnPart then looks up for that
// box's regions. Marks can replace the standard colours. Rings wait for the painter's destructor,
// which also puts back the surface's old drawing state.
const COLORREF kOutline = RGB(64, 64, 64);
const COLORREF kDamaged = RGB(230, 0, 0);   // as the specified picture has it
const COLORREF kInside = RGB(255, 255, 255);
const COLORREF kStrip = RGB(232, 236, 242);
const COLORREF kText = RGB(0, 0, 0);

// A colour darker by a quarter: a marked box's header.
COLORREF Darker(COLORREF cr)
{
    // The division rounds down: a channel of 230 becomes 690 / 4 = 172.
    return RGB(GetRValue(cr) * 3 / 4, GetGValue(cr) * 3 / 4, GetBValue(cr) * 3 / 4);
}

class CByteMapPainter final : public CBoxMapSink {
public:
    CByteMapPainter(CDC* pDC, const CBoxMapMarks* pMarks) : m_pDC(pDC), m_pMarks(pMarks)
    {
        m_pOldBrush = pDC->SelectObject(&m_brInside);
        m_pOldPen = pDC->SelectObject(&m_pen);
        m_crOldText = pDC->SetTextColor(kText);
        m_nOldBkMode = pDC->SetBkMode(TRANSPARENT);
    }
    ~CByteMapPainter()
    {
        // Rings go over everything they surround.
        for (const RING& ring : m_rings) {
            CRect rc = ring.rc;
            // Two nested outlines make a ring two units thick, drawn inwards. A box 2 units wide
            // gets only the first, as deflating it leaves no width.
            for (int i = 0; i < 2 && rc.right > rc.left && rc.bottom > rc.top; ++i) {
                m_pDC->Draw3dRect(&rc, ring.cr, ring.cr);
                rc.DeflateRect(1, 1);
            }
        }
        // The old objects go back before m_pen and m_brInside are destroyed with the other
        // members, so the surface is not left holding them.
        m_pDC->SelectObject(m_pOldBrush);
        m_pDC->SelectObject(m_pOldPen);
        m_pDC->SetTextColor(m_crOldText);
        m_pDC->SetBkMode(m_nOldBkMode);
    }

    void OnBox(const BOXMAP_BOX& box) override
    {
        BOXMAP_MARK mark;
        bool bMarked = m_pMarks && m_pMarks->GetMark(box.pBox, &mark);
        // The fill of this box's parts, and what it hands down.
        size_t nDepth = (size_t)box.nDepth;
        // Parents come before children, so after the resize the entry at nDepth - 1 is this box's
        // parent. Coming back from depth 3 to depth 1 cuts the list to two entries and drops the
        // finished subtree.
        m_fills.resize(nDepth + 1);
        m_handed.resize(nDepth + 1);
        COLORREF crAbove = nDepth > 0 ? m_handed[nDepth - 1] : CLR_INVALID;
        m_fills[nDepth] = bMarked && mark.crFill != CLR_INVALID ? mark.crFill : crAbove;
        // A fill without bInherited colours this box's own parts only; the boxes below still get
        // what came from above.
        m_handed[nDepth] = bMarked && mark.crFill != CLR_INVALID && mark.bInherited ? mark.crFill : crAbove;

        COLORREF crOutline = box.pBox->GetDamage() != EBoxDamage::None ? kDamaged : kOutline;
        if (bMarked && mark.crOutline != CLR_INVALID) crOutline = mark.crOutline;
        m_pen.m_crColor = crOutline;
        m_pDC->Rectangle(&box.rcBox);
        if (bMarked && mark.bRing && mark.crOutline != CLR_INVALID) m_rings.push_back(RING{box.rcBox, mark.crOutline});

        CRect rcStrip = ByteMapLabelStripOf(box);
        if (rcStrip.right > rcStrip.left && rcStrip.bottom > rcStrip.top) {
            COLORREF crStrip = kStrip;
            if (bMarked && mark.crFill != CLR_INVALID) crStrip = Lighter(mark.crFill);
            m_pDC->FillSolidRect(&rcStrip, crStrip);
            CRect rcText = box.rcLabel;
            m_pDC->DrawText(*box.pstrLabel, &rcText, DT_NOPREFIX | DT_SINGLELINE);
        }
    }

    void OnPart(const BOXMAP_PART& part) override
    {
        COLORREF cr = ByteMapPartColour(part.ePart);
        size_t nDepth = (size_t)part.nDepth;
        COLORREF crFill = nDepth < m_fills.size() ? m_fills[nDepth] : CLR_INVALID;
        // Gaps and trailing bytes keep their own colours even in a filled box. The children of a
        // dense run are searched for marks only when no fill applies to the run.
        if (crFill != CLR_INVALID && part.ePart != EBytePart::Gap && part.ePart != EBytePart::Trailing)
            cr = part.ePart == EBytePart::Header ? Darker(crFill) : crFill;
        else if (part.ePart == EBytePart::Dense && m_pMarks)
            cr = DenseColour(part, cr);
        m_pDC->FillSolidRect(&part.rc, cr);
    }

private:
    struct RING {
        CRect rc;
        COLORREF cr;
    };

    static COLORREF Lighter(COLORREF cr)
    {
        // Each channel moves two thirds of the way to white: 0 becomes 255 - 85 = 170, and 255
        // stays.
        return RGB(255 - (255 - GetRValue(cr)) / 3, 255 - (255 - GetGValue(cr)) / 3, 255 - (255 - GetBValue(cr)) / 3);
    }

    // A run of children too small to draw takes the fill of a marked child in
    // it, so that a marked box shows however small it is.
    COLORREF DenseColour(const BOXMAP_PART& part, COLORREF cr) const
    {
        const CBox* c = part.pFirstChild;
        // The first child with a fill decides and ends the search; failing that, the last outline
        // colour found is used. OnPart calls this only with m_pMarks set.
        for (int32_t i = 0; c && i < part.nChildren; ++i, c = c->GetNextSibling()) {
            BOXMAP_MARK mark;
            if (m_pMarks->GetMark(c, &mark)) {
                if (mark.crFill != CLR_INVALID) return mark.crFill;
                if (mark.crOutline != CLR_INVALID) cr = mark.crOutline;
            }
        }
        return cr;
    }

    CDC* m_pDC;
    const CBoxMapMarks* m_pMarks;
    CPen m_pen{PS_SOLID, 1, kOutline};
    CBrush m_brInside{kInside};
    CPen* m_pOldPen;
    CBrush* m_pOldBrush;
    COLORREF m_crOldText;
    int m_nOldBkMode;
    std::vector<COLORREF> m_fills;    // by depth: the fill of the open box's parts
    std::vector<COLORREF> m_handed;   // by depth: the fill handed to the boxes below
    std::vector<RING> m_rings;
};

}  // namespace

COLORREF ByteMapPartColour(EBytePart ePart)
{
    switch (ePart) {
    case EBytePart::Header: return RGB(122, 138, 160);
    case EBytePart::Payload: return RGB(205, 222, 240);
    case EBytePart::Gap: return RGB(250, 235, 120);
    case EBytePart::Trailing: return RGB(215, 190, 235);
    case EBytePart::Dense: return RGB(150, 163, 182);
    }
    return kInside;
}

void DrawByteMap(CDC* pDC, const CBox* pBox, const CRect& rc, const BOXMAP_OPTIONS& options)
{
    if (!pDC || !pBox) return;
    CRect rcClip;
    if (options.bSkipInvisible) pDC->GetClipBox(&rcClip);
    BOXMAP_LAYOUT layout;
    layout.eKind = EBoxMapKind::Bytes;
    // The layout keeps only a pointer, so rcClip has to outlive the call below.
    layout.pVisible = options.bSkipInvisible ? &rcClip : nullptr;
    CByteMapPainter painter(pDC, options.pMarks);
    LayOutBoxMap(pDC, pBox, rc, painter, layout);
}
