// SPDX-License-Identifier: Apache-2.0
#include "app/FrameLayout.h"

#include <algorithm>
#include <vector>

#include "app/MainFrm.h"
#include "framework/DockBar.h"
#include "framework/ScreenPlacement.h"
#include "framework/WinApp.h"
#include "res/resource.h"
#include "treebar/BoxDetailsBar.h"
#include "treebar/BoxTreeBar.h"

namespace {

// The profile section that all the entries here are read from and written to.
constexpr const char* kSection = "Layout";
// The first start: most of the work area, but not a wall of pixels on a big screen.
constexpr int kDefaultWidth = 1280, kDefaultHeight = 900;
// Percent of the work area's width and height, applied when that gives less than the fixed size
// above.
constexpr int kDefaultPercent = 85;
constexpr int kDetailsPercent = 28, kNarrowestDetails = 200;

// The name is the prefix of the bar's profile entries, so changing one loses what was kept for
// that bar.
struct CBarEntry {
    UINT nID;
    const char* pszName;
};
// The order matters when bars are restored: those with equal rows are docked in this order.
const CBarEntry kBars[] = {
    {AFX_IDW_TOOLBAR, "ToolBar"},
    {IDW_BOXTREEBAR, "TreeBar"},
    {IDW_BOXDETAILSBAR, "DetailsBar"},
    {IDW_SAMPLESBAR, "SamplesBar"},
    {IDW_FINDRESULTSBAR, "FindBar"},
    {IDW_PROBLEMSBAR, "ProblemsBar"},
    {AFX_IDW_STATUS_BAR, "StatusBar"},
};

CString Entry(const char* pszBar, const char* pszWhat)
{
    // "TreeBar" and "Side" give the entry "TreeBarSide".
    return CString(pszBar) + pszWhat;
}

int ReadInt(const char* pszEntry, int nDefault)
{
    return (int)AfxGetApp()->GetProfileInt(kSection, pszEntry, nDefault);
}
int ReadInt(const CString& strEntry, int nDefault) { return ReadInt(strEntry.GetString(), nDefault); }

void WriteInt(const char* pszEntry, int nValue)
{
    AfxGetApp()->WriteProfileInt(kSection, pszEntry, nValue);
}
void WriteInt(const CString& strEntry, int nValue) { WriteInt(strEntry.GetString(), nValue); }

// Tells a real dock bar's ID from the two other values a kept side can have: 0 for floating and -1
// for nothing kept.
bool IsDockSide(int nID)
{
    return nID == (int)AFX_IDW_DOCKBAR_TOP || nID == (int)AFX_IDW_DOCKBAR_BOTTOM || nID == (int)AFX_IDW_DOCKBAR_LEFT ||
           nID == (int)AFX_IDW_DOCKBAR_RIGHT;
}

// The bar's row in its dock bar, -1 when it is in none.
int RowOf(const CControlBar* pBar)
{
    if (!pBar->m_pDockBar) return -1;
    const auto& rows = pBar->m_pDockBar->m_rows;
    for (size_t i = 0; i < rows.size(); ++i)
        for (const CDockBar::CDockItem& item : rows[i])
            if (item.pBar == pBar) return (int)i;
    return -1;
}

void SaveBar(CMainFrame* pFrame, const CBarEntry& entry)
{
    CControlBar* pBar = pFrame->GetControlBar(entry.nID);
    if (!pBar) return;
    // Written before the return below, so visibility is kept for the status bar as well.
    WriteInt(Entry(entry.pszName, "Visible"), pBar->IsVisible() ? 1 : 0);
    if (!pBar->m_pDockBar) return;   // the status bar: it never moves
    if (pBar->IsFloating()) {
        CRect rc;
        // The rectangle is that of the small frame around the floating bar, not of the bar inside
        // it.
        pBar->GetDockingFrame()->GetWindowRect(&rc);
        // 0 marks a floating bar; a docked one stores its dock bar's ID here instead. The row of
        // an earlier docking is left as it was.
        WriteInt(Entry(entry.pszName, "Side"), 0);
        WriteInt(Entry(entry.pszName, "FloatX"), rc.left);
        WriteInt(Entry(entry.pszName, "FloatY"), rc.top);
    } else {
        WriteInt(Entry(entry.pszName, "Side"), pBar->m_pDockBar->GetDlgCtrlID());
        WriteInt(Entry(entry.pszName, "Row"), RowOf(pBar));
    }
    // Docked and floating sizes are all written whatever the bar's present state, so each is there
    // when the bar changes state later. Bars of fixed size, such as a toolbar that is no
    // CSizableBar, have none.
    if (CSizableBar* pSizable = DYNAMIC_DOWNCAST(CSizableBar, pBar)) {
        WriteInt(Entry(entry.pszName, "Width"), pSizable->m_sizeLeftRight.cx);
        WriteInt(Entry(entry.pszName, "Height"), pSizable->m_sizeTopBottom.cy);
        WriteInt(Entry(entry.pszName, "FloatWidth"), pSizable->m_sizeFloating.cx);
        WriteInt(Entry(entry.pszName, "FloatHeight"), pSizable->m_sizeFloating.cy);
    }
}

// A kept size within what the bar allows and the screen holds.
int FitSize(int n, int nSmallest, int nRoom, int nDefault)
{
    // A missing entry reads as 0 and so ends up as the default.
    if (n <= 0) return nDefault;
    // With a smallest size of 100 and a room of 640, a kept 900 becomes 640 and a kept 50 becomes
    // 100. If the room is below the smallest size, the smallest size wins.
    return std::max(nSmallest, std::min(n, std::max(nSmallest, nRoom)));
}

void RestoreSizes(CSizableBar* pBar, const char* pszName, const CRect& rcWork)
{
    // A docked bar may take at most half the work area, so that the documents keep some room; a
    // floating one may take all of it. The sizes the bar has now are the defaults.
    int cxRoom = rcWork.Width() / 2, cyRoom = rcWork.Height() / 2;
    pBar->m_sizeLeftRight.cx =
        FitSize(ReadInt(Entry(pszName, "Width"), 0), pBar->m_sizeSmallest.cx, cxRoom, pBar->m_sizeLeftRight.cx);
    pBar->m_sizeTopBottom.cy =
        FitSize(ReadInt(Entry(pszName, "Height"), 0), pBar->m_sizeSmallest.cy, cyRoom, pBar->m_sizeTopBottom.cy);
    pBar->m_sizeFloating.cx = FitSize(ReadInt(Entry(pszName, "FloatWidth"), 0), pBar->m_sizeSmallest.cx,
                                      rcWork.Width(), pBar->m_sizeFloating.cx);
    pBar->m_sizeFloating.cy = FitSize(ReadInt(Entry(pszName, "FloatHeight"), 0), pBar->m_sizeSmallest.cy,
                                      rcWork.Height(), pBar->m_sizeFloating.cy);
}

CRect DefaultWindowRect(const CRect& rcWork)
{
    // On a work area of 1920 by 1080 the percentages give 1632 by 918, so the fixed 1280 by 900
    // applies, placed at 320, 90. On 1366 by 768 they give 1161 by 652, placed at 102, 58.
    int cx = std::min(kDefaultWidth, rcWork.Width() * kDefaultPercent / 100);
    int cy = std::min(kDefaultHeight, rcWork.Height() * kDefaultPercent / 100);
    int x = rcWork.left + (rcWork.Width() - cx) / 2, y = rcWork.top + (rcWork.Height() - cy) / 2;
    return CRect(x, y, x + cx, y + cy);
}

}  // namespace

void SaveFrameLayout(CMainFrame* pFrame)
{
    if (!pFrame || !pFrame->m_hWnd) return;
    // The normal rectangle is stored and the maximised state separately, so a window restored as
    // maximised still has a size to go back to.
    CRect rc = AfxGetNormalWindowRect(pFrame);
    WriteInt("WindowLeft", rc.left);
    WriteInt("WindowTop", rc.top);
    WriteInt("WindowWidth", rc.Width());
    WriteInt("WindowHeight", rc.Height());
    WriteInt("WindowMaximized", pFrame->IsZoomed() ? 1 : 0);
    BOOL bMaximized = FALSE;
    // Without an active document window there is no state to record, and the value from last time
    // stays.
    if (pFrame->MDIGetActive(&bMaximized)) WriteInt("DocumentsMaximized", bMaximized ? 1 : 0);
    for (const CBarEntry& entry : kBars) SaveBar(pFrame, entry);
}

int RestoreFrameLayout(CMainFrame* pFrame, int nCmdShow)
{
    if (!pFrame || !pFrame->m_hWnd) return nCmdShow;
    CRect rcKept(ReadInt("WindowLeft", 0), ReadInt("WindowTop", 0), 0, 0);
    rcKept.right = rcKept.left + ReadInt("WindowWidth", 0);
    rcKept.bottom = rcKept.top + ReadInt("WindowHeight", 0);
    // Missing entries read as 0, so a first start has an empty rectangle and counts as nothing
    // kept.
    bool bKept = rcKept.Width() > 0 && rcKept.Height() > 0;
    // A kept rectangle selects the screen it belongs to; all sizes below are fitted to that
    // screen's work area.
    CRect rcWork = AfxGetWorkArea(bKept ? rcKept : CRect());
    CRect rcFrame = AfxGetFrameExtents(pFrame);
    // A place kept on a screen that is gone, or larger than this one, comes onto it.
    CRect rcWindow = AfxFitWindowRect(bKept ? rcKept : DefaultWindowRect(rcWork), rcFrame, rcWork);
    // The frame gets its size before the bars are docked into it.
    pFrame->MoveWindow(rcWindow);
    // The first time on a small screen the details bar leaves the picture room.
    CSizableBar* pDetails = DYNAMIC_DOWNCAST(CSizableBar, pFrame->GetControlBar(IDW_BOXDETAILSBAR));
    // Must come before the loop: with no width kept, RestoreSizes takes the bar's current width as
    // its default. A window 1000 wide allows 280; one 600 wide would give 168, so the lower limit
    // of 200 applies. A bar already narrower is not widened.
    if (!bKept && pDetails)
        pDetails->m_sizeLeftRight.cx =
            std::min(pDetails->m_sizeLeftRight.cx, std::max(kNarrowestDetails, rcWindow.Width() * kDetailsPercent / 100));

    // The bars in the order of their rows, so each side gets them back in that order.
    struct CKeptBar {
        CControlBar* pBar;
        const char* pszName;
        int nSide;
        int nRow;
    };
    std::vector<CKeptBar> bars;
    for (const CBarEntry& entry : kBars) {
        CControlBar* pBar = pFrame->GetControlBar(entry.nID);
        if (!pBar) continue;
        // -1 stands for no kept side, or for a bar without a dock bar; such a bar is neither
        // docked nor floated below and stays where it is.
        int nSide = pBar->m_pDockBar ? ReadInt(Entry(entry.pszName, "Side"), -1) : -1;
        bars.push_back({pBar, entry.pszName, nSide, ReadInt(Entry(entry.pszName, "Row"), 0)});
    }
    // The sort is stable because equal rows are common: with nothing kept every row is 0, and the
    // order of kBars must survive.
    std::stable_sort(bars.begin(), bars.end(), [](const CKeptBar& a, const CKeptBar& b) { return a.nRow < b.nRow; });
    for (const CKeptBar& kept : bars) {
        // Sizes are set before docking or floating, so the bar takes its new place with them.
        if (CSizableBar* pSizable = DYNAMIC_DOWNCAST(CSizableBar, kept.pBar)) RestoreSizes(pSizable, kept.pszName, rcWork);
        bool bSideAllowed = false;
        // A kept side counts only if the frame has that dock bar and the bar's own style permits
        // docking there. Otherwise the bar stays where the frame first put it.
        if (IsDockSide(kept.nSide) && pFrame->GetControlBar((UINT)kept.nSide)) {
            static const struct { UINT nID; DWORD dwAlign; } kAligns[] = {
                {AFX_IDW_DOCKBAR_TOP, CBRS_ALIGN_TOP}, {AFX_IDW_DOCKBAR_BOTTOM, CBRS_ALIGN_BOTTOM},
                {AFX_IDW_DOCKBAR_LEFT, CBRS_ALIGN_LEFT}, {AFX_IDW_DOCKBAR_RIGHT, CBRS_ALIGN_RIGHT}};
            for (const auto& a : kAligns)
                if (a.nID == (UINT)kept.nSide) bSideAllowed = (kept.pBar->m_dwDockStyle & a.dwAlign) != 0;
        }
        if (bSideAllowed) {
            pFrame->DockControlBar(kept.pBar, (UINT)kept.nSide);
        } else if (kept.nSide == 0) {
            // Its caption is kept on the screen wherever it was.
            CPoint pt(ReadInt(Entry(kept.pszName, "FloatX"), rcWork.left), ReadInt(Entry(kept.pszName, "FloatY"), rcWork.top));
            pFrame->FloatControlBar(kept.pBar, pt, CBRS_ALIGN_TOP);
        }
        // A bar that starts hidden (the samples, the boxes found) shows again if it showed.
        int nVisible = ReadInt(Entry(kept.pszName, "Visible"), -1);
        // Without an entry nVisible is -1 and neither branch runs, so the bar keeps the visibility
        // it was created with.
        if (nVisible == 0) pFrame->ShowControlBar(kept.pBar, FALSE, TRUE);
        else if (nVisible == 1 && !kept.pBar->IsVisible()) pFrame->ShowControlBar(kept.pBar, TRUE, TRUE);
    }
    pFrame->RecalcLayout();
    // Only an ordinary show command is turned into a maximised one; a start asked to be minimised,
    // for example, stays so. The frame is not shown here: the caller must use the command
    // returned.
    if (bKept && ReadInt("WindowMaximized", 0) == 1 && (nCmdShow == SW_SHOWNORMAL || nCmdShow == SW_SHOW))
        return SW_SHOWMAXIMIZED;
    return nCmdShow;
}

// Belongs after the frame has been shown with the command from RestoreFrameLayout, since raising
// the floating bars has its effect only then.
void ShowFrameLayout(CMainFrame* pFrame)
{
    if (!pFrame || !pFrame->m_hWnd) return;
    AfxKeepWindowOnScreen(pFrame);
    // Floated before the frame showed, the desktop stacked them below it.
    for (const CBarEntry& entry : kBars)
        if (CControlBar* pBar = pFrame->GetControlBar(entry.nID); pBar && pBar->IsFloating() && pBar->IsVisible())
            pBar->GetDockingFrame()->BringWindowToTop();
}

bool WereDocumentsMaximized()
{
    // Read from the profile on each call, so it reflects the last SaveFrameLayout that had an
    // active document window; with no entry the answer is false.
    return ReadInt("DocumentsMaximized", 0) == 1;
}
