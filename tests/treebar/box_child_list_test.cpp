// SPDX-License-Identifier: Apache-2.0
// Children by index, bounded by the child count.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "treebar/BoxChildList.h"

namespace {

std::unique_ptr<CBox> MakeFlat(int nChildren)
{
    auto pRoot = std::make_unique<CBox>();
    for (int i = 0; i < nChildren; ++i) {
        CBox* p = new CBox;
        p->SetSize(i);
        pRoot->AddChild(p);
    }
    return pRoot;
}

TEST(BoxChildListTest, EveryIndexInAnyOrderFindsItsChild)
{
    auto pRoot = MakeFlat(1000);
    CBoxChildList list(pRoot.get());
    ASSERT_EQ(list.GetCount(), 1000);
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
    CBox* pExtra = new CBox;
    pRoot->GetFirstChild()->AppendSibling(pExtra);   // linked, not counted
    CBoxChildList list(pRoot.get());
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetAt(2), nullptr);
}

TEST(BoxChildListTest, NoParentOrNoChildrenListsNothing)
{
    CBoxChildList none(nullptr);
    EXPECT_EQ(none.GetCount(), 0);
    CBox leaf;
    CBoxChildList empty(&leaf);
    EXPECT_EQ(empty.GetCount(), 0);
    EXPECT_EQ(empty.GetAt(0), nullptr);
}

}  // namespace
