/*
 * Builds a tool bar, a status bar and a dockable tree bar on a frame, and fills the tree from a
 * source that computes its nodes. CreateDemoBars makes the bars in turn and stops at the first
 * that fails. Creating the tree bar leads to its OnCreate, which inserts one lazy root tied to the
 * bar's own source object. The source stores nothing: a node is a number carried in the pointer,
 * and child counts and texts follow from it.
 */
#include "DemoBars.h"

#include <string>

#include "ControlBar.h"
#include "FrameWnd.h"
#include "StatusBar.h"
#include "ToolBar.h"
#include "TreeCtrl.h"

namespace {
const UINT s_indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

// A hundred thousand numbered boxes, every tenth with ten children: the tree
// lists them without making an item per box.
class CDemoSource : public CTreeItemSource {
public:
    // The added one keeps the root, number 0, from becoming a null pointer. The result is a number
    // in disguise and must not be dereferenced; Id turns it back.
    static void* Node(intptr_t n) { return reinterpret_cast<void*>(n + 1); }
    static intptr_t Id(void* p) { return reinterpret_cast<intptr_t>(p) - 1; }
    int GetChildCount(void* pNode) override
    {
        intptr_t n = Id(pNode);
        if (n == 0) return 100000;
        // Box 20 has ten children and box 21 none. The upper limit makes the children themselves
        // leaves, even those whose number ends in 0.
        return n <= 100000 && n % 10 == 0 ? 10 : 0;
    }
    void* GetChild(void* pNode, int i) override
    {
        intptr_t n = Id(pNode);
        // The root's children are 1 to 100000. Those of box 20 are 1000200 to 1000209, clear of
        // the first range and of any other box's ten.
        return n == 0 ? Node(1 + i) : Node(1000000 + n * 10 + i);
    }
    CString GetText(void* pNode) override { return CString("box " + std::to_string(Id(pNode))); }
    LPARAM GetData(void* pNode) override { return Id(pNode); }
    int GetImage(void*) override { return 1; }
};

class CDemoTreeBar : public CControlBar {
public:
    CTreeCtrl m_wndTree;
    CDemoSource m_source;
    BOOL Create(CFrameWnd* pFrame)
    {
        m_dwBarStyle = CBRS_LEFT | CBRS_SIZE_DYNAMIC | CBRS_TOOLTIPS;
        return CWnd::Create(AfxControlBarClass(), "数据浏览条", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), pFrame, 123);
    }
    int OnCreate(LPCREATESTRUCT lpcs) override
    {
        if (CControlBar::OnCreate(lpcs) == -1) return -1;
        m_wndTree.Create(0x5081021F, CRect(10, 10, 300, 100), this, 2001);
        HTREEITEM hRoot = m_wndTree.InsertLazyItem("root", 0, 0, 0, TVI_ROOT, TVI_LAST, &m_source, CDemoSource::Node(0));
        m_wndTree.Expand(hRoot, TVE_EXPAND);
        return 0;
    }
    void OnSize(UINT nType, int cx, int cy) override
    {
        CControlBar::OnSize(nType, cx, cy);
        // A size may arrive before the tree has its window. Later ones replace the rectangle given
        // at creation.
        if (m_wndTree.m_hWnd) m_wndTree.MoveWindow(0, 0, cx, cy);
    }
    void OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* p) override { p->rgrc[0].DeflateRect(3, 3); }
    CSize CalcFixedLayout(BOOL, BOOL bHorz) override { return bHorz ? CSize(400, 160) : CSize(200, 360); }
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override
    {
        // Docked sizes are left to the base class; the lines below deal with the floating size
        // alone.
        if (dwMode & (LM_HORZDOCK | LM_VERTDOCK)) return CControlBar::CalcDynamicLayout(nLength, dwMode);
        // With LM_LENGTHY the length is a height, so 40 is stored as a height of 60, the least
        // allowed.
        if (dwMode & LM_LENGTHY) m_sizeFloat.cy = std::max(nLength, 60);
        if (dwMode & LM_COMMIT) m_sizeFloat.cx = std::max(nLength, 60);
        if (dwMode & (LM_MRUWIDTH | LM_LENGTHY | LM_COMMIT)) return m_sizeFloat;
        // A trial width is answered without being stored: 300 gives 300 by 300 at first, while
        // m_sizeFloat stays at 220 by 300.
        return CSize(std::max(nLength, 60), m_sizeFloat.cy);
    }
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override
    {
        UpdateDialogControls(pTarget, bDisableIfNoHndler);
    }
    CSize m_sizeFloat{220, 300};
};
}  // namespace

BOOL CreateDemoBars(CFrameWnd* pFrame)
{
    auto* pToolBar = new CToolBar;
    // The bar deletes itself once its window is destroyed, so no pointer to it is kept here.
    pToolBar->m_bAutoDelete = TRUE;
    if (!pToolBar->CreateEx(pFrame, TBSTYLE_FLAT, 0x50402834, CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR) ||
        !pToolBar->LoadToolBar(128))
        return FALSE;
    pToolBar->SetWindowText("工具栏");
    auto* pStatusBar = new CStatusBar;
    pStatusBar->m_bAutoDelete = TRUE;
    if (!pStatusBar->Create(pFrame, 0x50008200, AFX_IDW_STATUS_BAR) || !pStatusBar->SetIndicators(s_indicators, 4))
        return FALSE;
    pToolBar->EnableDocking(CBRS_ALIGN_ANY);
    // The frame needs its dock bars before DockControlBar can place anything in them.
    pFrame->EnableDocking(CBRS_ALIGN_ANY);
    pFrame->DockControlBar(pToolBar);
    auto* pTreeBar = new CDemoTreeBar;
    pTreeBar->m_bAutoDelete = TRUE;
    if (!pTreeBar->Create(pFrame)) return FALSE;
    pTreeBar->EnableDocking(CBRS_ALIGN_ANY);
    pFrame->DockControlBar(pTreeBar, AFX_IDW_DOCKBAR_LEFT);
    return TRUE;
}
