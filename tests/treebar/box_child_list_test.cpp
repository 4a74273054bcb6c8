// SPDX-License-Identifier: Apache-2.0
// Children by index, bounded by the child count.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/boxmodel/TreeFixture.h"
#include "treebar/BoxChildList.h"

namespace {

using fixture::CTestTree;

// The root gets nChildren counted children, each with its own index as its size, so
// GetAt(i)->GetSize() == i shows that the right child came back.
CTestTree MakeFlat(int nChildren)
{
    CTestTree pRoot;
    for (int i = 0; i < nChildren; ++i) fixture::AddBox(pRoot.get())->SetSize(i);
    return pRoot;
}

TEST(BoxChildListTest, EveryIndexInAnyOrderFindsItsChild)
{
    auto pRoot = MakeFlat(1000);
    CBoxChildList list(pRoot.get());
    ASSERT_EQ(list.GetCount(), 1000);
    // Jumps forward and back, neighbours around 256, and a repeated index: a lookup that only
    // works when walked forward would fail here.
    const int order[] = {0, 1, 2, 999, 255, 256, 257, 511, 3, 998, 600, 600, 601, 0};
    for (int i : order) {
        ASSERT_NE(list.GetAt(i), nullptr) << i;
        EXPECT_EQ(list.GetAt(i)->GetSize(), i);
    }
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(list.GetAt(i)->GetSize(), i);
    EXPECT_EQ(list.GetAt(-1), nullptr);
    EXPECT_EQ(list.GetAt(1000), nullptr);
}

TEST(BoxChildListTest, TheChildCountBoundsSiblingsLinkedBeyondIt)
{
    auto pRoot = MakeFlat(2);
    CBox* pExtra = fixture::NewBox(pRoot.get());
    // The sibling chain now has three boxes but the root counts two, so index 2 must give null
    // although a box is linked there.
    pRoot->GetFirstChild()->AppendSibling(pExtra);   // linked, not counted
    CBoxChildList list(pRoot.get());
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetAt(2), nullptr);
}

TEST(BoxChildListTest, NoParentOrNoChildrenListsNothing)
{
    // A null parent is allowed and counts as no children.
    CBoxChildList none(nullptr);
    EXPECT_EQ(none.GetCount(), 0);
    CTestTree leaf;
    CBoxChildList empty(leaf.get());
    EXPECT_EQ(empty.GetCount(), 0);
    EXPECT_EQ(empty.GetAt(0), nullptr);
}

}  // namespace
