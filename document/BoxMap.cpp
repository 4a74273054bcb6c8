// SPDX-License-Identifier: Apache-2.0
#include "document/BoxMap.h"

#include <cstring>

#include "boxmodel/Box.h"
#include "document/BoxMapLayout.h"
#include "document/ByteMap.h"

CString FormatBoxCountCaption(int32_t nBoxCount)
{
    CString str;
    if (nBoxCount > 1)
        str.Format("This File has %d boxes", nBoxCount);
    else if (nBoxCount == 1)
        str = "This File has 1 box";
    else
        str = "This File has none box";
    return str;
}

namespace {

// Draws each box as the layout reports it: its rectangle, its label frame and
// its type text, with the surface's current pen, brush and font.
class CBoxMapPainter final : public CBoxMapSink {
public:
    CBoxMapPainter(CDC* pDC, const BOXMAP_OPTIONS& options) : m_pDC(pDC), m_options(options)
    {
        pDC->GetClipBox(&m_rcClip);
    }

    void OnBox(const BOXMAP_BOX& box) override
    {
        CRect rcFrame = LabelFrameOf(box.rcLabel);
        if (m_options.bSkipInvisible && !ShouldDraw(box, rcFrame)) return;
        if (box.pBox->GetDamage() != EBoxDamage::None) {
            // A damaged box (only the standard rules find them) shows at a glance.
            CPen* pOld = m_pDC->SelectObject(&m_penDamaged);
            m_pDC->Rectangle(&box.rcBox);
            m_pDC->SelectObject(pOld);
        } else {
            m_pDC->Rectangle(&box.rcBox);
        }
        m_pDC->Rectangle(&rcFrame);
        CRect rcText = box.rcLabel;
        m_pDC->DrawText(*box.pstrLabel, &rcText, DT_BOTTOM);
    }

private:
    bool Meets(const CRect& rc) const
    {
        CRect rcNormal = rc;
        rcNormal.NormalizeRect();
        CRect rcSeen;
        return rcSeen.IntersectRect(rcNormal, m_rcClip) != FALSE;
    }

    // A rectangle whose outline lies wholly outside the clip box and whose fill
    // covers all of it: inside the clip box it paints the brush alone.
    bool FillsClip(const CRect& rc) const
    {
        CRect rcNormal = rc;
        rcNormal.NormalizeRect();
        return rcNormal.left < m_rcClip.left && rcNormal.top < m_rcClip.top && rcNormal.right > m_rcClip.right &&
               rcNormal.bottom > m_rcClip.bottom;
    }

    bool ShouldDraw(const BOXMAP_BOX& box, const CRect& rcFrame)
    {
        bool bBoxSeen = Meets(box.rcBox);
        bool bLabelSeen = Meets(rcFrame);
        if (!bBoxSeen && !bLabelSeen) return false;
        // A box nested deeper than the view can show covers it again and again
        // with the same fill; once the fill covers the clip box nothing changes.
        if (!bLabelSeen && FillsClip(box.rcBox)) {
            if (m_bClipFilled) return false;
            m_bClipFilled = true;
        } else {
            m_bClipFilled = false;
        }
        // The same box drawn again right over the last one changes no pixel.
        const char* pszType = box.pBox->GetType();
        if (m_bHaveLast && box.rcBox == m_rcLast && std::strncmp(pszType, m_szLastType, 4) == 0 &&
            box.pBox->GetDamage() == m_eLastDamage)
            return false;
        m_bHaveLast = true;
        m_rcLast = box.rcBox;
        std::memcpy(m_szLastType, box.pBox->GetTypeBytes(), 4);
        m_eLastDamage = box.pBox->GetDamage();
        return true;
    }

    CDC* m_pDC;
    BOXMAP_OPTIONS m_options;
    CRect m_rcClip;
    bool m_bClipFilled = false;   // the last box drawn filled the whole clip box
    bool m_bHaveLast = false;
    CRect m_rcLast;
    char m_szLastType[5] = {0, 0, 0, 0, 0};
    EBoxDamage m_eLastDamage = EBoxDamage::None;
    CPen m_penDamaged{PS_SOLID, 1, RGB(230, 0, 0)};
};

}  // namespace

void DrawBoxMap(CDC* pDC, const CBox* pBox, const CRect& rc, const BOXMAP_OPTIONS& options)
{
    if (!pDC || !pBox) return;
    if (options.eKind == EBoxMapKind::Bytes) {
        DrawByteMap(pDC, pBox, rc, options);
        return;
    }
    CBoxMapPainter painter(pDC, options);
    LayOutBoxMap(pDC, pBox, rc, painter);
}

void DrawBoxPicture(CDC* pDC, int32_t nBoxCount, const CBox* pBox, const CRect& rcArea,
                    const BOXMAP_OPTIONS& options)
{
    pDC->FloodFill(0, 0, RGB(255, 255, 255));
    CString strCaption = FormatBoxCountCaption(nBoxCount);
    CRect rcCaption(0, 0, 0, 0);
    pDC->DrawText(strCaption, &rcCaption, DT_CALCRECT);
    pDC->DrawText(strCaption, &rcCaption, 0);
    DrawBoxMap(pDC, pBox, rcArea, options);
}
