// SPDX-License-Identifier: Apache-2.0
// The fragments' rules that need no sample index: the order of the movie
// fragments, the tracks their trafs name, and the segment indexes.
#include <algorithm>
#include <string>
#include <vector>

#include "boxmodel/checks/CheckContext.h"

namespace {

void CheckTrackFragment(CCheckContext& ctx, const CBox* pTraf)
{
    const CBox* pTfhd = FindChild(pTraf, "tfhd");
    if (!pTfhd || !ctx.m_bHasMovie) return;   // a media segment alone: no moov to name
    uint64_t nId = 0;
    FIELD_AT field;
    if (!CDecodedBox(ctx, pTfhd).Number("track_ID", &nId, &field)) return;
    std::string strDetail = "track_ID " + std::to_string(nId);
    if (!ctx.m_setTrackIds.count((uint32_t)nId))
        ctx.Add(ECheck::FragmentTrackUnknown, pTfhd, strDetail, field.nOffset, field.nSize);
    else if (!ctx.m_setExtendsIds.count((uint32_t)nId))
        ctx.Add(ECheck::FragmentTrackNoExtends, pTfhd, strDetail, field.nOffset, field.nSize);
}

// Each reference of a sidx covers whole boxes at the top level, from the
// first byte after the sidx plus first_offset on; a reference to an index
// begins at a sidx.
void CheckSegmentIndex(CCheckContext& ctx, const CBox* pSidx, const std::vector<const CBox*>& top)
{
    CDecodedBox decoded(ctx, pSidx);
    uint64_t nFirstOffset = 0, nCount = 0;
    FIELD_AT count;
    if (!decoded.Number("first_offset", &nFirstOffset) || !decoded.Number("reference_count", &nCount, &count)) return;
    int64_t nEnd = BoxEndInParents(pSidx);
    int64_t nFile = ctx.GetFileSize();
    uint64_t nPos = (uint64_t)(pSidx->GetOffset64() + pSidx->GetSize64()) + nFirstOffset;
    // The box at the top level that begins at a byte, or null.
    auto boxAt = [&top](uint64_t n) -> const CBox* {
        auto it = std::lower_bound(top.begin(), top.end(), n,
                                   [](const CBox* p, uint64_t nAt) { return (uint64_t)p->GetOffset64() < nAt; });
        return it != top.end() && (uint64_t)(*it)->GetOffset64() == n ? *it : nullptr;
    };
    int64_t nEntries = count.nOffset + count.nSize;
    ForEachEntry(ctx.GetReader(), nEntries, nEnd, 12, nCount, [&](const unsigned char* p, uint64_t i) {
        uint32_t nWord = Be32(p);
        bool bIndex = (nWord >> 31) != 0;
        uint64_t nSize = nWord & 0x7fffffffu;
        const CBox* pAt = boxAt(nPos);
        uint64_t nNext = nPos + nSize;
        const char* pszWhy = nullptr;
        if (!pAt) pszWhy = "no box begins there";
        else if (bIndex && !IsType(pAt, "sidx")) pszWhy = "not a sidx";
        else if (nNext > (uint64_t)nFile) pszWhy = "past the end of the file";
        else if (nNext != (uint64_t)nFile && !boxAt(nNext)) pszWhy = "its end is inside a box";
        if (pszWhy) {
            ctx.Add(ECheck::SegmentIndexSize, pSidx,
                    "reference " + std::to_string(i) + " at offset " + std::to_string(nPos) + ", size " +
                        std::to_string(nSize) + ": " + pszWhy,
                    nEntries + (int64_t)(i * 12), 4);
            return false;
        }
        nPos = nNext;
        return true;
    });
}

}  // namespace

void CheckFragments(CCheckContext& ctx)
{
    std::vector<const CBox*> top;
    for (const CBox* p = ctx.GetRoot()->GetFirstChild(); p; p = p->GetNextSibling()) top.push_back(p);
    bool bSequence = false;
    uint64_t nLastSequence = 0;
    for (const CBox* pBox : top) {
        if (IsType(pBox, "sidx")) CheckSegmentIndex(ctx, pBox, top);
        if (!IsType(pBox, "moof")) continue;
        if (const CBox* pMfhd = FindChild(pBox, "mfhd")) {
            uint64_t n = 0;
            FIELD_AT field;
            if (CDecodedBox(ctx, pMfhd).Number("sequence_number", &n, &field)) {
                if (bSequence && n <= nLastSequence)
                    ctx.Add(ECheck::SequenceOrder, pMfhd,
                            "sequence_number " + std::to_string(n) + " after " + std::to_string(nLastSequence),
                            field.nOffset, field.nSize);
                bSequence = true;
                nLastSequence = n;
            }
        }
        for (const CBox* p = pBox->GetFirstChild(); p; p = p->GetNextSibling())
            if (IsType(p, "traf")) CheckTrackFragment(ctx, p);
    }
}
