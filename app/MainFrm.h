// SPDX-License-Identifier: Apache-2.0
// CMainFrame: the main window: tool bar, status bar, the box tree bar docked
// at the left, the box details bar at the right and the bar of the boxes
// found below, around the document windows. It has the bars observe the
// active document (OnActiveDocChanged);
// it receives the box chosen in the tree bar and makes it the picture of the
// active document window, and the box selected there, which becomes that
// document's selection, whose details the details bar shows.
#pragma once
#include <vector>

#include "boxmodel/find/FindQuery.h"
#include "treebar/BoxDetailSink.h"
#include "document/PictureChoiceSink.h"
#include "treebar/BoxSelectSink.h"
#include "treebar/SampleSink.h"
#include "treebar/FindHitSink.h"
#include "treebar/ProblemSink.h"
#include "framework/MDIFrameWnd.h"
#include "framework/StatusBar.h"
#include "framework/ToolBar.h"

class CBoxDetailsBar;
class CBoxTreeBar;
class CSamplesBar;
class CFindResultsBar;
class CProblemsBar;
class CCmdUI;
class CControlBar;
class CMyTesseryDoc;

class CMainFrame : public CMDIFrameWnd, public CBoxSelectSink, public CBoxDetailSink, public CFindHitSink,
                   public CPictureChoiceSink, public CSampleSink, public CProblemSink {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // A document window that filled the room the bars leave goes on filling
    // it when that room changes (the window resized, a bar moved or hidden).
    void RecalcLayout(BOOL bNotify = TRUE) override;

    // pDoc is the active document now (null: none): both bars observe it and
    // show its tree afresh, and the status bar its note.
    void OnActiveDocChanged(CMyTesseryDoc* pDoc);
    // The status bar tells of pDoc's scan (the active document's) what the
    // tree cannot show (CMyTesseryDoc::GetScanNote): the note stands in for
    // the idle message while the document is active.
    void ShowScanNote(const CMyTesseryDoc* pDoc);
    void SetMessageText(LPCTSTR lpszText) override;
    using CMDIFrameWnd::SetMessageText;
    void OnBoxChosen(CString& strPath) override;
    // A box double-clicked in a picture: chosen as in the tree bar.
    void OnPictureBoxChosen(CString& strPath) override { OnBoxChosen(strPath); }
    // A box of the active document's tree, or null: it becomes that
    // document's selection, which the details bar shows.
    void OnBoxSelected(const CBoxRef& box) override;

    // A sample chosen in the samples bar: the details bar shows it, its
    // bytes read from the active document's file.
    void OnSampleChosen(const TRACK_INFO& track, const SAMPLE& sample, const std::vector<SAMPLE_SOURCE>& sources) override;

    // The View menu's items of the tree bar, the details bar and the samples
    // bar: each shows or hides its bar, checked while it shows.
    void OnViewDockingBar(UINT nID);
    void OnUpdateViewDockingBar(CCmdUI* pCmdUI);
    // The samples of the track box selected in the tree bar (or of the track
    // a box selected there is in): the samples bar shows, with that track.
    void OnTrackSamples();
    void OnUpdateTrackSamples(CCmdUI* pCmdUI);

    CBoxTreeBar* GetBoxTreeBar() const { return m_pTreeBar; }
    CBoxDetailsBar* GetBoxDetailsBar() const { return m_pDetailsBar; }
    CSamplesBar* GetSamplesBar() const { return m_pSamplesBar; }
    CFindResultsBar* GetFindResultsBar() const { return m_pResultsBar; }
    CProblemsBar* GetProblemsBar() const { return m_pProblemsBar; }
    // A finding chosen in the problems bar: its box selected in the tree bar
    // and shown in the details bar, the bytes of the field at fault
    // highlighted there (the box's header when it points at no field).
    void OnProblemChosen(int nProblem) override;

    // Finding (MainFrmFind.cpp). Edit → Find asks what to look for in the
    // active document, searches (a long search shows how far it has got,
    // Escape stops it), lists the hits in the bar below and goes to the
    // first; F3 and Shift+F3 go to the next and the one before, round the
    // list (F3 with nothing found asks, as Find does). Go to offset selects
    // the deepest box that holds an offset and shows the offset in the hex
    // pane.
    void OnEditFindBox();
    void OnEditFindNextBox();
    void OnEditFindPrevBox();
    void OnEditGotoOffset();
    void OnUpdateEditFind(CCmdUI* pCmdUI);
    void OnUpdateEditGotoOffset(CCmdUI* pCmdUI);
    // A hit chosen in the bar of the boxes found.
    void OnHitChosen(int nHit) override;
    // Goes to hit nHit of the list: its box selected, its bytes shown.
    void GoToHit(int nHit);
    // Shows box, of pDoc's tree, and its bytes [nOffset, nOffset + nSize):
    // the box selected in the tree bar and shown in the details bar (the
    // root: the whole file shown there), the bytes highlighted there and,
    // with bChooseField, the field that holds them chosen.
    void ShowFoundBytes(CMyTesseryDoc* pDoc, const CBoxRef& box, int64_t nOffset, int64_t nSize,
                        BOOL bChooseField = TRUE);

    CStatusBar m_wndStatusBar;
    CToolBar m_wndToolBar;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    // Keeps the window's and the bars' layout in the settings first.
    void OnClose() override;
    void OnMDIChildActivated(CMDIChildWnd* pActive) override;
    // Switches between the viewer's own box rules and the standard's, and
    // scans again every open document whose tree follows the others. Checked
    // while the standard rules are set, the rules every load follows; a
    // document that could not follow says so in its title and the status bar.
    void OnViewStandardRules();
    void OnUpdateViewStandardRules(CCmdUI* pCmdUI);
    // File → Compare: two files side by side in a window of their own.
    void OnFileCompare();
    // Switches every view between the specified picture and the byte map.
    void OnViewByteMap();
    void OnUpdateViewByteMap(CCmdUI* pCmdUI);
    // F6 and Shift+F6, the next and the previous pane: the focus goes round
    // the active document window, the tree bar, the details bar and the bar
    // of the boxes found (the bars that show). Ctrl+F6 still goes to the
    // next document window.
    void OnFocusNextPane();
    void OnFocusPrevPane();
    void OnUpdateFocusPane(CCmdUI* pCmdUI);
    // Window → Close all: every document window closes.
    void OnWindowCloseAll();
    void OnUpdateWindowCloseAll(CCmdUI* pCmdUI);
    // Edit → Copy while the details bar has the focus copies its field list.
    void OnEditCopy();
    void OnUpdateEditCopy(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    // The bar that View menu command nID shows and hides, or null.
    CControlBar* GetDockingBarOf(UINT nID) const;
    // The panes F6 goes round, in order.
    std::vector<CWnd*> GetFocusPanes();
    void FocusPane(int nStep);
    BOOL IsDetailsBarFocused() const;

    // The active document, when it is one of ours.
    CMyTesseryDoc* GetActiveBoxDoc();
    void StepHit(int nStep);
    // The status bar says strNote in place of the idle message, until the
    // active document changes.
    void ShowFindNote(const CString& strNote);
    // The tree bar takes the focus, so that the box selected there shows.
    void FocusFound();

    CBoxTreeBar* m_pTreeBar = nullptr;         // owned
    CBoxDetailsBar* m_pDetailsBar = nullptr;   // owned
    CSamplesBar* m_pSamplesBar = nullptr;      // owned
    CFindResultsBar* m_pResultsBar = nullptr;  // owned
    CProblemsBar* m_pProblemsBar = nullptr;    // owned
    CString m_strScanNote;                     // of the active document, or empty
    CString m_strFindNote;                     // what the last find or go-to found, or empty
    FIND_QUERY m_lastQuery;                    // what Find looked for last
    CString m_strLastOffset;                   // and Go to offset
};
