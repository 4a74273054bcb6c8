// SPDX-License-Identifier: Apache-2.0
// libFuzzer target: any bytes, as a file, must scan under both rule sets, free
// again, and come out of every text writer without a fault; what the scan
// counts must be what it built. (The box details have a target of their own:
// tests/fields/fuzz_fields.cpp.)
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

#include "boxmodel/Box.h"
#include "boxmodel/BoxParser.h"
#include "boxmodel/BoxPathQuery.h"
#include "boxmodel/BoxWalk.h"
#include "tools/dump/DumpWriter.h"
#include "tools/dump/FieldsText.h"
#include "boxmodel/FileByteSource.h"
#include "boxmodel/MemoryByteSource.h"
#include "boxmodel/StandardScan.h"

namespace {

void WriteEverything(const CBox* pRoot, int64_t nCount, bool bStandard)
{
    static std::FILE* pNull = std::fopen("/dev/null", "w");
    DUMP_STYLE style;
    style.bStandard = bStandard;
    WriteTree(pNull, pRoot, nCount, style);
    WriteTsv(pNull, pRoot, style);
    WriteJson(pNull, pRoot, style);
}

void CheckTree(const CBox* pRoot, int64_t nCount)
{
    if (CountDescendants(pRoot) != nCount) __builtin_trap();
    // The last box of the first level is found again by its path.
    const CBox* pLast = nullptr;
    for (const CBox* p = pRoot->GetFirstChild(); p; p = p->GetNextSibling()) pLast = p;
    if (pLast && pRoot->FindByPath(pLast->GetPath().c_str()) != pLast) __builtin_trap();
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
        if (!file.Attach(fd)) __builtin_trap();
        CBoxParser parser(&file);
        std::unique_ptr<CBox> pRoot(parser.BuildTree());
        CheckTree(pRoot.get(), parser.GetBoxCount());
        // Each box's header lies past the one listed before it.
        if ((size_t)parser.GetBoxCount() > nSize) __builtin_trap();
        WriteEverything(pRoot.get(), parser.GetBoxCount(), false);
        // The same bytes as a box path someone typed: read strictly, found or not.
        CBoxPathQuery query;
        std::string strWhy;
        if (query.Parse(std::string((const char*)pData, nSize < 64 ? nSize : 64), &strWhy))
            (void)query.Find(pRoot.get());
        else if (strWhy.empty())
            __builtin_trap();
        (void)DescribeSampleInfo(parser.FindSampleInfo());
    }
    close(fd);

    // The standard rules over the bytes in memory.
    CMemoryByteSource source(pData, nSize);
    CStandardScan scan(&source);
    std::unique_ptr<CBox> pRoot(scan.BuildTree());
    CheckTree(pRoot.get(), scan.GetBoxCount());
    WriteEverything(pRoot.get(), scan.GetBoxCount(), true);
    return 0;
}
