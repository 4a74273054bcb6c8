// SPDX-License-Identifier: Apache-2.0
#include "document/BoxMapHitTest.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "boxmodel/Box.h"
#include "boxmodel/BoxDamage.h"
#include "boxmodel/BoxPathQuery.h"
#include "boxmodel/TypeText.h"
#include "document/ByteMapLayout.h"
#include "framework/DC.h"

namespace {

// Keeps the last box over the point: it is drawn over the ones before it.
class CHitSink final : public CBoxMapSink {
public:
    CHitSink(CPoint pt, EBoxMapKind eKind) : m_pt(pt), m_eKind(eKind) {}
    void OnBox(const BOXMAP_BOX& box) override
    {
        if (!box.rcBox.PtInRect(m_pt)) return;
        m_hit.pBox = box.pBox;
        m_hit.rcBox = box.rcBox;
        // A part found earlier belongs to the box hit before this one, so it must not survive the
        // change of box.
        m_hit.bPart = false;
        // The same box is hit all over its label, and all over a box with
        // nothing inside it; elsewhere only at the point, as a child may stand beside it.
        CRect rcLabel = m_eKind == EBoxMapKind::Bytes ? ByteMapLabelStripOf(box) : LabelFrameOf(box.rcLabel);
        // The nested label frame starts one unit outside the label, so a box whose left edge is at
        // 8 has a frame from 7; the cut keeps the hold area inside the box.
        rcLabel.IntersectRect(rcLabel, box.rcBox);
        if (rcLabel.PtInRect(m_pt))
            m_hit.rcHold = rcLabel;
        else if (!box.pBox->GetFirstChild() && m_eKind == EBoxMapKind::Nested)
            m_hit.rcHold = box.rcBox;
        else
            m_hit.rcHold = CRect(m_pt.x, m_pt.y, m_pt.x + 1, m_pt.y + 1);
    }
    void OnPart(const BOXMAP_PART& part) override
    {
        // A part counts only when it belongs to the box hit last, so that m_hit.part and
        // m_hit.pBox agree.
        if (part.pBox != m_hit.pBox || !part.rc.PtInRect(m_pt)) return;
        m_hit.bPart = true;
        m_hit.part = part;
        m_hit.rcHold = part.rc;
    }
    BOXMAP_HIT m_hit;

private:
    CPoint m_pt;
    EBoxMapKind m_eKind;
};

std::string Bytes(int64_t n) { return FormatThousands(n) + " 字节"; }

const char* PartName(EBytePart ePart)
{
    switch (ePart) {
    case EBytePart::Header: return "头部";
    case EBytePart::Payload: return "载荷";
    case EBytePart::Gap: return "子节点之间不属于任何节点的字节";
    case EBytePart::Trailing: return "最后一个子节点之后的字节";
    // DescribeBoxTip words a dense run by its number of children and does not ask for a name here.
    case EBytePart::Dense: return "";
    }
    return "";
}

}  // namespace

BOXMAP_HIT HitTestBoxMap(CDC* pDC, const CBox* pBox, const CRect& rc, CPoint pt, EBoxMapKind eKind)
{
    CHitSink sink(pt, eKind);
    // PtInRect leaves out the right and bottom edges, so the point (10, 20) becomes the rectangle
    // (10, 20, 11, 21). Given as the visible area, it makes the layout skip each subtree that
    // misses the point.
    CRect rcAt(pt.x, pt.y, pt.x + 1, pt.y + 1);
    BOXMAP_LAYOUT layout;
    layout.eKind = eKind;
    layout.pVisible = &rcAt;
    LayOutBoxMap(pDC, pBox, rc, sink, layout);
    return sink.m_hit;
}

CString DescribeBoxTip(const BOXMAP_HIT& hit, int64_t nFileLength)
{
    const CBox* p = hit.pBox;
    if (!p) return CString();
    std::string str = FormatTypeText(p->GetTypeBytes(), (size_t)p->GetTypeLength());
    if (p->GetDamage() != EBoxDamage::None) str += " [损坏]";
    // A box without a parent stands for the whole file: it gets no path, offset or share, and a
    // negative size is shown as 0.
    if (!p->GetParent()) {
        str += "\n整个文件：" + Bytes(std::max<int64_t>(p->GetSize64(), 0));
    } else {
        str += "\n路径：" + p->GetPath() + "（" + FormatTypePath(p) + "）";
        str += "\n偏移：" + FormatThousands(p->GetOffset64()) + "　大小：" + Bytes(p->GetSize64());
        // Guards the division below; a box of 250 bytes in a file of 1000 gives 25.0%.
        if (nFileLength > 0) {
            char sz[64];
            std::snprintf(sz, sizeof sz, "%.1f%%", 100.0 * (double)p->GetSize64() / (double)nFileLength);
            str += "\n占文件的 " + std::string(sz);
        }
    }
    if (hit.bPart) {
        const BOXMAP_PART& part = hit.part;
        if (part.ePart == EBytePart::Dense)
            str += "\n此处：" + FormatThousands(part.nChildren) + " 个太小而未画出的子节点";
        else
            str += std::string("\n此处：") + PartName(part.ePart);
        str += "，偏移 " + FormatThousands(part.nOffset) + " 起 " + Bytes(part.nBytes);
    }
    return CString(str);
}
