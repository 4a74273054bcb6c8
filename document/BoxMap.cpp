#include "BoxMap.h"

#include <climits>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "Box.h"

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

// Coordinates are computed wide and kept inside 32 bits, so hostile child
// counts and deep nesting cannot overflow them.
int Clamp(int64_t n)
{
    return n > INT_MAX ? INT_MAX : n < INT_MIN ? INT_MIN : (int)n;
}

// A type's label: its text as shown and its measured size, once per paint.
struct LABEL {
    CString strText;
    CSize size;
};

class CLabelCache {
public:
    explicit CLabelCache(CDC* pDC) : m_pDC(pDC) {}
    const LABEL& Get(const CBox* pBox)
    {
        const char* pszType = pBox->GetType();
        uint32_t nKey = 0;
        std::memcpy(&nKey, pszType, std::strlen(pszType));
        auto it = m_labels.find(nKey);
        if (it != m_labels.end()) return it->second;
        LABEL label;
        label.strText = FromCodePage936(pszType);
        CRect rc(0, 0, 0, 0);
        m_pDC->DrawText(label.strText, &rc, DT_CALCRECT);
        label.size = CSize(rc.Width(), rc.Height());
        return m_labels.emplace(nKey, std::move(label)).first->second;
    }

private:
    CDC* m_pDC;
    std::unordered_map<uint32_t, LABEL> m_labels;
};

// The children of one box being laid out.
struct FRAME {
    const CBox* pNext;      // next child to visit
    int32_t nLeft;          // children still to visit (the stored count bounds the walk)
    int32_t nCount;         // n: the divisor of the shares
    int32_t nLeaves;        // k
    bool bVertical;
    int64_t nFree;          // A
    int64_t nLabel;         // E
    int64_t nOffset;        // o
    CRect rcBox;            // R
    CRect rcLabel;          // L
};

class CBoxMapPainter {
public:
    CBoxMapPainter(CDC* pDC, const BOXMAP_OPTIONS& options) : m_pDC(pDC), m_options(options), m_labels(pDC)
    {
        pDC->GetClipBox(&m_rcClip);
    }

    void Draw(const CBox* pBox, const CRect& rc)
    {
        DrawOne(pBox, rc);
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
                rcChild.SetRect(f.rcBox.left + 8, Clamp(y + 8), f.rcBox.right - 8, Clamp(y + s));
            } else {
                int64_t x = (int64_t)f.rcLabel.right + f.nOffset;
                rcChild.SetRect(Clamp(x + 8), f.rcBox.top + 8, Clamp(x + s), f.rcBox.bottom - 8);
            }
            f.nOffset += s;
            DrawOne(c, rcChild);   // may grow the stack: f is not used after this
        }
    }

private:
    // Draws one box and, when it has children to lay out, opens a frame for them.
    void DrawOne(const CBox* pBox, const CRect& rc)
    {
        if (!pBox) return;
        const LABEL& label = m_labels.Get(pBox);
        CRect rcLabel(rc.left, rc.top, Clamp((int64_t)rc.left + label.size.cx), Clamp((int64_t)rc.top + label.size.cy));
        CRect rcFrame(rcLabel.left - 1, rcLabel.top - 1, Clamp((int64_t)rcLabel.right + 1), Clamp((int64_t)rcLabel.bottom + 1));
        if (!m_options.bSkipInvisible || ShouldDraw(pBox, rc, rcFrame)) {
            m_pDC->Rectangle(&rc);
            m_pDC->Rectangle(&rcFrame);
            CRect rcText = rcLabel;
            m_pDC->DrawText(label.strText, &rcText, DT_BOTTOM);
        }

        int32_t n = pBox->GetChildCount();
        if (n <= 0 || !pBox->GetFirstChild()) return;
        FRAME f;
        f.pNext = pBox->GetFirstChild();
        f.nLeft = n;
        f.nCount = n;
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

    bool ShouldDraw(const CBox* pBox, const CRect& rc, const CRect& rcFrame)
    {
        CRect rcBox = rc;
        rcBox.NormalizeRect();
        CRect rcSeen;
        if (!rcSeen.IntersectRect(rcBox, m_rcClip) && !rcSeen.IntersectRect(rcFrame, m_rcClip)) return false;
        // The same box drawn again right over the last one changes no pixel.
        const char* pszType = pBox->GetType();
        if (m_bHaveLast && rc == m_rcLast && std::strncmp(pszType, m_szLastType, 4) == 0) return false;
        m_bHaveLast = true;
        m_rcLast = rc;
        std::strncpy(m_szLastType, pszType, 4);
        return true;
    }

    CDC* m_pDC;
    BOXMAP_OPTIONS m_options;
    CLabelCache m_labels;
    CRect m_rcClip;
    std::vector<FRAME> m_stack;
    bool m_bHaveLast = false;
    CRect m_rcLast;
    char m_szLastType[5] = {0, 0, 0, 0, 0};
};

}  // namespace

void DrawBoxMap(CDC* pDC, const CBox* pBox, const CRect& rc, const BOXMAP_OPTIONS& options)
{
    if (!pDC || !pBox) return;
    CBoxMapPainter(pDC, options).Draw(pBox, rc);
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
