// SPDX-License-Identifier: Apache-2.0
// A small multiple-document application for the framework tests: its own
// resources, document, view, frames and application object, with settings
// in a temporary folder and message boxes answered headless.
#pragma once
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "framework/Archive.h"
#include "framework/CmdUI.h"
#include "framework/DocTemplate.h"
#include "framework/Document.h"
#include "framework/MDIFrameWnd.h"
#include "tests/framework/TestUiSeam.h"
#include "framework/View.h"
#include "framework/WinApp.h"

// Command ids of the test resources.
constexpr UINT ID_TEST_VIEWFIRST = 32900;   // handled by view and frame
constexpr UINT ID_TEST_APPONLY = 32901;     // handled by the application only
constexpr UINT ID_TEST_DOCCMD = 32902;      // handled by document and child frame
constexpr UINT ID_TEST_NOHANDLER = 32903;   // handled by nobody
constexpr UINT ID_TEST_CHECKED = 32904;     // update handler checks it and renames it

// Who took the commands, in order.
extern std::vector<std::string> g_log;
void RegisterTestResources();

class CTestDoc : public CDocument {
    DECLARE_DYNCREATE(CTestDoc)
public:
    void Serialize(CArchive& ar) override;
    void OnDocCmd() { g_log.push_back("doc"); }
    std::string m_strHead;   // the first bytes of the loaded file
    int64_t m_nLength = -1;
    int m_nSerialized = 0;
    static int s_nThrow;     // 1: CFileException, 2: CMemoryException, 3: std::bad_alloc, 4: CUserException
    static int s_nLive;
    CTestDoc() { ++s_nLive; }
    ~CTestDoc() override { --s_nLive; }
    DECLARE_MESSAGE_MAP()
};

class CTestView : public CView {
    DECLARE_DYNCREATE(CTestView)
public:
    void OnDraw(CDC* pDC) override;
    void OnViewFirst() { g_log.push_back("view"); }
    void OnUpdateChecked(CCmdUI* pCmdUI)
    {
        pCmdUI->SetCheck(1);
        pCmdUI->SetText("已选中");
    }
    int m_nDraws = 0;
    CRect m_rcDrawArea;
    DECLARE_MESSAGE_MAP()
};

class CTestChild : public CMDIChildWnd {
    DECLARE_DYNCREATE(CTestChild)
public:
    void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd) override
    {
        CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
        m_activations.push_back(bActivate);
        m_pLastActivate = pActivateWnd;
        m_pLastDeactivate = pDeactivateWnd;
    }
    void OnViewFirst() { g_log.push_back("childframe-viewfirst"); }
    void OnDocCmd() { g_log.push_back("childframe"); }
    std::vector<BOOL> m_activations;
    CWnd* m_pLastActivate = nullptr;
    CWnd* m_pLastDeactivate = nullptr;
    DECLARE_MESSAGE_MAP()
};

class CTestMainFrame : public CMDIFrameWnd {
    DECLARE_DYNCREATE(CTestMainFrame)
public:
    void OnViewFirst() { g_log.push_back("mainframe"); }
    void RecalcLayout(BOOL bNotify = TRUE) override
    {
        ++m_nLayouts;
        CMDIFrameWnd::RecalcLayout(bNotify);
    }
    int m_nLayouts = 0;
    DECLARE_MESSAGE_MAP()
};

class CTestApp : public CWinApp {
public:
    CTestApp() : CWinApp("Tessery") {}
    void OnAppOnly() { g_log.push_back("app"); }
    void OnViewFirstApp() { g_log.push_back("app-viewfirst"); }
    DECLARE_MESSAGE_MAP()
};

struct CAppFixture : ::testing::Test {
    CTestUiSeam m_seam;
    QTemporaryDir m_dir;
    std::unique_ptr<CTestApp> m_pApp;
    CTestMainFrame* m_pFrame = nullptr;
    std::vector<std::string>& m_messages = m_seam.m_messages;   // message boxes shown

    void SetUp() override;
    void TearDown() override;
    // A file of the temporary folder with these bytes.
    std::string WriteFile(const char* pszName, const std::string& bytes);
    CTestView* ActiveView();
};
