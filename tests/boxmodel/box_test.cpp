// SPDX-License-Identifier: Apache-2.0
// The box node: types, paths, children and look-up by path.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "boxmodel/Box.h"
#include "boxmodel/BoxWalk.h"

namespace {

// A root with nChildren plain children.
std::unique_ptr<CBox> MakeRoot(int nChildren)
{
    std::unique_ptr<CBox> pRoot(new CBox);
    for (int i = 0; i < nChildren; ++i) pRoot->AddChild(new CBox);
    return pRoot;
}

}  // namespace

TEST(Box, NewNode)
{
    CBox box;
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
    CBox box;
    box.SetType("moovXYZ");
    EXPECT_STREQ(box.GetType(), "moov");
    box.SetType(std::string("a\0bc", 4).c_str());
    EXPECT_STREQ(box.GetType(), "a");
    EXPECT_EQ(std::string(box.GetTypeBytes(), 4), std::string("a\0bc", 4));
}

TEST(Box, ChildrenAreNamedByIndex)
{
    auto pRoot = MakeRoot(3);
    CBox* pThird = pRoot->FindByPath("/2");
    ASSERT_NE(pThird, nullptr);
    pThird->AddChild(new CBox);
    pThird->AddChild(new CBox);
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
    auto pRoot = MakeRoot(1);
    pRoot->AddChild(nullptr);
    pRoot->GetFirstChild()->AppendSibling(nullptr);
    EXPECT_EQ(pRoot->GetChildCount(), 1);
    EXPECT_EQ(pRoot->GetFirstChild()->GetNextSibling(), nullptr);
}

TEST(Box, AppendSiblingGoesToTheEndOfTheChain)
{
    CBox* pFirst = new CBox;
    std::unique_ptr<CBox> pOwner(pFirst);
    CBox* pSecond = new CBox;
    CBox* pThird = new CBox;
    pFirst->AppendSibling(pSecond);
    pFirst->AppendSibling(pThird);
    EXPECT_EQ(pFirst->GetNextSibling(), pSecond);
    EXPECT_EQ(pSecond->GetNextSibling(), pThird);
}

TEST(Box, FindByPathReadsIndexesLikeAtoi)
{
    auto pRoot = MakeRoot(5);
    CBox* pSecond = pRoot->FindByPath("/1");
    pSecond->AddChild(new CBox);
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
    CBox leaf;
    EXPECT_EQ(leaf.FindByPath("/0"), nullptr);
    EXPECT_EQ(leaf.FindByPath("/-1"), nullptr);
}

TEST(Box, DestroyingTheRootReleasesLongAndDeepTrees)
{
    // Deep: a chain 200,000 levels down; long: 200,000 siblings. Both must be
    // freed without recursion (ASan reports leaks in the sanitizer build).
    std::unique_ptr<CBox> pDeep(new CBox);
    CBox* p = pDeep.get();
    for (int i = 0; i < 200000; ++i) {
        CBox* c = new CBox;
        p->AddChild(c);
        p = c;
    }
    EXPECT_EQ(CountDescendants(pDeep.get()), 200000);
    pDeep.reset();

    auto pWide = MakeRoot(200000);
    EXPECT_EQ(pWide->GetChildCount(), 200000);
    EXPECT_EQ(CountDescendants(pWide.get()), 200000);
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
    for (const Case& c : cases) {
        CBox box;
        box.SetOffset64(c.nOffset);
        box.SetSize64(c.nSize);
        EXPECT_EQ(box.GetOffset64(), c.nOffset);
        EXPECT_EQ(box.GetSize64(), c.nSize);
        EXPECT_EQ(box.GetSize(), c.nSize > INT32_MAX ? INT32_MAX : (int32_t)c.nSize);
        EXPECT_EQ(box.GetOffset(), c.nOffset > INT32_MAX ? INT32_MAX : (int32_t)c.nOffset);
        box.SetSize(-3);   // a narrow size replaces a wide one
        EXPECT_EQ(box.GetSize64(), -3);
    }
}

TEST(Box, PathsAreFormedOnUseAndFollowTheIndex)
{
    auto pRoot = MakeRoot(3);
    CBox* pThird = pRoot->FindByPath("/2");
    for (int i = 0; i < 4; ++i) pThird->AddChild(new CBox);
    CBox* pLast = pThird->FindByPath("/3");
    ASSERT_NE(pLast, nullptr);
    EXPECT_EQ(pLast->GetIndex(), 3);
    EXPECT_EQ(pLast->GetParent(), pThird);
    EXPECT_EQ(pLast->GetPath(), "/2/3");
    // A path set by hand is the base of its descendants' texts.
    CBox* pFirst = pRoot->GetFirstChild();
    pFirst->SetPath("/7");
    pFirst->AddChild(new CBox);
    EXPECT_EQ(pFirst->GetFirstChild()->GetPath(), "/7/0");
}

TEST(Box, ForEachBoxVisitsDepthFirstInOrder)
{
    auto pRoot = MakeRoot(2);
    pRoot->GetFirstChild()->AddChild(new CBox);
    std::string strOrder;
    ForEachBox(pRoot.get(), [&](const CBox* b, int nDepth) {
        strOrder += "[" + b->GetPath() + ":" + std::to_string(nDepth) + "]";
    });
    EXPECT_EQ(strOrder, "[:0][/0:1][/0/0:2][/1:1]");
}
