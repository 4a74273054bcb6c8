// SPDX-License-Identifier: Apache-2.0
#include "app/CompareWnd.h"

#include <algorithm>
#include <cstring>

#include "boxmodel/Box.h"
#include "boxmodel/BoxDamage.h"
#include "boxmodel/BoxPathQuery.h"
#include "boxmodel/diff/BoxDiff.h"
#include "framework/Accessible.h"
#include "framework/Font.h"
#include "framework/WindowDC.h"
#include "treebar/BoxTreeReveal.h"

namespace {

// The side number is added to the first three, so the second tree is 110 + 1 = 111; the status
// line is single.
constexpr UINT kHeaderID = 100, kTreeID = 110, kMapID = 120, kStatusID = 130;
// WS_CHILD, WS_VISIBLE, WS_BORDER, WS_TABSTOP; buttons, lines, lines at the
// root, no drag and drop, and the selection shown while another has the focus.
constexpr DWORD kTreeStyle =
    WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
    TVS_DISABLEDRAGDROP | TVS_SHOWSELALWAYS;

// The result points into strPath's own buffer and is valid only as long as that string is
// unchanged.
const char* FileName(const CString& strPath)
{
    const char* psz = strPath.GetString();
    const char* pszSlash = std::strrchr(psz, '/');
    return pszSlash ? pszSlash + 1 : psz;
}

}  // namespace

const char* CCompareWnd::MarkText(CBoxDiffIndex::EMark eMark)
{
    switch (eMark) {
    case CBoxDiffIndex::EMark::None: return "";
    // The texts start with a space because they are appended directly to the item's type.
    case CBoxDiffIndex::EMark::Changed: return " [不同]";
    case CBoxDiffIndex::EMark::Added: return " [新增]";
    case CBoxDiffIndex::EMark::Removed: return " [删除]";
    case CBoxDiffIndex::EMark::Holds: return " [内有不同]";
    }
    return "";
}

CString CCompareItemSource::GetText(void* pNode)
{
    // The mark is looked up each time the text is asked for, so the index must be filled before
    // the tree shows items. The node pointer is the box itself.
    return CBoxItemSource::GetText(pNode) + CCompareWnd::MarkText(m_index.MarkOf(static_cast<const CBox*>(pNode)));
}

BEGIN_MESSAGE_MAP(CCompareTreeCtrl, CTreeCtrl)
    ON_NOTIFY_REFLECT(TVN_SELCHANGED, OnSelChanged)
END_MESSAGE_MAP()

void CCompareTreeCtrl::OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    // An item's lParam holds its box, and is zero for the root item.
    const NMTREEVIEW* pNM = reinterpret_cast<const NMTREEVIEW*>(pNMHDR);
    m_pOwner->OnTreeSelChanged(m_nSide, reinterpret_cast<const CBox*>(pNM->itemNew.lParam));
}

BOOL CTextLineWnd::Create(CWnd* pParent, UINT nID)
{
    return CWnd::Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), pParent, nID);
}

void CTextLineWnd::SetText(const CString& str)
{
    // Works before the window exists too: the text is kept and the first paint shows it.
    m_str = str;
    AfxSetAccessibleName(this, str);
    if (m_hWnd) Invalidate(TRUE);
}

void CTextLineWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    rc.DeflateRect(4, 0);
    // DT_NOPREFIX keeps an ampersand in a file name from turning into an underline; a text too
    // long for the line ends in an ellipsis.
    dc.DrawText(m_str, &rc, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// How one side's map colours its boxes: what differs, and the chosen box.
class CCompareWnd::CMarks final : public CBoxMapMarks {
public:
    CMarks(const CCompareWnd& owner, int nSide) : m_owner(owner), m_nSide(nSide) {}
    bool GetMark(const CBox* pBox, BOXMAP_MARK* pMark) const override
    {
        bool bMarked = true;
        switch (m_owner.m_index.MarkOf(pBox)) {
        case CBoxDiffIndex::EMark::Changed:
            pMark->crFill = kChanged;
            pMark->crOutline = RGB(200, 100, 0);
            break;
        case CBoxDiffIndex::EMark::Added:
            pMark->crFill = kAdded;
            pMark->crOutline = RGB(0, 130, 0);
            pMark->bInherited = true;
            break;
        case CBoxDiffIndex::EMark::Removed:
            pMark->crFill = kRemoved;
            pMark->crOutline = RGB(180, 0, 0);
            pMark->bInherited = true;
            break;
        // A box that only holds differences gets an outline and no fill, so filled colour points
        // at the boxes that differ themselves.
        case CBoxDiffIndex::EMark::Holds: pMark->crOutline = RGB(200, 100, 0); break;
        case CBoxDiffIndex::EMark::None: bMarked = false; break;
        }
        // Runs after the switch so that the selection's outline replaces the difference's, while
        // the fill stays. An unchanged box becomes marked just by being selected. The test of pBox
        // keeps a null box from matching an empty selection.
        if (pBox == m_owner.m_pSelected[m_nSide] && pBox) {
            pMark->crOutline = kSelected;
            pMark->bRing = true;
            bMarked = true;
        }
        return bMarked;
    }

private:
    const CCompareWnd& m_owner;
    int m_nSide;
};

CCompareWnd::CCompareWnd(COMPARE_FILE a, COMPARE_FILE b)
{
    m_files[0] = std::move(a);
    m_files[1] = std::move(b);
    // The files must be moved in first, as GetRoot reads m_files. The first file is the old side:
    // a box only in the second counts as added, one only in the first as removed. The index is
    // filled here once, before the sources and marks below start to refer to it.
    DiffBoxTrees(BOX_DIFF_SIDE{GetRoot(0), m_files[0].pFile.get()}, BOX_DIFF_SIDE{GetRoot(1), m_files[1].pFile.get()},
                 m_index);
    for (int i = 0; i < 2; ++i) {
        m_pSources[i] = std::make_unique<CCompareItemSource>(m_index);
        // These are only the objects; their windows come in OnCreate, when this window has a
        // handle to be their parent.
        m_pTrees[i] = std::make_unique<CCompareTreeCtrl>(this, i);
        m_pMaps[i] = std::make_unique<CCompareMapWnd>(this, i);
        m_pMarks[i] = std::make_unique<CMarks>(*this, i);
    }
}

CCompareWnd::~CCompareWnd()
{
    // The items borrow the sources: they go first.
    for (auto& pTree : m_pTrees)
        if (pTree && pTree->m_hWnd) pTree->DestroyWindow();
}

BOOL CCompareWnd::Create(CWnd* pParent, UINT nID)
{
    return CWnd::Create(nullptr, "比较", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), pParent, nID);
}

int CCompareWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    // Returning -1 from here or from a failed child below makes the creation of the whole window
    // fail.
    if (CWnd::OnCreate(lpcs) == -1) return -1;
    const char* kWhich[2] = {"第一个文件", "第二个文件"};
    for (int i = 0; i < 2; ++i) {
        const CBox* pRoot = GetRoot(i);
        CString strHeader;
        strHeader.Format("%s：%s（%lld 个节点）", kWhich[i], FileName(m_files[i].strPath),
                         (long long)m_files[i].pTree->GetBoxCount());
        if (!m_wndHeaders[i].Create(this, kHeaderID + i)) return -1;
        m_wndHeaders[i].SetText(strHeader);
        if (!m_pTrees[i]->Create(kTreeStyle, CRect(0, 0, 0, 0), this, kTreeID + i)) return -1;
        m_pTrees[i]->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetStockFont(DEFAULT_GUI_FONT)), TRUE);
        AfxSetAccessibleName(m_pTrees[i].get(), CString(kWhich[i]) + "的节点");
        // The source is given its share of the tree before the item that uses it is inserted.
        m_pSources[i]->AddRoot(MakeRootRef(m_files[i].pTree));
        // The source works with untyped, non-const node pointers, hence the cast; GetText casts
        // back to const. The root's item data stays zero, which OnTreeSelChanged receives as a
        // null box.
        m_hRootItems[i] = m_pTrees[i]->InsertLazyItem("root", 0, 0, 0, TVI_ROOT, TVI_LAST, m_pSources[i].get(),
                                                      const_cast<CBox*>(pRoot));
        m_pTrees[i]->Expand(m_hRootItems[i], TVE_EXPAND);
        if (!m_pMaps[i]->Create(this, kMapID + i)) return -1;
        // The root box's size serves as the file's length in the tips.
        m_pMaps[i]->SetTree(pRoot, pRoot->GetSize64(), m_pMarks[i].get());
        AfxSetAccessibleName(m_pMaps[i].get(), CString(kWhich[i]) + "的结构图");
    }
    // Created last on purpose: LayOutChildren takes its handle as the sign that all the other
    // children exist.
    if (!m_wndStatus.Create(this, kStatusID)) return -1;
    UpdateStatus();
    return 0;
}

void CCompareWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    LayOutChildren();
}

void CCompareWnd::LayOutChildren()
{
    // A size message can arrive while OnCreate is still making the children; until the status line
    // exists there is nothing complete to lay out.
    if (!m_wndStatus.m_hWnd) return;
    CRect rc;
    GetClientRect(&rc);
    CClientDC dc(this);
    int nLine = dc.GetTextExtent(CString("Ag")).cy + 6;
    const int nGap = 4;
    // With a width of 1005 each half is (1005 - 4) / 2 = 500; the second side starts at 504 and
    // takes the remaining 501, so no pixel column is left bare at the right.
    int cxHalf = std::max(0, (rc.Width() - nGap) / 2);
    int yTrees = rc.top + nLine;
    // In a window lower than its two text lines the bottom is held at the top of the trees, so the
    // heights between them do not go negative.
    int yBottom = std::max(yTrees, rc.bottom - nLine);
    // Trees get two fifths of the height and maps the rest. With text lines of 20 in a height of
    // 540, yTrees is 20, yBottom 520 and yMaps 20 + 500 * 2 / 5 = 220: the tree is 196 high after
    // the gap and the map 300.
    int yMaps = yTrees + (yBottom - yTrees) * 2 / 5;
    for (int i = 0; i < 2; ++i) {
        int x = rc.left + i * (cxHalf + nGap);
        int cxSide = i == 0 ? cxHalf : rc.right - x;
        m_wndHeaders[i].MoveWindow(x, rc.top, cxSide, nLine);
        m_pTrees[i]->MoveWindow(x, yTrees, cxSide, std::max(0, yMaps - yTrees - nGap));
        m_pMaps[i]->MoveWindow(x, yMaps, cxSide, std::max(0, yBottom - yMaps));
    }
    m_wndStatus.MoveWindow(rc.left, yBottom, rc.Width(), rc.bottom - yBottom);
}

void CCompareWnd::SelectBox(int nSide, const CBox* pBox)
{
    // SelectItem below makes the trees report a change, which leads back here; the flag stops that
    // from starting a new selection halfway through this one.
    if (nSide < 0 || nSide > 1 || m_bSelecting) return;
    m_bSelecting = true;
    m_pSelected[nSide] = pBox;
    // When the other file has no match this is null, and the other side's selection is cleared
    // rather than left on an unrelated box.
    m_pSelected[1 - nSide] = pBox ? FindMatchingBox(pBox, GetRoot(1 - nSide)) : nullptr;
    for (int i = 0; i < 2; ++i) {
        CTreeCtrl& tree = *m_pTrees[i];
        if (tree.m_hWnd) {
            HTREEITEM hItem = FindBoxItem(tree, m_hRootItems[i], GetRoot(i), m_pSelected[i], TRUE);
            // A null item deselects whatever the tree had selected.
            tree.SelectItem(hItem);
            if (hItem) tree.EnsureVisible(hItem);
        }
        // Both maps repaint, as the ring may have moved in each.
        if (m_pMaps[i]->m_hWnd) m_pMaps[i]->Invalidate(FALSE);
    }
    m_bSelecting = false;
    // Comes after both selections are set, because the status line looks at the two of them.
    UpdateStatus();
}

void CCompareWnd::OnTreeSelChanged(int nSide, const CBox* pBox)
{
    // The root item carries no box: it stands for the whole file.
    if (!m_bSelecting) SelectBox(nSide, pBox ? pBox : nullptr);
}

void CCompareWnd::OnMapBoxClicked(int nSide, const CBox* pBox)
{
    // A click on the root, which has no parent, clears the selection, just as choosing the root
    // item in the tree does.
    SelectBox(nSide, pBox && pBox->GetParent() ? pBox : nullptr);
    // The keyboard then continues from the box in the tree, where the arrow keys can move on.
    if (m_pTrees[nSide]->m_hWnd) m_pTrees[nSide]->SetFocus();
}

CString CCompareWnd::DescribeDifferenceOf(int nSide, const CBox* pBox) const
{
    // Null and the root both stand for the whole file. The total is given for side 0 only, so the
    // tip over the second map's root gets no such line.
    if (!pBox || !pBox->GetParent()) {
        if (nSide != 0) return CString();
        return m_index.GetCount() == 0 ? CString("两个文件的节点和字段值相同")
                                       : CString(std::to_string(m_index.GetCount()) + " 处不同");
    }
    // May be null. Only the Changed case reads through it, so the index must hold an entry for
    // each box it marks as changed.
    const BOX_DIFFERENCE* d = m_index.Find(pBox);
    switch (m_index.MarkOf(pBox)) {
    case CBoxDiffIndex::EMark::Changed: return CString("不同：" + DescribeValueChanges(d->arrValues));
    case CBoxDiffIndex::EMark::Added: return CString("新增：第一个文件中没有这个节点");
    case CBoxDiffIndex::EMark::Removed: return CString("删除：第二个文件中没有这个节点");
    case CBoxDiffIndex::EMark::Holds: return CString("内有不同");
    case CBoxDiffIndex::EMark::None: return CString("相同");
    }
    return CString();
}

void CCompareWnd::UpdateStatus()
{
    // The first file's box is preferred. For an added box side 0 has no match, so the second
    // file's box is described with nSide 1.
    const CBox* pBox = m_pSelected[0] ? m_pSelected[0] : m_pSelected[1];
    int nSide = m_pSelected[0] ? 0 : 1;
    CString str;
    if (!pBox) {
        str = DescribeDifferenceOf(0, nullptr);
    } else {
        const BOX_DIFFERENCE* d = m_index.Find(pBox);
        // A box that differs brings its path along in the index; for others the path is worked out
        // from the tree.
        std::string strPath = d ? *d->pstrPath : FormatTypePath(pBox);
        str = CString(strPath + "：") + DescribeDifferenceOf(nSide, pBox);
    }
    m_wndStatus.SetText(str);
}
