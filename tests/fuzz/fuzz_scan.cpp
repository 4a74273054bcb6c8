// SPDX-License-Identifier: Apache-2.0
// libFuzzer target: any bytes, as a file, must scan under both rule sets, free
// again, and stream through every text writer without a fault; what the scan
// counts must be what it built, and a streamed scan must hear of exactly the
// boxes of the tree; a tree compared with itself has no difference, with the
// other rules' tree no fault, and a box's type path leads back to it. (The box
// details have a target of their own: tests/fields/fuzz_fields.cpp.)
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#include "boxmodel/Box.h"
#include "boxmodel/BoxPathQuery.h"
#include "boxmodel/BoxTree.h"
#include "boxmodel/BoxWalk.h"
#include "tools/dump/DumpWriter.h"
#include "tools/dump/FieldsText.h"
#include "boxmodel/FileByteSource.h"
#include "boxmodel/MemoryByteSource.h"
#include "boxmodel/ScanFile.h"
#include "boxmodel/ScanWalk.h"
#include "boxmodel/diff/BoxDiff.h"

namespace {

// Every plain mode streamed over the bytes, the tree with the details too.
void WriteEverything(CReaderByteSource& source, EScanRules eRules)
{
    static std::FILE* pNull = std::fopen("/dev/null", "w");
    for (EDumpForm eForm : {EDumpForm::Tree, EDumpForm::Tsv, EDumpForm::Json}) {
        DUMP_STYLE style;
        style.bStandard = eRules == EScanRules::Standard;
        style.bFields = eForm == EDumpForm::Tree;
        style.pReader = &source;
        std::unique_ptr<CDumpWriter> pWriter = CDumpWriter::Make(eForm, pNull, style);
        SCAN_RESULT scan = StreamFile(source, eRules, *pWriter);
        if (!scan.Succeeded() || !pWriter->FoundBox()) __builtin_trap();
        pWriter->Finish(scan);
    }
}

// A typed path found as a stream passes must be the box Find gives.
class CMatchSink final : public CScanSink {
public:
    explicit CMatchSink(const CBoxPathQuery& query) : m_match(query) {}
    void OnEnterBox(const CBox* p, int nDepth, int32_t nIndex) override
    {
        if (m_match.Enter(p, nDepth, nIndex)) {
            if (m_nFound++ == 0) m_nOffset = p->GetOffset64(), m_nDepth = nDepth;
        }
    }
    void OnLeaveBox(const CBox*, int) override {}
    CBoxPathQuery::CStreamMatch m_match;
    int m_nFound = 0;
    int64_t m_nOffset = -1;
    int m_nDepth = -1;
};

void CheckMatch(CReaderByteSource& source, const CBoxPathQuery& query, const CBox* pFound)
{
    CMatchSink sink(query);
    if (!StreamFile(source, EScanRules::Own, sink).Succeeded()) __builtin_trap();
    int nDepth = 0;
    for (const CBox* p = pFound ? pFound->GetParent() : nullptr; p; p = p->GetParent()) ++nDepth;
    if (sink.m_nFound != (pFound ? 1 : 0)) __builtin_trap();
    if (pFound && (sink.m_nOffset != pFound->GetOffset64() || sink.m_nDepth != nDepth)) __builtin_trap();
}

void CheckTree(const CBox* pRoot, int64_t nCount)
{
    if (CountDescendants(pRoot) != nCount) __builtin_trap();
    // The last box of the first level is found again by its path.
    const CBox* pLast = nullptr;
    for (const CBox* p = pRoot->GetFirstChild(); p; p = p->GetNextSibling()) pLast = p;
    if (pLast && pRoot->FindByPath(pLast->GetPath().c_str()) != pLast) __builtin_trap();
}

// One line per box as a walk meets it: depth, index, type, place, child count.
struct STEP {
    int nDepth;
    int32_t nIndex;
    char type[4];
    int64_t nOffset, nSize;
    int32_t nChildren;
    bool operator==(const STEP& o) const
    {
        return nDepth == o.nDepth && nIndex == o.nIndex && __builtin_memcmp(type, o.type, 4) == 0 &&
               nOffset == o.nOffset && nSize == o.nSize && nChildren == o.nChildren;
    }
};
STEP StepOf(const CBox* p, int nDepth, int32_t nIndex)
{
    STEP s{nDepth, nIndex, {0, 0, 0, 0}, p->GetOffset64(), p->GetSize64(), 0};
    __builtin_memcpy(s.type, p->GetTypeBytes(), 4);
    return s;
}

// A streamed scan must hear of exactly the boxes the tree holds, in order.
// The child counts told ahead must be those the scan finds.
class CStepSink final : public CScanSink {
public:
    bool WantsChildCounts() const override { return true; }
    void OnChildCount(const CBox*, int32_t nChildren) override { m_nAhead = nChildren; }
    void OnEnterBox(const CBox* p, int nDepth, int32_t nIndex) override
    {
        m_open.push_back(m_steps.size());
        m_steps.push_back(StepOf(p, nDepth, nIndex));
        m_steps.back().nChildren = m_nAhead;
    }
    void OnLeaveBox(const CBox* p, int) override
    {
        if (m_steps[m_open.back()].nChildren != p->GetChildCount()) __builtin_trap();
        m_open.pop_back();
    }
    std::vector<STEP> m_steps;
    std::vector<size_t> m_open;
    int32_t m_nAhead = -1;
};

class CCountSink final : public CBoxDiffSink {
public:
    void OnDifference(const BOX_DIFFERENCE& d) override
    {
        if (!d.pstrPath || (!d.pA && !d.pB)) __builtin_trap();
        (void)DescribeValueChanges(d.arrValues);
        ++m_n;
    }
    int64_t m_n = 0;
};

// The tree against itself: nothing differs; against another tree of the same
// bytes: whatever differs, told without a fault. The last box of the first
// level is found again by its type path, and as its own match.
void CheckDiff(const CBox* pRoot, CByteReader* pReader, const CBox* pOther, CByteReader* pOtherReader)
{
    CCountSink same;
    if (DiffBoxTrees({pRoot, pReader}, {pRoot, pReader}, same) != 0 || same.m_n != 0) __builtin_trap();
    CCountSink other;
    if (DiffBoxTrees({pRoot, pReader}, {pOther, pOtherReader}, other) != other.m_n) __builtin_trap();
    const CBox* pLast = nullptr;
    for (const CBox* p = pRoot->GetFirstChild(); p; p = p->GetNextSibling()) pLast = p;
    if (!pLast) return;
    if (FindMatchingBox(pLast, pRoot) != pLast) __builtin_trap();
    CBoxPathQuery query;
    // A type the own rules cut to nothing (its first byte 0) has no type path.
    if (pLast->GetTypeLength() > 0) {
        if (!query.Parse(FormatTypePath(pLast), nullptr) || query.Find(pRoot) != pLast) __builtin_trap();
    }
}

void CheckStream(CReaderByteSource& source, EScanRules eRules, const CBox* pRoot, int64_t nCutLevels)
{
    std::vector<STEP> tree;
    WalkBoxTree(
        pRoot,
        [&](const CBox* p, int nDepth, int32_t nIndex) {
            tree.push_back(StepOf(p, nDepth, nIndex));
            tree.back().nChildren = p->GetChildCount();
        },
        [](const CBox*, int) {});
    CStepSink sink;
    SCAN_RESULT scan = StreamFile(source, eRules, sink);
    if (!scan.Succeeded() || !(sink.m_steps == tree) || !sink.m_open.empty()) __builtin_trap();
    if (scan.nCutLevels != nCutLevels) __builtin_trap();   // the same notes too
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    // The viewer's own rules through the file reader: the bytes in a memory file.
    int fd = memfd_create("tessery-fuzz", MFD_CLOEXEC);
    if (fd < 0) return 0;
    if (nSize > 0 && write(fd, pData, nSize) != (ssize_t)nSize) {
        close(fd);
        return 0;
    }
    {
        CFileByteSource file;
        if (!file.Attach(fd, nullptr, INT64_MAX)) __builtin_trap();
        SCAN_RESULT scan = ScanFile(file, EScanRules::Own);
        if (!scan.Succeeded()) __builtin_trap();
        const CBox* pRoot = scan.pTree->GetRoot();
        CheckTree(pRoot, scan.pTree->GetBoxCount());
        // Each box's header lies past the one listed before it.
        if ((size_t)scan.pTree->GetBoxCount() > nSize) __builtin_trap();
        WriteEverything(file, EScanRules::Own);
        // The same bytes as a box path someone typed: read strictly, found or not.
        CBoxPathQuery query;
        std::string strWhy;
        if (query.Parse(std::string((const char*)pData, nSize < 64 ? nSize : 64), &strWhy))
            CheckMatch(file, query, query.Find(pRoot));
        else if (strWhy.empty())
            __builtin_trap();
        (void)DescribeSampleInfo(scan.pSampleInfo.get());
        CheckStream(file, EScanRules::Own, pRoot, scan.nCutLevels);
    }
    close(fd);

    // The standard rules over the bytes in memory.
    CMemoryByteSource source(pData, nSize);
    SCAN_RESULT scan = ScanFile(source, EScanRules::Standard);
    if (!scan.Succeeded()) __builtin_trap();
    const CBox* pRoot = scan.pTree->GetRoot();
    CheckTree(pRoot, scan.pTree->GetBoxCount());
    WriteEverything(source, EScanRules::Standard);
    CheckStream(source, EScanRules::Standard, pRoot, 0);
    // Compared, with the own rules' tree of the same bytes.
    SCAN_RESULT own = ScanFile(source, EScanRules::Own);
    if (!own.Succeeded()) __builtin_trap();
    CheckDiff(pRoot, &source, own.pTree->GetRoot(), &source);
    CheckDiff(own.pTree->GetRoot(), &source, pRoot, &source);
    return 0;
}
