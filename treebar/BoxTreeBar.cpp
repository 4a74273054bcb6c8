// SPDX-License-Identifier: Apache-2.0
#include "treebar/BoxTreeBar.h"

#include "treebar/BoxTreeReveal.h"

#include "framework/Accessible.h"
#include "boxmodel/Box.h"
#include "framework/Font.h"
#include "framework/FrameWnd.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CBoxTreeBar, CSizableBar)

BEGIN_MESSAGE_MAP(CBoxTreeBar, CSizableBar)
END_MESSAGE_MAP()

namespace {
// WS_CHILD, WS_VISIBLE, WS_BORDER, WS_TABSTOP and the tree styles: buttons,
// lines, lines at the root, label editing, no drag and drop, track select.
constexpr DWORD kTreeStyle = 0x5081021F;
const char kPlaceholderText[] = "没有任何节点";
}  // namespace

CBoxTreeBar::CBoxTreeBar(CBoxSelectSink* pSink, CBoxDetailSink* pDetailSink) : m_wndTree(pSink, pDetailSink)
{
    m_wndTree.m_pBoxes = &m_boxSource;
}

CBoxTreeBar::~CBoxTreeBar()
{
    // The items borrow the source: they go first.
    if (m_wndTree.m_hWnd) m_wndTree.DestroyWindow();
}

int CBoxTreeBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CSizableBar::OnCreate(lpCreateStruct) == -1) return -1;
    // A failed tree leaves the bar empty; fill, clear and double clicks then do nothing.
    m_wndTree.Create(kTreeStyle, CRect(10, 10, 300, 100), this, IDC_BOXTREE);
    if (m_wndTree.m_hWnd) m_wndTree.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetStockFont(DEFAULT_GUI_FONT)), TRUE);
    // Screen readers name the tree after its bar.
    CString strTitle;
    GetWindowText(strTitle);
    AfxSetAccessibleName(&m_wndTree, strTitle);
    InsertPlaceholder();
    return 0;
}

void CBoxTreeBar::OnSize(UINT nType, int cx, int cy)
{
    CSizableBar::OnSize(nType, cx, cy);
    if (!m_wndTree.m_hWnd) return;
    CRect rc;
    GetClientRect(&rc);
    m_wndTree.MoveWindow(rc.left, rc.top, rc.Width(), rc.Height(), TRUE);
}

void CBoxTreeBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

void CBoxTreeBar::InsertPlaceholder()
{
    if (!m_wndTree.m_hWnd) return;
    m_wndTree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, kPlaceholderText, 0, 0, 0, 0, 0, TVI_ROOT,
                         TVI_LAST);
}

void CBoxTreeBar::FillTree(const CBoxRef& pRoot)
{
    if (!m_wndTree.m_hWnd) return;
    if (!pRoot) {
        InsertPlaceholder();
        return;
    }
    // The children are made from the boxes as the control shows them, in
    // the order of each child list and at most GetChildCount() of them.
    m_boxSource.AddRoot(pRoot);
    m_hRootItem = m_wndTree.InsertLazyItem("root", 0, 0, 0, TVI_ROOT, TVI_LAST, &m_boxSource,
                                           const_cast<CBox*>(pRoot.get()));
    m_pRootBox = pRoot.get();
    m_wndTree.Expand(m_hRootItem, TVE_EXPAND);
}

void CBoxTreeBar::ClearTree()
{
    // The items go before the trees they point into.
    if (m_wndTree.m_hWnd) m_wndTree.DeleteItem(TVI_ROOT);
    m_hRootItem = nullptr;
    m_pRootBox = nullptr;
    m_boxSource.Reset();
    // The selection went with the items, which the control does not report.
    if (m_wndTree.m_pDetailSink) m_wndTree.m_pDetailSink->OnBoxSelected(nullptr);
}

BOOL CBoxTreeBar::IsListing(const CBox* pRoot) const { return m_boxSource.HasRoot(pRoot); }

void CBoxTreeBar::OnTreeReplaced(const CBoxTreeRef& pTree)
{
    ClearTree();
    FillTree(MakeRootRef(pTree));
}

void CBoxTreeBar::OnSelectionChanged(const CBoxRef& box)
{
    if (!m_wndTree.m_hWnd || !m_hRootItem) return;
    HTREEITEM hCaret = m_wndTree.GetSelectedItem();
    const CBox* pShown = hCaret ? reinterpret_cast<const CBox*>(m_wndTree.GetItemData(hCaret)) : nullptr;
    // Its own items' selection comes back here: nothing to do.
    if (pShown == box.get()) return;
    if (box) SelectBox(box.get());
    else if (pShown) m_wndTree.SelectItem(m_hRootItem);
}

BOOL CBoxTreeBar::SelectBox(const CBox* pBox)
{
    if (!m_wndTree.m_hWnd || !pBox || pBox == m_pRootBox) return FALSE;
    HTREEITEM hItem = FindBoxItem(m_wndTree, m_hRootItem, m_pRootBox, pBox, TRUE);
    if (!hItem) return FALSE;
    m_wndTree.SelectItem(hItem);
    m_wndTree.EnsureVisible(hItem);
    return TRUE;
}

