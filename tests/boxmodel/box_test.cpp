// SPDX-License-Identifier: Apache-2.0
// The box node: types, paths, children and look-up by path.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "boxmodel/Box.h"
#include "boxmodel/BoxTree.h"
#include "boxmodel/BoxWalk.h"
#include "tests/boxmodel/TreeFixture.h"

using fixture::AddBox;
using fixture::NewBox;

namespace {

// A tree whose root has nChildren plain children.
std::unique_ptr<CBoxTree> MakeRoot(int nChildren)
{
    auto pTree = std::make_unique<CBoxTree>();
    for (int i = 0; i < nChildren; ++i) AddBox(pTree->GetRoot());
    return pTree;
}

}  // namespace

TEST(Box, NewNode)
{
    CBoxTree tree;
    CBox& box = *NewBox(tree.GetRoot());
    EXPECT_EQ(box.GetSize(), 0);
    EXPECT_EQ(box.GetOffset(), 0);
    EXPECT_EQ(box.GetChildCount(), 0);
    EXPECT_STREQ(box.GetType(), "");
    EXPECT_EQ(box.GetPath(), "");
    EXPECT_EQ(box.GetFirstChild(), nullptr);
    EXPECT_EQ(box.GetNextSibling(), nullptr);
}

TEST(Box, SetTypeCopiesFourBytes)
{
    CBoxTree tree;
    CBox& box = *tree.GetRoot();
    box.SetType("moovXYZ");
    EXPECT_STREQ(box.GetType(), "moov");
    box.SetType(std::string("a\0bc", 4).c_str());
    EXPECT_STREQ(box.GetType(), "a");
    EXPECT_EQ(std::string(box.GetTypeBytes(), 4), std::string("a\0bc", 4));
}

TEST(Box, ChildrenAreNamedByIndex)
{
    auto pTree = MakeRoot(3);
    CBox* pRoot = pTree->GetRoot();
    CBox* pThird = pRoot->FindByPath("/2");
    ASSERT_NE(pThird, nullptr);
    AddBox(pThird);
    AddBox(pThird);
    EXPECT_EQ(pRoot->GetFirstChild()->GetPath(), "/0");
    EXPECT_EQ(pRoot->GetFirstChild()->GetNextSibling()->GetPath(), "/1");
    EXPECT_EQ(pThird->GetPath(), "/2");
    EXPECT_EQ(pThird->GetFirstChild()->GetNextSibling()->GetPath(), "/2/1");
    EXPECT_EQ(pThird->GetChildCount(), 2);
    // The path text stays at one address.
    const std::string* pPath = &pThird->GetPath();
    EXPECT_EQ(&pThird->GetPath(), pPath);
}

TEST(Box, AddChildAndAppendSiblingIgnoreNull)
{
    auto pTree = MakeRoot(1);
    CBox* pRoot = pTree->GetRoot();
    pRoot->AddChild(nullptr);
    pRoot->GetFirstChild()->AppendSibling(nullptr);
    EXPECT_EQ(pRoot->GetChildCount(), 1);
    EXPECT_EQ(pRoot->GetFirstChild()->GetNextSibling(), nullptr);
}

TEST(Box, AppendSiblingGoesToTheEndOfTheChain)
{
    CBoxTree tree;
    CBox* pFirst = NewBox(tree.GetRoot());
    CBox* pSecond = NewBox(tree.GetRoot());
    CBox* pThird = NewBox(tree.GetRoot());
    pFirst->AppendSibling(pSecond);
    pFirst->AppendSibling(pThird);
    EXPECT_EQ(pFirst->GetNextSibling(), pSecond);
    EXPECT_EQ(pSecond->GetNextSibling(), pThird);
}

TEST(Box, FindByPathReadsIndexesLikeAtoi)
{
    auto pTree = MakeRoot(5);
    CBox* pRoot = pTree->GetRoot();
    CBox* pSecond = pRoot->FindByPath("/1");
    AddBox(pSecond);
    CBox* pChildren[5];
    int i = 0;
    for (CBox* c = pRoot->GetFirstChild(); c; c = c->GetNextSibling()) pChildren[i++] = c;

    struct Case {
        const char* pszPath;
        CBox* pExpected;
    } cases[] = {
        {"/4", pChildren[4]},
        {"/5", nullptr},
        {"/9/0", nullptr},
        {"/-1", pChildren[0]},
        {"/1x", pChildren[1]},
        {"/x", pChildren[0]},
        {"/ 3", pChildren[3]},
        {"/+2", pChildren[2]},
        {"/1/", pSecond->GetFirstChild()},
        {"/1/0", pSecond->GetFirstChild()},
        {"/2/", nullptr},
        {"/99999999999999999999", nullptr},
        {"/-99999999999999999999", pChildren[0]},
    };
    for (const Case& c : cases) EXPECT_EQ(pRoot->FindByPath(c.pszPath), c.pExpected) << c.pszPath;
    // No path names no box (the caller takes it to mean: nothing chosen).
    EXPECT_EQ(pRoot->FindByPath(""), nullptr);
    EXPECT_EQ(pRoot->FindByPath(nullptr), nullptr);
}

TEST(Box, FindByPathOnLeafFindsNothing)
{
    CBoxTree tree;
    const CBox& leaf = *tree.GetRoot();
    EXPECT_EQ(leaf.FindByPath("/0"), nullptr);
    EXPECT_EQ(leaf.FindByPath("/-1"), nullptr);
}

TEST(Box, DestroyingTheTreeReleasesLongAndDeepTrees)
{
    // Deep: a chain 200,000 levels down; long: 200,000 siblings. Both must be
    // freed at once (ASan reports leaks in the sanitizer build), paths and
    // wide sizes kept aside included.
    auto pDeep = std::make_unique<CBoxTree>();
    CBox* p = pDeep->GetRoot();
    for (int i = 0; i < 200000; ++i) {
        p = AddBox(p);
        p->SetSize64((int64_t)1 << 50);
    }
    EXPECT_EQ(CountDescendants(pDeep->GetRoot()), 200000);
    EXPECT_EQ(p->GetPath().size(), 2u * 200000);
    pDeep.reset();

    auto pWide = MakeRoot(200000);
    EXPECT_EQ(pWide->GetRoot()->GetChildCount(), 200000);
    EXPECT_EQ(CountDescendants(pWide->GetRoot()), 200000);
    EXPECT_EQ(pWide->GetRoot()->FindByPath("/199999")->GetPath(), "/199999");
    pWide.reset();
}

TEST(Box, PlacesReachPast32Bits)
{
    // Offsets and sizes are kept in 64 bits (48 packed, wider ones aside);
    // the 32-bit reads give the top of their range past it.
    struct Case {
        int64_t nOffset, nSize;
    } cases[] = {
        {0, 8},
        {5368709120LL, 4294967312LL},               // 5 GiB in, past 4 GiB long
        {140737488355327LL, 140737488355327LL},     // the largest packed values
        {16, ((int64_t)1 << 47) + 5},               // just past the packed range
        {16, (int64_t)1 << 60},                     // a hostile declared size
        {16, INT64_MAX},
    };
    CBoxTree tree;
    for (const Case& c : cases) {
        CBox& box = *NewBox(tree.GetRoot());
        box.SetOffset64(c.nOffset);
        box.SetSize64(c.nSize);
        EXPECT_EQ(box.GetOffset64(), c.nOffset);
        EXPECT_EQ(box.GetSize64(), c.nSize);
        EXPECT_EQ(box.GetSize(), c.nSize > INT32_MAX ? INT32_MAX : (int32_t)c.nSize);
        EXPECT_EQ(box.GetOffset(), c.nOffset > INT32_MAX ? INT32_MAX : (int32_t)c.nOffset);
        EXPECT_EQ(box.GetDeclaredSize(), (uint64_t)c.nSize);
        box.SetSize(-3);   // a narrow size replaces a wide one
        EXPECT_EQ(box.GetSize64(), -3);
        box.SetSize64(INT64_MIN + 1);   // and a wide one below zero reads back too
        EXPECT_EQ(box.GetSize64(), INT64_MIN + 1);
        EXPECT_EQ(box.GetSize(), INT32_MIN);
    }
}

TEST(Box, DeclaredSizesUpTo64BitsAreExact)
{
    // Past INT64_MAX the extent reads as its top; the declared value stays.
    struct Case {
        uint64_t nDeclared;
        int64_t nSize64;
    } cases[] = {
        {0, 0},
        {8, 8},
        {((uint64_t)1 << 47) - 1, ((int64_t)1 << 47) - 1},
        {(uint64_t)1 << 47, (int64_t)1 << 47},
        {(uint64_t)INT64_MAX, INT64_MAX},
        {(uint64_t)1 << 63, INT64_MAX},
        {UINT64_MAX - 1, INT64_MAX},
        {UINT64_MAX, INT64_MAX},
    };
    CBoxTree tree;
    for (const Case& c : cases) {
        CBox& box = *NewBox(tree.GetRoot());
        box.SetDeclaredSize(c.nDeclared);
        EXPECT_EQ(box.GetDeclaredSize(), c.nDeclared);
        EXPECT_EQ(box.GetSize64(), c.nSize64) << c.nDeclared;
        EXPECT_EQ(box.GetSize(), c.nSize64 > INT32_MAX ? INT32_MAX : (int32_t)c.nSize64);
        box.SetDeclaredSize(24);   // a narrow size replaces a wide one
        EXPECT_EQ(box.GetDeclaredSize(), 24u);
        EXPECT_EQ(box.GetSize64(), 24);
    }
}

TEST(Box, PathsAreFormedOnUseAndFollowTheIndex)
{
    auto pTree = MakeRoot(3);
    CBox* pRoot = pTree->GetRoot();
    CBox* pThird = pRoot->FindByPath("/2");
    for (int i = 0; i < 4; ++i) AddBox(pThird);
    CBox* pLast = pThird->FindByPath("/3");
    ASSERT_NE(pLast, nullptr);
    EXPECT_EQ(pLast->GetIndex(), 3);
    EXPECT_EQ(pLast->GetParent(), pThird);
    EXPECT_EQ(pLast->GetPath(), "/2/3");
    // A path set by hand is the base of its descendants' texts.
    CBox* pFirst = pRoot->GetFirstChild();
    pFirst->SetPath("/7");
    AddBox(pFirst);
    EXPECT_EQ(pFirst->GetFirstChild()->GetPath(), "/7/0");
    // A node asked for its path before it joins a parent is named anew.
    CBox* pLoose = NewBox(pRoot);
    EXPECT_EQ(pLoose->GetPath(), "");
    pThird->AddChild(pLoose);
    EXPECT_EQ(pLoose->GetPath(), "/2/4");
}

TEST(Box, ForEachBoxVisitsDepthFirstInOrder)
{
    auto pTree = MakeRoot(2);
    CBox* pRoot = pTree->GetRoot();
    AddBox(pRoot->GetFirstChild());
    std::string strOrder;
    ForEachBox(pRoot, [&](const CBox* b, int nDepth) {
        strOrder += "[" + b->GetPath() + ":" + std::to_string(nDepth) + "]";
    });
    EXPECT_EQ(strOrder, "[:0][/0:1][/0/0:2][/1:1]");
}
