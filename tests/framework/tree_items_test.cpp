// SPDX-License-Identifier: Apache-2.0
// The tree control's item API: insertion order, text, data, images, caret,
// expansion, deletion, and the double-click and right-click notifications
// reflected to it.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>

#include "framework/Font.h"
#include "framework/TreeCtrl.h"
#include "framework/TreeCtrlWidget.h"

namespace {
// Counts the notifications reflected to the tree and notes which item was the caret at that
// moment, so a test can check that the selection moved before the handler ran.
class CReflectTree : public CTreeCtrl {
public:
    // What the double-click handler answers. Nonzero means handled, which keeps the tree from
    // expanding or collapsing the item.
    LRESULT m_nResult = 0;
    int m_nDblClks = 0;
    int m_nRClicks = 0;
    // Read inside the handler; looking after the event could not tell whether the caret moved
    // before or after the notification.
    HTREEITEM m_hCaretSeen = nullptr;
    void OnRClick(NMHDR*, LRESULT* pResult)
    {
        ++m_nRClicks;
        m_hCaretSeen = GetNextItem(nullptr, TVGN_CARET);
        *pResult = 0;
    }
    void OnDblClk(NMHDR*, LRESULT* pResult)
    {
        ++m_nDblClks;
        m_hCaretSeen = GetNextItem(nullptr, TVGN_CARET);
        *pResult = m_nResult;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CReflectTree, CTreeCtrl)
    ON_NOTIFY_REFLECT(NM_DBLCLK, OnDblClk)
    ON_NOTIFY_REFLECT(NM_RCLICK, OnRClick)
END_MESSAGE_MAP()

constexpr DWORD TREE_STYLE = 0x5081021F;   // the tree bar's style
}  // namespace

// Builds root with the children m_hA and m_hB, and m_hB1 and m_hB2 below m_hB: five items, all
// collapsed at first. Only m_hA and m_hB carry item data.
struct TreeFixture : ::testing::Test {
    // Declared before the tree, so it is destroyed after it and the child never outlives its
    // parent window.
    CWnd m_wndParent;
    CReflectTree m_tree;
    HTREEITEM m_hRoot = nullptr, m_hA = nullptr, m_hB = nullptr, m_hB1 = nullptr, m_hB2 = nullptr;
    void SetUp() override
    {
        ASSERT_TRUE(m_wndParent.CreateEx(0, nullptr, "parent", WS_OVERLAPPED | WS_VISIBLE, 40, 40, 320, 240, nullptr, 0));
        ASSERT_TRUE(m_tree.Create(TREE_STYLE, CRect(0, 0, 300, 200), &m_wndParent, 2001));
        // The mask says which arguments count. Items inserted without TVIF_PARAM keep data 0.
        const UINT nMask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
        m_hRoot = m_tree.InsertItem(nMask, "root", 0, 0, 0, 0, 0, TVI_ROOT, TVI_LAST);
        m_hA = m_tree.InsertItem(nMask | TVIF_PARAM, "moov", 1, 1, 0, 0, 1001, m_hRoot, TVI_LAST);
        m_hB = m_tree.InsertItem(nMask | TVIF_PARAM, "trak", 1, 1, 0, 0, 1002, m_hRoot, TVI_LAST);
        m_hB1 = m_tree.InsertItem(nMask, "tkhd", 1, 1, 0, 0, 0, m_hB, TVI_LAST);
        m_hB2 = m_tree.InsertItem(nMask, "mdia", 1, 1, 0, 0, 0, m_hB, TVI_LAST);
    }
    // Mouse events go to the scroll area's viewport, which shows the rows, while the tests send
    // keys to the client widget itself.
    QWidget* Viewport() { return static_cast<QAbstractScrollArea*>(m_tree.GetClientWidget())->viewport(); }
    // A point on the item's text, 4 pixels in from its left edge and halfway down the row. The
    // rectangle is in client widget coordinates and has to be mapped to the viewport. The item
    // must be in an open branch, or it has no rectangle.
    QPoint LabelCenter(HTREEITEM hItem)
    {
        CRect rc;
        EXPECT_TRUE(m_tree.GetItemRect(hItem, &rc, TRUE));
        return Viewport()->mapFrom(m_tree.GetClientWidget(), QPoint(rc.left + 4, rc.top + rc.Height() / 2));
    }
};

TEST_F(TreeFixture, ChildrenInInsertionOrderWithTheirFields)
{
    EXPECT_EQ(m_tree.GetRootItem(), m_hRoot);
    EXPECT_EQ(m_tree.GetChildItem(m_hRoot), m_hA);
    EXPECT_EQ(m_tree.GetNextSiblingItem(m_hA), m_hB);
    EXPECT_EQ(m_tree.GetNextSiblingItem(m_hB), nullptr);
    EXPECT_EQ(m_tree.GetParentItem(m_hB1), m_hB);
    EXPECT_EQ(m_tree.GetNextItem(m_hB, TVGN_CHILD), m_hB1);
    EXPECT_EQ(m_tree.GetItemText(m_hB2), "mdia");
    EXPECT_EQ(m_tree.GetItemData(m_hA), 1001);
    EXPECT_EQ(m_tree.GetItemData(m_hB1), 0);
    EXPECT_TRUE(m_tree.SetItemData(m_hB1, 77));
    EXPECT_EQ(m_tree.GetItemData(m_hB1), 77);
    int nImage = -1, nSel = -1;
    EXPECT_TRUE(m_tree.GetItemImage(m_hA, nImage, nSel));
    EXPECT_EQ(nImage, 1);
    EXPECT_EQ(nSel, 1);
    EXPECT_EQ(m_tree.GetCount(), 5u);
    EXPECT_TRUE(m_tree.ItemHasChildren(m_hB));
    EXPECT_FALSE(m_tree.ItemHasChildren(m_hA));
    // First and after-a-sibling insertion.
    HTREEITEM hFirst = m_tree.InsertItem("ftyp", m_hRoot, TVI_FIRST);
    HTREEITEM hMid = m_tree.InsertItem("free", m_hRoot, m_hA);
    EXPECT_EQ(m_tree.GetChildItem(m_hRoot), hFirst);
    EXPECT_EQ(m_tree.GetNextSiblingItem(m_hA), hMid);
    EXPECT_EQ(m_tree.GetNextSiblingItem(hMid), m_hB);
}

TEST_F(TreeFixture, ExpandShowsOneLevelAndCollapseMovesTheCaretUp)
{
    // Nothing is expanded yet, so only the root has a row. Opening it adds its two children for 3,
    // and opening m_hB later makes 5.
    EXPECT_EQ(m_tree.GetVisibleRowCount(), 1);
    EXPECT_TRUE(m_tree.Expand(m_hRoot, TVE_EXPAND));
    EXPECT_EQ(m_tree.GetItemState(m_hRoot, TVIS_EXPANDED), TVIS_EXPANDED);
    EXPECT_EQ(m_tree.GetItemState(m_hB, TVIS_EXPANDED), 0u);
    EXPECT_EQ(m_tree.GetVisibleRowCount(), 3);
    EXPECT_FALSE(m_tree.Expand(m_hA, TVE_EXPAND));   // nothing below it
    // Selecting a hidden item opens its parents.
    EXPECT_TRUE(m_tree.SelectItem(m_hB2));
    EXPECT_EQ(m_tree.GetSelectedItem(), m_hB2);
    EXPECT_EQ(m_tree.GetItemState(m_hB2, TVIS_SELECTED), TVIS_SELECTED);
    EXPECT_EQ(m_tree.GetVisibleRowCount(), 5);
    EXPECT_EQ(m_tree.GetNextVisibleItem(m_hB), m_hB1);
    // The caret sits on m_hB2, which this hides, so it moves up to m_hB. The two rows below m_hB
    // go, leaving 3.
    EXPECT_TRUE(m_tree.Expand(m_hB, TVE_COLLAPSE));
    EXPECT_EQ(m_tree.GetSelectedItem(), m_hB);
    EXPECT_EQ(m_tree.GetVisibleRowCount(), 3);
    // m_hB is now the last row shown; its hidden children don't count as visible.
    EXPECT_EQ(m_tree.GetNextVisibleItem(m_hB), nullptr);
}

TEST_F(TreeFixture, DeletingTheRootDeletesEverything)
{
    // Puts the caret inside the branch about to go. Deleting m_hB takes its two children along, so
    // 5 items become 2, and the caret ends up empty rather than pointing at a deleted item.
    m_tree.SelectItem(m_hB1);
    EXPECT_TRUE(m_tree.DeleteItem(m_hB));
    EXPECT_EQ(m_tree.GetCount(), 2u);
    EXPECT_EQ(m_tree.GetSelectedItem(), nullptr);
    EXPECT_EQ(m_tree.GetNextSiblingItem(m_hA), nullptr);
    EXPECT_TRUE(m_tree.DeleteItem(TVI_ROOT));
    EXPECT_EQ(m_tree.GetCount(), 0u);
    EXPECT_EQ(m_tree.GetRootItem(), nullptr);
    EXPECT_EQ(m_tree.GetVisibleRowCount(), 0);
    EXPECT_EQ(m_tree.GetMadeItemCount(), 0u);
    // Given only a text, the item goes in at the top level, so it becomes the root of the emptied
    // tree.
    HTREEITEM h = m_tree.InsertItem("没有任何节点");
    EXPECT_EQ(m_tree.GetRootItem(), h);
    EXPECT_TRUE(m_tree.DeleteAllItems());
    EXPECT_EQ(m_tree.GetCount(), 0u);
}

TEST_F(TreeFixture, DoubleClickReachesTheControlThenTogglesUnlessHandled)
{
    m_tree.Expand(m_hRoot, TVE_EXPAND);
    // With 0 the tree opens m_hB itself after the notification; with 1 the handler has dealt with
    // it and m_hB stays closed.
    for (LRESULT nResult : {0, 1}) {
        m_tree.m_nResult = nResult;
        // Each round starts with m_hB closed and the caret elsewhere, so the checks below can't
        // pass on what the round before left behind.
        m_tree.Expand(m_hB, TVE_COLLAPSE);
        int nBefore = m_tree.m_nDblClks;
        m_tree.SelectItem(m_hA);
        QTest::mouseDClick(Viewport(), Qt::LeftButton, {}, LabelCenter(m_hB));
        EXPECT_EQ(m_tree.m_nDblClks, nBefore + 1);
        EXPECT_EQ(m_tree.m_hCaretSeen, m_hB);   // selected before the owner hears of it
        EXPECT_EQ(m_tree.GetItemState(m_hB, TVIS_EXPANDED) != 0, nResult == 0) << nResult;
    }
}

TEST_F(TreeFixture, ClicksAndKeysMoveTheCaret)
{
    m_tree.Expand(m_hRoot, TVE_EXPAND);
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, LabelCenter(m_hA));
    EXPECT_EQ(m_tree.GetSelectedItem(), m_hA);
    QTest::keyClick(m_tree.GetClientWidget(), Qt::Key_Down);
    EXPECT_EQ(m_tree.GetSelectedItem(), m_hB);
    // On a closed item Right only opens it. The second Right, on the now open item, steps to its
    // first child, and Left on a childless item goes back to the parent.
    QTest::keyClick(m_tree.GetClientWidget(), Qt::Key_Right);
    EXPECT_TRUE(m_tree.GetItemState(m_hB, TVIS_EXPANDED));
    QTest::keyClick(m_tree.GetClientWidget(), Qt::Key_Right);
    EXPECT_EQ(m_tree.GetSelectedItem(), m_hB1);
    QTest::keyClick(m_tree.GetClientWidget(), Qt::Key_Left);
    EXPECT_EQ(m_tree.GetSelectedItem(), m_hB);
    // The button left of the label opens and closes without selecting.
    UINT nFlags = 0;
    CRect rc;
    m_tree.GetItemRect(m_hB, &rc, TRUE);
    // The rectangle covers the label only, so 10 pixels to its left lands on the button. m_hB is
    // open at this point, and the click must close it.
    EXPECT_EQ(m_tree.HitTest(CPoint(rc.left - 10, rc.top + 2), &nFlags), m_hB);
    EXPECT_EQ(nFlags, TVHT_ONITEMBUTTON);
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, QPoint(rc.left - 10, rc.top + 2));
    EXPECT_FALSE(m_tree.GetItemState(m_hB, TVIS_EXPANDED));
}

TEST_F(TreeFixture, SetFontChangesTheRowHeight)
{
    CRect rcBefore, rcAfter;
    ASSERT_TRUE(m_tree.GetItemRect(m_hRoot, &rcBefore, FALSE));
    CFont font;
    // A negative height asks for characters 40 pixels tall, far above the default font, so the row
    // has to grow by more than 20.
    ASSERT_TRUE(font.CreateFont(-40, nullptr));
    m_tree.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(&font), TRUE);
    EXPECT_EQ(m_tree.GetFont(), &font);
    ASSERT_TRUE(m_tree.GetItemRect(m_hRoot, &rcAfter, FALSE));
    EXPECT_GT(rcAfter.Height(), rcBefore.Height() + 20);
}

TEST_F(TreeFixture, ARightClickMakesTheItemTheCaretThenNotifies)
{
    m_tree.Expand(m_hRoot, TVE_EXPAND);
    // The caret starts on another item, so finding m_hB in the handler proves that the right click
    // moved it first.
    m_tree.SelectItem(m_hA);
    QTest::mouseClick(Viewport(), Qt::RightButton, {}, LabelCenter(m_hB));
    EXPECT_EQ(m_tree.m_nRClicks, 1);
    EXPECT_EQ(m_tree.m_hCaretSeen, m_hB);
    EXPECT_EQ(m_tree.GetSelectedItem(), m_hB);
    // Blank space keeps the caret; the menu key tells of it too.
    QTest::mouseClick(Viewport(), Qt::RightButton, {}, QPoint(Viewport()->width() - 2, Viewport()->height() - 2));
    EXPECT_EQ(m_tree.m_nRClicks, 2);
    EXPECT_EQ(m_tree.m_hCaretSeen, m_hB);
    // The keyboard has no click point, yet it raises the same right-click notification, so the
    // count goes to 3.
    QTest::keyClick(m_tree.GetClientWidget(), Qt::Key_Menu);
    EXPECT_EQ(m_tree.m_nRClicks, 3);
    // A left click is no right click.
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, LabelCenter(m_hA));
    EXPECT_EQ(m_tree.m_nRClicks, 3);
}
