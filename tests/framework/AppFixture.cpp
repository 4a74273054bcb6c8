// SPDX-License-Identifier: Apache-2.0
// The test application of AppFixture.h, for the tests of the layers that
// have documents and views.
#include <QApplication>
#include <QFile>
#include <new>

#include "tests/framework/AppFixture.h"
#include "framework/DC.h"
#include "framework/Exceptions.h"
#include "framework/File.h"
#include "framework/Resources.h"
#include "framework/Settings.h"
#include "framework/StringTable.h"

// Gives the framework tests a small running application, whose handlers leave a record of who took
// a command. The message maps bind ID_TEST_VIEWFIRST in the view, child frame, main frame and
// application, each of which appends its own word to g_log, so the log shows how far routing went.
// CAppFixture::SetUp points the settings at a temporary folder, registers the resources, then
// builds application, template and frame in that order; TearDown takes them down again. Opening a
// document reaches CTestDoc::Serialize, which notes what it read and can then fail on request.
std::vector<std::string> g_log;
int CTestDoc::s_nThrow = 0;
// Moved only by the constructor and destructor; SetUp clears s_nThrow and g_log but not this, so a
// document leaked by one test still counts in the next.
int CTestDoc::s_nLive = 0;

IMPLEMENT_DYNCREATE(CTestDoc, CDocument)
BEGIN_MESSAGE_MAP(CTestDoc, CDocument)
    ON_COMMAND(ID_TEST_DOCCMD, OnDocCmd)
END_MESSAGE_MAP()

IMPLEMENT_DYNCREATE(CTestView, CView)
BEGIN_MESSAGE_MAP(CTestView, CView)
    ON_COMMAND(ID_TEST_VIEWFIRST, OnViewFirst)
    ON_UPDATE_COMMAND_UI(ID_TEST_CHECKED, OnUpdateChecked)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
END_MESSAGE_MAP()

IMPLEMENT_DYNCREATE(CTestChild, CMDIChildWnd)
BEGIN_MESSAGE_MAP(CTestChild, CMDIChildWnd)
    ON_COMMAND(ID_TEST_VIEWFIRST, OnViewFirst)
    ON_COMMAND(ID_TEST_DOCCMD, OnDocCmd)
END_MESSAGE_MAP()

IMPLEMENT_DYNCREATE(CTestMainFrame, CMDIFrameWnd)
BEGIN_MESSAGE_MAP(CTestMainFrame, CMDIFrameWnd)
    ON_COMMAND(ID_TEST_VIEWFIRST, OnViewFirst)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_COMMAND(ID_TEST_APPONLY, OnAppOnly)
    ON_COMMAND(ID_TEST_VIEWFIRST, OnViewFirstApp)
    ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
END_MESSAGE_MAP()

void CTestDoc::Serialize(CArchive& ar)
{
    if (!ar.IsLoading()) return;
    ++m_nSerialized;
    CFile* pFile = ar.GetFile();
    m_nLength = pFile->GetLength();
    char buf[8] = {};
    // The head is read from the file itself, from its start, wherever the archive has left the
    // position.
    pFile->Seek(0, CFile::begin);
    UINT n = pFile->Read(buf, sizeof(buf));
    // Only the n bytes read are kept: a 3-byte file gives 3 characters, an empty one an empty
    // string.
    m_strHead.assign(buf, n);
    // Thrown after the members above are set, so a failed load still shows what it read.
    switch (s_nThrow) {
    case 1: AfxThrowFileException(CFileException::endOfFile, pFile->GetFilePath().GetString());
    case 2: AfxThrowMemoryException();
    case 3: throw std::bad_alloc();
    case 4: AfxThrowUserException();
    default: break;
    }
}

void CTestView::OnDraw(CDC* pDC)
{
    ++m_nDraws;
    CWnd* pWnd = pDC->GetWindow();
    // Without a window the whole surface is the area. m_rcDrawArea stays undeflated; an area of
    // 100 by 50 is drawn as a 96 by 46 rectangle.
    if (pWnd) pWnd->GetClientRect(&m_rcDrawArea);
    else m_rcDrawArea = pDC->GetSurfaceRect();
    CRect rc = m_rcDrawArea;
    rc.DeflateRect(2, 2);
    pDC->Rectangle(&rc);
}

void RegisterTestResources()
{
    // Static, so the tables outlive this call. Id 129 ties together the document string, its menu
    // and the template made in SetUp; 128 does so for the main frame.
    static const AFX_STRING_ENTRY strings[] = {
        {128, "Quillmap"},
        {129, "\nMyTess\nMyTess\n\n\nMyTessery.Document\nMyTess Document"},
        {57344, "Tessery"},
        {57345, "就绪"},
        {57600, "建立新文档\n新建"},
        {ID_TEST_APPONLY, "只有程序处理\n程序"},
    };
    AfxRegisterStringTable(strings, (int)(sizeof(strings) / sizeof(strings[0])));
    static const AFX_MENU menuMain = {
        128,
        {{"文件(&F)", 0, MF_POPUP,
          {{"新建(&N)\tCtrl+N", ID_FILE_NEW, 0, {}},
           {"打开(&O)...\tCtrl+O", ID_FILE_OPEN, 0, {}},
           {nullptr, 0, MF_SEPARATOR, {}},
           {"最近文件", ID_FILE_MRU_FILE1, MF_GRAYED, {}},
           {nullptr, 0, MF_SEPARATOR, {}},
           {"退出(&X)", ID_APP_EXIT, 0, {}}}},
         {"测试(&T)", 0, MF_POPUP,
          {{"程序", ID_TEST_APPONLY, 0, {}},
           {"无人", ID_TEST_NOHANDLER, 0, {}},
           {"选中", ID_TEST_CHECKED, 0, {}}}}}};
    static const AFX_MENU menuDoc = {
        129,
        {{"文件(&F)", 0, MF_POPUP,
          {{"新建(&N)\tCtrl+N", ID_FILE_NEW, 0, {}},
           {"关闭(&C)", ID_FILE_CLOSE, 0, {}},
           {"最近文件", ID_FILE_MRU_FILE1, MF_GRAYED, {}}}},
         {"测试(&T)", 0, MF_POPUP,
          {{"视图", ID_TEST_VIEWFIRST, 0, {}},
           {"程序", ID_TEST_APPONLY, 0, {}},
           {"无人", ID_TEST_NOHANDLER, 0, {}},
           {"选中", ID_TEST_CHECKED, 0, {}}}},
         {"窗口(&W)", 0, MF_POPUP,
          {{"新建窗口(&N)", ID_WINDOW_NEW, 0, {}}, {"层叠(&C)", ID_WINDOW_CASCADE, 0, {}}}}}};
    AfxRegisterMenu(&menuMain);
    AfxRegisterMenu(&menuDoc);
}

void CAppFixture::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    AfxSetSettingsFolder(m_dir.path().toUtf8().constData());
    RegisterTestResources();
    g_log.clear();
    CTestDoc::s_nThrow = 0;
    m_pApp = std::make_unique<CTestApp>();
    m_pApp->SetRegistryKey("Local AppWizard-Generated Applications");
    m_pApp->LoadStdProfileSettings(4);
    m_pApp->AddDocTemplate(new CMultiDocTemplate(129, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CTestChild),
                                                 RUNTIME_CLASS(CTestView)));
    // Held as a plain pointer: the frame deletes itself once its window is destroyed.
    m_pFrame = new CTestMainFrame;
    ASSERT_TRUE(m_pFrame->LoadFrame(128, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
    m_pApp->m_pMainWnd = m_pFrame;
    m_pFrame->MoveWindow(0, 0, 640, 480);
    m_pFrame->ShowWindow(SW_SHOW);
}

void CAppFixture::TearDown()
{
    // Null when SetUp stopped at its first assertion.
    if (m_pApp) {
        m_pApp->CloseAllDocuments(FALSE);
        if (m_pApp->m_pMainWnd) m_pApp->m_pMainWnd->DestroyWindow();
    }
    m_pApp.reset();
    AfxSetSettingsFolder(nullptr);
    // Deferred deletions wait for an event loop, so they are delivered by hand here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::string CAppFixture::WriteFile(const char* pszName, const std::string& bytes)
{
    QString strPath = m_dir.filePath(QString::fromUtf8(pszName));
    QFile f(strPath);
    // EXPECT, since ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), (qint64)bytes.size());
    f.close();
    return strPath.toUtf8().toStdString();
}

CTestView* CAppFixture::ActiveView()
{
    CFrameWnd* pFrame = m_pFrame->GetActiveFrame();
    // Null also when the active frame has no view, as with no document open.
    return pFrame ? dynamic_cast<CTestView*>(pFrame->GetActiveView()) : nullptr;
}
