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

#include "DocTemplate.h"
#include "Menu.h"
#include "MsgBox.h"
#include "MyTesseryCntrItem.h"
#include "MyTesseryDoc.h"
#include "MyTesseryView.h"
#include "OleAppFixture.h"
#include "OleInit.h"
#include "OleNote.h"
#include "OleRegistry.h"
#include "AppResources.h"
#include "Settings.h"
#include "StringTable.h"
#include "resource.h"

IMPLEMENT_DYNCREATE(COleTestChild, CMDIChildWnd)

void COleAppFixture::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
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
    if (m_pApp) {
        m_pApp->CloseAllDocuments(FALSE);
        if (m_pApp->m_pMainWnd) m_pApp->m_pMainWnd->DestroyWindow();
    }
    m_pApp.reset();
    AfxSetSettingsFolder(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

CMyTesseryDoc* COleAppFixture::NewDocument()
{
    return dynamic_cast<CMyTesseryDoc*>(m_pApp->OpenDocumentFile(nullptr));
}

CMyTesseryDoc* COleAppFixture::OpenFile(const std::string& bytes)
{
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
    std::string strName = pszName ? pszName : "";
    m_seam.m_fnDialog = [this, strName](QDialog* pDlg) {
        QListWidget* pList = pDlg->findChild<QListWidget*>("afxOleTypeList");
        QDialogButtonBox* pButtons = pDlg->findChild<QDialogButtonBox*>();
        ASSERT_TRUE(pList && pButtons);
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
    return pEdit ? pEdit->toPlainText().toUtf8().toStdString() : std::string("<no editor>");
}

void COleAppFixture::TypeInto(CMyTesseryCntrItem* pItem, const char* pszText)
{
    CWnd* pWnd = pItem ? pItem->GetInPlaceWindow() : nullptr;
    auto* pEdit = pWnd ? qobject_cast<QPlainTextEdit*>(pWnd->GetClientWidget()) : nullptr;
    ASSERT_NE(pEdit, nullptr);
    pEdit->moveCursor(QTextCursor::End);
    pEdit->insertPlainText(QString::fromUtf8(pszText));
}

namespace {
// The start of the program's InitInstance: the embedding layer, or message 100.
class COleStartApp : public CWinApp {
public:
    COleStartApp() : CWinApp("Tessery") {}
    BOOL InitInstance() override
    {
        if (!AfxOleInit()) {
            AfxMessageBox(IDP_OLE_INIT_FAILED, MB_OK, 0);
            return FALSE;
        }
        return TRUE;
    }
};
}  // namespace

TEST(OleStartUp, AFailingStartGivesMessage100AndEndsTheProgram)
{
    RegisterAppResources();
    CTestUiSeam seam;
    std::vector<std::string>& messages = seam.m_messages;
    seam.m_fnAnswer = [](const char*, UINT nType) {
        EXPECT_EQ(nType, (UINT)MB_OK);
        return IDOK;
    };
    struct CCase {
        bool bFail;
    } cases[] = {{true}, {false}};
    for (const CCase& c : cases) {
        messages.clear();
        seam.m_bOleStarts = c.bFail ? FALSE : TRUE;
        COleStartApp app;
        EXPECT_EQ(app.InitInstance(), c.bFail ? FALSE : TRUE);
        EXPECT_EQ(AfxOleIsInitialized(), c.bFail ? FALSE : TRUE);
        if (c.bFail) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0], "OLE 程序初始化失败。请确认 OLE 库程序是正确的版本。");
        } else {
            EXPECT_TRUE(messages.empty());
            ASSERT_NE(COleTypeRegistry::Find(AFX_OLE_NOTE_CLASSID), nullptr);
            EXPECT_TRUE(COleTypeRegistry::Find(AFX_OLE_NOTE_CLASSID)->m_bDocObject);
        }
    }
    seam.m_bOleStarts = TRUE;
    ASSERT_TRUE(AfxOleInit());
}

TEST(OleContainerItem, IsASerialisableDynamicClassOfSchema0)
{
    const CRuntimeClass* pClass = RUNTIME_CLASS(CMyTesseryCntrItem);
    EXPECT_STREQ(pClass->m_lpszClassName, "CMyTesseryCntrItem");
    EXPECT_EQ(pClass->m_wSchema, 0u);
    CObject* p = pClass->CreateObject();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->IsKindOf(RUNTIME_CLASS(COleDocObjectItem)));
    EXPECT_EQ(static_cast<CMyTesseryCntrItem*>(p)->GetDocument(), nullptr);
    delete p;
}
