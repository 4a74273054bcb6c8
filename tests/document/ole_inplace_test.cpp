// SPDX-License-Identifier: Apache-2.0
// Inserting an object into a document window and editing it in place.
#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

#include "boxmodel/Box.h"
#include "tests/boxmodel/BoxBuilder.h"
#include "framework/Exceptions.h"
#include "framework/Menu.h"
#include "document/MyTesseryCntrItem.h"
#include "document/MyTesseryDoc.h"
#include "document/MyTesseryView.h"
#include "tests/document/OleAppFixture.h"
#include "framework/OleNote.h"
#include "framework/OleRegistry.h"
#include "framework/RecordingDC.h"
#include "res/resource.h"

using namespace fixture;

namespace {
// Going in place drops Edit, View and Help and puts the note's menu between File and Window, so
// position 1 changes from Edit to the note's menu.
const std::vector<std::string> kDocumentMenu = {"文件(&F)", "编辑(&E)", "查看(&V)", "窗口(&W)", "帮助(&H)"};
const std::vector<std::string> kInPlaceMenu = {"文件(&F)", "便笺(&N)", "窗口(&W)"};

// GetNextItem moves pos on by itself, and the loop ends when pos becomes null. Only non-null items
// are counted, so an empty document gives 0.
int ItemCount(CMyTesseryDoc* pDoc)
{
    int n = 0;
    POSITION pos = pDoc->GetStartPosition();
    while (pos) n += pDoc->GetNextItem(pos) != nullptr;
    return n;
}
}  // namespace

using OleInPlace = COleAppFixture;

TEST_F(OleInPlace, AnInsertedNoteIsEditedInPlaceWithItsMenuBetweenFileAndWindow)
{
    CMyTesseryDoc* pDoc = NewDocument();
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(MenuTitles(), kDocumentMenu);
    CMyTesseryCntrItem* pItem = Insert(AFX_OLE_NOTE_NAME);
    ASSERT_NE(pItem, nullptr);
    // Message boxes are collected in m_messages, so an empty list means that the insert reported
    // no failure.
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(ItemCount(pDoc), 1);
    EXPECT_EQ(pItem->GetDocument(), pDoc);
    EXPECT_EQ(pItem->GetItemState(), (UINT)COleClientItem::activeUIState);
    CMyTesseryView* pView = ActiveView();
    // The activation is checked from both ends: the document finds the item through the view, and
    // the item names the same view.
    EXPECT_EQ(pDoc->GetInPlaceActiveItem(pView), pItem);
    EXPECT_EQ(pItem->GetActiveView(), pView);
    EXPECT_TRUE(pView->IsSelected(pItem));
    // The note's window covers the view's client area.
    CWnd* pWnd = pItem->GetInPlaceWindow();
    ASSERT_NE(pWnd, nullptr);
    EXPECT_EQ(pWnd->GetParent(), pView);
    CRect rcWnd, rcView;
    pWnd->GetWindowRect(&rcWnd);
    // GetWindowRect gives screen coordinates and GetClientRect the view's own, so the first must
    // be converted before the two can be compared.
    pView->ScreenToClient(&rcWnd);
    pView->GetClientRect(&rcView);
    EXPECT_EQ(rcWnd, rcView);
    EXPECT_NE(qobject_cast<QPlainTextEdit*>(pWnd->GetClientWidget()), nullptr);
    // Menu 6 with the note's menu at the separators, accelerators 6.
    EXPECT_EQ(MenuTitles(), kInPlaceMenu);
    EXPECT_EQ(m_pFrame->GetAccelTableID(), IDR_CNTR_INPLACE);
    // Position 1 of the merged menu bar is the note's menu, right after File.
    CMenu* pNoteMenu = m_pFrame->GetMenu()->GetSubMenu(1);
    ASSERT_NE(pNoteMenu, nullptr);
    EXPECT_EQ(pNoteMenu->GetMenuString(0).str(), "清除(&C)");
    EXPECT_EQ(pNoteMenu->GetMenuItemID(0), ID_OLE_NOTE_CLEAR);
    CString strPrompt;
    // The frame, not the note's window, is asked for the prompt, so the text for the note's
    // command must be reachable from there.
    m_pFrame->GetMessageString(ID_OLE_NOTE_CLEAR, strPrompt);
    EXPECT_EQ(strPrompt.str(), "清除便笺中的全部文字");
    // The note's own command reaches it through the routing.
    TypeInto(pItem, "几行字");
    Command(ID_OLE_NOTE_CLEAR);
    // The text typed just before makes the empty editor a proof that the command ran.
    EXPECT_EQ(EditorText(pItem), "");
}

TEST_F(OleInPlace, EscapeClosesTheNoteKeepingTheTextAndBringsMenu129Back)
{
    CMyTesseryDoc* pDoc = NewDocument();
    CMyTesseryCntrItem* pItem = Insert(AFX_OLE_NOTE_NAME);
    ASSERT_NE(pItem, nullptr);
    TypeInto(pItem, "moov 在文件末尾");
    Command(ID_CANCEL_EDIT_CNTR);
    // loadedState means that the item is still in the document but has neither a window nor a
    // running session.
    EXPECT_EQ(pItem->GetItemState(), (UINT)COleClientItem::loadedState);
    EXPECT_EQ(pItem->GetInPlaceWindow(), nullptr);
    EXPECT_EQ(pDoc->GetInPlaceActiveItem(ActiveView()), nullptr);
    auto* pNote = dynamic_cast<COleNoteObject*>(pItem->GetEmbeddedObject());
    ASSERT_NE(pNote, nullptr);
    // The editor window is gone by now, so the text can only come from the object, which must have
    // taken it over on closing.
    EXPECT_EQ(pNote->GetText().str(), "moov 在文件末尾");
    EXPECT_EQ(m_pFrame->GetMenu()->GetResourceID(), IDR_MYTESSTYPE);
    EXPECT_EQ(MenuTitles(), kDocumentMenu);
    // The accelerators are switched back together with the menu. If only one of them changed, keys
    // and menu would belong to different modes.
    EXPECT_EQ(m_pFrame->GetAccelTableID(), IDR_MAINFRAME);
    EXPECT_EQ(ItemCount(pDoc), 1);
    // Shown again, it shows the kept text; Escape again with nothing active does nothing.
    ASSERT_TRUE(pItem->DoVerb(OLEIVERB_SHOW, ActiveView()));
    // The verb builds a new editor window, which has to be filled from the text kept in the
    // object.
    EXPECT_EQ(EditorText(pItem), "moov 在文件末尾");
    Command(ID_CANCEL_EDIT_CNTR);
    Command(ID_CANCEL_EDIT_CNTR);
    EXPECT_EQ(pItem->GetItemState(), (UINT)COleClientItem::loadedState);
    EXPECT_EQ(MenuTitles(), kDocumentMenu);
}

// The first close stores a known text in the object. The second session then types more and is
// closed without saving, so the object must still hold the first text.
TEST_F(OleInPlace, ClosingNoSaveDropsTheEdits)
{
    NewDocument();
    CMyTesseryCntrItem* pItem = Insert(AFX_OLE_NOTE_NAME);
    ASSERT_NE(pItem, nullptr);
    TypeInto(pItem, "保留");
    pItem->Close(OLECLOSE_SAVEIFDIRTY);
    ASSERT_TRUE(pItem->DoVerb(OLEIVERB_SHOW, ActiveView()));
    TypeInto(pItem, "，丢掉");
    pItem->Close(OLECLOSE_NOSAVE);
    // The cast is unchecked because the item was created from the note's own type.
    EXPECT_EQ(static_cast<COleNoteObject*>(pItem->GetEmbeddedObject())->GetText().str(), "保留");
}

TEST_F(OleInPlace, ClosingTheWindowDeactivatesTheNoteFirstAndKeepsItsText)
{
    CMyTesseryDoc* pDoc = NewDocument();
    CMyTesseryView* pFirstView = ActiveView();
    CMyTesseryCntrItem* pItem = Insert(AFX_OLE_NOTE_NAME);
    ASSERT_NE(pItem, nullptr);
    // A second window on the document shows the note in place in its view.
    Command(ID_WINDOW_NEW);
    // The new window is in front now, so ActiveView no longer returns the first view.
    CMyTesseryView* pSecondView = ActiveView();
    ASSERT_NE(pSecondView, pFirstView);
    // The note has one active view at a time, and it has moved to the new one.
    EXPECT_EQ(pItem->GetActiveView(), pSecondView);
    // The selection belongs to each view, so the new view has none although the note is active in
    // it.
    EXPECT_EQ(pSecondView->m_pSelection, nullptr);
    EXPECT_EQ(MenuTitles(), kInPlaceMenu);
    TypeInto(pItem, "第二个窗口");
    // Only the second window is closed. The document lives on with its first view, which is why
    // the item can still be examined afterwards.
    pSecondView->GetParentFrame()->OnClose();
    ASSERT_EQ(pDoc->GetViewCount(), 1);
    EXPECT_EQ(pItem->GetItemState(), (UINT)COleClientItem::loadedState);
    // The item must let go of the closed view, or it would keep a pointer to a window that no
    // longer exists.
    EXPECT_EQ(pItem->GetActiveView(), nullptr);
    EXPECT_EQ(static_cast<COleNoteObject*>(pItem->GetEmbeddedObject())->GetText().str(), "第二个窗口");
    EXPECT_EQ(ActiveView(), pFirstView);
    EXPECT_EQ(MenuTitles(), kDocumentMenu);
    EXPECT_EQ(m_pFrame->GetAccelTableID(), IDR_MAINFRAME);
}

TEST_F(OleInPlace, MenusFollowTheActiveWindow)
{
    NewDocument();
    CMyTesseryView* pNoteView = ActiveView();
    ASSERT_NE(Insert(AFX_OLE_NOTE_NAME), nullptr);
    // The second document comes to the front while the note's window stays behind, so the frame
    // must show the plain menu again.
    NewDocument();
    EXPECT_EQ(MenuTitles(), kDocumentMenu);
    EXPECT_EQ(m_pFrame->GetAccelTableID(), IDR_MAINFRAME);
    // Bringing the window back restores the in-place menu and accelerators without any verb being
    // run on the item.
    m_pFrame->MDIActivate(pNoteView->GetParentFrame());
    EXPECT_EQ(MenuTitles(), kInPlaceMenu);
    EXPECT_EQ(m_pFrame->GetAccelTableID(), IDR_CNTR_INPLACE);
}

TEST_F(OleInPlace, ACancelledInsertChangesNothing)
{
    CMyTesseryDoc* pDoc = NewDocument();
    // A null name makes the fixture cancel the dialog, so no item comes back.
    EXPECT_EQ(Insert(nullptr), nullptr);
    EXPECT_FALSE(m_listed.empty());   // the dialog was there
    EXPECT_EQ(ItemCount(pDoc), 0);
    EXPECT_TRUE(m_messages.empty());
    // Opening the dialog alone must not mark the document as changed.
    EXPECT_FALSE(pDoc->IsModified());
    EXPECT_EQ(MenuTitles(), kDocumentMenu);
}

TEST_F(OleInPlace, TheInsertDialogListsOnlyDocumentObjects)
{
    COleObjectType plain = COleNoteObject::GetType();
    plain.m_strClassID = "Test.Plain";
    plain.m_strName = "普通对象";
    // Apart from its ID and name, this flag is the only difference from the note's type, so it
    // alone decides whether the type is listed.
    plain.m_bDocObject = FALSE;
    ASSERT_TRUE(COleTypeRegistry::Register(plain));
    NewDocument();
    Insert(nullptr);
    COleTypeRegistry::Unregister("Test.Plain");
    // Finding the note shows that the list was really read, which gives the missing plain type its
    // meaning.
    EXPECT_NE(std::find(m_listed.begin(), m_listed.end(), AFX_OLE_NOTE_NAME), m_listed.end());
    EXPECT_EQ(std::find(m_listed.begin(), m_listed.end(), "普通对象"), m_listed.end());
}

// A creator may fail by returning null or by throwing. Both must end in the same single message,
// with no item and no selection left behind and the menu unchanged.
TEST_F(OleInPlace, ATypeThatCannotBeCreatedGivesMessage102AndNoItem)
{
    struct CCase {
        const char* pszName;
        std::function<COleEmbeddedObject*()> fn;
    } cases[] = {
        {"没有对象的类型", [] { return static_cast<COleEmbeddedObject*>(nullptr); }},
        {"抛出异常的类型", []() -> COleEmbeddedObject* { AfxThrowMemoryException(); }},
    };
    CMyTesseryDoc* pDoc = NewDocument();
    for (const CCase& c : cases) {
        COleObjectType type;
        type.m_strClassID = "Test.Failing";
        type.m_strName = c.pszName;
        type.m_bDocObject = TRUE;
        type.m_pfnCreate = c.fn;
        ASSERT_TRUE(COleTypeRegistry::Register(type));
        // Cleared in each pass, so the count below belongs to this case alone.
        m_messages.clear();
        Insert(c.pszName);
        // Both cases use the same class ID, so it is freed before the next pass registers it.
        COleTypeRegistry::Unregister("Test.Failing");
        // Stops the test here when no message came, since the next line reads the first element.
        ASSERT_EQ(m_messages.size(), 1u) << c.pszName;
        EXPECT_EQ(m_messages[0], "建立对象失败。请确认该对象已被注册入系统。");
        EXPECT_EQ(ItemCount(pDoc), 0);
        EXPECT_EQ(ActiveView()->m_pSelection, nullptr);
        EXPECT_EQ(MenuTitles(), kDocumentMenu);
    }
}

TEST_F(OleInPlace, DeactivatingTheMenusHidesAnInsideOutObjectOnly)
{
    COleObjectType insideOut = COleNoteObject::GetType();
    insideOut.m_strClassID = "Test.InsideOut";
    insideOut.m_strName = "里外便笺";
    // These flags are what sets this type apart from the plain note, beyond its ID and name.
    insideOut.m_dwMiscStatus = OLEMISC_INSIDEOUT | OLEMISC_ACTIVATEWHENVISIBLE;
    ASSERT_TRUE(COleTypeRegistry::Register(insideOut));
    struct CCase {
        const char* pszName;
        UINT nState;
        bool bWindow;
    } cases[] = {
        {AFX_OLE_NOTE_NAME, COleClientItem::activeState, true},
        {"里外便笺", COleClientItem::loadedState, false},
    };
    // The plain note goes from activeUIState to activeState and keeps its window. The inside-out
    // one falls back to loadedState and loses it. Both give the menu back.
    for (const CCase& c : cases) {
        NewDocument();
        CMyTesseryCntrItem* pItem = Insert(c.pszName);
        ASSERT_NE(pItem, nullptr) << c.pszName;
        pItem->DeactivateUI();
        EXPECT_EQ(pItem->GetItemState(), c.nState) << c.pszName;
        EXPECT_EQ(pItem->GetInPlaceWindow() != nullptr, c.bWindow) << c.pszName;
        EXPECT_EQ(MenuTitles(), kDocumentMenu) << c.pszName;
    }
    COleTypeRegistry::Unregister("Test.InsideOut");
}

TEST_F(OleInPlace, TheBoxMapIsDrawnAsBeforeAfterAnInsert)
{
    // The file holds ftyp and a moov with two children, so the picture has nested boxes to
    // compare.
    CMyTesseryDoc* pDoc = OpenFile(Box("ftyp", Zeros(8)) + Box("moov", Box("mvhd", Zeros(4)) + Box("trak")));
    ASSERT_NE(pDoc, nullptr);
    CMyTesseryView* pView = ActiveView();
    auto Picture = [pView] {
        // Each call records into a fresh DC, so two pictures can be compared from their first call
        // on.
        CRecordingDC dc;
        dc.SetWindow(pView);
        pView->OnDraw(&dc);
        std::vector<std::string> v;
        for (const CDCCall& call : dc.GetCalls()) {
            CString s;
            // One line for each drawing call, with operation, rectangle and text, so a box that
            // moved by a pixel or changed its label makes the lists differ.
            s.Format("%d %d,%d,%d,%d %s", (int)call.m_op, call.m_rc.left, call.m_rc.top, call.m_rc.right,
                     call.m_rc.bottom, call.m_strText.GetString());
            v.push_back(s.str());
        }
        return v;
    };
    std::vector<std::string> before = Picture();
    // Without this, two empty pictures would count as equal.
    ASSERT_GT(before.size(), 4u);
    CMyTesseryCntrItem* pItem = Insert(AFX_OLE_NOTE_NAME);
    ASSERT_NE(pItem, nullptr);
    // Compared once while the note is active and once after it was closed, as the item stays in
    // the document both times.
    EXPECT_EQ(Picture(), before);
    Command(ID_CANCEL_EDIT_CNTR);
    EXPECT_EQ(Picture(), before);
}

TEST_F(OleInPlace, TheNoteFollowsTheViewsSizeAndTakesItsFocus)
{
    NewDocument();
    CMyTesseryCntrItem* pItem = Insert(AFX_OLE_NOTE_NAME);
    ASSERT_NE(pItem, nullptr);
    CMyTesseryView* pView = ActiveView();
    // The frame is resized, not the view, so the new size has to pass from frame to view to note.
    pView->GetParentFrame()->MoveWindow(0, 0, 300, 200);
    CRect rcWnd, rcView;
    pItem->GetInPlaceWindow()->GetWindowRect(&rcWnd);
    pView->ScreenToClient(&rcWnd);
    pView->GetClientRect(&rcView);
    EXPECT_EQ(rcWnd, rcView);
    // The parent is the view. Focus given to it must be passed on to the note, or typing would go
    // to the box map.
    pItem->GetInPlaceWindow()->GetParent()->SetFocus();
    EXPECT_EQ(CWnd::GetFocus(), pItem->GetInPlaceWindow());
}

TEST_F(OleInPlace, TheEscapeKeyInTheNoteEndsInPlaceEditing)
{
    NewDocument();
    CMyTesseryCntrItem* pItem = Insert(AFX_OLE_NOTE_NAME);
    ASSERT_NE(pItem, nullptr);
    QWidget* pEditor = pItem->GetInPlaceWindow()->GetClientWidget();
    m_pFrame->GetWidget()->activateWindow();
    // The window system activates a window asynchronously, and shortcuts are matched only in an
    // active one, so the test waits before sending keys.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_pFrame->GetWidget()));
    QTest::keyClicks(pEditor, "abc");
    // The key goes to the editor widget itself, so this covers the way from key to command that
    // Command skips.
    QTest::keyClick(pEditor, Qt::Key_Escape);
    EXPECT_EQ(pItem->GetItemState(), (UINT)COleClientItem::loadedState);
    EXPECT_EQ(static_cast<COleNoteObject*>(pItem->GetEmbeddedObject())->GetText().str(), "abc");
}

TEST_F(OleInPlace, ClosingFromTheInPlaceFileMenuLeavesTheMenuAliveUntilItIsDone)
{
    NewDocument();
    ASSERT_NE(Insert(AFX_OLE_NOTE_NAME), nullptr);
    ASSERT_EQ(MenuTitles(), kInPlaceMenu);
    CMenu* pFile = m_pFrame->GetMenu()->GetSubMenu(0);
    ASSERT_NE(pFile, nullptr);
    // A QPointer turns null when its menu is destroyed, so it can be tested without touching a
    // dead object.
    QPointer<QMenu> pQMenu = pFile->GetQMenu();
    QAction* pClose = pFile->FindAction(ID_FILE_CLOSE);
    ASSERT_NE(pClose, nullptr);
    // Connected after the frame, so it runs once the frame has taken the
    // choice, still inside the menu's own signal.
    bool bReached = false;
    QObject::connect(pQMenu.data(), &QMenu::triggered, [&] { bReached = !pQMenu.isNull(); });
    // trigger runs the connected slots before it returns, so bReached is settled by the next line.
    pClose->trigger();
    EXPECT_TRUE(bReached);
    // Delivers whatever the choice has posted, after which the document must be closed and the
    // frame's own accelerators back.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(m_pApp->GetOpenDocumentCount(), 0);
    EXPECT_EQ(m_pFrame->GetAccelTableID(), IDR_MAINFRAME);
    // Deferred deletions have to be asked for by type here, since no event loop returns to run
    // them. Only then may the old menu be gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pQMenu.isNull());
}
