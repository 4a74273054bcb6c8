// SPDX-License-Identifier: Apache-2.0
// The tree object and its arena: nodes only of classes that need no
// destructor, each node's tree found from the node, two trees side by side,
// a shared tree read from several threads, memory given back in order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "boxmodel/AudioSampleEntry.h"
#include "boxmodel/Box.h"
#include "boxmodel/BoxArena.h"
#include "boxmodel/BoxTree.h"
#include "boxmodel/ChunkOffsetBox.h"
#include "boxmodel/FullBox.h"
#include "boxmodel/H263SpecificBox.h"
#include "boxmodel/HandlerBox.h"
#include "boxmodel/MovieHeaderBox.h"
#include "boxmodel/SampleDescriptionBox.h"
#include "boxmodel/SampleSizeBox.h"
#include "boxmodel/SampleToChunkBox.h"
#include "boxmodel/UuidBox.h"
#include "boxmodel/VisualSampleEntry.h"
#include "tests/boxmodel/TreeFixture.h"

using fixture::AddBox;
using fixture::NewBox;

namespace {

// Node classes the arena must refuse: each owns something a destructor would free.
class CNamedBox : public CBox {
protected:
    ~CNamedBox() = default;

private:
    std::string m_strName;
};
class CListBox : public CFullBox {
protected:
    ~CListBox() = default;

private:
    std::vector<int> m_vec;
};
class CCountingBox : public CBox {
protected:
    ~CCountingBox() { ++s_nGone; }

private:
    static int s_nGone;
};
int CCountingBox::s_nGone = 0;
// One the arena takes: plain values only.
class CPlainValuesBox : public CFullBox {
protected:
    ~CPlainValuesBox() = default;

private:
    int64_t m_n = 0;
    char m_sz[8] = {0};
};

}  // namespace

// Every node class of the box model can be made; one that owns memory cannot
// (Make would not compile), nor anything that is not a node.
static_assert(kIsArenaNode<CBox>);
static_assert(kIsArenaNode<CFullBox> && kIsArenaNode<CMovieHeaderBox> && kIsArenaNode<CHandlerBox>);
static_assert(kIsArenaNode<CSampleDescriptionBox> && kIsArenaNode<CSampleSizeBox>);
static_assert(kIsArenaNode<CSampleToChunkBox> && kIsArenaNode<CChunkOffsetBox>);
static_assert(kIsArenaNode<CH263SpecificBox> && kIsArenaNode<CVisualSampleEntry> && kIsArenaNode<CAudioSampleEntry>);
static_assert(kIsArenaNode<CUuidBox>);
static_assert(kIsArenaNode<CPlainValuesBox>);
static_assert(!kIsArenaNode<CNamedBox>);
static_assert(!kIsArenaNode<CListBox>);
static_assert(!kIsArenaNode<CCountingBox>);
static_assert(!kIsArenaNode<std::string>);
static_assert(!kIsArenaNode<int>);
// Nothing outside the tree can destroy a node or make one on the heap.
static_assert(!std::is_destructible_v<CBox> && !std::is_destructible_v<CFullBox> && !std::is_destructible_v<CUuidBox>);

TEST(BoxTree, ANewTreeHasAPlainRootAlone)
{
    CBoxTree tree(EScanRules::Standard);
    const CBox* pRoot = tree.GetRoot();
    ASSERT_NE(pRoot, nullptr);
    EXPECT_EQ(typeid(*pRoot), typeid(CBox));
    EXPECT_STREQ(pRoot->GetType(), "");
    EXPECT_EQ(pRoot->GetChildCount(), 0);
    EXPECT_EQ(pRoot->GetParent(), nullptr);
    EXPECT_EQ(tree.GetBoxCount(), 0);
    EXPECT_EQ(tree.GetRules(), EScanRules::Standard);
    EXPECT_TRUE(tree.FollowsStandardRules());
    EXPECT_EQ(CBoxTree::Of(pRoot), &tree);
}

TEST(BoxTree, EveryNodeFindsItsTreeAcrossTheArenasBlocks)
{
    // 60,000 nodes of 56 to 72 bytes fill several of the arena's blocks.
    CBoxTree a, b;
    const unsigned char ext[16] = {1, 2, 3};
    std::vector<const CBox*> nodes;
    for (int i = 0; i < 30000; ++i) {
        nodes.push_back(a.GetArena().Make<CBox>());
        nodes.push_back(b.GetArena().Make<CUuidBox>(ext));
    }
    for (size_t i = 0; i < nodes.size(); ++i) ASSERT_EQ(CBoxTree::Of(nodes[i]), i % 2 ? &b : &a) << i;
    EXPECT_GT(b.GetArena().GetBytesInUse(), (size_t)2 << 20);
    EXPECT_EQ(static_cast<const CUuidBox*>(nodes[1])->GetExtendedType()[1], 2);
}

TEST(BoxTree, TwoTreesSideBySideKeepTheirOwnPathsAndSizes)
{
    // The same shape twice; what one tree keeps aside is not the other's.
    auto pFirst = std::make_unique<CBoxTree>();
    CBoxTree second;
    CBox* pLeafs[2] = {nullptr, nullptr};
    CBoxTree* trees[2] = {pFirst.get(), &second};
    for (int t = 0; t < 2; ++t) {
        CBox* pRoot = trees[t]->GetRoot();
        AddBox(pRoot, "ftyp");
        CBox* pMoov = AddBox(pRoot, "moov");
        AddBox(pMoov, "mvhd");
        pLeafs[t] = AddBox(pMoov, "trak");
        pLeafs[t]->SetDeclaredSize(((uint64_t)1 << 63) + (uint64_t)t);
        AddBox(pRoot, "mdat");   // in between, the other parent gets children
    }
    AddBox(pFirst->GetRoot()->FindByPath("/1"), "udta");
    EXPECT_EQ(pLeafs[0]->GetPath(), "/1/1");
    second.GetRoot()->FindByPath("/1")->SetPath("/9");
    EXPECT_EQ(pLeafs[1]->GetPath(), "/9/1");
    EXPECT_EQ(pFirst->GetRoot()->FindByPath("/1/2")->GetPath(), "/1/2");
    EXPECT_EQ(pLeafs[0]->GetDeclaredSize(), (uint64_t)1 << 63);
    EXPECT_EQ(pLeafs[1]->GetDeclaredSize(), ((uint64_t)1 << 63) + 1);
    // One tree goes; the other's nodes and what they keep aside stay.
    const std::string* pPath = &pLeafs[1]->GetPath();
    pFirst.reset();
    EXPECT_EQ(&pLeafs[1]->GetPath(), pPath);
    EXPECT_EQ(pLeafs[1]->GetPath(), "/9/1");
    EXPECT_EQ(pLeafs[1]->GetDeclaredSize(), ((uint64_t)1 << 63) + 1);
    EXPECT_EQ(second.GetRoot()->GetChildCount(), 3);
}

TEST(BoxTree, AddingInARowToOneParentAfterAnotherKeepsTheOrder)
{
    // The node given a child last is kept by each tree: interleaving two
    // parents, and two trees, must not mix up where a child goes.
    CBoxTree a, b;
    CBox* pA1 = AddBox(a.GetRoot(), "a1");
    CBox* pA2 = AddBox(a.GetRoot(), "a2");
    CBox* pB1 = AddBox(b.GetRoot(), "b1");
    for (int i = 0; i < 3; ++i) {
        AddBox(pA1, "x");
        AddBox(pB1, "y");
        AddBox(pA2, "z");
    }
    // A chain grown behind the parent's back is still walked to its end.
    pA1->GetFirstChild()->AppendSibling(NewBox(pA1, "tail"));
    AddBox(pA1, "last");
    std::string str;
    for (const CBox* p = pA1->GetFirstChild(); p; p = p->GetNextSibling()) str += std::string(p->GetType()) + " ";
    EXPECT_EQ(str, "x x x tail last ");
    EXPECT_EQ(pA2->GetChildCount(), 3);
    EXPECT_EQ(pB1->GetChildCount(), 3);
    // AppendSibling links, AddChild counts: the count bounds the look-up.
    EXPECT_EQ(pA1->GetChildCount(), 4);
    EXPECT_STREQ(a.GetRoot()->FindByPath("/0/3")->GetType(), "tail");
    EXPECT_EQ(pA1->FindByPath("/4"), nullptr);
}

TEST(BoxTree, AConstTreeIsReadFromSeveralThreadsAtOnce)
{
    // Paths are kept aside on first use, under the tree's lock; sizes kept
    // aside are only read.
    CBoxTree tree;
    std::vector<CBox*> leaves;
    for (int i = 0; i < 40; ++i) {
        CBox* pParent = AddBox(tree.GetRoot());
        for (int j = 0; j < 50; ++j) {
            CBox* p = AddBox(pParent);
            p->SetDeclaredSize(UINT64_MAX - (uint64_t)j);
            leaves.push_back(p);
        }
    }
    const CBoxTree& shared = tree;
    std::vector<std::thread> threads;
    std::vector<int> wrong(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (size_t k = 0; k < leaves.size(); ++k) {
                size_t i = (k * 7 + (size_t)t * 13) % leaves.size();
                const CBox* p = leaves[i];
                std::string strWant = "/" + std::to_string(i / 50) + "/" + std::to_string(i % 50);
                if (p->GetPath() != strWant) ++wrong[t];
                if (p->GetDeclaredSize() != UINT64_MAX - i % 50 || p->GetSize64() != INT64_MAX) ++wrong[t];
                if (shared.GetRoot()->FindByPath(strWant.c_str()) != p) ++wrong[t];
            }
        });
    }
    for (std::thread& th : threads) th.join();
    EXPECT_EQ(wrong, std::vector<int>(4, 0));
}

TEST(BoxArena, MemoryGivenBackIsUsedAgainInOrder)
{
    CBoxTree tree;
    CBoxArena& arena = tree.GetArena();
    size_t nStart = arena.GetBytesInUse();
    CBox* pA = arena.Make<CBox>();
    CBox* pB = arena.Make<CFullBox>();
    arena.Make<CBox>();
    EXPECT_EQ(arena.GetBytesInUse(), nStart + 3 * 56 + 8);   // a full box is 64 bytes
    arena.ReleaseFrom(pB);   // B and all after it
    EXPECT_EQ(arena.GetBytesInUse(), nStart + 56);
    EXPECT_EQ(static_cast<void*>(arena.Make<CBox>()), static_cast<void*>(pB));
    // Past a block's end and back: the block stays for what comes next.
    std::vector<CBox*> many;
    for (int i = 0; i < 40000; ++i) many.push_back(arena.Make<CBox>());
    size_t nPeak = arena.GetBytesInUse();
    arena.ReleaseFrom(many[1]);
    EXPECT_LT(arena.GetBytesInUse(), nStart + 4 * 56);
    for (int i = 1; i < 40000; ++i) ASSERT_EQ(arena.Make<CBox>(), many[(size_t)i]) << i;
    EXPECT_EQ(arena.GetBytesInUse(), nPeak);
    EXPECT_EQ(CBoxTree::Of(pA), &tree);
    EXPECT_EQ(CBoxTree::Of(many.back()), &tree);
}
