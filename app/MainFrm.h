// SPDX-License-Identifier: Apache-2.0
// CMainFrame: the main window: tool bar, status bar, the box tree bar docked
// at the left and the box details bar at the right, around the document
// windows. It receives the box chosen in the tree bar and makes it the picture
// of the active document window, and the box selected there, whose details
// the details bar shows.
#pragma once
#include "treebar/BoxDetailSink.h"
#include "treebar/BoxSelectSink.h"
#include "framework/MDIFrameWnd.h"
#include "framework/StatusBar.h"
#include "framework/ToolBar.h"

class CBox;
class CBoxDetailsBar;
class CBoxTreeBar;
class CCmdUI;
class CControlBar;
class CMyTesseryDoc;

class CMainFrame : public CMDIFrameWnd, public CBoxSelectSink, public CBoxDetailSink {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    void FillBoxTree(CBox* pRoot);
    void ClearBoxTree();
    // The status bar tells of pDoc's scan (the active document's) what the
    // tree cannot show (CMyTesseryDoc::GetScanNote): the note stands in for
    // the idle message while the document is active.
    void ShowScanNote(const CMyTesseryDoc* pDoc);
    void SetMessageText(LPCTSTR lpszText) override;
    using CMDIFrameWnd::SetMessageText;
    void OnBoxChosen(CString& strPath) override;
    // A box of the active document's tree, or null: the details bar shows it.
    void OnBoxSelected(const CBox* pBox) override;

    // The View menu's items of the tree bar and the details bar: each shows
    // or hides its bar, checked while it shows.
    void OnViewDockingBar(UINT nID);
    void OnUpdateViewDockingBar(CCmdUI* pCmdUI);

    CBoxTreeBar* GetBoxTreeBar() const { return m_pTreeBar; }
    CBoxDetailsBar* GetBoxDetailsBar() const { return m_pDetailsBar; }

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
    // The bar that View menu command nID shows and hides, or null.
    CControlBar* GetDockingBarOf(UINT nID) const;

    CBoxTreeBar* m_pTreeBar = nullptr;         // owned
    CBoxDetailsBar* m_pDetailsBar = nullptr;   // owned
    CString m_strScanNote;                     // of the active document, or empty
};
