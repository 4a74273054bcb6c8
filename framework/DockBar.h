// SPDX-License-Identifier: Apache-2.0
// CDockBar: the strip along one side of a frame (ids AFX_IDW_DOCKBAR_TOP,
// _LEFT, _RIGHT, _BOTTOM) or inside a floating frame that holds docked
// bars in rows (columns on the left and right). A docked bar's window is a
// child of its dock bar, so its parent's id tells the side.
#pragma once
#include <vector>

#include "framework/ControlBar.h"

class CDockBar : public CControlBar {
    DECLARE_DYNAMIC(CDockBar)
public:
    explicit CDockBar(BOOL bFloating = FALSE);
    ~CDockBar() override;

    // dwStyle: window style bits and the side's CBRS_ value (CBRS_TOP, ...).
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);
    BOOL IsHorz() const { return (m_dwBarStyle & CBRS_ORIENT_HORZ) != 0 || m_bFloating; }

    // Takes pBar in: its window becomes a child of this bar. lpRect (screen
    // coordinates) picks the row and the place in it; null adds a new row.
    void DockControlBar(CControlBar* pBar, const CRect* lpRect = nullptr);
    // Lets pBar go (its window stays where it is until docked elsewhere);
    // asks the frame for a delayed layout. A floating bar's frame hides when
    // nothing is left in it.
    BOOL RemoveControlBar(CControlBar* pBar);
    // Drops the record of pBar without any layout (the bar is going away).
    void ForgetBar(CControlBar* pBar);
    BOOL HasBar(const CControlBar* pBar) const;
    int GetDockedCount() const;
    int GetDockedVisibleCount() const;
    CControlBar* GetFirstBar() const;

    // Places the visible bars in their rows within nLength pixels: fills
    // pPlacements (dock bar client coordinates) and answers the whole size.
    struct CPlacement {
        CControlBar* pBar;
        CRect rc;
    };
    CSize Arrange(int nLength, std::vector<CPlacement>* pPlacements);
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnSizeParent(AFX_SIZEPARENTPARAMS* pLayout) override;
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
    void OnLButtonDown(UINT, CPoint) override {}
    void OnLButtonDblClk(UINT, CPoint) override {}
    void OnDestroy() override;

    BOOL m_bFloating;
    // A docked bar and where along its row it was put (pixels from the row's start).
    struct CDockItem {
        CControlBar* pBar;
        int nPos;
    };
    // Rows top to bottom (columns left to right); each row's bars in order along it.
    std::vector<std::vector<CDockItem>> m_rows;

private:
    void InsertRecord(CControlBar* pBar, const CRect* lpRect);
    void UpdateBarStyle(CControlBar* pBar) const;
};

// Destroys the floating frames that belong to dock site pSite.
void AfxDestroyFloatingFrames(CFrameWnd* pSite);
