// SPDX-License-Identifier: Apache-2.0
// The scan: box headers level by level into a tree of nodes.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <stdexcept>
#include <string>

#include "boxmodel/Box.h"
#include "tests/boxmodel/BoxBuilder.h"
#include "boxmodel/BoxParser.h"
#include "boxmodel/BoxWalk.h"
#include "boxmodel/MemoryByteSource.h"
#include "boxmodel/ScanFile.h"

using namespace fixture;

namespace {

// Scans a byte string under the Own rules and keeps the source, the result and the root together
// for the checks. Members are initialised in declaration order: m_scan reads m_source, and m_pRoot
// and m_nCount come out of m_scan, so moving a declaration would use a member before it is built.
// The constructor dereferences pTree without a check, so the struct suits only inputs whose scan
// gives a tree.
struct CScan {
    explicit CScan(const std::string& strBytes)
        : m_source(strBytes), m_scan(ScanFile(m_source, EScanRules::Own)), m_pRoot(m_scan.pTree->GetRoot()),
          m_nCount(m_scan.pTree->GetBoxCount())
    {
    }
    // "type(children) type ..." of the whole tree, for compact expectations.
    static std::string Shape(const CBox* p)
    {
        // The node passed in is not named, only what lies below it, so a root without boxes gives
        // an empty string. It recurses once per level and is meant for shallow trees; the deep
        // nesting test below walks with a loop instead.
        std::string s;
        for (const CBox* c = p->GetFirstChild(); c; c = c->GetNextSibling()) {
            if (!s.empty()) s += ' ';
            s += c->GetType();
            if (c->GetFirstChild()) s += "(" + Shape(c) + ")";
        }
        return s;
    }
    std::string Shape() const { return Shape(m_pRoot); }

    CMemoryByteSource m_source;
    SCAN_RESULT m_scan;
    CBox* m_pRoot;
    int64_t m_nCount = 0;
};

}  // namespace

// Even with no bytes there is a root to ask. Its path is the empty string, and it is not part of
// the box count.
TEST(Scan, EmptyFileGivesRootOfSizeZero)
{
    CScan scan("");
    EXPECT_STREQ(scan.m_pRoot->GetType(), "root");
    EXPECT_EQ(scan.m_pRoot->GetSize(), 0);
    EXPECT_EQ(scan.m_pRoot->GetOffset(), 0);
    EXPECT_EQ(scan.m_pRoot->GetPath(), "");
    EXPECT_EQ(scan.m_pRoot->GetChildCount(), 0);
    EXPECT_EQ(scan.m_nCount, 0);
}

// A box is listed when its size is smaller than its parent's, even if it runs past the parent's
// end: the mdat at 8 with size 36 would end at 44 in a 40-byte file and is kept, while a 24-byte
// trak in a 24-byte moov is dropped. A size of 0 or below ends only the level it stands in;
// 0x80000000 counts as negative.
TEST(Scan, ShapesByTheSizeRules)
{
    struct Case {
        const char* pszName;
        std::string strBytes;
        const char* pszShape;
    } cases[] = {
        {"box as long as the file", Box("ftyp", Zeros(16)), ""},
        {"same box then an 8-byte box", Box("ftyp", Zeros(16)) + Box("free"), "ftyp free"},
        {"ftyp moov mdat", Box("ftyp", Zeros(16)) + Box("moov", Box("mvhd", Zeros(4)) + Box("trak")) + Box("mdat", Zeros(4)),
         "ftyp moov(mvhd trak) mdat"},
        {"size 0 ends the level", Box("ftyp") + Header(0, "free") + Box("mdat"), "ftyp"},
        {"negative size ends the level", Box("ftyp") + Header(0x80000000u, "free") + Box("mdat"), "ftyp"},
        {"box past the end of the file", Box("ftyp") + Header(36, "mdat") + Box("free") + Zeros(16), "ftyp mdat(free)"},
        {"inner level ends, outer goes on", Box("moov", Box("trak") + Header(0, "junk")) + Box("udta"), "moov(trak) udta"},
        {"nothing after moov's end is its child", Box("moov", Box("trak")) + Box("mdat"), "moov(trak) mdat"},
        {"truncated header", std::string("\x00\x00", 2), ""},
        {"child as large as its parent", Box("moov", Header(24, "trak") + Zeros(8)) + Box("free"), "moov free"},
    };
    for (const Case& c : cases) {
        CScan scan(c.strBytes);
        EXPECT_EQ(scan.Shape(), c.pszShape) << c.pszName;
        // The scan's own count must agree with a walk over the linked nodes, so a box counted but
        // not linked, or linked but not counted, shows up here.
        EXPECT_EQ(scan.m_nCount, CountDescendants(scan.m_pRoot)) << c.pszName;
    }
}

// The layout is ftyp 0 to 24, moov 24 to 52 (8 + 12 + 8), mvhd at 32, trak at 44 and mdat 52 to
// 64. Path steps are child indexes from 0, so "/1/1" is the second child of the second box.
TEST(Scan, OffsetsSizesAndPaths)
{
    CScan scan(Box("ftyp", Zeros(16)) + Box("moov", Box("mvhd", Zeros(4)) + Box("trak")) + Box("mdat", Zeros(4)));
    const CBox* pRoot = scan.m_pRoot;
    ASSERT_EQ(pRoot->GetChildCount(), 3);
    const CBox* pMoov = pRoot->FindByPath("/1");
    ASSERT_NE(pMoov, nullptr);
    EXPECT_STREQ(pMoov->GetType(), "moov");
    EXPECT_EQ(pMoov->GetOffset(), 24);
    EXPECT_EQ(pMoov->GetSize(), 28);
    EXPECT_EQ(pMoov->GetPath(), "/1");
    const CBox* pTrak = pRoot->FindByPath("/1/1");
    ASSERT_NE(pTrak, nullptr);
    EXPECT_STREQ(pTrak->GetType(), "trak");
    EXPECT_EQ(pTrak->GetOffset(), 44);
    EXPECT_EQ(pTrak->GetPath(), "/1/1");
    EXPECT_EQ(pRoot->FindByPath("/2")->GetOffset(), 52);
    EXPECT_EQ(pRoot->GetSize(), 64);
    EXPECT_EQ(scan.m_nCount, 5);
}

TEST(Scan, SizeOneIsListedWithoutChildren)
{
    // Size 1 at 0; the next header is read at 1: 00 00 01 10 is 272, type "free".
    std::string bytes = U32(1) + "\x10" "free";
    // At 300 bytes the file is longer than the 272-byte box, which is therefore listed. That box
    // ends at 273, where the zeros read as size 0 and end the level.
    bytes.resize(300, '\0');
    CScan scan(bytes);
    ASSERT_EQ(scan.m_pRoot->GetChildCount(), 2);
    const CBox* pFirst = scan.m_pRoot->GetFirstChild();
    EXPECT_EQ(pFirst->GetSize(), 1);
    // The literal is split because a hex escape takes in every hex digit after it, and the f of
    // "fre" is one.
    EXPECT_STREQ(pFirst->GetType(), "\x10" "fre");
    EXPECT_EQ(pFirst->GetChildCount(), 0);
    const CBox* pSecond = pFirst->GetNextSibling();
    EXPECT_EQ(pSecond->GetOffset(), 1);
    EXPECT_EQ(pSecond->GetSize(), 272);
    EXPECT_STREQ(pSecond->GetType(), "free");
}

TEST(Scan, TypeBytesAreKeptAsRead)
{
    std::string strType("a\0bc", 4);
    CScan scan(Box(strType) + Box("\xff\x01xy"));
    ASSERT_EQ(scan.m_pRoot->GetChildCount(), 2);
    // GetType() is compared as a C string, which ends at the zero byte; only the four raw bytes
    // show that "bc" was kept.
    EXPECT_STREQ(scan.m_pRoot->GetFirstChild()->GetType(), "a");
    EXPECT_EQ(std::string(scan.m_pRoot->GetFirstChild()->GetTypeBytes(), 4), strType);
    EXPECT_STREQ(scan.m_pRoot->FindByPath("/1")->GetType(), "\xff\x01xy");
}

TEST(Scan, PayloadOfUnknownBoxesIsReadAsBoxes)
{
    // A plain box looks for children right after its header.
    CScan scan(Box("mdat", Box("abcd") + Box("efgh")) + Box("free"));
    EXPECT_EQ(scan.Shape(), "mdat(abcd efgh) free");
}

TEST(Scan, DeepNestingDoesNotExhaustTheStack)
{
    const int kDepth = 100000;
    std::string bytes;
    bytes.reserve((size_t)kDepth * 8 + 8);
    // Each box holds all the later ones: sizes run from 800,000 down to 8, so the innermost is a
    // bare header.
    for (int i = 0; i < kDepth; ++i) bytes += Header((uint32_t)((kDepth - i) * 8), "nest");
    CScan scan(bytes + Zeros(8));   // the file is longer than its outermost box
    EXPECT_EQ(scan.m_nCount, kDepth);
    const CBox* p = scan.m_pRoot;
    int nDepth = 0;
    while (p->GetFirstChild()) {
        p = p->GetFirstChild();
        ++nDepth;
    }
    EXPECT_EQ(nDepth, kDepth);
    EXPECT_EQ(p->GetSize(), 8);
    // The deepest path names the deepest node again.
    EXPECT_EQ(scan.m_pRoot->FindByPath(p->GetPath().c_str()), p);
    // Each level adds the two characters "/0".
    EXPECT_EQ(p->GetPath().size(), (size_t)kDepth * 2);
}

TEST(Scan, WideLevel)
{
    const int kBoxes = 200000;
    std::string inner;
    inner.reserve((size_t)kBoxes * 8);
    for (int i = 0; i < kBoxes; ++i) inner += Box("free");
    CScan scan(Box("moov", inner) + Box("mdat"));
    const CBox* pMoov = scan.m_pRoot->GetFirstChild();
    EXPECT_EQ(pMoov->GetChildCount(), kBoxes);
    EXPECT_EQ(scan.m_nCount, kBoxes + 2);
    // Indexes start at 0, so the last of 200,000 children is 199999, at offset 8 + 199,999 * 8 =
    // 1,600,000.
    const CBox* pLast = scan.m_pRoot->FindByPath("/0/199999");
    ASSERT_NE(pLast, nullptr);
    EXPECT_EQ(pLast->GetOffset(), 8 + (kBoxes - 1) * 8);
}

TEST(Scan, CreateBoxWithNoRowGivesPlainBox)
{
    CMemoryByteSource source("", 0);
    CBoxParser parser(&source);
    CBoxTree tree;
    CBox* p = parser.CreateBox("zzzz", tree.GetArena());
    EXPECT_STREQ(p->GetType(), "");
    EXPECT_EQ(p->GetSize(), 0);
    // Comparing the dynamic type's name accepts CBox alone; a cast would let a derived class
    // through as well.
    EXPECT_EQ(std::string(typeid(*p).name()), std::string(typeid(CBox).name()));
}

namespace {

// A source whose reads fail once the scan has gone some way.
class CFailingSource final : public CReaderByteSource {
public:
    CFailingSource(std::string str, int nReadsBeforeFailure) : m_inner(std::move(str)), m_nLeft(nReadsBeforeFailure) {}
    uint32_t ReadAt(int64_t nPos, void* p, uint32_t n) override
    {
        // With n reads allowed, reads 1 to n succeed and the next one throws, as do those after
        // it; 0 fails the very first read.
        if (m_nLeft-- <= 0) throw std::runtime_error("read failed");
        // Counted after the throw, so it holds only the reads that went through.
        ++m_nReads;
        return m_inner.ReadAt(nPos, p, n);
    }
    int64_t GetSize() const override { return m_inner.GetSize(); }
    int m_nReads = 0;

private:
    CMemoryByteSource m_inner;
    int m_nLeft;
};

}  // namespace

TEST(Scan, AFailingReadEndsTheScanWithoutLeaks)
{
    // The sanitizer build reports any node left behind.
    std::string bytes = Box("moov", Box("trak", Box("tkhd")) + Box("udta")) + Box("mdat");
    CFailingSource whole(bytes, INT32_MAX);
    ASSERT_TRUE(ScanFile(whole, EScanRules::Own).Succeeded());
    ASSERT_GE(whole.m_nReads, 6);   // a header each, and a field of tkhd
    // The complete scan gives the number of reads, and each of them is then made the failing one
    // in turn. The bound is exclusive because a source allowed all m_nReads reads would not fail.
    // The exception must come out of ScanFile itself, not as a failure code in the result.
    for (int nReads = 0; nReads < whole.m_nReads; ++nReads) {
        CFailingSource source(bytes, nReads);
        EXPECT_THROW(ScanFile(source, EScanRules::Own), std::runtime_error) << nReads;
    }
}
