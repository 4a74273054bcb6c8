// SPDX-License-Identifier: Apache-2.0
// The byte search: the file read in large blocks, each overlapping the one
// before by the pattern's length less one, so a pattern across two blocks is
// found; each place the pattern begins is a hit in the deepest box there.
#include <cstring>
#include <string.h>
#include <vector>

#include "boxmodel/ByteReader.h"
#include "boxmodel/ScanProgress.h"
#include "boxmodel/find/BoxFinder.h"
#include "boxmodel/find/BoxLocator.h"

namespace {
constexpr uint32_t kBlockBytes = 4u << 20;
}  // namespace

void FindBytes(const std::string& strPattern, const CBox* pRoot, CByteReader* pReader, CScanProgress* pProgress,
               size_t nMaxHits, FIND_RESULT& result)
{
    if (!pReader || !pRoot || strPattern.empty()) return;
    const int64_t nFileSize = pReader->GetSize();
    const size_t nPattern = strPattern.size();
    CBoxLocator locator(pRoot);
    std::vector<unsigned char> block((size_t)kBlockBytes + nPattern);
    int64_t nAt = 0;   // the file offset of block[0]
    size_t nKept = 0;  // bytes at the block's start carried over from the one before
    while (nAt + (int64_t)nKept < nFileSize) {
        if (pProgress && !pProgress->OnScanProgress(nAt + (int64_t)nKept, nFileSize)) {
            result.bCancelled = true;
            return;
        }
        uint32_t nGot = pReader->ReadAt(nAt + (int64_t)nKept, block.data() + nKept, kBlockBytes);
        if (nGot == 0) break;
        const size_t nFilled = nKept + nGot;
        const unsigned char* pStart = block.data();
        const unsigned char* pEnd = block.data() + nFilled;
        for (const unsigned char* p = pStart; (size_t)(pEnd - p) >= nPattern;) {
            const void* pHit = memmem(p, (size_t)(pEnd - p), strPattern.data(), nPattern);
            if (!pHit) break;
            const unsigned char* q = static_cast<const unsigned char*>(pHit);
            if (result.arrHits.size() >= nMaxHits) {
                result.bMore = true;
                return;
            }
            int64_t nHit = nAt + (q - pStart);
            result.arrHits.push_back(FIND_HIT{locator.Locate(nHit), nHit, (int64_t)nPattern, std::string(), std::string()});
            p = q + 1;   // overlapping hits count too
        }
        // The last bytes may begin a hit that ends in the next block.
        nKept = std::min(nFilled, nPattern - 1);
        std::memmove(block.data(), block.data() + nFilled - nKept, nKept);
        nAt += (int64_t)(nFilled - nKept);
    }
}
