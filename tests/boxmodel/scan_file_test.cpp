// SPDX-License-Identifier: Apache-2.0
// The one scan entry point: what can fail on the way and what comes back,
// a table left out beside a whole tree, and the streamed scan, which hears of
// exactly the boxes a tree scan keeps while keeping only the path to them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <new>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "boxmodel/Box.h"
#include "boxmodel/BoxArena.h"
#include "boxmodel/BoxTree.h"
#include "boxmodel/BoxWalk.h"
#include "boxmodel/FileByteSource.h"
#include "boxmodel/MemoryByteSource.h"
#include "boxmodel/ScanFile.h"
#include "boxmodel/ScanProgress.h"
#include "boxmodel/ScanWalk.h"
#include "tests/boxmodel/BoxBuilder.h"
#include "tests/boxmodel/HugeTable.h"
#include "tests/boxmodel/MultiplyingFile.h"
#include "tests/boxmodel/TempFile.h"

using namespace fixture;

namespace {

std::string U64(uint64_t n) { return U32((uint32_t)(n >> 32)) + U32((uint32_t)n); }

// Bytes in memory that can say what a file says: a length of its own, a
// failed read, a length that changed, memory that ran out.
class CFakeFile final : public CReaderByteSource {
public:
    explicit CFakeFile(std::string str) : m_inner(std::move(str)), m_nSize(m_inner.GetSize()), m_nNow(m_nSize) {}
    uint32_t ReadAt(int64_t nPos, void* p, uint32_t n) override
    {
        ++m_nReads;
        if (m_bNoMemory) throw std::bad_alloc();
        return m_inner.ReadAt(nPos, p, n);
    }
    int64_t GetSize() const override { return m_nSize; }
    bool HasReadError() const override { return !m_strError.empty(); }
    std::string GetReadError() const override { return m_strError; }
    int64_t GetLengthNow() const override { return m_nNow; }

    CMemoryByteSource m_inner;
    int64_t m_nSize;
    int64_t m_nNow;
    std::string m_strError;
    bool m_bNoMemory = false;
    int m_nReads = 0;
};

const std::string kFile = Box("moov", Box("trak") + Box("udta")) + Box("mdat", Zeros(8));

}  // namespace

TEST(ScanFile, AGoodFileGivesItsTreeUnderEitherRules)
{
    for (EScanRules eRules : {EScanRules::Own, EScanRules::Standard}) {
        CFakeFile file(kFile);
        SCAN_RESULT scan = ScanFile(file, eRules);
        ASSERT_TRUE(scan.Succeeded());
        ASSERT_NE(scan.pTree, nullptr);
        EXPECT_EQ(scan.pTree->GetRules(), eRules);
        EXPECT_EQ(scan.pTree->GetBoxCount(), 4);
        EXPECT_EQ(CountDescendants(scan.pTree->GetRoot()), 4);
        EXPECT_STREQ(scan.pTree->GetRoot()->GetType(), "root");
        EXPECT_EQ(scan.pTree->GetRoot()->GetSize64(), (int64_t)kFile.size());
        EXPECT_EQ(scan.nLength, (int64_t)kFile.size());
        EXPECT_FALSE(scan.bTableLeftOut);
        // Only the own rules keep a sample-table record (one made on the first box).
        EXPECT_EQ(scan.pSampleInfo != nullptr, eRules == EScanRules::Own);
    }
}

TEST(ScanFile, EachFailureComesBackTypedWithItsNumbersAndNoTree)
{
    struct Case {
        const char* pszName;
        void (*fnSpoil)(CFakeFile&, SCAN_OPTIONS&);
        EScanRules eRules;
        EScanFailure eFailure;
        int64_t nLength, nLengthNow;
    } cases[] = {
        {"a read failed", [](CFakeFile& f, SCAN_OPTIONS&) { f.m_strError = "Input/output error"; }, EScanRules::Own,
         EScanFailure::CannotRead, 40, -1},
        {"it shrank", [](CFakeFile& f, SCAN_OPTIONS&) { f.m_nNow = 20; }, EScanRules::Standard,
         EScanFailure::ChangedWhileRead, 40, 20},
        {"it grew", [](CFakeFile& f, SCAN_OPTIONS&) { f.m_nNow = 4096; }, EScanRules::Own,
         EScanFailure::ChangedWhileRead, 40, 4096},
        {"it changed before the reader looked",
         [](CFakeFile&, SCAN_OPTIONS& o) { o.nOpenedLength = 124; }, EScanRules::Own, EScanFailure::ChangedWhileRead,
         124, 40},
        {"memory ran out", [](CFakeFile& f, SCAN_OPTIONS&) { f.m_bNoMemory = true; }, EScanRules::Standard,
         EScanFailure::OutOfMemory, 40, -1},
        {"too large for the own rules", [](CFakeFile& f, SCAN_OPTIONS&) { f.m_nSize = f.m_nNow = (int64_t)3 << 30; },
         EScanRules::Own, EScanFailure::TooLarge, (int64_t)3 << 30, -1},
    };
    for (const Case& c : cases) {
        CFakeFile file(kFile);
        SCAN_OPTIONS options;
        c.fnSpoil(file, options);
        SCAN_RESULT scan = ScanFile(file, c.eRules, nullptr, options);
        EXPECT_EQ(scan.eFailure, c.eFailure) << c.pszName;
        EXPECT_FALSE(scan.Succeeded()) << c.pszName;
        EXPECT_EQ(scan.pTree, nullptr) << c.pszName;
        EXPECT_EQ(scan.pSampleInfo, nullptr) << c.pszName;
        EXPECT_EQ(scan.nLength, c.nLength) << c.pszName;
        EXPECT_EQ(scan.nLengthNow, c.nLengthNow) << c.pszName;
        if (c.eFailure == EScanFailure::CannotRead) {
            EXPECT_EQ(scan.strReadError, "Input/output error");
        }
        if (c.eFailure == EScanFailure::TooLarge) {
            EXPECT_EQ(scan.nLimit, INT32_MAX);
            EXPECT_EQ(file.m_nReads, 0);   // refused before a byte is read
        }
    }
    // The standard rules take a file of any length.
    CFakeFile big(kFile);
    big.m_nSize = big.m_nNow = (int64_t)3 << 30;
    SCAN_RESULT scan = ScanFile(big, EScanRules::Standard);
    EXPECT_TRUE(scan.Succeeded());
    EXPECT_EQ(scan.nLimit, INT64_MAX);
}

TEST(ScanFile, AStopIsACancellationWithoutATree)
{
    struct CStop final : CScanProgress {
        bool OnScanProgress(int64_t, int64_t) override { return false; }
    } stop;
    std::string strMany;
    for (int i = 0; i < 3 * (int)CScanWalk::kBoxesPerReport; ++i) strMany += Box("free");
    for (EScanRules eRules : {EScanRules::Own, EScanRules::Standard}) {
        CFakeFile file(strMany);
        SCAN_RESULT scan = ScanFile(file, eRules, &stop);
        EXPECT_EQ(scan.eFailure, EScanFailure::Cancelled);
        EXPECT_EQ(scan.pTree, nullptr);
    }
}

#if !defined(__SANITIZE_ADDRESS__)   // a memory limit leaves the sanitizer no room
TEST(ScanFile, ATableLeftOutIsANoteBesideAWholeTree)
{
    // A sparse file just under 2 GiB whose stco claims entries to its end: 2 GB
    // of table, which this process, limited for the scan, cannot keep. The
    // tree is whole; the record keeps the count without the table.
    CHugeTableFile file;
    ASSERT_TRUE(file.m_bMade);
    const uint32_t nEntries = CHugeTableFile::kEntries;
    CFileByteSource source;
    ASSERT_TRUE(source.Open(file.m_strPath));

    CMemoryLimit limit;
    ASSERT_TRUE(limit.m_bSet);
    SCAN_RESULT scan = ScanFile(source, EScanRules::Own);
    ASSERT_TRUE(limit.Lift());

    ASSERT_TRUE(scan.Succeeded());
    EXPECT_TRUE(scan.bTableLeftOut);
    ASSERT_NE(scan.pTree, nullptr);
    EXPECT_EQ(scan.pTree->GetBoxCount(), 3);
    EXPECT_STREQ(scan.pTree->GetRoot()->FindByPath("/1")->GetType(), "stco");
    ASSERT_NE(scan.pSampleInfo, nullptr);
    EXPECT_EQ(scan.pSampleInfo->GetChunkCount(), (int32_t)nEntries);
    EXPECT_TRUE(scan.pSampleInfo->GetChunkOffsetTable().empty());
}
#endif

namespace {

// One line per box as a walk meets it: depth, index, type, place, child count.
std::string Step(const CBox* p, int nDepth, int32_t nIndex)
{
    return std::to_string(nDepth) + ":" + std::to_string(nIndex) + " " + std::string(p->GetTypeBytes(), 4) + " " +
           std::to_string(p->GetOffset64()) + "+" + std::to_string(p->GetDeclaredSize()) + " d" +
           std::to_string((int)p->GetDamage());
}

// The steps a streamed scan reports, each with its child count once known,
// and how much was alive at most while it ran.
class CStepSink final : public CScanSink {
public:
    // With m_bCountsAhead, each box's child count as told before the box
    // must be the count its children come to.
    bool WantsChildCounts() const override { return m_bCountsAhead; }
    void OnChildCount(const CBox*, int32_t nChildren) override { m_nAhead = nChildren; }
    void OnEnterBox(const CBox* pBox, int nDepth, int32_t nIndex) override
    {
        m_ahead.push_back(m_nAhead);
        m_nAhead = -1;
        // The parent chain is in place, as deep as the depth says.
        int nChain = 0;
        for (const CBox* p = pBox->GetParent(); p; p = p->GetParent()) ++nChain;
        if (nChain != nDepth) ++m_nBadChains;
        if (nDepth + 1 > m_nMaxAlive) m_nMaxAlive = nDepth + 1;
        size_t nBytes = CBoxArena::Of(pBox)->GetBytesInUse();
        if (nBytes > m_nMaxBytes) m_nMaxBytes = nBytes;
        m_open.push_back(m_steps.size());
        m_steps.push_back(Step(pBox, nDepth, nIndex));
    }
    void OnLeaveBox(const CBox* pBox, int nDepth) override
    {
        if (m_open.empty() || m_steps[m_open.back()].compare(0, std::to_string(nDepth).size() + 1,
                                                               std::to_string(nDepth) + ":") != 0)
            ++m_nBadChains;
        m_steps[m_open.back()] += " c" + std::to_string(pBox->GetChildCount());
        if (m_bCountsAhead && m_ahead[m_open.back()] != pBox->GetChildCount()) ++m_nWrongCounts;
        m_open.pop_back();
    }
    bool m_bCountsAhead = false;
    int32_t m_nAhead = -1;
    std::vector<int32_t> m_ahead;
    int m_nWrongCounts = 0;
    std::vector<std::string> m_steps;
    std::vector<size_t> m_open;
    int m_nBadChains = 0;
    int m_nMaxAlive = 0;
    size_t m_nMaxBytes = 0;
};

std::vector<std::string> TreeSteps(const CBox* pRoot)
{
    std::vector<std::string> steps;
    WalkBoxTree(
        pRoot,
        [&](const CBox* p, int nDepth, int32_t nIndex) {
            steps.push_back(Step(p, nDepth, nIndex) + " c" + std::to_string(p->GetChildCount()));
        },
        [](const CBox*, int) {});
    return steps;
}

// Streams the bytes and scans them into a tree; both must tell the same.
void ExpectSameBoxes(const std::string& strName, const std::string& strBytes, CStepSink* pSink = nullptr)
{
    for (EScanRules eRules : {EScanRules::Own, EScanRules::Standard})
    for (bool bCountsAhead : {false, true}) {
        SCOPED_TRACE(strName + (eRules == EScanRules::Own ? " (own rules)" : " (standard rules)") +
                     (bCountsAhead ? ", child counts ahead" : ""));
        CMemoryByteSource treeSource(strBytes), streamSource(strBytes);
        SCAN_RESULT tree = ScanFile(treeSource, eRules);
        CStepSink local;
        CStepSink& sink = pSink && eRules == EScanRules::Own && !bCountsAhead ? *pSink : local;
        sink.m_bCountsAhead = bCountsAhead;
        SCAN_RESULT stream = StreamFile(streamSource, eRules, sink);
        ASSERT_TRUE(tree.Succeeded());
        ASSERT_TRUE(stream.Succeeded());
        std::vector<std::string> want = TreeSteps(tree.pTree->GetRoot());
        ASSERT_EQ(sink.m_steps.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) ASSERT_EQ(sink.m_steps[i], want[i]) << "box " << i;
        EXPECT_TRUE(sink.m_open.empty());
        EXPECT_EQ(sink.m_nBadChains, 0);
        EXPECT_EQ(sink.m_nWrongCounts, 0);
        EXPECT_EQ(stream.pTree->GetBoxCount(), tree.pTree->GetBoxCount());
        EXPECT_EQ(stream.nCutLevels, tree.nCutLevels);   // the same notes
        EXPECT_EQ(stream.nFirstCutOffset, tree.nFirstCutOffset);
        // The root stays, with its count; nothing below it does.
        EXPECT_EQ(stream.pTree->GetRoot()->GetChildCount(), tree.pTree->GetRoot()->GetChildCount());
        EXPECT_EQ(stream.pTree->GetRoot()->GetFirstChild(), nullptr);
    }
}

std::vector<std::string> SampleFiles()
{
    std::vector<std::string> names;
    for (const char* pszFolder : {"", "/iso", "/index"}) {
        std::string strFolder = std::string(TESSERY_SAMPLES_DIR) + pszFolder;
        if (DIR* d = opendir(strFolder.c_str())) {
            while (dirent* e = readdir(d)) {
                std::string strName = e->d_name;
                if (e->d_type == DT_REG && strName.find(".sh") == std::string::npos) names.push_back(strFolder + "/" + strName);
            }
            closedir(d);
        }
    }
    return names;
}

std::string ReadAll(const std::string& strPath)
{
    std::string str;
    if (FILE* f = std::fopen(strPath.c_str(), "rb")) {
        char buf[65536];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) str.append(buf, n);
        std::fclose(f);
    }
    return str;
}

}  // namespace

TEST(StreamFile, HearsOfExactlyTheBoxesOfTheSamples)
{
    std::vector<std::string> files = SampleFiles();
    ASSERT_GE(files.size(), 15u);
    for (const std::string& strPath : files) {
        std::string strBytes = ReadAll(strPath);
        ASSERT_FALSE(strBytes.empty()) << strPath;
        ExpectSameBoxes(strPath, strBytes);
        ExpectSameBoxes(strPath + ", cut in half", strBytes.substr(0, strBytes.size() / 2));
    }
}

TEST(StreamFile, HearsOfExactlyTheBoxesOfCraftedFiles)
{
    std::string strWide;
    for (int i = 0; i < 5000; ++i) strWide += Box(i % 2 ? "free" : "skip");
    std::string strDeep;
    const int kDepth = 3000;
    for (int i = 0; i < kDepth; ++i) strDeep += Header((uint32_t)((kDepth - i) * 8), "moov");
    struct Case {
        const char* pszName;
        std::string strBytes;
    } cases[] = {
        {"empty", ""},
        {"wide", Box("moov", strWide) + Box("mdat")},
        {"deep", strDeep + Zeros(8)},
        {"damaged", Box("moov", Box("trak") + Header(4, "junk") + Box("udta")) + Header(100, "mdat") + Zeros(8)},
        {"size zero", Box("ftyp") + Header(0, "free") + Box("mdat")},
        {"sizes past 2^63", Box("moov", Header(1, "mdat") + U64(~0ull) + Zeros(8)) + Box("free")},
        {"not boxes", std::string(300, '\x7f')},
        {"boxes past their parent", Header(32, "aaaa") + Header(28, "bbbb") + Box("cccc") + Header(12, "dddd") +
                                        Box("eeee") + Box("ffff")},
        {"built to multiply boxes", MakeMultiplyingFile(400)},
        // xxxx runs past pppp, and its children end early; the box made where
        // it was (a streamed scan makes zzzz there) owes nothing to it.
        {"a cut level that ends early",
         Header(200, "pppp") + Header(100, "kkkk") + Zeros(92) + Header(199, "xxxx") + Zeros(84) +
             Header(60, "yyyy") + Header(24, "zzzz") + Header(16, "wwww") + Zeros(8) + Box("vvvv") + Zeros(20) +
             Box("ffff")},
    };
    for (const Case& c : cases) ExpectSameBoxes(c.pszName, c.strBytes);
}

TEST(StreamFile, KeepsOnlyThePathToTheBoxBeingScanned)
{
    // Wide: 200,000 boxes alive one at a time beside their parent and the
    // root. Deep: as many alive as the file is deep, no more.
    std::string strWide;
    for (int i = 0; i < 200000; ++i) strWide += Box("free");
    CStepSink wide;
    ExpectSameBoxes("wide", Box("moov", strWide) + Box("mdat"), &wide);
    EXPECT_EQ(wide.m_steps.size(), 200003u);
    EXPECT_EQ(wide.m_nMaxAlive, 3);
    EXPECT_LE(wide.m_nMaxBytes, 3u * 64);

    const int kDepth = 20000;
    std::string strDeep;
    for (int i = 0; i < kDepth; ++i) strDeep += Header((uint32_t)((kDepth - i) * 8), "moov");
    CStepSink deep;
    ExpectSameBoxes("deep", strDeep + Zeros(8), &deep);
    EXPECT_EQ(deep.m_nMaxAlive, kDepth + 1);
    EXPECT_LE(deep.m_nMaxBytes, (size_t)(kDepth + 1) * 64 + 64 * 1024);
}

TEST(StreamFile, FailsAsTheTreeScanDoes)
{
    CStepSink sink;
    CFakeFile file(kFile);
    file.m_nNow = 12;
    SCAN_RESULT scan = StreamFile(file, EScanRules::Own, sink);
    EXPECT_EQ(scan.eFailure, EScanFailure::ChangedWhileRead);
    EXPECT_EQ(scan.pTree, nullptr);
    EXPECT_EQ(sink.m_steps.size(), 5u);   // told when the sink had heard every box
    CFakeFile big(kFile);
    big.m_nSize = big.m_nNow = (int64_t)1 << 32;
    CStepSink none;
    EXPECT_EQ(StreamFile(big, EScanRules::Own, none).eFailure, EScanFailure::TooLarge);
    EXPECT_TRUE(none.m_steps.empty());
}

TEST(ScanFile, ScansRunSideBySideOnThreads)
{
    // Nothing of a scan is shared: four threads scan the samples at once,
    // each under both rules, and find what one scan alone finds.
    std::vector<std::string> files = SampleFiles();
    std::vector<std::string> bytes;
    std::vector<std::vector<std::string>> want;
    for (const std::string& strPath : files) {
        bytes.push_back(ReadAll(strPath));
        for (EScanRules eRules : {EScanRules::Own, EScanRules::Standard}) {
            CMemoryByteSource source(bytes.back());
            want.push_back(TreeSteps(ScanFile(source, eRules).pTree->GetRoot()));
        }
    }
    std::vector<int> wrong(4, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int nRound = 0; nRound < 5; ++nRound) {
                for (size_t i = 0; i < bytes.size(); ++i) {
                    size_t k = (i + (size_t)t) % bytes.size();
                    for (int r = 0; r < 2; ++r) {
                        CMemoryByteSource source(bytes[k]);
                        SCAN_RESULT scan = ScanFile(source, r ? EScanRules::Standard : EScanRules::Own);
                        if (!scan.Succeeded() || TreeSteps(scan.pTree->GetRoot()) != want[k * 2 + (size_t)r]) ++wrong[t];
                    }
                }
            }
        });
    }
    for (std::thread& th : threads) th.join();
    EXPECT_EQ(wrong, std::vector<int>(4, 0));
}
