// SPDX-License-Identifier: Apache-2.0
// The fixture of the application tests: one application object for every test.
#include "tests/app/AppEnvironment.h"

#include <QTemporaryDir>

#include "res/AppResources.h"
#include "treebar/BoxTreeBar.h"
#include "framework/Idle.h"
#include "app/MainFrm.h"
#include "app/MyTesseryApp.h"
#include "document/MyTesseryDoc.h"
#include "document/MyTesseryView.h"
#include "framework/Settings.h"

// Runs one application object through the whole test program. A global environment starts it
// before the first test and destroys its main window after the last, while CAppTest clears the
// messages before each test, then closes the documents and drops the dialog handlers after it. The
// helpers reach the frame, tree bar and active view through this object.
CMyTesseryApp theApp;

namespace {

// Starts the application once: its templates and main frame live for the run.
class CAppEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Comes before InitInstance, so the temporary folder is already in place when the
        // application starts.
        AfxSetSettingsFolder(m_dir.path().toUtf8().constData());
        // The result is not used: the call constructs the seam before the application starts.
        CAppTest::Seam();
        RegisterAppResources();
        ASSERT_TRUE(theApp.InitInstance());
    }
    void TearDown() override
    {
        theApp.CloseAllDocuments(TRUE);
        if (theApp.m_pMainWnd) theApp.m_pMainWnd->DestroyWindow();
        theApp.m_pMainWnd = nullptr;
    }

private:
    // Deletes the folder when the environment is destroyed; GoogleTest owns the environment and
    // does that at the end of the run.
    QTemporaryDir m_dir;
};

::testing::Environment* const g_pEnvironment = ::testing::AddGlobalTestEnvironment(new CAppEnvironment);

}  // namespace

CTestUiSeam& CAppTest::Seam()
{
    // Constructed on first use, so it does not depend on the order in which source files
    // initialise their globals.
    static CTestUiSeam s_seam;
    return s_seam;
}

void CAppTest::SetUp()
{
    // This is a reference to the seam's own list, which outlives the single test.
    m_messages.clear();
}

void CAppTest::TearDown()
{
    theApp.CloseAllDocuments(TRUE);
    AfxRunIdle();
    // The handlers go after the documents are closed and idle work has run, so they can still
    // answer until then. They may refer to a test's local variables and must not be left for the
    // next test.
    Seam().m_fnModal = nullptr;
    Seam().m_fnDialog = nullptr;
    Seam().m_fnFileName = nullptr;
}

CMainFrame* CAppTest::Frame() const
{
    return dynamic_cast<CMainFrame*>(theApp.m_pMainWnd);
}

CBoxTreeBar* CAppTest::TreeBar() const
{
    return Frame() ? Frame()->GetBoxTreeBar() : nullptr;
}

CMyTesseryDoc* CAppTest::OpenSample(const char* pszName)
{
    std::string strPath = std::string(TESSERY_SAMPLES_DIR) + "/" + pszName;
    // The cast gives null both when nothing was opened and when the document is of another class.
    CMyTesseryDoc* pDoc = dynamic_cast<CMyTesseryDoc*>(theApp.OpenDocumentFile(strPath.c_str()));
    AfxRunIdle();
    return pDoc;
}

CMyTesseryView* CAppTest::ActiveView() const
{
    CFrameWnd* pFrame = Frame() ? Frame()->GetActiveFrame() : nullptr;
    return pFrame ? dynamic_cast<CMyTesseryView*>(pFrame->GetActiveView()) : nullptr;
}

std::vector<std::string> CAppTest::TopItems() const
{
    std::vector<std::string> out;
    CTreeCtrl& tree = TreeBar()->m_wndTree;
    for (HTREEITEM h = tree.GetRootItem(); h; h = tree.GetNextSiblingItem(h)) out.push_back(tree.GetItemText(h).str());
    return out;
}

std::vector<std::string> CAppTest::RootChildren() const
{
    std::vector<std::string> out;
    CTreeCtrl& tree = TreeBar()->m_wndTree;
    HTREEITEM hRoot = tree.GetRootItem();
    // An empty tree gives an empty list. Otherwise the children of the first top-level item are
    // listed, one level deep.
    if (!hRoot) return out;
    for (HTREEITEM h = tree.GetChildItem(hRoot); h; h = tree.GetNextSiblingItem(h)) out.push_back(tree.GetItemText(h).str());
    return out;
}
