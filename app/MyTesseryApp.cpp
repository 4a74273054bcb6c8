// SPDX-License-Identifier: Apache-2.0
#include "app/MyTesseryApp.h"

#include "app/AboutDlg.h"
#include "app/ChildFrm.h"
#include "app/FrameLayout.h"
#include "framework/CommandLineInfo.h"
#include "framework/DocTemplate.h"
#include "app/MainFrm.h"
#include "framework/MsgBox.h"
#include "document/MyTesseryDoc.h"
#include "document/MyTesseryView.h"
#include "framework/Translations.h"
#include "app/ViewerCommandLine.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(CMyTesseryApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
    ON_COMMAND(ID_FILE_PRINT_SETUP, CWinApp::OnFilePrintSetup)
END_MESSAGE_MAP()

CMyTesseryApp::CMyTesseryApp() = default;

CMyTesseryApp::~CMyTesseryApp() = default;

BOOL CMyTesseryApp::InitInstance()
{
    // Qt's own dialogs (Open, Print, message boxes) speak the language of our
    // resources; without the translations they stay English.
    AfxLoadStandardTranslations("zh_CN");
    if (!AfxOleInit()) {
        AfxMessageBox(IDP_OLE_INIT_FAILED, MB_OK, 0);
        return FALSE;
    }
    AfxEnableControlContainer();
    Enable3dControls();
    SetRegistryKey("Local AppWizard-Generated Applications");
    LoadStdProfileSettings(4);

    CMultiDocTemplate* pDocTemplate = new CMultiDocTemplate(IDR_MYTESSTYPE, RUNTIME_CLASS(CMyTesseryDoc),
                                                            RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CMyTesseryView));
    pDocTemplate->SetContainerInfo(IDR_CNTR_INPLACE);
    AddDocTemplate(pDocTemplate);

    // A frame that fails to load has deleted itself already.
    CMainFrame* pMainFrame = new CMainFrame;
    if (!pMainFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, nullptr))
        return FALSE;
    m_pMainWnd = pMainFrame;
    // The window and its bars as the user left them, on the screen as it is now.
    m_nCmdShow = RestoreFrameLayout(pMainFrame, m_nCmdShow);
    // Files dropped on the main window open as File Open opens them.
    pMainFrame->DragAcceptFiles();

    // Nothing is created or opened at start-up, not even a file named alone
    // on the command line; only the files named after --open.
    CViewerCommandLineInfo cmdInfo;
    cmdInfo.m_nShellCommand = CCommandLineInfo::FileNothing;
    ParseCommandLine(cmdInfo);
    if (!ProcessShellCommand(cmdInfo)) return FALSE;

    pMainFrame->ShowWindow(m_nCmdShow);
    pMainFrame->UpdateWindow();
    // Framed now: its caption and border fit on the screen too.
    ShowFrameLayout(pMainFrame);
    // Opened once the main window shows, so that a failure's message has it to stand on.
    OpenDocumentFiles(cmdInfo.m_arrOpenFiles);
    return TRUE;
}

void CMyTesseryApp::OnAppAbout()
{
    CAboutDlg aboutDlg;
    aboutDlg.DoModal();
}
