// SPDX-License-Identifier: Apache-2.0
// The box tree bar: the placeholder, filling from a box tree, clearing,
// double clicks reported by path, selections reported by box, the listed tree
// going away, huge trees, the context menu of a track's boxes.
#include <QAbstractScrollArea>
#include <QAction>

#include "framework/Font.h"
#include "framework/Menu.h"
#include "tests/treebar/TreeBarFixture.h"
#include "res/resource.h"

namespace {
using fixture::AddBox;
using fixture::CTestTree;
using fixture::NewBox;
using fixture::TreeBarFixture;

// The text of the lone item that stands in the tree while no box tree is listed. ClearTree by
// itself leaves no item at all; FillTree with a null root puts this one back.
const char kPlaceholder[] = "没有任何节点";

// root: A "moov", B "trak" (with "tkhd", "mdia"), then a type with bytes above 0x7F.
CTestTree MakeSmallTree()
{
    CTestTree pRoot;
    AddBox(pRoot.get(), "moov");
    CBox* pB = AddBox(pRoot.get(), "trak");
    AddBox(pB, "tkhd");
    AddBox(pB, "mdia");
    // The literal is in two pieces because a hex escape takes in every hex digit that follows:
    // written as one, the a and b would become part of the escape.
    AddBox(pRoot.get(), "\xB0\xA1" "ab");
    return pRoot;
}

// The fixture's SetUp creates and docks the bar but fills nothing, so this is the state from which
// each test of the fixture starts.
TEST_F(TreeBarFixture, AfterCreationTheTreeHoldsThePlaceholderAlone)
{
    CString strTitle;
    m_pBar->GetWindowText(strTitle);
    EXPECT_EQ(strTitle, "数据浏览条");
    EXPECT_EQ(Tree().GetDlgCtrlID(), (int)IDC_BOXTREE);
    EXPECT_EQ(Tree().GetParent(), m_pBar.get());
    // The mask and the expected value are the same number: these style bits must all be set, and
    // further bits are let pass.
    EXPECT_EQ(Tree().GetStyle() & 0x5081021Fu, 0x5081021Fu);
    EXPECT_EQ(Tree().GetFont(), GetStockFont(DEFAULT_GUI_FONT));
    ASSERT_EQ(Tree().GetCount(), 1u);
    HTREEITEM h = Tree().GetRootItem();
    EXPECT_EQ(Tree().GetItemText(h), kPlaceholder);
    EXPECT_EQ(Tree().GetItemData(h), 0);
    int nImage = -1, nSelected = -1;
    Tree().GetItemImage(h, nImage, nSelected);
    EXPECT_EQ(nImage, 0);
    EXPECT_EQ(nSelected, 0);
    // The tree control has a root item here, the placeholder, but the bar's own root item is set
    // only for a listed box tree.
    EXPECT_EQ(m_pBar->m_hRootItem, nullptr);
}

TEST_F(TreeBarFixture, TheTreeCoversTheClientArea)
{
    CRect rcClient, rcTree;
    m_pBar->GetClientRect(&rcClient);
    // GetWindowRect answers in screen coordinates, so the client rectangle is moved there before
    // the two are compared.
    m_pBar->ClientToScreen(&rcClient);
    Tree().GetWindowRect(&rcTree);
    EXPECT_EQ(rcTree, rcClient);
    // Left-docked in a client area 400 high: the gripper strip above, 6 pixels below.
    EXPECT_EQ(rcTree.Height(), 400 - 14 - 6);
}

TEST_F(TreeBarFixture, FillListsTheBoxesUnderAnExpandedRootInOrder)
{
    auto pRoot = MakeSmallTree();
    // FillTree adds its root item to those already listed, so a test that wants one root clears
    // first.
    m_pBar->ClearTree();
    m_pBar->FillTree(pRoot.ref());
    auto top = TopItems();
    ASSERT_EQ(top.size(), 1u);
    HTREEITEM hRoot = top[0];
    EXPECT_EQ(m_pBar->m_hRootItem, hRoot);
    EXPECT_EQ(Tree().GetItemText(hRoot), "root");
    // The item "root" carries no box pointer, only 0. That is why selecting it is reported as a
    // null box and double-clicking it as the empty text.
    EXPECT_EQ(Tree().GetItemData(hRoot), 0);
    EXPECT_TRUE(IsExpanded(hRoot));
    // Type bytes are a code: 0xB0 0xA1 are the Latin-1 ° and ¡, not one Chinese character.
    EXPECT_EQ(ChildTexts(hRoot), (std::vector<std::string>{"moov", "trak", "°¡ab"}));
    const CBox* pBox = pRoot->GetFirstChild();
    // Items and boxes advance in step, so equal pointers at each step prove both the order and the
    // identity. The item data is the address of the box itself, good only as long as the box tree
    // lives.
    for (HTREEITEM h = Tree().GetChildItem(hRoot); h; h = Tree().GetNextSiblingItem(h), pBox = pBox->GetNextSibling()) {
        EXPECT_EQ(Tree().GetItemData(h), reinterpret_cast<LPARAM>(pBox));
        int nImage = -1, nSelected = -1;
        Tree().GetItemImage(h, nImage, nSelected);
        EXPECT_EQ(nImage, 1);
        EXPECT_EQ(nSelected, 1);
    }
    HTREEITEM hTrak = Tree().GetNextSiblingItem(Tree().GetChildItem(hRoot));
    EXPECT_FALSE(IsExpanded(hTrak));
    EXPECT_EQ(ChildTexts(hTrak), (std::vector<std::string>{"tkhd", "mdia"}));
    // One root item, three children and the two boxes under trak: the count includes boxes under a
    // closed item.
    EXPECT_EQ(Tree().GetCount(), 6u);
}

// An empty tree is not the same as no tree: a root without children still gives the item "root",
// where a null root gives the placeholder.
TEST_F(TreeBarFixture, ARootWithoutChildrenIsOneItem)
{
    CTestTree root;
    m_pBar->ClearTree();
    m_pBar->FillTree(root.ref());
    EXPECT_EQ(Tree().GetCount(), 1u);
    EXPECT_EQ(Tree().GetItemText(Tree().GetRootItem()), "root");
}

TEST_F(TreeBarFixture, TheChildCountBoundsTheListedSiblings)
{
    CTestTree pRoot;
    CBox* pA = AddBox(pRoot.get(), "moov");
    // AddBox counts what it adds, AppendSibling only lengthens the chain. Two boxes are linked and
    // one is counted, so one is listed.
    pA->AppendSibling(NewBox(pA, "free"));   // linked, not counted
    m_pBar->ClearTree();
    m_pBar->FillTree(pRoot.ref());
    EXPECT_EQ(ChildTexts(m_pBar->m_hRootItem), (std::vector<std::string>{"moov"}));
}

TEST_F(TreeBarFixture, FillWithoutClearAppendsAnotherRoot)
{
    auto pRoot = MakeSmallTree();
    m_pBar->ClearTree();
    m_pBar->FillTree(pRoot.ref());
    m_pBar->FillTree(pRoot.ref());
    auto top = TopItems();
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(Tree().GetItemText(top[1]), "root");
    // After a second fill the bar's root item is the newest one; the earlier root stays in the
    // tree but is reached only through the control.
    EXPECT_EQ(m_pBar->m_hRootItem, top[1]);
}

TEST_F(TreeBarFixture, ClearThenFillWithNoRootLeavesThePlaceholderAlone)
{
    auto pRoot = MakeSmallTree();
    m_pBar->FillTree(pRoot.ref());
    m_pBar->ClearTree();
    EXPECT_EQ(m_pBar->m_hRootItem, nullptr);
    EXPECT_EQ(Tree().GetCount(), 0u);
    m_pBar->FillTree(nullptr);
    auto top = TopItems();
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(Tree().GetItemText(top[0]), kPlaceholder);
    EXPECT_FALSE(IsExpanded(top[0]));
    EXPECT_EQ(Tree().GetCount(), 1u);
}

// One item to double-click and the text the sink must then receive.
struct ChoiceCase {
    std::vector<int> path;   // child indexes from the root item; empty: the root item; {-1}: the placeholder
    // The box's path by child indexes; empty for the root item and for the placeholder, which
    // stand for no box.
    std::string strReported;
};

class DoubleClickTest : public TreeBarFixture, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(DoubleClickTest, ReportsTheSelectedItemsPathOrTheEmptyText)
{
    auto pRoot = MakeSmallTree();
    const ChoiceCase& c = GetParam();
    HTREEITEM h = Tree().GetRootItem();   // the placeholder
    // {-1} is compared as a whole and never walked. Any other path goes down one level per index:
    // {1, 1} takes the root item's second child, trak, then trak's second child, mdia, which is
    // "/1/1".
    if (c.path != std::vector<int>{-1}) {
        m_pBar->ClearTree();
        m_pBar->FillTree(pRoot.ref());
        h = m_pBar->m_hRootItem;
        for (int i : c.path) {
            h = Tree().GetChildItem(h);
            for (int k = 0; k < i; ++k) h = Tree().GetNextSiblingItem(h);
        }
    }
    ASSERT_NE(h, nullptr);
    // The notification names no item, so the bar goes by the selection, which must be set before
    // it is sent.
    Tree().SelectItem(h);
    EXPECT_EQ(DoubleClickNotify(), 0);
    EXPECT_EQ(m_sink.m_vecPaths, std::vector<std::string>{c.strReported});
}

INSTANTIATE_TEST_SUITE_P(Items, DoubleClickTest,
                         ::testing::Values(ChoiceCase{{1}, "/1"}, ChoiceCase{{1, 1}, "/1/1"}, ChoiceCase{{2}, "/2"},
                                           ChoiceCase{{}, ""}, ChoiceCase{{-1}, ""}));

TEST_F(TreeBarFixture, DoubleClickWithNothingSelectedReportsNothing)
{
    auto pRoot = MakeSmallTree();
    m_pBar->ClearTree();
    m_pBar->FillTree(pRoot.ref());
    // A fill leaves nothing selected. The sink must then hear nothing at all, which differs from
    // the empty text it gets for the root item.
    ASSERT_EQ(Tree().GetSelectedItem(), nullptr);
    EXPECT_EQ(DoubleClickNotify(), 0);
    EXPECT_TRUE(m_sink.m_vecPaths.empty());
}

TEST_F(TreeBarFixture, MouseDoubleClickOnAnItemReportsTheSelectedBox)
{
    auto pRoot = MakeSmallTree();
    m_pBar->ClearTree();
    m_pBar->FillTree(pRoot.ref());
    HTREEITEM hTrak = Tree().GetNextSiblingItem(Tree().GetChildItem(m_pBar->m_hRootItem));
    CRect rc;
    ASSERT_TRUE(Tree().GetItemRect(hTrak, &rc, TRUE));
    auto* pArea = static_cast<QAbstractScrollArea*>(Tree().GetClientWidget());
    // The item's rectangle is in the coordinates of the scroll area, while the mouse events go to
    // its viewport, so the point is mapped from one to the other.
    QPoint pt = pArea->viewport()->mapFrom(pArea, QPoint(rc.left + 2, (rc.top + rc.bottom) / 2));
    // The first press of a double click selects the item.
    QTest::mousePress(pArea->viewport(), Qt::LeftButton, {}, pt);
    QTest::mouseDClick(pArea->viewport(), Qt::LeftButton, {}, pt);
    EXPECT_EQ(Tree().GetSelectedItem(), hTrak);
    EXPECT_EQ(m_sink.m_vecPaths, std::vector<std::string>{"/1"});
    EXPECT_TRUE(IsExpanded(hTrak));   // the control's own handling went on
}

TEST_F(TreeBarFixture, EachSelectionIsReportedByItsBoxByMouseAndKeys)
{
    auto pRoot = MakeSmallTree();
    const CBox* pMoov = pRoot->GetFirstChild();
    const CBox* pTrak = pMoov->GetNextSibling();
    m_pBar->ClearTree();
    // Emptied after the clear and before the fill, so that whatever was reported earlier cannot be
    // taken for a report of the fill.
    m_sink.m_vecSelected.clear();
    m_pBar->FillTree(pRoot.ref());
    EXPECT_TRUE(m_sink.m_vecSelected.empty());   // a fill selects nothing

    // A click on trak, the down key to its next sibling (trak is closed), up
    // twice to the root item, which stands for no box.
    HTREEITEM hTrak = Tree().GetNextSiblingItem(Tree().GetChildItem(m_pBar->m_hRootItem));
    CRect rc;
    ASSERT_TRUE(Tree().GetItemRect(hTrak, &rc, TRUE));
    auto* pArea = static_cast<QAbstractScrollArea*>(Tree().GetClientWidget());
    QTest::mouseClick(pArea->viewport(), Qt::LeftButton, {},
                      pArea->viewport()->mapFrom(pArea, QPoint(rc.left + 2, (rc.top + rc.bottom) / 2)));
    QTest::keyClick(pArea, Qt::Key_Down);
    QTest::keyClick(pArea, Qt::Key_Up);
    QTest::keyClick(pArea, Qt::Key_Up);
    QTest::keyClick(pArea, Qt::Key_Up);
    const CBox* pThird = pTrak->GetNextSibling();
    // The click gives trak, Down the third box, and the three Ups trak, moov and the root item,
    // whose report is null.
    EXPECT_EQ(m_sink.m_vecSelected, (std::vector<const CBox*>{pTrak, pThird, pTrak, pMoov, nullptr}));
    // Only a double click chooses the picture's box.
    EXPECT_TRUE(m_sink.m_vecPaths.empty());

    // Clearing takes the selection with the items.
    m_sink.m_vecSelected.clear();
    m_pBar->ClearTree();
    // The selection was already on the root item, reported as null; losing it to the clear is a
    // report of its own, null again.
    EXPECT_EQ(m_sink.m_vecSelected, std::vector<const CBox*>{nullptr});
}

TEST_F(TreeBarFixture, AfterAClearNoItemReachesTheOldTree)
{
    auto pRoot = MakeSmallTree();
    m_pBar->ClearTree();
    m_pBar->FillTree(pRoot.ref());
    EXPECT_TRUE(m_pBar->IsListing(pRoot.get()));
    EXPECT_EQ(Tree().GetCount(), 6u);
    // Gives the clear a selection to drop; one left behind would point into the tree released
    // below.
    Tree().SelectItem(Tree().GetChildItem(m_pBar->m_hRootItem));
    m_pBar->ClearTree();
    m_pBar->FillTree(nullptr);
    pRoot.reset();
    // Null does not count as listed even when the bar lists no tree.
    EXPECT_FALSE(m_pBar->IsListing(nullptr));
    ASSERT_EQ(Tree().GetCount(), 1u);
    EXPECT_EQ(Tree().GetItemText(Tree().GetRootItem()), kPlaceholder);
    DoubleClickNotify();
    // The placeholder is there but not selected, so the double click reports nothing; once it is
    // selected, the same notification reports the empty text.
    EXPECT_TRUE(m_sink.m_vecPaths.empty());
    Tree().SelectItem(Tree().GetRootItem());
    DoubleClickNotify();
    EXPECT_EQ(m_sink.m_vecPaths, std::vector<std::string>{""});
}

TEST_F(TreeBarFixture, TheBarHoldsTheTreesItListsUntilItIsCleared)
{
    auto pRoot = MakeSmallTree();
    auto pOther = MakeSmallTree();
    // Weak references show when each tree is released without keeping it alive themselves.
    std::weak_ptr<const CBox> pWatch = pRoot.ref(), pWatchOther = pOther.ref();
    m_pBar->ClearTree();
    m_pBar->FillTree(pRoot.ref());
    m_pBar->FillTree(pOther.ref());
    // The first top-level item belongs to pRoot's tree; m_hRootItem would give pOther's, which was
    // filled last.
    HTREEITEM hTrak = Tree().GetNextSiblingItem(Tree().GetChildItem(TopItems()[0]));
    // With trak open and mdia selected, the Up key further down lands on tkhd, whose path is
    // "/1/0".
    Tree().Expand(hTrak, TVE_EXPAND);
    Tree().SelectItem(Tree().GetNextSiblingItem(Tree().GetChildItem(hTrak)));
    // The bar is the last to hold either tree.
    pRoot.reset();
    pOther.reset();
    ASSERT_FALSE(pWatch.expired());
    ASSERT_FALSE(pWatchOther.expired());

    // Painting, the keys, a double click: each reads the boxes.
    m_pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_EQ(ChildTexts(hTrak), (std::vector<std::string>{"tkhd", "mdia"}));
    QTest::keyClick(Tree().GetClientWidget(), Qt::Key_Up);
    DoubleClickNotify();
    EXPECT_EQ(m_sink.m_vecPaths, std::vector<std::string>{"/1/0"});
    // The selection came with its tree.
    CBoxRef selected = m_sink.m_lastSelected;
    ASSERT_NE(selected, nullptr);
    EXPECT_STREQ(selected->GetType(), "tkhd");

    // Cleared, the bar lets both go; the selection it reported still holds its own.
    m_pBar->ClearTree();
    EXPECT_EQ(m_sink.m_lastSelected, nullptr);
    EXPECT_TRUE(pWatchOther.expired());
    ASSERT_FALSE(pWatch.expired());
    // Holding one box holds its whole tree: the path can still be worked out after the bar and the
    // test have let go of the root.
    EXPECT_EQ(selected->GetPath(), "/1/0");
    selected.reset();
    EXPECT_TRUE(pWatch.expired());
}

TEST_F(TreeBarFixture, AMillionBoxesFillWithoutAMillionItems)
{
    CTestTree pRoot;
    const int kBoxes = 1000000;
    // Only the last box has a type of its own, so finding "last" proves that the row asked for was
    // the right one.
    for (int i = 0; i < kBoxes; ++i) AddBox(pRoot.get(), i == kBoxes - 1 ? "last" : "free");
    m_pBar->ClearTree();
    m_pBar->FillTree(pRoot.ref());
    // Paints at once, so that the limit on made items below also covers the rows that painting
    // needs.
    m_pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_LT(Tree().GetMadeItemCount(), 1000u);
    EXPECT_EQ(Tree().GetVisibleRowCount(), kBoxes + 1);
    CTreeRow row;
    // Row 0 is the root item, so the box with index 999999 is in row 1000000.
    ASSERT_TRUE(Tree().GetItemStore().RowAt(kBoxes, &row));
    EXPECT_EQ(Tree().GetItemStore().RowText(row), "last");
    EXPECT_EQ(Tree().GetCount(), (UINT)kBoxes + 1);
    // Asked again because counting a million boxes must not make items for them either.
    EXPECT_LT(Tree().GetMadeItemCount(), 1000u);
}

TEST_F(TreeBarFixture, ABoxSelectedElsewhereIsSelectedHereWithOnlyThePathToItMade)
{
    // root: 100000 boxes side by side, the last holding a chain 1000 deep.
    CTestTree pRoot;
    CBox* pLast = nullptr;
    for (int i = 0; i < 100000; ++i) pLast = AddBox(pRoot.get(), "free");
    CBox* pDeep = pLast;
    for (int i = 0; i < 1000; ++i) pDeep = AddBox(pDeep, "deep");
    m_pBar->ClearTree();
    m_pBar->FillTree(pRoot.ref());
    m_sink.m_vecSelected.clear();
    size_t nMade = Tree().GetMadeItemCount();

    // This form of CBoxRef shares the hold on the whole tree but points at the one box within it.
    m_pBar->OnSelectionChanged(CBoxRef(pRoot.ref(), pDeep));
    HTREEITEM hCaret = Tree().GetSelectedItem();
    ASSERT_NE(hCaret, nullptr);
    EXPECT_EQ(reinterpret_cast<const CBox*>(Tree().GetItemData(hCaret)), pDeep);
    // The way to the box takes 1001 items: the last of the side-by-side boxes and the 1000 below
    // it. The limit leaves 99 to spare, far too few for the 100000 siblings.
    EXPECT_LT(Tree().GetMadeItemCount(), nMade + 1100);
    for (HTREEITEM h = Tree().GetParentItem(hCaret); h; h = Tree().GetParentItem(h)) EXPECT_TRUE(IsExpanded(h));
    // In view, and told to the detail sink as any selection is.
    CRect rcItem, rcClient;
    ASSERT_TRUE(Tree().GetItemRect(hCaret, &rcItem, FALSE));
    Tree().GetClientRect(&rcClient);
    EXPECT_GE(rcItem.top, 0);
    EXPECT_LE(rcItem.bottom, rcClient.bottom);
    EXPECT_EQ(m_sink.m_vecSelected, std::vector<const CBox*>{pDeep});

    // Told again of the box it shows, or of a box of another tree: nothing changes.
    m_pBar->OnSelectionChanged(CBoxRef(pRoot.ref(), pDeep));
    auto pOther = MakeSmallTree();
    m_pBar->OnSelectionChanged(CBoxRef(pOther.ref(), pOther->GetFirstChild()));
    EXPECT_EQ(Tree().GetSelectedItem(), hCaret);
    // Still the single report from before: neither the box already shown nor one of a tree that is
    // not listed reaches the sink, so a sink that passes selections on cannot set off an endless
    // round.
    EXPECT_EQ(m_sink.m_vecSelected.size(), 1u);
    // Another, then none.
    m_pBar->OnSelectionChanged(CBoxRef(pRoot.ref(), pRoot->GetFirstChild()));
    EXPECT_EQ(reinterpret_cast<const CBox*>(Tree().GetItemData(Tree().GetSelectedItem())), pRoot->GetFirstChild());
    // None is the file itself: the item "root".
    m_pBar->OnSelectionChanged(nullptr);
    EXPECT_EQ(Tree().GetSelectedItem(), m_pBar->m_hRootItem);
    // Three reports for the three real changes; the null is the root item's.
    EXPECT_EQ(m_sink.m_vecSelected, (std::vector<const CBox*>{pDeep, pRoot->GetFirstChild(), nullptr}));
}

TEST_F(TreeBarFixture, ATreeAHundredThousandDeepLists)
{
    CTestTree pRoot;
    CBox* p = pRoot.get();
    const int kDepth = 100000;
    // Each box becomes the parent of the next. Listing or counting that recursed once per level
    // would go 100000 calls deep.
    for (int i = 0; i < kDepth; ++i) p = AddBox(p, "deep");
    m_pBar->ClearTree();
    m_pBar->FillTree(pRoot.ref());
    EXPECT_EQ(Tree().GetCount(), (UINT)kDepth + 1);
    HTREEITEM h = m_pBar->m_hRootItem;
    std::string strPath;
    for (int i = 0; i < 50; ++i) {
        h = Tree().GetChildItem(h);
        ASSERT_NE(h, nullptr);
        strPath += "/0";
        // Each box is its parent's first child, so the path grows by "/0" a level: "/0/0/0" after
        // the third step.
        EXPECT_EQ(reinterpret_cast<const CBox*>(Tree().GetItemData(h))->GetPath(), strPath);
    }
    EXPECT_EQ(Tree().GetItemText(h), "deep");
    EXPECT_TRUE(Tree().ItemHasChildren(h));
}

}  // namespace

TEST_F(TreeBarFixture, TheContextMenuOffersATracksSamplesOnItsBoxesAlone)
{
    // moov holding a trak with an mdia; an ftyp beside.
    CTestTree root;
    AddBox(root.get(), "ftyp");
    CBox* pMoov = AddBox(root.get(), "moov");
    CBox* pTrak = AddBox(pMoov, "trak");
    AddBox(pTrak, "mdia");
    m_pBar->ClearTree();
    m_pBar->FillTree(root.ref());
    struct {
        std::vector<int> path;   // child indexes from the root item
        // True for a trak and for a box inside one. The moov above it, the ftyp and the root item
        // belong to no single track.
        bool bEnabled;
    } cases[] = {{{}, false}, {{0}, false}, {{1}, false}, {{1, 0}, true}, {{1, 0, 0}, true}};
    for (const auto& c : cases) {
        HTREEITEM h = m_pBar->m_hRootItem;
        for (int n : c.path) {
            h = Tree().GetChildItem(h);
            for (int i = 0; i < n; ++i) h = Tree().GetNextSiblingItem(h);
        }
        // FillContextMenu is given only the menu, so the item it is for has to be selected first.
        Tree().SelectItem(h);
        // A new menu for each case, so the count below covers one fill alone.
        CMenu menu;
        menu.CreatePopupMenu();
        Tree().FillContextMenu(&menu);
        // The command is present whatever is selected; only its enabled state depends on the item.
        ASSERT_EQ(menu.GetMenuItemCount(), 1);
        EXPECT_EQ(menu.GetMenuItemID(0), ID_TRACK_SAMPLES);
        EXPECT_EQ(menu.GetMenuString(0), "显示样本(&S)");
        EXPECT_EQ(menu.GetItemAction(0)->isEnabled(), c.bEnabled) << c.path.size();
    }
}
