// SPDX-License-Identifier: Apache-2.0
// CFrameWnd: a frame window with a menu bar, accelerators, a title, the
// active view and the layout of its bars around the pane (view or MDI client).
#pragma once
#include <memory>
#include <vector>

#include "framework/Wnd.h"

class CControlBar;
class CDockBar;
class CDocTemplate;
class CDocument;
class CMenu;
class CView;
class QMenuBar;
class QAction;
struct CFrameMenuState;

// What a frame needs to create its view: filled by the document template.
struct CCreateContext {
    const CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

// Sends command nID to window hWnd once the events being handled now are
// done, as the desktop sends a menu's command after the menu has finished
// with the choice (the command may then destroy that very menu). Nothing
// happens when the window is gone by then.
void AfxPostCommand(HWND hWnd, UINT nID);

// The control bars as the frame's View-menu bar commands see them. The bars
// are built on the frames: the first bar made installs their site; until
// then every window is a plain one.
class CFrameBarSite {
public:
    virtual ~CFrameBarSite() = default;
    // GetControlBar of the frame.
    virtual CWnd* FindControlBar(CFrameWnd* pFrame, UINT nID) = 0;
    // ShowControlBar of the frame, at once; FALSE when pWnd is no control bar.
    virtual BOOL ShowControlBar(CFrameWnd* pFrame, CWnd* pWnd, BOOL bShow) = 0;
};
void AfxSetFrameBarSite(CFrameBarSite* pSite);

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    static const CRect rectDefault;
    BOOL IsFrameWnd() const override { return TRUE; }

    // Creates the window with menu nMenuID (0: none).
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const CRect& rect = rectDefault, CWnd* pParentWnd = nullptr, UINT nMenuID = 0,
                DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
    // Title from string nIDResource (its first field), menu nIDResource,
    // accelerators nIDResource.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The window's icon from the registered icon nID (when there is one).
    void SetIconFromResource(UINT nID);

    // Layout: the bars (children answering OnSizeParent) take their strips,
    // the pane AFX_IDW_PANE_FIRST the rest.
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    // Lays out once at the next idle time, however often it is asked.
    void DelayRecalcLayout(BOOL bNotify = TRUE);
    int GetRecalcLayoutCount() const { return m_nRecalcCount; }
    BOOL m_bInRecalcLayout = FALSE;

    // Active view and document
    virtual CFrameWnd* GetActiveFrame();
    CView* GetActiveView() const;
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CDocument* GetActiveDocument();
    virtual void ActivateFrame(int nCmdShow = -1);
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);

    // Title
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    void UpdateFrameTitleForDocument(LPCTSTR lpszDocName);
    void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle ? lpszTitle : ""; }
    CString GetTitle() const { return m_strTitle; }
    void DelayUpdateFrameTitle() { m_nIdleFlags |= idleTitle; }
    int m_nWindow = -1;   // the window number of a document's frame (":2"), -1 for none

    // Menus and accelerators
    void SetMenu(CMenu* pMenu);   // not owned; null removes the menu bar
    CMenu* GetMenu() const { return m_pMenu; }
    QMenuBar* GetMenuBar() const;
    // Loads (and keeps) menu nID; null when there is no such menu.
    CMenu* GetLoadedMenu(UINT nID);
    BOOL LoadAccelTable(UINT nID);
    UINT GetAccelTableID() const { return m_nAccelID; }
    // Updates the items of a menu about to show through the command route.
    virtual void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    // A menu item highlighted (nID 0: the menu closed).
    virtual void OnMenuSelect(UINT nItemID);
    BOOL m_bAutoMenuEnable = TRUE;

    // Status bar message: the prompt of a command (its string's first field)
    // or "ready" (string 57345), shown in the window AFX_IDW_STATUS_BAR.
    virtual void SetMessageText(LPCTSTR lpszText);
    void SetMessageText(UINT nID);
    virtual void GetMessageString(UINT nID, CString& rMessage) const;
    CString GetMessageText() const { return m_strMessage; }
    virtual CWnd* GetMessageBar();

    // ---- Control bars and docking (defined in FrameDocking.cpp) ----
    // Makes the dock bars (ids AFX_IDW_DOCKBAR_TOP, _LEFT, _RIGHT, _BOTTOM)
    // for the CBRS_ALIGN_ sides of dwDockStyle around the pane.
    void EnableDocking(DWORD dwDockStyle);
    // Docks pBar in dock bar nDockBarID, or with 0 on the first side it
    // allows (top, bottom, left, right); lpRect (screen) picks the row.
    void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, const CRect* lpRect = nullptr);
    void DockControlBar(CControlBar* pBar, CDockBar* pDockBar, const CRect* lpRect = nullptr);
    // Floats pBar in a floating frame whose top-left corner is point (screen).
    void FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle);
    // Shows or hides a bar (its floating frame too); the frame lays out at
    // once, or with bDelay at the next idle time.
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    // The bar of this frame (docked, floating or plain) with control id nID.
    CControlBar* GetControlBar(UINT nID);
    // Every bar made in this frame and every dock bar, wherever they are now.
    std::vector<CControlBar*> m_listControlBars;
    DWORD m_dwDockStyle = 0;
    // ---- end of control bars and docking ----
    // The View menu's bar commands: a control bar shows and hides through
    // ShowControlBar (its floating frame and the layout follow), any other
    // window of that id by itself. A frame with no window of that id passes
    // the command on (a document window's frame, asked before the main frame).
    BOOL OnBarCheck(UINT nID);
    void OnUpdateControlBarMenu(CCmdUI* pCmdUI);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    int OnCreate(LPCREATESTRUCT lpcs) override;
    void OnDestroy() override;
    void OnClose() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp) override;
    void OnIdleUpdateCmdUI() override;
    // Opens the dropped files as File Open does.
    void OnDropFiles(const std::vector<CString>& arrFiles) override;
    void PostNcDestroy() override;

    enum { idleMenu = 1, idleTitle = 2, idleNotify = 4, idleLayout = 8, idleMessage = 16 };
    UINT m_nIdleFlags = 0;

    // Every top-level frame that exists, for idle processing.
    static const std::vector<CFrameWnd*>& GetTopLevelFrames();

    // When routed from the MDI frame, a child frame leaves the application to it.
    BOOL m_bRoutedFromParent = FALSE;

protected:
    CView* m_pViewActive = nullptr;
    CString m_strTitle;
    CString m_strMessage;
    UINT m_nIDHelp = 0;
    UINT m_nAccelID = 0;
    CMenu* m_pMenu = nullptr;
    std::unique_ptr<CFrameMenuState> m_pMenuState;
    int m_nRecalcCount = 0;
    friend struct CFrameMenuState;

    DECLARE_MESSAGE_MAP()
};
