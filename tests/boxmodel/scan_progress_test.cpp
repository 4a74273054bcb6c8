// SPDX-License-Identifier: Apache-2.0
// A scan's progress: both rule sets report how far they have got every so
// many boxes or bytes, and a sink that says stop ends the scan.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "boxmodel/Box.h"
#include "tests/boxmodel/BoxBuilder.h"
#include "boxmodel/BoxParser.h"
#include "boxmodel/MemoryByteSource.h"
#include "boxmodel/ScanProgress.h"
#include "boxmodel/ScanFile.h"
#include "boxmodel/ScanWalk.h"

using namespace fixture;

namespace {

// Records the reports; answers stop at report number m_nStopAt (from 1).
class CRecordingSink final : public CScanProgress {
public:
    bool OnScanProgress(int64_t nPos, int64_t nEnd) override
    {
        m_reports.emplace_back(nPos, nEnd);
        return (int)m_reports.size() != m_nStopAt;
    }
    std::vector<std::pair<int64_t, int64_t>> m_reports;
    int m_nStopAt = 0;
};

// Zero bytes of any length with a few box headers placed in them.
class CSparseSource final : public CReaderByteSource {
public:
    explicit CSparseSource(int64_t nSize) : m_nSize(nSize) {}
    void Place(int64_t nPos, const std::string& str) { m_placed[nPos] = str; }

    uint32_t ReadAt(int64_t nPosition, void* pBuffer, uint32_t nCount) override
    {
        if (nPosition < 0 || nPosition >= m_nSize) return 0;
        uint32_t n = (uint32_t)std::min<int64_t>(nCount, m_nSize - nPosition);
        char* p = (char*)pBuffer;
        std::fill(p, p + n, 0);
        for (const auto& [nAt, str] : m_placed)
            for (size_t i = 0; i < str.size(); ++i)
                if (nAt + (int64_t)i >= nPosition && nAt + (int64_t)i < nPosition + n) p[nAt + i - nPosition] = str[i];
        return n;
    }
    int64_t GetSize() const override { return m_nSize; }

private:
    int64_t m_nSize;
    std::map<int64_t, std::string> m_placed;
};

enum class ERules { Own, Standard };

// The whole file scanned under one rule set with the sink; the count of boxes.
SCAN_RESULT ScanWith(ERules eRules, CReaderByteSource* pSource, CScanProgress* pSink, int64_t* pnCount)
{
    SCAN_RESULT scan = ScanFile(*pSource, eRules == ERules::Own ? EScanRules::Own : EScanRules::Standard, pSink);
    *pnCount = scan.pTree ? scan.pTree->GetBoxCount() : -1;
    return scan;
}

std::string EightByteBoxes(int64_t n)
{
    std::string str;
    for (int64_t i = 0; i < n; ++i) str += Box("free");
    return str;
}

class ScanProgress : public ::testing::TestWithParam<ERules> {};

}  // namespace

TEST_P(ScanProgress, ReportsEveryFewThousandBoxesWithTheFileLength)
{
    const int64_t k = CScanWalk::kBoxesPerReport;
    struct Case {
        int64_t nBoxes;
        size_t nReports;   // one after each full round of boxes that has more behind it
    };
    for (const Case& c : {Case{2, 0}, Case{k, 0}, Case{k + 1, 1}, Case{3 * k + 5, 3}}) {
        SCOPED_TRACE(c.nBoxes);
        CMemoryByteSource source(EightByteBoxes(c.nBoxes));
        CRecordingSink sink;
        int64_t nCount = 0;
        SCAN_RESULT scan = ScanWith(GetParam(), &source, &sink, &nCount);
        EXPECT_EQ(nCount, c.nBoxes);   // reporting changes nothing in the tree
        ASSERT_EQ(sink.m_reports.size(), c.nReports);
        for (size_t i = 0; i < sink.m_reports.size(); ++i) {
            EXPECT_EQ(sink.m_reports[i].first, (int64_t)(i + 1) * k * 8);
            EXPECT_EQ(sink.m_reports[i].second, c.nBoxes * 8);
        }
    }
}

TEST_P(ScanProgress, ReportsTheFileLengthFromInsideABox)
{
    const int64_t k = CScanWalk::kBoxesPerReport;
    std::string strFile = Box("moov", EightByteBoxes(k + 1)) + Box("free");
    CMemoryByteSource source(strFile);
    CRecordingSink sink;
    int64_t nCount = 0;
    SCAN_RESULT scan = ScanWith(GetParam(), &source, &sink, &nCount);
    EXPECT_EQ(nCount, k + 3);
    // moov and k - 1 of its children make the round; the next child is where it stands.
    EXPECT_EQ(sink.m_reports, (std::vector<std::pair<int64_t, int64_t>>{{8 + (k - 1) * 8, (int64_t)strFile.size()}}));
}

TEST_P(ScanProgress, ReportsLongStridesThroughTheFileByBytes)
{
    // Three boxes, each longer than the stride, with nothing inside.
    const int64_t nBox = CScanWalk::kBytesPerReport + 8;
    CSparseSource source(3 * nBox);
    for (int i = 0; i < 3; ++i) source.Place(i * nBox, Header((uint32_t)nBox, "free"));
    CRecordingSink sink;
    int64_t nCount = 0;
    SCAN_RESULT scan = ScanWith(GetParam(), &source, &sink, &nCount);
    EXPECT_EQ(nCount, 3);
    EXPECT_EQ(sink.m_reports,
              (std::vector<std::pair<int64_t, int64_t>>{{nBox, 3 * nBox}, {2 * nBox, 3 * nBox}}));
}

TEST_P(ScanProgress, AStopEndsTheScanWithItsCancellation)
{
    const int64_t k = CScanWalk::kBoxesPerReport;
    CMemoryByteSource source(EightByteBoxes(3 * k + 5));
    CRecordingSink sink;
    sink.m_nStopAt = 2;
    int64_t nCount = 0;
    // The tree made so far goes (the sanitizer build sees leaks): no tree, the stop said.
    SCAN_RESULT scan = ScanWith(GetParam(), &source, &sink, &nCount);
    EXPECT_EQ(scan.eFailure, EScanFailure::Cancelled);
    EXPECT_EQ(scan.pTree, nullptr);
    EXPECT_EQ(sink.m_reports.size(), 2u);   // nothing was scanned after the stop
}

INSTANTIATE_TEST_SUITE_P(Rules, ScanProgress, ::testing::Values(ERules::Own, ERules::Standard),
                         [](const auto& tpi) { return tpi.param == ERules::Own ? "Own" : "Standard"; });

TEST(ScanProgressInto, AStopLeavesTheBoxesFoundSoFarWithTheParent)
{
    const int64_t k = CScanWalk::kBoxesPerReport;
    CMemoryByteSource source(EightByteBoxes(3 * k));
    CBoxTree tree;
    CBox& root = *tree.GetRoot();
    root.SetSize(source.GetLength());
    CRecordingSink sink;
    sink.m_nStopAt = 1;
    CBoxParser parser(&source);
    parser.SetProgress(&sink);
    EXPECT_THROW(parser.ScanChildren(&root, 0), CScanCancelled);
    EXPECT_EQ(root.GetChildCount(), k);   // linked, so they go with the parent
}
