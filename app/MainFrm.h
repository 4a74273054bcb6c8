// CMainFrame: the main window: tool bar, status bar and the box tree bar
// docked at the left, around the document windows. It receives the box chosen
// in the tree bar and makes it the picture of the active document window.
#pragma once
#include "BoxSelectSink.h"
#include "MDIFrameWnd.h"
#include "StatusBar.h"
#include "ToolBar.h"

class CBox;
class CBoxTreeBar;
class CCmdUI;

class CMainFrame : public CMDIFrameWnd, public CBoxSelectSink {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    void FillBoxTree(CBox* pRoot);
    void ClearBoxTree();
    void OnBoxChosen(CString& strPath) override;

    // The View menu's item of the tree bar: shows or hides it, checked while it shows.
    void OnViewBoxTreeBar();
    void OnUpdateViewBoxTreeBar(CCmdUI* pCmdUI);

    CBoxTreeBar* GetBoxTreeBar() const { return m_pTreeBar; }

    CStatusBar m_wndStatusBar;
    CToolBar m_wndToolBar;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnMDIChildActivated(CMDIChildWnd* pActive) override;
    // Switches between the viewer's own box rules and the standard's, and
    // scans every open document again.
    void OnViewStandardRules();
    void OnUpdateViewStandardRules(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    CBoxTreeBar* m_pTreeBar = nullptr;   // owned
};
