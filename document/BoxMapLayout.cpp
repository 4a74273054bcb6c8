// SPDX-License-Identifier: Apache-2.0
#include "document/BoxMapLayout.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "boxmodel/Box.h"
#include "document/BoxMapLabels.h"
#include "document/ByteMapLayout.h"
#include "framework/DC.h"

namespace {

// Every sum on coordinates is taken in 64 bits and clamped once to 32 bits, so
// hostile child counts and deep nesting cannot overflow them.
int Clamp(int64_t n)
{
    return n > INT_MAX ? INT_MAX : n < INT_MIN ? INT_MIN : (int)n;
}

// A box with no inside (empty or inverted) is not drawn, nor anything in it.
bool IsDrawable(const CRect& rc)
{
    return rc.right > rc.left && rc.bottom > rc.top;
}

// rc cut to the inside of rcParent, within the parent's outline.
CRect InsideOf(const CRect& rc, const CRect& rcParent)
{
    return CRect(std::max(rc.left, Clamp((int64_t)rcParent.left + 1)), std::max(rc.top, Clamp((int64_t)rcParent.top + 1)),
                 std::min(rc.right, Clamp((int64_t)rcParent.right - 1)),
                 std::min(rc.bottom, Clamp((int64_t)rcParent.bottom - 1)));
}

// The children of one box being laid out.
struct FRAME {
    const CBox* pNext;      // next child to visit
    int32_t nLeft;          // children still to visit (the stored count bounds the walk)
    int32_t nCount;         // n: the divisor of the shares
    int32_t nLeaves;        // k
    int32_t nNextIndex;
    bool bVertical;
    int64_t nFree;          // A
    int64_t nLabel;         // E
    int64_t nOffset;        // o
    CRect rcBox;            // R
    CRect rcLabel;          // L
};

class CBoxMapLayout {
public:
    CBoxMapLayout(CDC* pDC, CBoxMapSink& sink, const CRect* pVisible)
        : m_labels(pDC, 0), m_sink(sink), m_pVisible(pVisible)
    {
    }

    void LayOut(const CBox* pBox, const CRect& rc)
    {
        if (IsDrawable(rc) && IsVisible(rc)) Place(pBox, 0, 0, rc);
        while (!m_stack.empty()) {
            FRAME& f = m_stack.back();
            if (f.nLeft <= 0 || !f.pNext) {
                m_stack.pop_back();
                continue;
            }
            const CBox* c = f.pNext;
            f.pNext = c->GetNextSibling();
            --f.nLeft;
            bool bLeaf = c->GetChildCount() == 0;
            int64_t s;
            if (f.nLeaves == 0 || f.nLeaves == f.nCount)
                s = f.nFree / f.nCount;
            else if (bLeaf)
                s = f.nLabel;
            else
                s = (f.nFree - f.nLabel * f.nLeaves) / (f.nCount - f.nLeaves);
            CRect rcChild;
            if (f.bVertical) {
                int64_t y = (int64_t)f.rcLabel.bottom + f.nOffset;
                rcChild.SetRect(Clamp((int64_t)f.rcBox.left + 8), Clamp(y + 8), Clamp((int64_t)f.rcBox.right - 8),
                                Clamp(y + s));
            } else {
                int64_t x = (int64_t)f.rcLabel.right + f.nOffset;
                rcChild.SetRect(Clamp(x + 8), Clamp((int64_t)f.rcBox.top + 8), Clamp(x + s),
                                Clamp((int64_t)f.rcBox.bottom - 8));
            }
            f.nOffset += s;
            int nDepth = (int)m_stack.size();
            int32_t nIndex = f.nNextIndex++;
            // When room runs out the shares turn a child inside out or push it
            // past its parent: what lies outside the parent's inside is not drawn.
            rcChild = InsideOf(rcChild, f.rcBox);
            if (IsDrawable(rcChild) && IsVisible(rcChild))
                Place(c, nDepth, nIndex, rcChild);   // may grow the stack: f is not used after this
        }
    }

private:
    // Children lie inside their parent: a box that misses the visible part
    // has nothing visible inside it either.
    bool IsVisible(const CRect& rc) const
    {
        CRect rcSeen;
        return !m_pVisible || rcSeen.IntersectRect(rc, *m_pVisible) != FALSE;
    }

    // Reports one box and, when it has children to lay out, opens a frame for them.
    void Place(const CBox* pBox, int nDepth, int32_t nIndex, const CRect& rc)
    {
        if (!pBox) return;
        const BOXMAP_LABEL& label = m_labels.Get(pBox);
        CRect rcLabel(rc.left, rc.top, Clamp((int64_t)rc.left + label.size.cx), Clamp((int64_t)rc.top + label.size.cy));
        m_sink.OnBox(BOXMAP_BOX{pBox, nDepth, nIndex, rc, rcLabel, &label.strText});

        int32_t n = pBox->GetChildCount();
        if (n <= 0 || !pBox->GetFirstChild()) return;
        FRAME f;
        f.pNext = pBox->GetFirstChild();
        f.nLeft = n;
        f.nCount = n;
        f.nNextIndex = 0;
        int64_t W = (int64_t)rc.right - rc.left - ((int64_t)rcLabel.right - rcLabel.left) - 8;
        int64_t H = (int64_t)rc.bottom - rc.top - ((int64_t)rcLabel.bottom - rcLabel.top) - 8;
        int32_t k = 0;
        int32_t i = 0;
        for (const CBox* c = f.pNext; c && i < n; c = c->GetNextSibling(), ++i)
            if (c->GetChildCount() == 0) ++k;
        f.nLeaves = k;
        f.bVertical = H > W;
        f.nFree = f.bVertical ? H : W;
        f.nLabel = f.bVertical ? (int64_t)rcLabel.bottom - rcLabel.top : (int64_t)rcLabel.right - rcLabel.left;
        f.nOffset = 0;
        f.rcBox = rc;
        f.rcLabel = rcLabel;
        m_stack.push_back(f);
    }

    CBoxMapLabels m_labels;
    CBoxMapSink& m_sink;
    const CRect* m_pVisible;   // null: all of it
    std::vector<FRAME> m_stack;
};

}  // namespace

CRect LabelFrameOf(const CRect& rcLabel)
{
    return CRect(Clamp((int64_t)rcLabel.left - 1), Clamp((int64_t)rcLabel.top - 1), Clamp((int64_t)rcLabel.right + 1),
                 Clamp((int64_t)rcLabel.bottom + 1));
}

void LayOutBoxMap(CDC* pDC, const CBox* pBox, const CRect& rc, CBoxMapSink& sink, const BOXMAP_LAYOUT& layout)
{
    if (!pDC || !pBox) return;
    if (layout.eKind == EBoxMapKind::Bytes)
        LayOutByteMap(pDC, pBox, rc, sink, layout.pVisible);
    else
        CBoxMapLayout(pDC, sink, layout.pVisible).LayOut(pBox, rc);
}
