// SPDX-License-Identifier: Apache-2.0
#include "document/ByteMapLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "boxmodel/Box.h"
#include "document/BoxMapLabels.h"
#include "framework/DC.h"

namespace {

int64_t AddClamped(int64_t a, int64_t b)
{
    return b > 0 && a > INT64_MAX - b ? INT64_MAX : a + b;
}

// The pixel nPart / nWhole of the way along nExtent pixels.
int Scale(int64_t nPart, int64_t nWhole, int nExtent)
{
    return (int)std::floor((double)nPart / (double)nWhole * nExtent + 0.5);
}

bool Meets(const CRect& rc, const CRect* pVisible)
{
    CRect rcSeen;
    return !pVisible || rcSeen.IntersectRect(rc, *pVisible) != FALSE;
}

// One part of a box's bytes, or one of its children, as a row holds it.
struct ITEM {
    EBytePart ePart;
    const CBox* pChild;   // a child, or null for a part
    int32_t nIndex;       // the child's index among its parent's children
    int64_t nOffset;
    int64_t nBytes;       // more than 0
};

enum class EStage : uint8_t { Header, Children, Trailing, Done };

// A box whose inside is being laid out: where its bytes stand in the walk,
// the row being placed, and the run of children too small to draw.
struct FRAME {
    const CBox* pBox;
    int nDepth;
    CRect rcIn;
    int64_t nStart, nEnd;
    // Its bytes in file order.
    EStage eStage;
    const CBox* pNextChild;
    int32_t nNextIndex;
    int32_t nChildrenLeft;   // the stored count bounds the walk
    int64_t nCursor;         // the bytes before this are handed out
    bool bChildSeen;
    bool bPending;           // a child that waits behind the gap before it
    ITEM pending;
    bool bCarry;             // the item that did not fit the row before
    ITEM carry;
    // The rows: each takes the whole width, its height its share of the bytes.
    double dRatio;           // width * bytes / height: a part's aspect is dRatio * its bytes / row bytes^2
    int64_t nRowsDone;       // the bytes of the rows placed
    size_t nRowBegin, nRowEnd, nRowNext;   // the row's items in the shared list
    int64_t nRowBytes, nRowCum;
    int nRowTop, nRowBottom;
    // Children too small to draw, side by side in the row.
    bool bDense;
    CRect rcDense;
    const CBox* pDenseFirst;
    int32_t nDenseCount;
    int64_t nDenseOffset, nDenseEnd;
};

class CByteMapLayout {
public:
    CByteMapLayout(CDC* pDC, CBoxMapSink& sink, const CRect* pVisible)
        : m_labels(pDC, DT_NOPREFIX | DT_SINGLELINE), m_sink(sink), m_pVisible(pVisible)
    {
    }

    void LayOut(const CBox* pBox, const CRect& rc)
    {
        if (rc.right <= rc.left || rc.bottom <= rc.top || !Meets(rc, m_pVisible)) return;
        int64_t nStart = pBox->GetParent() ? pBox->GetOffset64() : 0;
        int64_t nEnd = AddClamped(nStart, std::max<int64_t>(pBox->GetSize64(), 0));
        // A box past its parent shows the bytes its parent holds.
        if (const CBox* pParent = pBox->GetParent()) {
            int64_t nParentStart = pParent->GetParent() ? pParent->GetOffset64() : 0;
            nEnd = std::min(nEnd, AddClamped(nParentStart, std::max<int64_t>(pParent->GetSize64(), 0)));
        }
        Place(pBox, 0, 0, rc, nStart, std::max(nStart, nEnd));
        while (!m_stack.empty()) {
            FRAME& f = m_stack.back();
            if (f.nRowNext == f.nRowEnd) {
                FlushDense(f);
                m_items.resize(f.nRowBegin);
                if (!NextRow(f)) {
                    m_stack.pop_back();
                    continue;
                }
                // A row out of sight, or too thin to show, is passed over whole.
                if (f.nRowTop >= f.nRowBottom ||
                    (m_pVisible && (f.nRowBottom <= m_pVisible->top || f.nRowTop >= m_pVisible->bottom)))
                    f.nRowNext = f.nRowEnd;
                continue;
            }
            const ITEM it = m_items[f.nRowNext++];
            int nWidth = f.rcIn.Width();
            int xLeft = f.rcIn.left + Scale(f.nRowCum, f.nRowBytes, nWidth);
            f.nRowCum += it.nBytes;
            int xRight = f.rcIn.left + Scale(f.nRowCum, f.nRowBytes, nWidth);
            CRect rcItem(xLeft, f.nRowTop, xRight, f.nRowBottom);
            if (it.pChild && rcItem.Width() >= kByteMapMinBox && rcItem.Height() >= kByteMapMinBox) {
                FlushDense(f);
                if (Meets(rcItem, m_pVisible))
                    Place(it.pChild, f.nDepth + 1, it.nIndex, rcItem, it.nOffset,
                          it.nOffset + it.nBytes);   // may grow the stack: f is not used after this
            } else if (it.pChild || rcItem.right <= rcItem.left) {
                // Children too small to draw, and the parts between them too
                // thin to show, make one run.
                if (!f.bDense) {
                    f.bDense = true;
                    f.rcDense = rcItem;
                    f.pDenseFirst = nullptr;
                    f.nDenseCount = 0;
                    f.nDenseOffset = it.nOffset;
                }
                f.rcDense.right = xRight;
                f.nDenseEnd = it.nOffset + it.nBytes;
                if (it.pChild) {
                    if (!f.pDenseFirst) f.pDenseFirst = it.pChild;
                    ++f.nDenseCount;
                }
            } else {
                FlushDense(f);
                Report(f, it.ePart, rcItem, it.nOffset, it.nBytes, nullptr, 0);
            }
        }
    }

private:
    void Report(const FRAME& f, EBytePart ePart, const CRect& rc, int64_t nOffset, int64_t nBytes,
                const CBox* pFirst, int32_t nChildren)
    {
        if (rc.right <= rc.left || rc.bottom <= rc.top || !Meets(rc, m_pVisible)) return;
        m_sink.OnPart(BOXMAP_PART{ePart, f.pBox, f.nDepth, pFirst, nChildren, nOffset, nBytes, rc});
    }

    void FlushDense(FRAME& f)
    {
        if (!f.bDense) return;
        f.bDense = false;
        // Only thin parts, no child: nothing to show.
        if (f.nDenseCount == 0) return;
        Report(f, EBytePart::Dense, f.rcDense, f.nDenseOffset, f.nDenseEnd - f.nDenseOffset, f.pDenseFirst,
               f.nDenseCount);
    }

    // Reports a box drawn at rc whose bytes are nStart to nEnd, and opens its
    // inside when there is room in it.
    void Place(const CBox* pBox, int nDepth, int32_t nIndex, const CRect& rc, int64_t nStart, int64_t nEnd)
    {
        const BOXMAP_LABEL& label = m_labels.Get(pBox);
        bool bLabel = (int64_t)rc.Width() >= (int64_t)label.size.cx + kByteMapLabelIndent + 2 &&
                      (int64_t)rc.Height() >= (int64_t)label.size.cy + 2 + 2;
        CRect rcLabel(rc.left, rc.top, rc.left, rc.top);
        if (bLabel)
            rcLabel.SetRect(rc.left + kByteMapLabelIndent, rc.top + 1, rc.left + kByteMapLabelIndent + label.size.cx,
                            rc.top + 1 + label.size.cy);
        m_sink.OnBox(BOXMAP_BOX{pBox, nDepth, nIndex, rc, rcLabel, &label.strText});

        CRect rcIn(rc.left + 1, bLabel ? rcLabel.bottom : rc.top + 1, rc.right - 1, rc.bottom - 1);
        if (rcIn.right <= rcIn.left || rcIn.bottom <= rcIn.top || nEnd <= nStart || !Meets(rcIn, m_pVisible))
            return;
        FRAME f{};
        f.pBox = pBox;
        f.nDepth = nDepth;
        f.rcIn = rcIn;
        f.nStart = nStart;
        f.nEnd = nEnd;
        f.eStage = EStage::Header;
        f.pNextChild = pBox->GetFirstChild();
        f.nChildrenLeft = pBox->GetChildCount();
        f.nCursor = nStart;
        f.dRatio = (double)rcIn.Width() * (double)(nEnd - nStart) / (double)rcIn.Height();
        f.nRowBegin = f.nRowEnd = f.nRowNext = m_items.size();
        m_stack.push_back(f);
    }

    // The next part of f's bytes, or false after the last.
    bool NextItem(FRAME& f, ITEM* pOut)
    {
        for (;;) {
            switch (f.eStage) {
            case EStage::Header: {
                f.eStage = EStage::Children;
                if (!f.pBox->GetParent()) continue;   // the file has no header
                // The header's bytes, those of them that are this box's own.
                int64_t nHeaderEnd = std::min(AddClamped(f.pBox->GetOffset64(), f.pBox->GetHeaderSize()), f.nEnd);
                if (nHeaderEnd <= f.nCursor) continue;
                *pOut = ITEM{EBytePart::Header, nullptr, 0, f.nCursor, nHeaderEnd - f.nCursor};
                f.nCursor = nHeaderEnd;
                return true;
            }
            case EStage::Children: {
                if (f.bPending) {
                    f.bPending = false;
                    *pOut = f.pending;
                    return true;
                }
                if (!f.pNextChild || f.nChildrenLeft <= 0) {
                    f.eStage = EStage::Trailing;
                    continue;
                }
                const CBox* c = f.pNextChild;
                f.pNextChild = c->GetNextSibling();
                --f.nChildrenLeft;
                int32_t nIndex = f.nNextIndex++;
                int64_t nOffset = c->GetOffset64();
                int64_t nStart = std::max(nOffset, f.nCursor);
                int64_t nEnd = std::min(AddClamped(nOffset, std::max<int64_t>(c->GetSize64(), 0)), f.nEnd);
                if (nEnd <= nStart) continue;   // no byte of its own
                ITEM child{EBytePart::Payload, c, nIndex, nStart, nEnd - nStart};
                int64_t nBefore = f.nCursor;
                f.nCursor = nEnd;
                bool bFirst = !f.bChildSeen;
                f.bChildSeen = true;
                if (nStart > nBefore) {
                    f.bPending = true;
                    f.pending = child;
                    *pOut = ITEM{bFirst ? EBytePart::Payload : EBytePart::Gap, nullptr, 0, nBefore, nStart - nBefore};
                    return true;
                }
                *pOut = child;
                return true;
            }
            case EStage::Trailing:
                f.eStage = EStage::Done;
                if (f.nCursor >= f.nEnd) continue;
                *pOut = ITEM{f.bChildSeen ? EBytePart::Trailing : EBytePart::Payload, nullptr, 0, f.nCursor,
                             f.nEnd - f.nCursor};
                f.nCursor = f.nEnd;
                return true;
            case EStage::Done: return false;
            }
        }
    }

    // How far from square the worst part of a row would be.
    static double Worst(double dRatio, double dSum, double dMin, double dMax)
    {
        double dSquare = dSum * dSum;
        return std::max(dRatio * dMax / dSquare, dSquare / (dRatio * dMin));
    }

    // Takes parts into f's next row while they come nearer to squares.
    bool NextRow(FRAME& f)
    {
        int64_t nSum = 0;
        double dMin = 0, dMax = 0;
        ITEM it;
        for (;;) {
            if (f.bCarry) {
                it = f.carry;
                f.bCarry = false;
            } else if (!NextItem(f, &it)) {
                break;
            }
            double w = (double)it.nBytes;
            if (nSum > 0) {
                double dSum = (double)nSum;
                if (Worst(f.dRatio, dSum + w, std::min(dMin, w), std::max(dMax, w)) >
                    Worst(f.dRatio, dSum, dMin, dMax)) {
                    f.bCarry = true;
                    f.carry = it;
                    break;
                }
                dMin = std::min(dMin, w);
                dMax = std::max(dMax, w);
            } else {
                dMin = dMax = w;
            }
            nSum += it.nBytes;
            m_items.push_back(it);
        }
        if (nSum == 0) return false;
        int64_t nTotal = f.nEnd - f.nStart;
        int nHeight = f.rcIn.Height();
        f.nRowEnd = m_items.size();
        f.nRowNext = f.nRowBegin;
        f.nRowBytes = nSum;
        f.nRowCum = 0;
        f.nRowTop = f.rcIn.top + Scale(f.nRowsDone, nTotal, nHeight);
        f.nRowsDone += nSum;
        f.nRowBottom = f.rcIn.top + Scale(f.nRowsDone, nTotal, nHeight);
        return true;
    }

    CBoxMapLabels m_labels;
    CBoxMapSink& m_sink;
    const CRect* m_pVisible;
    std::vector<FRAME> m_stack;
    std::vector<ITEM> m_items;   // the rows being placed, one per open box, deepest last
};

}  // namespace

CRect ByteMapLabelStripOf(const BOXMAP_BOX& box)
{
    if (box.rcLabel.right <= box.rcLabel.left) return CRect(box.rcBox.left, box.rcBox.top, box.rcBox.left, box.rcBox.top);
    return CRect(box.rcBox.left + 1, box.rcBox.top + 1, box.rcBox.right - 1, box.rcLabel.bottom);
}

void LayOutByteMap(CDC* pDC, const CBox* pBox, const CRect& rc, CBoxMapSink& sink, const CRect* pVisible)
{
    if (!pDC || !pBox) return;
    CByteMapLayout(pDC, sink, pVisible).LayOut(pBox, rc);
}
