// SPDX-License-Identifier: Apache-2.0
// The container commands of the Edit menu, the verbs of the selected object,
// and printing while an object is active in place.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include "framework/CmdUI.h"
#include "framework/Menu.h"
#include "document/MyTesseryCntrItem.h"
#include "document/MyTesseryDoc.h"
#include "document/MyTesseryView.h"
#include "tests/document/OleAppFixture.h"
#include "framework/OleNote.h"
#include "framework/OleRegistry.h"
#include "framework/PrintInfo.h"
#include "framework/RecordingDC.h"
#include "res/resource.h"

using OleCommands = COleAppFixture;

namespace {
// Whether the routing enables nID, as a menu item or accelerator would ask.
bool Enabled(CFrameWnd* pFrame, UINT nID)
{
    // TRUE asks DoUpdate to disable a command that nothing in the routing handles, so an ID
    // without a handler reads as disabled here.
    CCmdUIState state;
    state.m_nID = nID;
    state.DoUpdate(pFrame, TRUE);
    return state.m_bEnabled != FALSE;
}

// The Edit menu's actions after it was updated for showing.
std::vector<QAction*> EditMenuActions(CFrameWnd* pFrame)
{
    // Position 1 is the Edit menu only while the document's own menu is shown. During in-place
    // editing the note's menu sits there, so callers end the editing first.
    CMenu* pEdit = pFrame->GetMenu()->GetSubMenu(1);
    // The menu is never really popped up, so its update is run by hand. The actions are read after
    // it because the update can change them.
    pFrame->OnInitMenuPopup(pEdit, 1, FALSE);
    std::vector<QAction*> v;
    for (QAction* a : pEdit->GetQMenu()->actions()) v.push_back(a);
    return v;
}

// An action carries its command ID in its data. The first match wins, and nullptr means the menu
// has no such item, which some callers expect.
QAction* ActionOf(const std::vector<QAction*>& actions, UINT nID)
{
    for (QAction* a : actions)
        if (!a->isSeparator() && a->data().toUInt() == nID) return a;
    return nullptr;
}

// Texts come back in drawing order. Calls with DT_CALCRECT only measure, so counting them would
// report text that was never painted.
std::vector<std::string> DrawnTexts(const CRecordingDC& dc)
{
    std::vector<std::string> v;
    for (const CDCCall& call : dc.GetCalls(DCOp::DrawText))
        if (!(call.m_nFormat & DT_CALCRECT)) v.push_back(call.m_strText.str());
    return v;
}
}  // namespace

TEST_F(OleCommands, TheVerbItemShowsTheSelectedObjectsVerbs)
{
    NewDocument();
    // With no object selected the first verb ID keeps a disabled placeholder, and the second ID
    // has no item at all.
    std::vector<QAction*> actions = EditMenuActions(m_pFrame);
    QAction* pVerb = ActionOf(actions, ID_OLE_VERB_FIRST);
    ASSERT_NE(pVerb, nullptr);
    EXPECT_EQ(pVerb->text().toStdString(), "对象(&O)");
    EXPECT_FALSE(pVerb->isEnabled());
    EXPECT_EQ(ActionOf(actions, ID_OLE_VERB_FIRST + 1), nullptr);

    CMyTesseryCntrItem* pItem = Insert(AFX_OLE_NOTE_NAME);
    ASSERT_NE(pItem, nullptr);
    // Insert leaves the note active in place. Cancelling brings the document's menu back, and the
    // note stays selected, so its verbs appear.
    Command(ID_CANCEL_EDIT_CNTR);
    actions = EditMenuActions(m_pFrame);
    pVerb = ActionOf(actions, ID_OLE_VERB_FIRST);
    QAction* pOpen = ActionOf(actions, ID_OLE_VERB_FIRST + 1);
    ASSERT_TRUE(pVerb && pOpen);
    EXPECT_EQ(pVerb->text().toStdString(), "编辑(&E)");
    EXPECT_TRUE(pVerb->isEnabled());
    EXPECT_EQ(pOpen->text().toStdString(), "打开(&O)");
    // Right after verb 0, and only once however often the menu opens.
    auto itVerb = std::find(actions.begin(), actions.end(), pVerb);
    ASSERT_NE(itVerb + 1, actions.end());
    EXPECT_EQ(*(itVerb + 1), pOpen);
    actions = EditMenuActions(m_pFrame);
    EXPECT_EQ(std::count_if(actions.begin(), actions.end(),
                            [](QAction* a) { return a->data().toUInt() == ID_OLE_VERB_FIRST + 1; }),
              1);

    // The verbs run through the routing: open in its own window, then edit in place.
    EXPECT_TRUE(Enabled(m_pFrame, ID_OLE_VERB_FIRST + 1));
    Command(ID_OLE_VERB_FIRST + 1);
    // The verb is run from the loaded state to openState, and the next one takes the same item
    // from there to activeUIState.
    EXPECT_EQ(pItem->GetItemState(), (UINT)COleClientItem::openState);
    Command(ID_OLE_VERB_FIRST);
    EXPECT_EQ(pItem->GetItemState(), (UINT)COleClientItem::activeUIState);
    // The note fills two verb IDs, so the third one is refused.
    EXPECT_FALSE(Enabled(m_pFrame, ID_OLE_VERB_FIRST + 2));
}

TEST_F(OleCommands, PasteOnlyForAnObjectOnTheClipboardAndNoLinksEver)
{
    CMyTesseryDoc* pDoc = NewDocument();
    QClipboard* pClipboard = QApplication::clipboard();
    pClipboard->setText("纯文本");
    EXPECT_FALSE(Enabled(m_pFrame, ID_EDIT_PASTE));
    EXPECT_FALSE(Enabled(m_pFrame, ID_EDIT_PASTE_LINK));
    auto* pData = new QMimeData;
    // The payload is not a real object: the presence of the format alone is enough to enable
    // Paste.
    pData->setData(AFX_OLE_FORMAT_EMBEDDED, QByteArray("x"));
    // The clipboard takes ownership of the data, so the test must not delete it.
    pClipboard->setMimeData(pData);
    EXPECT_TRUE(Enabled(m_pFrame, ID_EDIT_PASTE));
    EXPECT_FALSE(Enabled(m_pFrame, ID_EDIT_PASTE_LINK));
    // The clipboard is shared by the whole application, so the data is removed before going on.
    pClipboard->clear();

    ASSERT_NE(Insert(AFX_OLE_NOTE_NAME), nullptr);
    EXPECT_FALSE(Enabled(m_pFrame, ID_OLE_EDIT_LINKS));
    std::string strNote;
    // Starting at -1 tells a list that was not found from one that is empty.
    int nLinks = -1;
    // Runs while the dialog is up, and the reject at its end closes it so that OnEditLinks can
    // return.
    m_seam.m_fnDialog = [&](QDialog* pDlg) {
        if (QLabel* p = pDlg->findChild<QLabel*>("afxOleLinkNote")) strNote = p->text().toUtf8().toStdString();
        if (QListWidget* p = pDlg->findChild<QListWidget*>("afxOleLinkList")) nLinks = p->count();
        pDlg->reject();
    };
    // Called directly, because the command has just been found disabled.
    pDoc->OnEditLinks();
    EXPECT_EQ(strNote, "本文档中没有链接的对象。");
    EXPECT_EQ(nLinks, 0);
}

TEST_F(OleCommands, ConvertOffersTheRegisteredTypesAndKeepsTheData)
{
    NewDocument();
    EXPECT_FALSE(Enabled(m_pFrame, ID_OLE_EDIT_CONVERT));
    // A copy of the note's type under another ID and name creates the same kind of object, so it
    // can take over the note's data.
    COleObjectType other = COleNoteObject::GetType();
    other.m_strClassID = "Test.Memo";
    other.m_strName = "备忘";
    ASSERT_TRUE(COleTypeRegistry::Register(other));
    CMyTesseryCntrItem* pItem = Insert(AFX_OLE_NOTE_NAME);
    ASSERT_NE(pItem, nullptr);
    TypeInto(pItem, "转换前");
    EXPECT_TRUE(Enabled(m_pFrame, ID_OLE_EDIT_CONVERT));
    std::string strPreselected;
    m_seam.m_fnDialog = [&](QDialog* pDlg) {
        QListWidget* pList = pDlg->findChild<QListWidget*>("afxOleTypeList");
        ASSERT_NE(pList, nullptr);
        strPreselected = pList->currentItem()->text().toUtf8().toStdString();
        // value(0) yields a null item when the name is not listed, where indexing an empty result
        // would be out of range.
        pList->setCurrentItem(pList->findItems(QString::fromUtf8("备忘"), Qt::MatchExactly).value(0));
        QTest::mouseClick(pDlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    };
    Command(ID_OLE_EDIT_CONVERT);
    // The registry outlives the test, so the extra type is taken out again before the results are
    // checked.
    COleTypeRegistry::Unregister("Test.Memo");
    EXPECT_EQ(strPreselected, AFX_OLE_NOTE_NAME);
    // The same item now has the other class and name, while its text is unchanged.
    EXPECT_EQ(pItem->GetClassID(), "Test.Memo");
    EXPECT_EQ(pItem->GetUserTypeName(), "备忘");
    EXPECT_EQ(pItem->GetEmbeddedObject()->GetData(), "转换前");
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(OleCommands, PrintingPrintsTheActiveObjectElseTheBoxMap)
{
    NewDocument();
    CMyTesseryCntrItem* pItem = Insert(AFX_OLE_NOTE_NAME);
    ASSERT_NE(pItem, nullptr);
    TypeInto(pItem, "打印这张便笺");
    CMyTesseryView* pView = ActiveView();
    // The active pass must come first: the second one cancels the editing, and the item still
    // exists then but is no longer what gets printed.
    for (bool bActive : {true, false}) {
        if (!bActive) Command(ID_CANCEL_EDIT_CNTR);
        CPrintInfo info;
        // Direct printing goes ahead without the print dialog.
        info.m_bDirect = TRUE;
        ASSERT_TRUE(pView->OnPreparePrinting(&info));
        EXPECT_EQ(info.m_bDocObject, bActive ? TRUE : FALSE);
        CRecordingDC dc;
        dc.SetPrinting(true);
        dc.SetSurfaceRect(CRect(0, 0, 400, 300));
        // No printer sets up the page, so the drawing area is given by hand, equal to the DC's
        // surface.
        info.m_rectDraw.SetRect(0, 0, 400, 300);
        info.m_pPageDC = &dc;
        pView->OnPrint(&dc, &info);
        std::vector<std::string> texts = DrawnTexts(dc);
        if (bActive) EXPECT_EQ(texts, std::vector<std::string>{"打印这张便笺"});
        else EXPECT_EQ(texts, std::vector<std::string>{"This File has none box"});
    }
}
