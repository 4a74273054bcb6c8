// SPDX-License-Identifier: Apache-2.0
// A client item in a container document: in place in a window with and
// without its menus, open in a window of its own, and what becomes of its
// edits when its windows go.
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QWidget>

#include "tests/framework/AppFixture.h"
#include "framework/Menu.h"
#include "framework/OleClientItem.h"
#include "framework/OleDocument.h"
#include "framework/OleInit.h"
#include "framework/OleNote.h"
#include "framework/OleRegistry.h"
#include "framework/Resources.h"

namespace {
// One number ties three things together: the menu, the accelerator table and the template's
// container info. They have to agree, or the UI-active tests would not find this menu and table.
constexpr UINT ID_TEST_INPLACE = 7001;

// Gives each test an open container document with an active view, made from a template that knows
// its in-place menu. Tests add items with NewNote and drive them through DoVerb, then look at the
// item state, the main menu and the document.
struct OleItem : CAppFixture {
    CDocTemplate* m_pTemplate = nullptr;
    COleDocument* m_pDoc = nullptr;
    CView* m_pView = nullptr;

    void SetUp() override
    {
        CAppFixture::SetUp();
        // Static because the registration gets its address, which must stay valid after SetUp
        // returns. The two adjacent separators mark the places for the object's menu groups; the
        // merged bar shows the note's menu between the file and window menus.
        static const AFX_MENU inPlace = {
            ID_TEST_INPLACE,
            {{"文件(&F)", 0, MF_POPUP, {{"新建(&N)", ID_FILE_NEW, 0, {}}}},
             {nullptr, 0, MF_SEPARATOR, {}},
             {nullptr, 0, MF_SEPARATOR, {}},
             {"窗口(&W)", 0, MF_POPUP, {{"层叠(&C)", ID_WINDOW_CASCADE, 0, {}}}}}};
        static const AFX_ACCEL_TABLE accel = {ID_TEST_INPLACE, {{FVIRTKEY, VK_ESCAPE, 32768}}};
        AfxRegisterMenu(&inPlace);
        AfxRegisterAccelTable(&accel);
        ASSERT_TRUE(AfxOleInit());
        m_pTemplate = new CMultiDocTemplate(129, RUNTIME_CLASS(COleDocument), RUNTIME_CLASS(CTestChild),
                                            RUNTIME_CLASS(CTestView));
        m_pTemplate->SetContainerInfo(ID_TEST_INPLACE);
        m_pApp->AddDocTemplate(m_pTemplate);
        m_pDoc = dynamic_cast<COleDocument*>(m_pTemplate->OpenDocumentFile(nullptr));
        ASSERT_NE(m_pDoc, nullptr);
        m_pView = m_pFrame->GetActiveFrame()->GetActiveView();
        ASSERT_NE(m_pView, nullptr);
    }
    // The item attaches itself to m_pDoc, which owns it, so the tests don't delete it. EXPECT_TRUE
    // is used because a fatal ASSERT can't stand in a function that returns a value.
    COleClientItem* NewNote()
    {
        auto* pItem = new COleClientItem(m_pDoc);
        EXPECT_TRUE(pItem->CreateNewItem(AFX_OLE_NOTE_CLASSID));
        return pItem;
    }
    std::vector<std::string> Titles() const
    {
        std::vector<std::string> v;
        for (int i = 0; i < m_pFrame->GetMenu()->GetMenuItemCount(); ++i)
            v.push_back(m_pFrame->GetMenu()->GetMenuString(i).str());
        return v;
    }
    // Null when the editor is not a plain text edit. The item must already hold an embedded
    // object, as one from NewNote does.
    static QPlainTextEdit* Editor(COleClientItem* pItem)
    {
        return qobject_cast<QPlainTextEdit*>(pItem->GetEmbeddedObject()->GetEditor());
    }
    // Turns the window's screen rectangle into the parent's client coordinates, the ones
    // m_rectPosition and OnChangeItemPosition are compared in.
    static CRect PlaceIn(CWnd* pWnd, CWnd* pParent)
    {
        CRect rc;
        pWnd->GetWindowRect(&rc);
        pParent->ScreenToClient(&rc);
        return rc;
    }
};

TEST_F(OleItem, AnItemWithoutAKnownObjectDoesNothing)
{
    COleClientItem item(m_pDoc);
    EXPECT_EQ(item.GetItemState(), (UINT)COleClientItem::emptyState);
    EXPECT_FALSE(item.CreateNewItem("No.Such.Type"));
    EXPECT_FALSE(item.DoVerb(OLEIVERB_SHOW, m_pView));
    // An arbitrary starting value: the failing call must leave the output as it was, not clear it.
    DWORD dwStatus = 0x1234;
    EXPECT_FALSE(item.GetMiscStatus(DVASPECT_CONTENT, &dwStatus));
    EXPECT_EQ(dwStatus, 0x1234u);
    ASSERT_TRUE(item.CreateNewItem(AFX_OLE_NOTE_CLASSID));
    EXPECT_FALSE(item.CreateNewItem(AFX_OLE_NOTE_CLASSID));   // it has one
    EXPECT_EQ(item.GetItemState(), (UINT)COleClientItem::loadedState);
    EXPECT_FALSE(item.DoVerb(2, m_pView));                      // the note has verbs 0 and 1
    EXPECT_FALSE(item.DoVerb(-7, m_pView));
}

TEST_F(OleItem, InPlaceFirstWithoutThenWithItsMenus)
{
    COleClientItem* pItem = NewNote();
    std::vector<std::string> titles = Titles();
    UINT nAccel = m_pFrame->GetAccelTableID();
    // This verb puts the object in the view but leaves the container's menus and accelerators
    // alone. Only the UI activation below swaps them, and DeactivateUI takes back just that step.
    ASSERT_TRUE(pItem->DoVerb(OLEIVERB_INPLACEACTIVATE, m_pView));
    EXPECT_EQ(pItem->GetItemState(), (UINT)COleClientItem::activeState);
    EXPECT_EQ(m_pDoc->GetInPlaceActiveItem(m_pView), pItem);
    EXPECT_EQ(m_pDoc->GetInPlaceActiveItem(m_pView->GetParentFrame()), pItem);
    ASSERT_NE(pItem->GetInPlaceWindow(), nullptr);
    EXPECT_EQ(PlaceIn(pItem->GetInPlaceWindow(), m_pView), pItem->m_rectPosition);
    EXPECT_EQ(Titles(), titles);
    // No view is needed here, since the item is already in place in one.
    ASSERT_TRUE(pItem->DoVerb(OLEIVERB_UIACTIVATE, nullptr));
    EXPECT_EQ(pItem->GetItemState(), (UINT)COleClientItem::activeUIState);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"文件(&F)", "便笺(&N)", "窗口(&W)"}));
    EXPECT_EQ(m_pFrame->GetAccelTableID(), ID_TEST_INPLACE);
    // The object asks to move.
    EXPECT_TRUE(pItem->OnChangeItemPosition(CRect(20, 30, 120, 90)));
    EXPECT_EQ(PlaceIn(pItem->GetInPlaceWindow(), m_pView), CRect(20, 30, 120, 90));
    pItem->DeactivateUI();
    EXPECT_EQ(pItem->GetItemState(), (UINT)COleClientItem::activeState);
    EXPECT_EQ(Titles(), titles);
    EXPECT_EQ(m_pFrame->GetAccelTableID(), nAccel);
    pItem->Deactivate();
    EXPECT_EQ(pItem->GetItemState(), (UINT)COleClientItem::loadedState);
    EXPECT_EQ(pItem->GetInPlaceWindow(), nullptr);
    // Without an in-place window there is nothing to position, so the call reports failure.
    EXPECT_FALSE(pItem->SetItemRects());
}

TEST_F(OleItem, ItsOwnWindowKeepsTheEditsWhenTheUserClosesIt)
{
    COleClientItem* pItem = NewNote();
    ASSERT_TRUE(pItem->DoVerb(OLEIVERB_SHOW, nullptr));   // no view: its own window
    EXPECT_EQ(pItem->GetItemState(), (UINT)COleClientItem::openState);
    QPlainTextEdit* pEdit = Editor(pItem);
    ASSERT_NE(pEdit, nullptr);
    EXPECT_TRUE(pEdit->window()->isVisible());
    EXPECT_EQ(pEdit->window()->windowTitle().toStdString(), "Tessery 便笺 - MyTess1");
    pEdit->insertPlainText("自己的窗口");
    // Typing alone does not touch the document. The text goes back to the object when the window
    // closes, and only then is the document marked modified.
    EXPECT_FALSE(m_pDoc->IsModified());
    pEdit->window()->close();
    EXPECT_EQ(pItem->GetItemState(), (UINT)COleClientItem::loadedState);
    EXPECT_EQ(static_cast<COleNoteObject*>(pItem->GetEmbeddedObject())->GetText().str(), "自己的窗口");
    EXPECT_TRUE(m_pDoc->IsModified());
    // Open again and close without saving: the edits go.
    ASSERT_TRUE(pItem->DoVerb(OLEIVERB_OPEN, m_pView));
    Editor(pItem)->insertPlainText("不要");
    // The text typed in this second session is dropped, so the object still holds what the first
    // close stored.
    pItem->Close(OLECLOSE_NOSAVE);
    EXPECT_EQ(static_cast<COleNoteObject*>(pItem->GetEmbeddedObject())->GetText().str(), "自己的窗口");
}

TEST_F(OleItem, AViewThatGoesTakesTheObjectsWindowButNotItsEdits)
{
    COleClientItem* pItem = NewNote();
    ASSERT_TRUE(pItem->DoVerb(OLEIVERB_SHOW, m_pView));
    Editor(pItem)->insertPlainText("留下");
    // Closing a document normally deletes it. Keeping it alive lets the checks below read the
    // document and its item after the views are gone.
    m_pDoc->m_bAutoDelete = FALSE;
    m_pDoc->OnCloseDocument();
    EXPECT_EQ(m_pDoc->GetViewCount(), 0);
    EXPECT_EQ(pItem->GetItemState(), (UINT)COleClientItem::loadedState);
    EXPECT_EQ(pItem->GetActiveView(), nullptr);
    EXPECT_EQ(static_cast<COleNoteObject*>(pItem->GetEmbeddedObject())->GetText().str(), "留下");
    EXPECT_EQ(Titles(), (std::vector<std::string>{"文件(&F)", "测试(&T)"}));   // menu 128 of the test
    // The template drops its pointer first, so it isn't left with one to a deleted document. The
    // delete by hand is needed because automatic deletion was switched off.
    m_pTemplate->RemoveDocument(m_pDoc);
    delete m_pDoc;
}

TEST_F(OleItem, TheDocumentOwnsItsItems)
{
    COleClientItem* pFirst = NewNote();
    COleClientItem* pSecond = NewNote();
    EXPECT_EQ(m_pDoc->GetItemCount(), 2);
    // GetNextItem returns the item at pos and moves pos on, so after the second of two items pos
    // is null.
    POSITION pos = m_pDoc->GetStartPosition();
    EXPECT_EQ(m_pDoc->GetNextItem(pos), pFirst);
    EXPECT_EQ(m_pDoc->GetNextItem(pos), pSecond);
    EXPECT_EQ(pos, nullptr);
    ASSERT_TRUE(pFirst->DoVerb(OLEIVERB_SHOW, m_pView));
    // One object in place per view.
    ASSERT_TRUE(pSecond->DoVerb(OLEIVERB_SHOW, m_pView));
    EXPECT_EQ(pFirst->GetItemState(), (UINT)COleClientItem::loadedState);
    // Deleting an item that is active in place must also take it out of the view and the
    // document's list. pSecond is not used after this.
    pSecond->Delete();
    EXPECT_EQ(m_pDoc->GetItemCount(), 1);
    EXPECT_EQ(m_pDoc->GetInPlaceActiveItem(m_pView), nullptr);
    EXPECT_EQ(pFirst->GetDocument(), m_pDoc);
}
}  // namespace
