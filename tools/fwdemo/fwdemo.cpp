// fwdemo: the framework's multiple-document shell with the program's menus.
// File Open shows a window per file with its size; the Window menu works.
#include "AppResources.h"
#include "CommandLineInfo.h"
#include "DC.h"
#include "DocTemplate.h"
#include "Document.h"
#include "File.h"
#include "Archive.h"
#include "MDIFrameWnd.h"
#include "MsgBox.h"
#include "View.h"
#include "WinApp.h"

namespace {
class CDemoDoc : public CDocument {
    DECLARE_DYNCREATE(CDemoDoc)
public:
    void Serialize(CArchive& ar) override
    {
        // Only the length is taken from the file; its contents are not read here.
        if (ar.IsLoading()) m_nLength = ar.GetFile()->GetLength();
    }
    // Stays 0 until a load sets it, so a document made by File New shows 0 bytes.
    int64_t m_nLength = 0;
};
IMPLEMENT_DYNCREATE(CDemoDoc, CDocument)

class CDemoView : public CView {
    DECLARE_DYNCREATE(CDemoView)
public:
    void OnDraw(CDC* pDC) override
    {
        // The cast holds because the template in InitInstance pairs this view with CDemoDoc;
        // another pairing would break it.
        CDemoDoc* pDoc = static_cast<CDemoDoc*>(GetDocument());
        CRect rc;
        // A context without a window has no client area, so the surface's own rectangle bounds the
        // drawing.
        if (pDC->GetWindow()) pDC->GetWindow()->GetClientRect(&rc);
        else rc = pDC->GetSurfaceRect();
        rc.DeflateRect(8, 8);
        pDC->Rectangle(&rc);
        CString str;
        // The cast makes the argument match %lld on platforms where int64_t is a plain long.
        str.Format("%s: %lld bytes", pDoc->GetTitle().GetString(), (long long)pDoc->m_nLength);
        CRect rcText(rc.left + 4, rc.top + 4, rc.right - 4, rc.bottom - 4);
        // DT_NOPREFIX keeps an ampersand in a file name as a character instead of an underline
        // mark.
        pDC->DrawText(str, &rcText, DT_LEFT | DT_NOPREFIX);
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CDemoView, CView)
BEGIN_MESSAGE_MAP(CDemoView, CView)
    ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
END_MESSAGE_MAP()

class CDemoChild : public CMDIChildWnd {
    DECLARE_DYNCREATE(CDemoChild)
};
IMPLEMENT_DYNCREATE(CDemoChild, CMDIChildWnd)

class CDemoFrame : public CMDIFrameWnd {
    DECLARE_DYNCREATE(CDemoFrame)
};
IMPLEMENT_DYNCREATE(CDemoFrame, CMDIFrameWnd)

class CDemoApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        // Comes before the template and LoadFrame, which refer to resources 129 and 128 by number.
        RegisterAppResources();
        if (!AfxOleInit()) return FALSE;
        // Must precede LoadStdProfileSettings, which reads the recent file list, here of four
        // entries, from under this key.
        SetRegistryKey("Local AppWizard-Generated Applications");
        LoadStdProfileSettings(4);
        auto* pTemplate = new CMultiDocTemplate(129, RUNTIME_CLASS(CDemoDoc), RUNTIME_CLASS(CDemoChild),
                                                RUNTIME_CLASS(CDemoView));
        pTemplate->SetContainerInfo(6);
        AddDocTemplate(pTemplate);
        CDemoFrame* pFrame = new CDemoFrame;
        if (!pFrame->LoadFrame(128, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) return FALSE;
        m_pMainWnd = pFrame;
        CCommandLineInfo cmdInfo;
        // Set before parsing: without a file argument the program then starts with no child
        // window, while a file name on the command line still turns the command into an open.
        cmdInfo.m_nShellCommand = CCommandLineInfo::FileNothing;
        ParseCommandLine(cmdInfo);
        if (!ProcessShellCommand(cmdInfo)) return FALSE;
        // The frame is shown only after the shell command succeeds, so a file named at the start
        // is already open in it.
        pFrame->ShowWindow(m_nCmdShow);
        pFrame->UpdateWindow();
        return TRUE;
    }
    void OnAppAbout() { AfxMessageBox("fwdemo"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CDemoApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
    ON_COMMAND(ID_FILE_PRINT_SETUP, CWinApp::OnFilePrintSetup)
END_MESSAGE_MAP()

CDemoApp theApp;
}  // namespace

// AfxWinMain finds the application through theApp, whose constructor has run before main, and
// calls its InitInstance.
int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
