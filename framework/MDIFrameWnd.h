// SPDX-License-Identifier: Apache-2.0
// CMDIFrameWnd: the main frame of a multiple-document application, with an
// MDI client (a QMdiArea) as its pane; CMDIChildWnd: a document window in it.
#pragma once
#include <QPointer>

#include "framework/FrameWnd.h"

class CMDIChildWnd;
class QMdiArea;
class QMdiSubWindow;

// The MDI client window: its client area is the QMdiArea.
class CMDIClientWnd : public CWnd {
public:
    QMdiArea* GetArea() const;

protected:
    QWidget* CreateControlWidget(QWidget* pParentWidget) override;
};

class CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIFrameWnd)
public:
    CMDIFrameWnd();
    ~CMDIFrameWnd() override;

    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    BOOL CreateClient(LPCREATESTRUCT lpcs, CMenu* pWindowMenu);

    CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;
    void MDIActivate(CWnd* pWndActivate);
    void MDINext();
    void MDIPrev();
    void MDIMaximize(CWnd* pWnd);
    // Closes the active document window as its close box does.
    void MDICloseActive();
    // Each window one caption below and right of the one before, all of one
    // size that keeps the last of a run inside the area; a long list starts
    // again at the top. Maximised windows are restored, minimised ones stay.
    void MDICascade();
    void MDITile();
    void MDIIconArrange();
    std::vector<CMDIChildWnd*> GetMDIChildren() const;
    CMDIClientWnd* GetMDIClient() { return &m_wndMDIClient; }

    CFrameWnd* GetActiveFrame() override;
    CDocument* GetActiveDocument() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) override;

    // The menu bar for the active child: its template's menu, the frame's own
    // without one; pMenuAlt, then the child's in-place menu, win. The
    // accelerators follow the child's in-place table, or the frame's own.
    void OnUpdateFrameMenu(CMenu* pMenuAlt = nullptr);
    // Called after the active document window changed (null: none is active).
    virtual void OnMDIChildActivated(CMDIChildWnd* pActive);
    // A document window was maximised, minimised or restored. Maximised, its
    // caption merges into this frame's: none of its own in the area, its
    // buttons at the ends of the menu bar, its name in the title.
    void OnMDIChildStateChanged(CMDIChildWnd* pChild);

    // Window menu commands
    void OnWindowNew();
    void OnMDIWindowCmd(UINT nID);
    void OnUpdateMDIWindowCmd(CCmdUI* pCmdUI);
    void OnNextPane();
    void OnPrevPane();

    // Internal: QMdiArea reported a new active sub-window.
    void HandleActivation(QMdiSubWindow* pSub);

protected:
    CMDIClientWnd m_wndMDIClient;
    CMenu* m_pMenuDefault = nullptr;
    CMDIChildWnd* m_pActiveChild = nullptr;
    // The active maximised window's icon and buttons in the menu bar's corners.
    void UpdateMaximizedControls();
    QPointer<QWidget> m_pChildIcon;
    QPointer<QWidget> m_pChildButtons;

    DECLARE_MESSAGE_MAP()
};

class CMDIChildWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIChildWnd)
public:
    CMDIChildWnd();
    ~CMDIChildWnd() override;

    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
                DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, const CRect& rect = rectDefault,
                CMDIFrameWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    CMDIFrameWnd* GetMDIFrame() const;
    QMdiSubWindow* GetSubWindow() const { return m_pSubWindow; }
    void MDIActivate();
    void ActivateFrame(int nCmdShow = -1) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    // The default activates or deactivates the active view.
    void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd) override;
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp) override;
    void OnDestroy() override;
    void PostNcDestroy() override;

    CMenu* m_pMenuShared = nullptr;   // the template's menu, shown while this window is active
    CDocTemplate* m_pTemplate = nullptr;
    // Set by the embedding layer while an object is active in place in this
    // window: the menu bar (the in-place menu merged with the object's menus)
    // and the accelerator table that the main frame uses while this window is
    // the active one. Each window keeps its own, so switching windows switches them.
    CMenu* m_pMenuInPlace = nullptr;
    UINT m_nIDAccelInPlace = 0;

protected:
    void AttachToParentWidget(QWidget* pOuter, CWnd* pParentWnd) override;
    QWidget* GetPlacementWidget() const override;
    QMdiSubWindow* m_pSubWindow = nullptr;
};
