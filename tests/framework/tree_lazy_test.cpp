// SPDX-License-Identifier: Apache-2.0
// Lazy items: a source of a million children lists at once, only what is
// shown or asked for is made, and made items behave like inserted ones.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QTest>
#include <string>

#include "framework/TreeCtrl.h"

namespace {
// Node 0 is the root with a million children 1..N; child 6 (index 5) has
// three children of its own, N+1..N+3.
class CCountingSource : public CTreeItemSource {
public:
    static constexpr intptr_t N = 1000000;
    long long m_nGetChild = 0;
    long long m_nGetText = 0;
    static void* Node(intptr_t n) { return reinterpret_cast<void*>(n + 1); }
    static intptr_t Id(void* p) { return reinterpret_cast<intptr_t>(p) - 1; }
    int GetChildCount(void* pNode) override
    {
        intptr_t n = Id(pNode);
        return n == 0 ? (int)N : n == 6 ? 3 : 0;
    }
    void* GetChild(void* pNode, int i) override
    {
        ++m_nGetChild;
        return Id(pNode) == 0 ? Node(1 + i) : Node(N + 1 + i);
    }
    CString GetText(void* pNode) override
    {
        ++m_nGetText;
        return CString("box " + std::to_string(Id(pNode)));
    }
    LPARAM GetData(void* pNode) override { return Id(pNode) * 10; }
    int GetImage(void*) override { return 1; }
};
}  // namespace

struct LazyTreeFixture : ::testing::Test {
    CWnd m_wndParent;
    CTreeCtrl m_tree;
    CCountingSource m_source;
    HTREEITEM m_hRoot = nullptr;
    void SetUp() override
    {
        ASSERT_TRUE(m_wndParent.CreateEx(0, nullptr, "parent", WS_OVERLAPPED | WS_VISIBLE, 40, 40, 320, 240, nullptr, 0));
        ASSERT_TRUE(m_tree.Create(0x5081021F, CRect(0, 0, 300, 200), &m_wndParent, 2001));
        m_hRoot = m_tree.InsertLazyItem("root", 0, 0, 0, TVI_ROOT, TVI_LAST, &m_source, CCountingSource::Node(0));
        ASSERT_NE(m_hRoot, nullptr);
        ASSERT_TRUE(m_tree.Expand(m_hRoot, TVE_EXPAND));
    }
    void Paint() { m_tree.GetClientWidget()->grab(); }
};

TEST_F(LazyTreeFixture, AMillionChildrenListWithoutMakingThem)
{
    Paint();
    EXPECT_EQ(m_tree.GetVisibleRowCount(), CCountingSource::N + 1);
    EXPECT_EQ(m_tree.GetMadeItemCount(), 1u);   // the root alone
    // Painting asked the source for the rows in view only.
    EXPECT_GT(m_source.m_nGetText, 0);
    EXPECT_LT(m_source.m_nGetChild, 100);
    EXPECT_TRUE(m_tree.ItemHasChildren(m_hRoot));
}

TEST_F(LazyTreeFixture, LazyItemsHaveTextDataAndStableHandles)
{
    HTREEITEM hFirst = m_tree.GetChildItem(m_hRoot);
    ASSERT_NE(hFirst, nullptr);
    EXPECT_EQ(m_tree.GetItemText(hFirst), "box 1");
    EXPECT_EQ(m_tree.GetItemData(hFirst), 10);
    int nImage = 0, nSel = 0;
    m_tree.GetItemImage(hFirst, nImage, nSel);
    EXPECT_EQ(nImage, 1);
    EXPECT_EQ(m_tree.GetChildItem(m_hRoot), hFirst);
    HTREEITEM h = hFirst;
    for (int i = 0; i < 5; ++i) h = m_tree.GetNextSiblingItem(h);
    EXPECT_EQ(m_tree.GetItemText(h), "box 6");
    EXPECT_EQ(m_tree.GetParentItem(h), m_hRoot);
    EXPECT_EQ(m_tree.GetMadeItemCount(), 7u);
    // Expanding a lazy item shows its own lazy children.
    EXPECT_TRUE(m_tree.Expand(h, TVE_EXPAND));
    EXPECT_EQ(m_tree.GetVisibleRowCount(), CCountingSource::N + 4);
    HTREEITEM hGrand = m_tree.GetChildItem(h);
    EXPECT_EQ(m_tree.GetItemText(hGrand), "box 1000001");
    EXPECT_EQ(m_tree.GetNextVisibleItem(h), hGrand);
    // The caret works for lazy items too.
    EXPECT_TRUE(m_tree.SelectItem(hGrand));
    EXPECT_EQ(m_tree.GetNextItem(nullptr, TVGN_CARET), hGrand);
    EXPECT_EQ(m_tree.GetItemData(m_tree.GetSelectedItem()), 10000010);
    // A lazy item's children are the source's alone.
    EXPECT_EQ(m_tree.InsertItem("extra", h, TVI_SORT), nullptr);
    // Lazy items go only with their lazy ancestor.
    EXPECT_FALSE(m_tree.DeleteItem(hGrand));
    EXPECT_EQ(m_tree.GetCount(), (UINT)(1 + CCountingSource::N + 3));
    EXPECT_TRUE(m_tree.DeleteItem(TVI_ROOT));
    EXPECT_EQ(m_tree.GetMadeItemCount(), 0u);
    EXPECT_EQ(m_tree.GetSelectedItem(), nullptr);
}

TEST_F(LazyTreeFixture, TheLastRowIsReachedWithoutMakingTheOthers)
{
    m_tree.SelectItem(m_hRoot);
    QTest::keyClick(m_tree.GetClientWidget(), Qt::Key_End);
    HTREEITEM hLast = m_tree.GetSelectedItem();
    ASSERT_NE(hLast, nullptr);
    EXPECT_EQ(m_tree.GetItemText(hLast), "box 1000000");
    EXPECT_EQ(m_tree.GetNextSiblingItem(hLast), nullptr);
    EXPECT_LE(m_tree.GetMadeItemCount(), 3u);
    Paint();
    EXPECT_LT(m_source.m_nGetChild, 200);
    // The caret's row is in view: its rectangle lies inside the control.
    CRect rc;
    ASSERT_TRUE(m_tree.GetItemRect(hLast, &rc, FALSE));
    CRect rcClient;
    m_tree.GetClientRect(&rcClient);
    EXPECT_GE(rc.top, 0);
    EXPECT_LE(rc.bottom, rcClient.bottom);
}

TEST_F(LazyTreeFixture, AChildByIndexIsMadeAloneAndIsTheOneAtThatPlace)
{
    size_t nMade = m_tree.GetMadeItemCount();
    HTREEITEM hLast = m_tree.GetChildItemAt(m_hRoot, (int)CCountingSource::N - 1);
    ASSERT_NE(hLast, nullptr);
    EXPECT_EQ(m_tree.GetItemText(hLast).str(), "box " + std::to_string(CCountingSource::N));
    EXPECT_EQ(m_tree.GetItemData(hLast), CCountingSource::N * 10);
    EXPECT_EQ(m_tree.GetMadeItemCount(), nMade + 1);
    // Its place: the next item before it is the one at the index before.
    EXPECT_EQ(m_tree.GetNextItem(hLast, TVGN_PREVIOUS), m_tree.GetChildItemAt(m_hRoot, (int)CCountingSource::N - 2));
    EXPECT_EQ(m_tree.GetChildItemAt(m_hRoot, (int)CCountingSource::N), nullptr);
    EXPECT_EQ(m_tree.GetChildItemAt(m_hRoot, -1), nullptr);
    EXPECT_EQ(m_tree.GetChildItemAt(TVI_ROOT, 0), m_hRoot);
    EXPECT_EQ(m_tree.GetItemText(m_tree.GetChildItemAt(m_tree.GetChildItemAt(m_hRoot, 5), 2)).str(),
              "box " + std::to_string(CCountingSource::N + 3));
}
