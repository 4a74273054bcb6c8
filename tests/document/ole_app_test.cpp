// SPDX-License-Identifier: Apache-2.0
// The application fixture of the embedded-object tests, and the start-up of
// the embedding layer.
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "framework/DocTemplate.h"
#include "framework/Menu.h"
#include "document/MyTesseryCntrItem.h"
#include "document/MyTesseryDoc.h"
#include "document/MyTesseryView.h"
#include "tests/document/OleAppFixture.h"
#include "framework/OleInit.h"
#include "framework/OleNote.h"
#include "framework/OleRegistry.h"
#include "res/AppResources.h"
#include "framework/Settings.h"
#include "framework/StringTable.h"
#include "res/resource.h"

// Runs the application inside the test process, with one main frame, one document template and its
// settings in a temporary folder, so that tests can drive the embedding commands through the real
// command path. SetUp builds it and TearDown takes it down; in between, a test gets a document,
// sends commands to the main frame and reads or types into an object's in-place editor. The insert
// dialog is answered by a function that must be left in the UI seam before the command goes out.
// The two tests at the end do without the fixture and check the layer's start and the container
// item's runtime class.
IMPLEMENT_DYNCREATE(COleTestChild, CMDIChildWnd)

void COleAppFixture::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    // Comes before the application is made, so that its settings go to the temporary folder from
    // the start.
    AfxSetSettingsFolder(m_dir.path().toUtf8().constData());
    RegisterAppResources();
    ASSERT_TRUE(AfxOleInit());
    m_pApp = std::make_unique<CWinApp>("Tessery");
    m_pApp->SetRegistryKey("Local AppWizard-Generated Applications");
    auto* pTemplate = new CMultiDocTemplate(IDR_MYTESSTYPE, RUNTIME_CLASS(CMyTesseryDoc),
                                            RUNTIME_CLASS(COleTestChild), RUNTIME_CLASS(CMyTesseryView));
    pTemplate->SetContainerInfo(IDR_CNTR_INPLACE);
    m_pApp->AddDocTemplate(pTemplate);
    m_pFrame = new CMDIFrameWnd;
    ASSERT_TRUE(m_pFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
    m_pApp->m_pMainWnd = m_pFrame;
    m_pFrame->MoveWindow(0, 0, 800, 600);
    m_pFrame->ShowWindow(SW_SHOW);
}

void COleAppFixture::TearDown()
{
    // TearDown runs even when an assertion stopped SetUp halfway, so the application or its main
    // window may not be there.
    if (m_pApp) {
        m_pApp->CloseAllDocuments(FALSE);
        if (m_pApp->m_pMainWnd) m_pApp->m_pMainWnd->DestroyWindow();
    }
    m_pApp.reset();
    AfxSetSettingsFolder(nullptr);
    // Objects given to deleteLater wait for an event loop, and none runs between tests; this
    // deletes them now, before the next SetUp.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

CMyTesseryDoc* COleAppFixture::NewDocument()
{
    return dynamic_cast<CMyTesseryDoc*>(m_pApp->OpenDocumentFile(nullptr));
}

CMyTesseryDoc* COleAppFixture::OpenFile(const std::string& bytes)
{
    // The name is the same for each call, so a second call in one test overwrites the first file.
    QString strPath = m_dir.filePath("sample.mp4");
    QFile f(strPath);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), (qint64)bytes.size());
    f.close();
    return dynamic_cast<CMyTesseryDoc*>(m_pApp->OpenDocumentFile(strPath.toUtf8().constData()));
}

CMyTesseryView* COleAppFixture::ActiveView() const
{
    CFrameWnd* pFrame = m_pFrame->GetActiveFrame();
    return pFrame ? dynamic_cast<CMyTesseryView*>(pFrame->GetActiveView()) : nullptr;
}

void COleAppFixture::AnswerInsertDialog(const char* pszName)
{
    // Copied, because the function below runs later, when the caller's text may be gone. Null and
    // an empty name both mean Cancel.
    std::string strName = pszName ? pszName : "";
    m_seam.m_fnDialog = [this, strName](QDialog* pDlg) {
        QListWidget* pList = pDlg->findChild<QListWidget*>("afxOleTypeList");
        QDialogButtonBox* pButtons = pDlg->findChild<QDialogButtonBox*>();
        ASSERT_TRUE(pList && pButtons);
        // Filled before the choice is made, so a test can check the offered types after a cancel
        // too.
        m_listed.clear();
        for (int i = 0; i < pList->count(); ++i) m_listed.push_back(pList->item(i)->text().toUtf8().toStdString());
        if (strName.empty()) {
            QTest::mouseClick(pButtons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
            return;
        }
        QList<QListWidgetItem*> found = pList->findItems(QString::fromUtf8(strName.c_str()), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << strName;
        pList->setCurrentItem(found[0]);
        QTest::mouseClick(pButtons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    };
}

CMyTesseryCntrItem* COleAppFixture::Insert(const char* pszName)
{
    // The answer has to be in place first: the command returns only after the dialog has closed.
    // The result is then read from the view's selection.
    AnswerInsertDialog(pszName);
    Command(ID_OLE_INSERT_NEW);
    CMyTesseryView* pView = ActiveView();
    return pView ? pView->m_pSelection : nullptr;
}

void COleAppFixture::Command(UINT nID) { m_pFrame->SendMessage(WM_COMMAND, nID, 0); }

std::vector<std::string> COleAppFixture::MenuTitles() const
{
    std::vector<std::string> v;
    if (CMenu* pMenu = m_pFrame->GetMenu())
        for (int i = 0; i < pMenu->GetMenuItemCount(); ++i) v.push_back(pMenu->GetMenuString(i).str());
    return v;
}

std::string COleAppFixture::EditorText(CMyTesseryCntrItem* pItem)
{
    CWnd* pWnd = pItem ? pItem->GetInPlaceWindow() : nullptr;
    auto* pEdit = pWnd ? qobject_cast<QPlainTextEdit*>(pWnd->GetClientWidget()) : nullptr;
    // The marker tells a missing editor from an empty one, which gives an empty string.
    return pEdit ? pEdit->toPlainText().toUtf8().toStdString() : std::string("<no editor>");
}

void COleAppFixture::TypeInto(CMyTesseryCntrItem* pItem, const char* pszText)
{
    CWnd* pWnd = pItem ? pItem->GetInPlaceWindow() : nullptr;
    auto* pEdit = pWnd ? qobject_cast<QPlainTextEdit*>(pWnd->GetClientWidget()) : nullptr;
    ASSERT_NE(pEdit, nullptr);
    // Text is appended wherever the cursor stood, and goes in directly, without key events.
    pEdit->moveCursor(QTextCursor::End);
    pEdit->insertPlainText(QString::fromUtf8(pszText));
}

// The embedding layer's own start: it fails when the desktop cannot start it
// (the program's start-up then gives message 100, see tests/startup), and
// once started it knows the note object as a document object.
TEST(OleStartUp, StartsOnlyWhereItCanAndThenKnowsTheNoteObject)
{
    RegisterAppResources();
    CTestUiSeam seam;
    // The refusal comes first, so the loop ends with the layer started, as the registry lookups
    // below need.
    for (BOOL bStarts : {FALSE, TRUE}) {
        seam.m_bOleStarts = bStarts;
        EXPECT_EQ(AfxOleInit(), bStarts);
        EXPECT_EQ(AfxOleIsInitialized(), bStarts);
    }
    ASSERT_NE(COleTypeRegistry::Find(AFX_OLE_NOTE_CLASSID), nullptr);
    EXPECT_TRUE(COleTypeRegistry::Find(AFX_OLE_NOTE_CLASSID)->m_bDocObject);
    EXPECT_TRUE(seam.m_messages.empty());   // the layer itself tells the user nothing
}

TEST(OleContainerItem, IsASerialisableDynamicClassOfSchema0)
{
    const CRuntimeClass* pClass = RUNTIME_CLASS(CMyTesseryCntrItem);
    EXPECT_STREQ(pClass->m_lpszClassName, "CMyTesseryCntrItem");
    // A class that is only dynamic carries 0xFFFF here; 0 is a schema number given by the
    // serialisation macro.
    EXPECT_EQ(pClass->m_wSchema, 0u);
    CObject* p = pClass->CreateObject();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->IsKindOf(RUNTIME_CLASS(COleDocObjectItem)));
    EXPECT_EQ(static_cast<CMyTesseryCntrItem*>(p)->GetDocument(), nullptr);
    delete p;
}
