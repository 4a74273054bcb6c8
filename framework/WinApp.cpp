// SPDX-License-Identifier: Apache-2.0
#include "framework/WinApp.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>

#include "framework/CmdUI.h"
#include "framework/CommandLineInfo.h"
#include "framework/Cursor.h"
#include "framework/DocTemplate.h"
#include "framework/Document.h"
#include "framework/File.h"
#include "framework/FrameWnd.h"
#include "framework/Idle.h"
#include "framework/MsgBox.h"
#include "framework/RecentFileList.h"
#include "framework/Settings.h"
#include "framework/UiSeam.h"
#include "framework/View.h"

// Carries the program from start to exit and looks after its documents, recent files, settings and
// printer. The CWinApp object registers itself on construction and must exist before AfxWinMain,
// which creates the QApplication, stores the arguments, calls InitApplication, InitInstance and
// Run, and then closes the documents and the main window. Files from the open dialog, the recent
// list and the command line all pass through OpenDocumentFile, which shows a document already open
// or hands the path to the first template.
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
    ON_COMMAND_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, OnOpenRecentFile)
END_MESSAGE_MAP()

namespace {
CWinApp* g_pApp = nullptr;
std::vector<std::string> g_arrArgs;   // the program's arguments, as the system gave them
}

CWinApp* AfxGetApp() { return g_pApp; }

void AfxPostQuitMessage(int nExitCode)
{
    if (QCoreApplication::instance()) QCoreApplication::exit(nExitCode);
}

void AfxEnableControlContainer(void*) {}

CWinApp::CWinApp(LPCTSTR lpszAppName) : m_strAppName(lpszAppName)
{
    if (!m_strAppName.IsEmpty()) m_pszAppName = m_strAppName.GetString();
    g_pApp = this;
}

CWinApp::~CWinApp()
{
    // Templates given to AddDocTemplate belong to the application from then on.
    for (CDocTemplate* p : m_templates) delete p;
    m_templates.clear();
    // A later CWinApp may have taken the place; its pointer must stay.
    if (g_pApp == this) g_pApp = nullptr;
}

LPCTSTR CWinApp::GetAppName()
{
    if (m_strAppName.IsEmpty()) m_strAppName.LoadString(AFX_IDS_APP_TITLE);
    // Taken again each time, because loading the string can move its buffer.
    m_pszAppName = m_strAppName.GetString();
    return m_pszAppName;
}

BOOL CWinApp::InitApplication()
{
    GetAppName();
    return TRUE;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance()
{
    if (m_pRecentFileList) m_pRecentFileList->WriteList();
    return 0;
}

int CWinApp::Run()
{
    // Installed first, because exec does not return until the program quits.
    AfxInstallIdleHook();
    QApplication::exec();
    return ExitInstance();
}

int AfxWinMain(int argc, char** argv)
{
    // Lives until this function returns, so the windows closed at the end still have Qt behind
    // them.
    QApplication app(argc, argv);
    // The arguments as bytes, once Qt has taken its own options out: a file
    // name need not be UTF-8.
    AfxSetCommandLine(std::vector<std::string>(argv, argv + argc));
    CWinApp* pApp = AfxGetApp();
    if (!pApp || !pApp->InitApplication()) return -1;
    int nResult;
    // FALSE skips the event loop, but ExitInstance still runs and so does the closing of documents
    // below.
    if (!pApp->InitInstance()) {
        if (pApp->m_pMainWnd) pApp->m_pMainWnd->DestroyWindow();
        nResult = pApp->ExitInstance();
    } else {
        nResult = pApp->Run();
    }
    pApp->CloseAllDocuments(TRUE);
    if (pApp->m_pMainWnd) pApp->m_pMainWnd->DestroyWindow();
    return nResult;
}

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    m_strRegistryKey = lpszRegistryKey;
    // Points into the member string and holds only while that string is unchanged.
    m_pszRegistryKey = m_strRegistryKey.GetString();
    m_pszProfileName = GetAppName();
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    // The message map covers 16 recent-file commands, so a longer list could not be reached. With
    // 0 no list is made, which is why the other methods test the pointer.
    if (nMaxMRU > 16) nMaxMRU = 16;
    if (nMaxMRU) {
        m_pRecentOwned = std::make_unique<CRecentFileList>(ID_FILE_MRU_FILE1, "Recent File List", "File%d",
                                                           (int)nMaxMRU);
        m_pRecentFileList = m_pRecentOwned.get();
        m_pRecentFileList->ReadList();
    }
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    return AfxReadProfileString(m_pszRegistryKey, GetAppName(), lpszSection, lpszEntry, lpszDefault);
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    return (UINT)AfxReadProfileInt(m_pszRegistryKey, GetAppName(), lpszSection, lpszEntry, nDefault);
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    return AfxWriteProfileString(m_pszRegistryKey, GetAppName(), lpszSection, lpszEntry, lpszValue);
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    return AfxWriteProfileInt(m_pszRegistryKey, GetAppName(), lpszSection, lpszEntry, nValue);
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName)
{
    if (!m_pRecentFileList) return;
    m_pRecentFileList->Add(lpszPathName);
    // Kept at once: the list survives a crash of a later open.
    m_pRecentFileList->WriteList();
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    if (pTemplate) m_templates.push_back(pTemplate);
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    if (m_templates.empty()) return nullptr;
    if (!lpszFileName) return m_templates.front()->OpenDocumentFile(nullptr);   // a new document
    // Null asks for a new document, but an empty name opens nothing.
    if (!*lpszFileName) return nullptr;
    // Made absolute before the comparison, so a relative name also finds a document that is open
    // under its full path.
    CString strPath = AfxFullPath(lpszFileName);
    for (CDocTemplate* pTemplate : m_templates)
        for (CDocument* pDoc : pTemplate->GetDocuments())
            if (pDoc->GetPathName() == strPath) {
                // Already open: show its first window instead of a second copy.
                POSITION pos = pDoc->GetFirstViewPosition();
                if (CView* pView = pDoc->GetNextView(pos))
                    if (CFrameWnd* pFrame = pView->GetParentFrame()) pFrame->ActivateFrame();
                return pDoc;
            }
    return m_templates.front()->OpenDocumentFile(strPath.GetString());
}

void CWinApp::OpenDocumentFiles(const std::vector<CString>& arrFiles)
{
    for (const CString& strFile : arrFiles) OpenDocumentFile(strFile.GetString());
}

BOOL CWinApp::SaveAllModified()
{
    // The inner loop walks a copy of each template's list, so documents may come or go while
    // SaveModified runs. The first refusal ends it; documents handled earlier are not rolled back.
    for (CDocTemplate* pTemplate : m_templates)
        for (CDocument* pDoc : std::vector<CDocument*>(pTemplate->GetDocuments()))
            if (!pDoc->SaveModified()) return FALSE;
    return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL bEndSession)
{
    for (CDocTemplate* pTemplate : m_templates) pTemplate->CloseAllDocuments(bEndSession);
}

int CWinApp::GetOpenDocumentCount() const
{
    int n = 0;
    for (CDocTemplate* pTemplate : m_templates) n += (int)pTemplate->GetDocuments().size();
    return n;
}

BOOL CWinApp::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD, BOOL bOpenFileDialog, CDocTemplate* pTemplate)
{
    // An installed seam answers before any Qt dialog is built.
    if (CUiSeam* pSeam = AfxGetUiSeam()) return pSeam->PromptFileName(fileName, bOpenFileDialog);
    QString strFilter;
    for (const CString& str : m_arrOpenFilters) strFilter += QString::fromUtf8(str.GetString()) + ";;";
    strFilter += QString::fromUtf8("所有文件 (*)");
    CString strExt;
    if (pTemplate && pTemplate->GetDocString(strExt, CDocTemplate::filterExt) && !strExt.IsEmpty()) {
        CString strName;
        pTemplate->GetDocString(strName, CDocTemplate::filterName);
        // The template's filter goes in front, where Qt selects it at first. Name "Text" and
        // extension ".txt" give "Text (*.txt);;" followed by the other filters.
        strFilter = QString::fromUtf8(strName.GetString()) + " (*" + QString::fromUtf8(strExt.GetString()) +
                    ");;" + strFilter;
    }
    QWidget* pParent = m_pMainWnd ? m_pMainWnd->GetWidget() : nullptr;
    CString strTitle(bOpenFileDialog ? "打开" : "另存为");
    // With ID 0, or a string that cannot be loaded, the built-in title stays.
    if (CString strAsked; nIDSTitle && strAsked.LoadString(nIDSTitle)) strTitle = strAsked;
    QString strResult = bOpenFileDialog
                            ? QFileDialog::getOpenFileName(pParent, QString::fromUtf8(strTitle.GetString()), QString(),
                                                           strFilter)
                            : QFileDialog::getSaveFileName(pParent, QString::fromUtf8(strTitle.GetString()),
                                                           QFile::decodeName(fileName.GetString()), strFilter);
    // Cancel gives an empty result; fileName is then left untouched.
    if (strResult.isEmpty()) return FALSE;
    // File names go through Qt's file-name encoding, unlike titles and filters, which are UTF-8.
    fileName = QFile::encodeName(strResult).toStdString();
    return TRUE;
}

void AfxSetCommandLine(const std::vector<std::string>& arrArgs) { g_arrArgs = arrArgs; }

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    std::vector<std::string> args = g_arrArgs;
    // Falls back to Qt's own list when AfxSetCommandLine has stored nothing.
    if (args.empty() && QCoreApplication::instance())
        for (const QString& str : QCoreApplication::arguments()) args.push_back(QFile::encodeName(str).toStdString());
    static const char* const slashFlags[] = {"p", "pt", "dde", "Automation", "Embedding", "Unregister",
                                             "Unregserver"};
    // Starts at 1 because the first argument is the program itself.
    for (size_t i = 1; i < args.size(); ++i) {
        // "-p" is passed on as the flag "p", while a lone "-" stays a plain parameter.
        BOOL bFlag = FALSE;
        const char* psz = args[i].c_str();
        // '-' starts an option; '/' only for the known ones, since paths start with it here.
        if (psz[0] == '-' && psz[1]) {
            bFlag = TRUE;
            ++psz;
        } else if (psz[0] == '/') {
            // Compared whole and without regard to case: "/PT" becomes the flag "PT", while
            // "/home/a.txt" matches nothing and is passed on unchanged as a path.
            for (const char* f : slashFlags)
                if (!strcasecmp(psz + 1, f)) {
                    bFlag = TRUE;
                    ++psz;
                    break;
                }
        }
        rCmdInfo.ParseParam(psz, bFlag, i + 1 == args.size());
    }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNothing:
    case CCommandLineInfo::FileDDE:
        return TRUE;
    case CCommandLineInfo::FileNew:
        // Routed as a command first, so an application's own handler for it wins over the default.
        if (!OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr)) OnFileNew();
        // Success is judged by the main window, not by whether a document was made.
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(rCmdInfo.m_strFileName.GetString()) != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo: {
        CDocument* pDoc = OpenDocumentFile(rCmdInfo.m_strFileName.GetString());
        if (!pDoc) return FALSE;
        POSITION pos = pDoc->GetFirstViewPosition();
        // Sent as a command so that the view's map decides; this ID is the one that makes
        // CView::OnFilePrint skip the print dialog.
        if (CView* pView = pDoc->GetNextView(pos)) pView->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT, 0);
        return FALSE;   // printed: the application ends
    }
    case CCommandLineInfo::AppUnregister:
        return FALSE;   // nothing of ours is registered with the desktop
    default:
        return FALSE;
    }
}

QPrinter* CWinApp::GetPrinter()
{
    // Made on first use and then kept, so choices made in the print setup carry over to later
    // jobs, which use the same object.
    if (!m_pPrinter) m_pPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return m_pPrinter.get();
}

void CWinApp::OnFileNew()
{
    if (m_templates.empty()) return;
    m_templates.front()->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen()
{
    CString strName;
    if (!DoPromptFileName(strName, 0, 0, TRUE, m_templates.empty() ? nullptr : m_templates.front())) return;
    OpenDocumentFile(strName.GetString());
}

void CWinApp::OnFilePrintSetup()
{
    QPrintDialog dlg(GetPrinter(), m_pMainWnd ? m_pMainWnd->GetWidget() : nullptr);
    dlg.setWindowTitle(QString::fromUtf8("打印设置"));
    AfxExecDialog(&dlg);
}

void CWinApp::OnAppExit()
{
    // With a main window, leaving goes through its close handling; without one the event loop is
    // ended directly.
    if (m_pMainWnd) m_pMainWnd->OnClose();
    else AfxPostQuitMessage(0);
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    if (!m_pRecentFileList) {
        pCmdUI->Enable(FALSE);
        return;
    }
    m_pRecentFileList->UpdateMenu(pCmdUI);
}

void CWinApp::OnOpenRecentFile(UINT nID)
{
    if (!m_pRecentFileList) return;
    // The third command of the range gives index 2. The range can be longer than the list, hence
    // the check against GetCount.
    int nIndex = (int)(nID - ID_FILE_MRU_FILE1);
    if (nIndex < 0 || nIndex >= m_pRecentFileList->GetCount()) return;
    // Copied out, because opening a file may change the list.
    CString strPath = (*m_pRecentFileList)[nIndex];
    // A file that no longer opens leaves the list.
    if (!OpenDocumentFile(strPath.GetString())) {
        m_pRecentFileList->Remove(nIndex);
        m_pRecentFileList->WriteList();
    }
}
