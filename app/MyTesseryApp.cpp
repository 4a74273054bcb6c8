// SPDX-License-Identifier: Apache-2.0
#include "app/MyTesseryApp.h"

#include <cctype>
#include <string>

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
    AddOpenFilters();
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

void CMyTesseryApp::AddOpenFilters()
{
    // The kinds of file built on the ISO base media format, all of them first;
    // each extension in both cases, as cameras and phones name their files.
    struct CKind {
        const char* pszName;
        const char* pszExtensions;
    };
    static const CKind kKinds[] = {
        {"MP4 视频", "mp4 m4v"},
        {"MP4 音频", "m4a m4b"},
        {"3GPP 视频", "3gp 3g2"},
        {"QuickTime 影片", "mov qt"},
        {"HEIF 图像", "heic heif"},
        {"AVIF 图像", "avif"},
        {"Motion JPEG 2000", "mj2 mjp2"},
        {"分段 MP4 (DASH, Smooth)", "m4s ismv isma cmfv cmfa"},
    };
    auto Patterns = [](const char* pszExtensions) {
        CString strLower, strUpper;
        for (const char* p = pszExtensions; *p;) {
            const char* pEnd = p;
            while (*pEnd && *pEnd != ' ') ++pEnd;
            std::string strExt(p, (size_t)(pEnd - p)), strExtUpper = strExt;
            for (char& c : strExtUpper) c = (char)std::toupper((unsigned char)c);
            strLower += CString(std::string(strLower.IsEmpty() ? "" : " ") + "*." + strExt);
            strUpper += CString(" *." + strExtUpper);
            p = *pEnd ? pEnd + 1 : pEnd;
        }
        return strLower + strUpper;
    };
    CString strAll;
    for (const CKind& kind : kKinds) strAll += CString(strAll.IsEmpty() ? "" : " ") + Patterns(kind.pszExtensions);
    m_arrOpenFilters.clear();
    m_arrOpenFilters.push_back(CString("ISO 媒体文件 (") + strAll + ")");
    for (const CKind& kind : kKinds)
        m_arrOpenFilters.push_back(CString(kind.pszName) + " (" + Patterns(kind.pszExtensions) + ")");
}

void CMyTesseryApp::OnAppAbout()
{
    CAboutDlg aboutDlg;
    aboutDlg.DoModal();
}
